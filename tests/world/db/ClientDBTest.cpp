#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/world/db/DbTestSupport.h"
#include "world/db/Check.h"
#include "world/db/ClientDB.h"

using GameEx::Check;
using GameEx::ClientDB;
using GameEx::ZAgent;

namespace {

class ClientDBTest : public lktest::DbTest {};

TEST_F(ClientDBTest, InitDBCreatesTheDatabaseFileInThePersistentFolder) {
    ClientDB::Instance()->InitDB();
    EXPECT_TRUE(ClientDB::IsOpen());
    EXPECT_TRUE(std::filesystem::exists(DataFile("LarkmoorDB")));
}

TEST_F(ClientDBTest, WithoutADatabaseWritesDoNothingAndReadsGiveNone) {
    ClientDB::Instance();
    EXPECT_FALSE(ClientDB::GetCollection<ZAgent>("map1").has_value());
    EXPECT_FALSE(ClientDB::InstertData<ZAgent>("map1", {"a", 1, 2.0f}));
    EXPECT_EQ(ClientDB::InstertMulData<ZAgent>("map1", Agents(3, 0.0f)), 0);
    EXPECT_FALSE(ClientDB::UpdateData<ZAgent>("map1", {"a", 1, 2.0f}));
    EXPECT_EQ(ClientDB::DeleteAllData<ZAgent>("map1"), 0);
    EXPECT_FALSE(ClientDB::FindAllData<ZAgent>("map1").has_value());
    EXPECT_FALSE(ClientDB::FindAllDataArray<ZAgent>("map1").has_value());
    EXPECT_FALSE(ClientDB::FindAllDataEnumerable<ZAgent>("map1").has_value());
    EXPECT_EQ(ClientDB::GetCollectionCount<ZAgent>("map1"), 0);
    EXPECT_FALSE(std::filesystem::exists(DataFile("LarkmoorDB")));
}

TEST_F(ClientDBTest, TypedOperationsAndReadingBackAfterReopening) {
    auto* db = ClientDB::Instance();
    db->InitDB();
    EXPECT_TRUE(ClientDB::InstertData<ZAgent>("map1", {"house", 2, 1.5f}));
    EXPECT_EQ(ClientDB::InstertMulData<ZAgent>("map1", Agents(12000, 0.25f)), 3);
    EXPECT_TRUE(ClientDB::UpdateData<ZAgent>("map1", {"house", 5, -3.0f}));
    EXPECT_EQ(ClientDB::UpdateMulData<ZAgent>("map1", {{"obj1", 1, 100.0f}, {"missing", 0, 0.0f}}), 1);
    EXPECT_TRUE(ClientDB::InstertData<Check>("map1", {1, true}));  // another kind, same name
    EXPECT_EQ(ClientDB::GetCollectionCount<ZAgent>("map1"), 12001);
    EXPECT_EQ(ClientDB::GetCollectionCount<Check>("map1"), 1);

    db->Dispose();
    EXPECT_FALSE(ClientDB::IsOpen());
    db->InitDB();

    auto all = ClientDB::FindAllData<ZAgent>("map1");
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 12001u);
    EXPECT_EQ((*all)[0].ID, "house");
    EXPECT_EQ((*all)[0].Type, 5);
    EXPECT_EQ((*all)[0].Z, -3.0f);
    EXPECT_EQ((*all)[2].ID, "obj1");
    EXPECT_EQ((*all)[2].Z, 100.0f);
    EXPECT_EQ(all->back().Z, 0.25f + 11999.0f);

    EXPECT_EQ(ClientDB::DeleteAllData<ZAgent>("map1"), 12001);
    EXPECT_EQ(ClientDB::GetCollectionCount<ZAgent>("map1"), 0);
    EXPECT_EQ(ClientDB::GetCollectionCount<Check>("map1"), 1);
}

TEST_F(ClientDBTest, DeleteDBRemovesTheDatabaseAndItsLogFiles) {
    auto* db = ClientDB::Instance();
    db->InitDB();
    ClientDB::InstertData<ZAgent>("map1", {"a", 1, 1.0f});
    lktest::TempDir::WriteFile(DataFile("LarkmoorDB-log"), "log");
    lktest::TempDir::WriteFile(DataFile("LarkmoorDB-journal"), "");  // left by a crashed write

    EXPECT_TRUE(db->DeleteDB());

    EXPECT_FALSE(std::filesystem::exists(DataFile("LarkmoorDB-log")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("LarkmoorDB-journal")));
    // The database stays open, on a fresh empty file that keeps what is written next.
    EXPECT_TRUE(ClientDB::IsOpen());
    EXPECT_EQ(ClientDB::GetCollectionCount<ZAgent>("map1"), 0);
    ClientDB::InstertData<ZAgent>("map1", {"b", 1, 1.0f});
    db->Dispose();
    db->InitDB();
    EXPECT_EQ(ClientDB::GetCollectionCount<ZAgent>("map1"), 1);
}

TEST_F(ClientDBTest, DeleteDBWithoutAnOpenDatabaseDeletesTheFilesOnly) {
    lktest::TempDir::WriteFile(DataFile("LarkmoorDB"), "old");
    lktest::TempDir::WriteFile(DataFile("LarkmoorDB-log"), "old");
    EXPECT_TRUE(ClientDB::Instance()->DeleteDB());
    EXPECT_FALSE(std::filesystem::exists(DataFile("LarkmoorDB")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("LarkmoorDB-log")));
    EXPECT_FALSE(ClientDB::IsOpen());
}

TEST_F(ClientDBTest, DeleteDBReportsFailureWhenTheDatabaseFileCannotBeDeleted) {
    std::filesystem::create_directories(DataFile("LarkmoorDB"));  // a folder in its place
    EXPECT_FALSE(ClientDB::Instance()->DeleteDB());
    EXPECT_TRUE(std::filesystem::exists(DataFile("LarkmoorDB")));
}

TEST_F(ClientDBTest, InitDBThatCannotOpenLogsAndLeavesNoDatabase) {
    std::filesystem::create_directories(DataFile("LarkmoorDB"));  // a folder in its place
    ClientDB::Instance()->InitDB();
    EXPECT_FALSE(ClientDB::IsOpen());
    auto msgs = reportMessages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_NE(msgs[0].find("ClientDB.InitDB failed! path = " + DataFile("LarkmoorDB").string()), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(DataFile("LarkmoorDB")));
}

TEST_F(ClientDBTest, LeftoverFileThatIsNoDatabaseIsMovedAsideForAFreshOne) {
    const std::string junk(4096, 'x');
    lktest::TempDir::WriteFile(DataFile("LarkmoorDB"), junk);
    auto* db = ClientDB::Instance();
    db->InitDB();

    ASSERT_TRUE(ClientDB::IsOpen());
    EXPECT_EQ(lktest::TempDir::ReadFile(DataFile("LarkmoorDB.unreadable")), junk);
    auto msgs = reportMessages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_NE(msgs[0].find(DataFile("LarkmoorDB").string() + " is not a database; it was moved to " +
                           DataFile("LarkmoorDB.unreadable").string()),
              std::string::npos);
    EXPECT_TRUE(ClientDB::InstertData<ZAgent>("map1", {"a", 1, 1.0f}));
    db->Dispose();
    db->InitDB();
    EXPECT_EQ(ClientDB::GetCollectionCount<ZAgent>("map1"), 1);

    // A second leftover does not take the first one's place.
    db->Dispose();
    lktest::TempDir::WriteFile(DataFile("LarkmoorDB"), "again not a database, and longer than a header line ...");
    db->InitDB();
    ASSERT_TRUE(ClientDB::IsOpen());
    EXPECT_EQ(lktest::TempDir::ReadFile(DataFile("LarkmoorDB.unreadable")), junk);
    EXPECT_TRUE(std::filesystem::exists(DataFile("LarkmoorDB.unreadable-2")));
    EXPECT_EQ(ClientDB::GetCollectionCount<ZAgent>("map1"), 0);
}

TEST_F(ClientDBTest, DisposeWhileAWorkerHoldsACollectionLetsTheWorkerFinish) {
    ClientDB::Instance()->InitDB();
    auto col = ClientDB::GetCollection<ZAgent>("map1");
    ASSERT_TRUE(col.has_value());
    ClientDB::Instance()->Dispose();
    col->Insert({"late", 1, 1.0f});  // the handle keeps its connection until it is let go
    EXPECT_EQ(col->Count(), 1);
}

TEST_F(ClientDBTest, DepthRecordsWriteTheTextTheJsonLibraryWrites) {
    const std::vector<ZAgent> records = {
        {"house", 3, 0.5f},          {"zero", 0, 0.0f},        {"negative-zero", -1, -0.0f},
        {"whole", 7, 76.0f},         {"ties", 4, 76.022003f},  {"tiny", 1, 1e-30f},
        {"huge", 2, 3.4e38f},        {"quote\"d", 5, 1.25f},  {"back\\slash", 5, 1.25f},
        {"tab\t", 6, 2.0f},          {"caf\xc3\xa9", 8, -3.75f}, {"", -2147483647 - 1, 1.1f},
    };
    for (const ZAgent& r : records) {
        std::string text = "left over";
        GameEx::WriteJson(r, text);
        EXPECT_EQ(text, nlohmann::json(r).dump()) << r.ID;
    }
    // JSON has no NaN: neither way writes one (it would be stored as null and never read back).
    const ZAgent nan{"nan", 9, std::nanf("")};
    std::string text;
    EXPECT_THROW(GameEx::WriteJson(nan, text), std::invalid_argument);
    EXPECT_THROW((void)nlohmann::json(nan), std::invalid_argument);
    ClientDB::Instance()->InitDB();
    std::vector<ZAgent> finite(records.begin(), records.end() - 1);
    EXPECT_EQ(ClientDB::InstertMulData<ZAgent>("map1", finite), 1);
    auto back = ClientDB::FindAllData<ZAgent>("map1");
    ASSERT_TRUE(back.has_value());
    ASSERT_EQ(back->size(), finite.size());
    for (size_t i = 0; i < finite.size(); ++i) {
        EXPECT_EQ((*back)[i].ID, finite[i].ID);
        EXPECT_EQ((*back)[i].Type, finite[i].Type);
        EXPECT_EQ((*back)[i].Z, finite[i].Z);
    }
}

}  // namespace
