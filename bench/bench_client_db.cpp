// Bulk insert of 100,000 depth records into the client database, against an anchor of bare
// SQLite doing the same work: the same table, pragmas and rows (collection, ID, the record's
// JSON text), one prepared statement, and the same transactions of 5000 rows. The two run in the
// same process in alternating rounds, each into a fresh file.
//
// Counters: client_records_per_s, anchor_records_per_s (over all rounds), ratio (client speed
// over anchor speed, wall time, the median of the alternating pairs) and target; client_cpu_ms and anchor_cpu_ms (per round, this thread) show the share that is not
// waiting for the disk.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <time.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/DocumentDatabase.h"
#include "world/db/ClientDB.h"
#include "world/db/ClientDBCollection.h"
#include "world/db/ZAgent.h"

namespace {

constexpr int kRecords = 100000;
constexpr double kTarget = 0.8;
const char* const kCollection = "map1";

std::vector<GameEx::ZAgent> Records() {
    std::vector<GameEx::ZAgent> out;
    out.reserve(kRecords);
    for (int i = 0; i < kRecords; ++i)
        out.push_back({"building_" + std::to_string(i), i % 11, 0.001f * static_cast<float>(i) + 0.25f});
    return out;
}

struct Timing {
    double wall = 0.0;  // seconds
    double cpu = 0.0;   // seconds of this thread
};

double ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + 1e-9 * static_cast<double>(ts.tv_nsec);
}

class Stopwatch {
public:
    Timing Stop() const {
        return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count(),
                ThreadCpuSeconds() - cpu_};
    }

private:
    std::chrono::steady_clock::time_point wall_ = std::chrono::steady_clock::now();
    double cpu_ = ThreadCpuSeconds();
};

class Folder {
public:
    Folder() {
        std::string templ = (std::filesystem::temp_directory_path() / "lk-bench-db-XXXXXX").string();
        if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
        path_ = templ;
    }
    ~Folder() { std::filesystem::remove_all(path_); }
    std::string Fresh(const std::string& name) const {
        const std::filesystem::path p = path_ / name;
        for (const char* suffix : {"", "-journal"}) std::filesystem::remove(p.string() + suffix);
        return p.string();
    }

private:
    std::filesystem::path path_;
};

// The client: the collection's bulk insert that ClientDB::InstertMulData runs.
Timing ClientRound(const std::string& file, const std::vector<GameEx::ZAgent>& records) {
    auto db = std::make_shared<engine::DocumentDatabase>(file);
    db->Count(GameEx::ZAgent::kKind, kCollection);  // the table exists before the clock starts, as in the anchor
    GameEx::ClientDBCollection<GameEx::ZAgent> col(db, kCollection);
    const Stopwatch watch;
    col.InsertBulk(records, GameEx::ClientDB::kBulkBatchSize);
    const Timing t = watch.Stop();
    if (col.Count() != kRecords) throw std::runtime_error("client round lost records");
    return t;
}

void Exec(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw std::runtime_error(sqlite3_errmsg(db));
}

// The record's JSON text, as the client stores it, written by hand into a reused buffer (the
// number in the JSON library's shortest form, so that both store the same bytes).
void AppendDocument(std::string& out, const GameEx::ZAgent& r) {
    out.assign("{\"ID\":\"");
    for (char c : r.ID) {
        if (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) throw std::runtime_error("escape needed");
        out.push_back(c);
    }
    out.append("\",\"Type\":");
    char buf[64];
    out.append(buf, static_cast<size_t>(std::to_chars(buf, buf + sizeof buf, r.Type).ptr - buf));
    out.append(",\"Z\":");
    out.append(buf, static_cast<size_t>(nlohmann::detail::to_chars(buf, buf + sizeof buf, static_cast<double>(r.Z)) - buf));
    out.push_back('}');
}

Timing AnchorRound(const std::string& file, const std::vector<GameEx::ZAgent>& records) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK)
        throw std::runtime_error("open failed");
    Exec(db, "PRAGMA journal_mode=DELETE");
    Exec(db, "PRAGMA synchronous=FULL");
    Exec(db, "CREATE TABLE IF NOT EXISTS \"ZAgent\" (collection TEXT NOT NULL, id NOT NULL, doc TEXT NOT NULL,"
             " PRIMARY KEY (collection, id))");
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO \"ZAgent\" (collection, id, doc) VALUES (?1, ?2, ?3)", -1, &ins, nullptr);
    std::string doc;
    const Stopwatch watch;
    for (size_t first = 0; first < records.size(); first += GameEx::ClientDB::kBulkBatchSize) {
        const size_t last = std::min(records.size(), first + GameEx::ClientDB::kBulkBatchSize);
        Exec(db, "BEGIN IMMEDIATE");
        for (size_t i = first; i < last; ++i) {
            AppendDocument(doc, records[i]);
            sqlite3_bind_text(ins, 1, kCollection, -1, SQLITE_STATIC);
            sqlite3_bind_text(ins, 2, records[i].ID.data(), static_cast<int>(records[i].ID.size()), SQLITE_STATIC);
            sqlite3_bind_text(ins, 3, doc.data(), static_cast<int>(doc.size()), SQLITE_STATIC);
            if (sqlite3_step(ins) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
            sqlite3_reset(ins);
        }
        Exec(db, "COMMIT");
    }
    const Timing t = watch.Stop();
    sqlite3_finalize(ins);
    sqlite3_close(db);
    return t;
}

void BM_ClientDBBulkInsert100k(benchmark::State& state) {
    const std::vector<GameEx::ZAgent> records = Records();
    std::string doc;
    for (size_t i = 0; i < records.size(); i += 997) {
        AppendDocument(doc, records[i]);
        if (doc != nlohmann::json(records[i]).dump()) throw std::runtime_error("the anchor writes other rows: " + doc);
    }
    Folder folder;
    Timing client, anchor;
    const auto add = [](Timing& sum, const Timing& t) {
        sum.wall += t.wall;
        sum.cpu += t.cpu;
    };
    std::vector<double> pairRatios;  // anchor time / client time of each alternating pair
    int64_t rounds = 0;
    for (auto _ : state) {
        // Alternate which goes first, so neither always meets a warm or a cold disk cache.
        Timing c, a;
        if (rounds % 2 == 0) {
            c = ClientRound(folder.Fresh("client.db"), records);
            a = AnchorRound(folder.Fresh("anchor.db"), records);
        } else {
            a = AnchorRound(folder.Fresh("anchor.db"), records);
            c = ClientRound(folder.Fresh("client.db"), records);
        }
        add(client, c);
        add(anchor, a);
        pairRatios.push_back(a.wall / c.wall);
        ++rounds;
    }
    const double n = static_cast<double>(rounds);
    // Both wait for the same syncs of the disk, which other work on the machine disturbs; the
    // median of the pairs is the figure that such a disturbance moves least.
    std::sort(pairRatios.begin(), pairRatios.end());
    const size_t mid = pairRatios.size() / 2;
    const double ratio =
        pairRatios.size() % 2 ? pairRatios[mid] : 0.5 * (pairRatios[mid - 1] + pairRatios[mid]);
    state.counters["client_records_per_s"] = n * kRecords / client.wall;
    state.counters["anchor_records_per_s"] = n * kRecords / anchor.wall;
    state.counters["ratio"] = ratio;
    state.counters["target"] = kTarget;
    state.counters["client_cpu_ms"] = 1000.0 * client.cpu / n;
    state.counters["anchor_cpu_ms"] = 1000.0 * anchor.cpu / n;
    state.SetLabel("client database: bulk insert of 100,000 depth records | bare SQLite, one prepared statement, same transactions");
}
BENCHMARK(BM_ClientDBBulkInsert100k)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
