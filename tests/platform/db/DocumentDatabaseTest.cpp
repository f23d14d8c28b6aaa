/*
 * Runs the JSON document store against a real file in a temporary folder. Records are addressed by
 * a kind, a collection within it and an ID, and the tests write through one call and read back
 * through Count and FindAll. Bulk inserts are split into batches with a transaction each, which
 * the commit counter and the failure test make visible. Further tests cover reopening the file,
 * odd names and IDs, and several threads on one connection.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/db/DocumentDatabase.h"
#include "tests/support/TempDir.h"

using engine::DocumentDatabase;
using engine::DocumentDatabaseError;
using Doc = nlohmann::json;

namespace {

// IDs are the prefix plus a running number, so two calls with the same prefix give clashing IDs;
// callers sharing a collection must vary it.
std::vector<Doc> Agents(int n, const std::string& prefix = "a", float z = 1.0f) {
    std::vector<Doc> docs;
    for (int i = 0; i < n; ++i) docs.push_back({{"ID", prefix + std::to_string(i)}, {"Type", i}, {"Z", z}});
    return docs;
}

class DocumentDatabaseTest : public ::testing::Test {
protected:
    // Gives the same path on each call within a test, which lets a test close the store and open
    // it again.
    std::string File() const { return (dir / "store.db").string(); }
    lktest::TempDir dir;
};

TEST_F(DocumentDatabaseTest, InsertUpdateFindCountAndDeleteAll) {
    DocumentDatabase db(File());
    db.Insert("ZAgent", "map1", {{"ID", "house"}, {"Type", 3}, {"Z", 0.5}});
    db.Insert("ZAgent", "map1", {{"ID", "tree"}, {"Type", 4}, {"Z", 1.5}});
    EXPECT_EQ(db.Count("ZAgent", "map1"), 2);

    EXPECT_TRUE(db.Update("ZAgent", "map1", {{"ID", "house"}, {"Type", 3}, {"Z", 9.25}}));
    // Update never inserts: an unknown ID gives false, and the count below stays at 2.
    EXPECT_FALSE(db.Update("ZAgent", "map1", {{"ID", "well"}, {"Type", 1}, {"Z", 0.0}}));

    auto all = db.FindAll("ZAgent", "map1");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]["ID"], "house");  // an update keeps the record's place
    EXPECT_EQ(all[0]["Z"], 9.25);
    EXPECT_EQ(all[1]["ID"], "tree");

    EXPECT_EQ(db.DeleteAll("ZAgent", "map1"), 2);
    EXPECT_EQ(db.Count("ZAgent", "map1"), 0);
    EXPECT_TRUE(db.FindAll("ZAgent", "map1").empty());
}

TEST_F(DocumentDatabaseTest, BulkInsertCommitsOneTransactionPerBatchOf5000) {
    DocumentDatabase db(File());
    db.Count("ZAgent", "map1");  // creates the table
    // Read after the table exists, so that a commit made for creating it does not enter the
    // difference.
    const int64_t before = db.CommitCount();

    // 12001 records in batches of 5000 make 5000 + 5000 + 2001, so three batches; the short last
    // one counts as well.
    EXPECT_EQ(db.InsertBulk("ZAgent", "map1", Agents(12001), 5000), 3);

    EXPECT_EQ(db.CommitCount() - before, 3);
    EXPECT_EQ(db.Count("ZAgent", "map1"), 12001);
    auto all = db.FindAll("ZAgent", "map1");
    EXPECT_EQ(all.front()["ID"], "a0");
    EXPECT_EQ(all.back()["ID"], "a12000");
}

TEST_F(DocumentDatabaseTest, FailingBatchIsRolledBackAndEarlierBatchesStay) {
    DocumentDatabase db(File());
    auto docs = Agents(7000);
    docs[6000]["ID"] = "a10";  // already in the first batch

    EXPECT_THROW(db.InsertBulk("ZAgent", "map1", docs, 5000), DocumentDatabaseError);
    // The second batch holds records 5000 to 6999 and fails at 6000. The thousand records inserted
    // before the clash must vanish with it, leaving just the first batch.
    EXPECT_EQ(db.Count("ZAgent", "map1"), 5000);
}

TEST_F(DocumentDatabaseTest, DuplicateIdIsAnErrorAndLeavesTheStoredRecord) {
    DocumentDatabase db(File());
    db.Insert("ZAgent", "m", {{"ID", "x"}, {"Z", 1}});
    EXPECT_THROW(db.Insert("ZAgent", "m", {{"ID", "x"}, {"Z", 2}}), DocumentDatabaseError);
    auto all = db.FindAll("ZAgent", "m");
    ASSERT_EQ(all.size(), 1u);
    // The first value, 1, is still there: a clashing Insert must not overwrite as Update would.
    EXPECT_EQ(all[0]["Z"], 1);
}

TEST_F(DocumentDatabaseTest, RecordsSurviveClosingAndReopening) {
    {
        // The inner scope destroys the first store, closing the file before it is opened again.
        DocumentDatabase db(File());
        db.InsertBulk("ZAgent", "map1", Agents(10, "a", 2.75f), 5000);
        db.Insert("Check", "done", {{"ID", 1}, {"IsFinished", true}});
    }
    DocumentDatabase again(File());
    auto all = again.FindAll("ZAgent", "map1");
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(all[3]["ID"], "a3");
    EXPECT_EQ(all[3]["Type"], 3);
    // 2.75 is exact in binary, so the float can be compared for equality after its trip through
    // the file.
    EXPECT_EQ(all[3]["Z"].get<float>(), 2.75f);
    EXPECT_EQ(again.FindAll("Check", "done").at(0)["IsFinished"], true);
}

TEST_F(DocumentDatabaseTest, CollectionsAndKindsAreSeparate) {
    DocumentDatabase db(File());
    db.InsertBulk("ZAgent", "map1", Agents(3), 5000);
    db.InsertBulk("ZAgent", "map2", Agents(5), 5000);  // same IDs, other collection
    db.Insert("Check", "map1", {{"ID", 1}, {"IsFinished", false}});

    EXPECT_EQ(db.Count("ZAgent", "map1"), 3);
    EXPECT_EQ(db.Count("ZAgent", "map2"), 5);
    EXPECT_EQ(db.Count("Check", "map1"), 1);
    // The two counts after this cover both neighbours: the same kind in another collection, and
    // another kind under the same collection name.
    db.DeleteAll("ZAgent", "map1");
    EXPECT_EQ(db.Count("ZAgent", "map2"), 5);
    EXPECT_EQ(db.Count("Check", "map1"), 1);
}

TEST_F(DocumentDatabaseTest, CollectionNamesAreDataNeverSql) {
    DocumentDatabase db(File());
    db.InsertBulk("ZAgent", "map1", Agents(2), 5000);
    // Holds both quote characters, so it would break out of a single-quoted value or a
    // double-quoted name if it were pasted into a statement.
    const std::string hostile = "x' OR '1'='1\"; DROP TABLE \"ZAgent\"; --";
    db.Insert("ZAgent", hostile, {{"ID", "a"}});
    EXPECT_EQ(db.Count("ZAgent", hostile), 1);
    EXPECT_EQ(db.DeleteAll("ZAgent", hostile), 1);
    EXPECT_EQ(db.Count("ZAgent", "map1"), 2);
    // A kind is treated more strictly than a collection: this one is refused instead of stored.
    EXPECT_THROW(db.Count("ZAgent\"; DROP TABLE x; --", "map1"), DocumentDatabaseError);
}

TEST_F(DocumentDatabaseTest, RecordsWithoutIdGetTheNextIntegerId) {
    DocumentDatabase db(File());
    db.Insert("Note", "n", {{"text", "first"}});
    db.Insert("Note", "n", {{"ID", 7}, {"text", "given"}});
    db.Insert("Note", "n", {{"text", "next"}});
    auto all = db.FindAll("Note", "n");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]["ID"], 1);
    // The next ID follows the highest one, 7 + 1 = 8, and not the number of records, which would
    // give 3.
    EXPECT_EQ(all[2]["ID"], 8);
}

TEST_F(DocumentDatabaseTest, TextAndIntegerIdsNeverMatch) {
    DocumentDatabase db(File());
    db.Insert("Check", "c", {{"ID", 1}, {"IsFinished", false}});
    EXPECT_FALSE(db.Update("Check", "c", {{"ID", "1"}, {"IsFinished", true}}));
    // IDs are text or integers; a fraction is refused.
    EXPECT_THROW(db.Insert("Check", "c", {{"ID", 1.5}}), DocumentDatabaseError);
}

TEST_F(DocumentDatabaseTest, AFileThatIsNoDatabaseFailsToOpen) {
    lktest::TempDir::WriteFile(File(), std::string(4096, 'x'));
    EXPECT_THROW(DocumentDatabase db(File()), DocumentDatabaseError);
}

TEST_F(DocumentDatabaseTest, ThreadsShareOneConnectionSafely) {
    DocumentDatabase db(File());
    constexpr int kThreads = 4, kEach = 100;
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // t is captured by value because the loop goes on changing it; the other captures are
        // references, which stay valid since the threads are joined before the test ends.
        threads.emplace_back([&, t] {
            try {
                const std::string col = "c" + std::to_string(t);
                for (int i = 0; i < kEach; ++i) {
                    db.Insert("ZAgent", col, {{"ID", std::to_string(i)}, {"Z", i}});
                    // Runs at i = 0 and i = 50. The thread's name and i form the prefix, so IDs in
                    // the shared collection stay distinct, and a batch size of 3 splits ten
                    // records into four transactions that can interleave with other threads.
                    if (i % 50 == 0) db.InsertBulk("ZAgent", "shared", Agents(10, col + "_" + std::to_string(i)), 3);
                    db.Count("ZAgent", "shared");
                }
            } catch (...) {
                ++failures;
            }
        });
    }
    for (auto& th : threads) th.join();
    EXPECT_EQ(failures.load(), 0);
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(db.Count("ZAgent", "c" + std::to_string(t)), kEach);
    // 4 threads * 2 bulk inserts * 10 records = 80.
    EXPECT_EQ(db.Count("ZAgent", "shared"), kThreads * (kEach / 50) * 10);
}

}  // namespace
