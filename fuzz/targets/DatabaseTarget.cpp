// The client database's stored JSON, read back as depth and completion records: a stored text
// either reads as records that write back to the same text, or the read is refused with the
// store's own error. Records made from the input either go in whole and read back the same, or
// are refused before anything is stored (a failed batch leaves only the batches before it).
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"
#include "platform/db/DocumentDatabase.h"
#include "world/db/Check.h"
#include "world/db/ClientDBCollection.h"
#include "world/db/ZAgent.h"

namespace lkfuzz {

namespace {

using engine::DocumentDatabase;
using engine::DocumentDatabaseError;
using GameEx::Check;
using GameEx::ClientDBCollection;
using GameEx::ZAgent;

// One database in memory for the whole run; each input starts from empty collections.
std::shared_ptr<DocumentDatabase> Db() {
    static std::shared_ptr<DocumentDatabase> db = std::make_shared<DocumentDatabase>(":memory:");
    return db;
}

bool Same(const ZAgent& a, const ZAgent& b) {
    return a.ID == b.ID && a.Type == b.Type && std::memcmp(&a.Z, &b.Z, sizeof a.Z) == 0;
}

// A record that the store can hold: the target's own view, independent of the product's check.
bool Storable(const ZAgent& a) {
    if (!std::isfinite(a.Z)) return false;
    try {
        (void)nlohmann::json(a.ID).dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;  // not UTF-8
    }
}

// Plants texts under the store's table as they are, whatever they hold.
void Plant(const char* kind, const std::string& collection, const std::vector<std::pair<std::string, std::string>>& rows) {
    for (const auto& [id, text] : rows) {
        const std::string& rowId = id;
        const std::string& rowText = text;
        try {
            Db()->InsertBulkText(kind, collection, 1, 1, [&](size_t, std::string& json) -> std::string_view {
                json = rowText;
                return rowId;
            });
        } catch (const DocumentDatabaseError&) {
            // The same ID twice: the store refuses the second row.
        }
    }
}

template <typename T>
bool ReadOrRefuse(const ClientDBCollection<T>& col, std::vector<T>& out) {
    try {
        out = col.FindAll();
        return true;
    } catch (const DocumentDatabaseError&) {
        return false;
    } catch (const std::exception& e) {
        Fail(std::string("a stored record was refused with another error than the store's: ") + e.what());
    }
}

// Up to `most` - 1 rows of an ID of up to `idLength` bytes and any text.
void PlantFrom(InputReader& in, const char* kind, const std::string& collection, int most, size_t idLength) {
    std::vector<std::pair<std::string, std::string>> rows;
    for (int n = in.Byte() % most; n > 0; --n) {
        std::string id = in.Text(idLength);
        rows.emplace_back(std::move(id), in.Text());
    }
    Plant(kind, collection, rows);
}

void StoredDepthRecords(InputReader& in) {
    PlantFrom(in, ZAgent::kKind, "stored", 6, 16);
    ClientDBCollection<ZAgent> col(Db(), "stored");
    std::vector<ZAgent> read;
    if (!ReadOrRefuse(col, read)) return;
    LK_FUZZ_CHECK(static_cast<int>(read.size()) == col.Count(), "every stored record reads");
    for (const auto& a : read) {
        LK_FUZZ_CHECK(Storable(a), "a record read back cannot be stored again: " + a.ID);
        std::string text;
        GameEx::WriteJson(a, text);
        LK_FUZZ_CHECK(text == nlohmann::json(a).dump(), text);
        const ZAgent again = nlohmann::json::parse(text).get<ZAgent>();
        LK_FUZZ_CHECK(Same(a, again), text);
    }
}

void StoredCompletionRecords(InputReader& in) {
    PlantFrom(in, Check::kKind, "check", 3, 4);
    ClientDBCollection<Check> col(Db(), "check");
    std::vector<Check> read;
    if (!ReadOrRefuse(col, read)) return;
    for (const auto& c : read) {
        const Check again = nlohmann::json(c).get<Check>();
        LK_FUZZ_CHECK(again.ID == c.ID && again.IsFinished == c.IsFinished, nlohmann::json(c).dump());
    }
}

void WrittenDepthRecords(InputReader& in) {
    std::vector<ZAgent> records;
    bool storable = true;
    for (int n = in.Byte() % 12; n > 0; --n) {
        ZAgent a;
        a.ID = in.Text(12);
        a.Type = in.I32();
        a.Z = in.Float();
        storable = storable && Storable(a);
        records.push_back(std::move(a));
    }
    const size_t batch = 1 + in.Byte() % 4;
    ClientDBCollection<ZAgent> col(Db(), "written");
    bool refused = false;
    try {
        col.InsertBulk(records, batch);
    } catch (const std::exception&) {
        refused = true;
    }
    std::vector<ZAgent> read;
    LK_FUZZ_CHECK(ReadOrRefuse(col, read), "what was written does not read back");
    if (!storable) {
        LK_FUZZ_CHECK(refused, "a record that cannot read back was written");
        LK_FUZZ_CHECK(read.empty(), "a refused write stored records");
        return;
    }
    // Refused only for an ID given twice; the batches before the failing one stay.
    if (refused) LK_FUZZ_CHECK(read.size() % batch == 0 && read.size() < records.size(), "a failed batch stayed");
    else LK_FUZZ_CHECK(read.size() == records.size(), "records went missing");
    for (size_t i = 0; i < read.size(); ++i) LK_FUZZ_CHECK(Same(read[i], records[i]), "record " + records[i].ID);

    // An update is one transaction: all of it or none.
    if (read.empty()) return;
    std::vector<ZAgent> changed = read;
    for (auto& a : changed) a.Z = in.Float();
    bool updateStorable = true;
    for (const auto& a : changed) updateStorable = updateStorable && Storable(a);
    bool updateRefused = false;
    try {
        col.Update(changed);
    } catch (const std::exception&) {
        updateRefused = true;
    }
    std::vector<ZAgent> after;
    LK_FUZZ_CHECK(ReadOrRefuse(col, after), "what was updated does not read back");
    LK_FUZZ_CHECK(after.size() == read.size(), "an update changed the number of records");
    LK_FUZZ_CHECK(updateRefused == !updateStorable, "an update was refused or taken wrongly");
    const std::vector<ZAgent>& expected = updateRefused ? read : changed;
    for (size_t i = 0; i < after.size(); ++i) LK_FUZZ_CHECK(Same(after[i], expected[i]), "updated record " + after[i].ID);
}

}  // namespace

void Database(std::string_view input) {
    QuietLog();
    auto db = Db();
    for (const char* name : {"stored", "written"}) db->DeleteAll(ZAgent::kKind, name);
    db->DeleteAll(Check::kKind, "check");
    InputReader in(input);
    StoredDepthRecords(in);
    StoredCompletionRecords(in);
    WrittenDepthRecords(in);
}

}  // namespace lkfuzz
