#include <algorithm>
#include <string>
#include <vector>

#include "framework/log/LoggerHelper.h"
#include "platform/core/ThreadPool.h"
#include "tests/world/db/DbTestSupport.h"
#include "world/db/ClientDB.h"
#include "world/db/ZAgentLDB.h"

using GameEx::Check;
using GameEx::ClientDB;
using GameEx::ThreadPoolManager;
using GameEx::ZAgent;
using GameEx::ZAgentLDB;

namespace {

class ZAgentLDBTest : public lktest::DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        LoggerHelper::Instance();  // carries the workers' error lines to the main thread
        ClientDB::Instance()->InitDB();
        store = ZAgentLDB::Instance();
    }
    // Starts a write and lets it reach the main thread through the store's frame update.
    void WriteAndFinish(const std::vector<ZAgent>& records) {
        store->InstertMulData("map1", "map1Check", records);
        ASSERT_TRUE(WaitPoolIdle());
        StepFrames(1);
    }
    ZAgentLDB* store = nullptr;
};

TEST_F(ZAgentLDBTest, WakingCreatesTheCompletionRecordAndAppliesThePoolLimits) {
    EXPECT_EQ(store->check.ID, 1);
    EXPECT_FALSE(store->check.IsFinished);
    EXPECT_EQ(engine::ThreadPool::Shared().MaxThreads(), ThreadPoolManager::workMax);
}

TEST_F(ZAgentLDBTest, IsFinishedIsFalseOnAnEmptyCompletionCollection) {
    EXPECT_FALSE(store->IsFinished("map1Check"));
}

TEST_F(ZAgentLDBTest, UpdateCheckDataInsertsOnceThenReplacesRecordOne) {
    store->UpdateCheckData("c", true);
    EXPECT_TRUE(store->IsFinished("c"));
    store->UpdateCheckData("c", false);
    EXPECT_FALSE(store->IsFinished("c"));
    EXPECT_EQ(store->GetCheckCollectionCount("c"), 1);
}

TEST_F(ZAgentLDBTest, BulkWriteCompletesOnTheMainThreadInAFrame) {
    store->InstertMulData("map1", "map1Check", Agents(6001, 0.5f));
    EXPECT_FALSE(store->IsFinished("map1Check"));
    ASSERT_TRUE(WaitPoolIdle());
    // On disk now, but finished only once the completion has run in a frame.
    EXPECT_EQ(store->GetCollectionCount("map1"), 6001);
    EXPECT_FALSE(store->IsFinished("map1Check"));

    StepFrames(1);

    EXPECT_TRUE(store->IsFinished("map1Check"));
    EXPECT_TRUE(store->check.IsFinished);
}

TEST_F(ZAgentLDBTest, SecondWriteOfTheSameIdsUpdatesInPlace) {
    WriteAndFinish(Agents(7000, 1.0f));
    std::vector<ZAgent> again = Agents(7000, 50.0f);
    again.push_back({"fresh", 2, 9.0f});
    WriteAndFinish(again);

    EXPECT_TRUE(store->IsFinished("map1Check"));
    EXPECT_EQ(store->GetCollectionCount("map1"), 7001);
    auto byId = store->FindAllDataDic("map1");
    EXPECT_EQ(byId.at("obj0").Z, 50.0f);
    EXPECT_EQ(byId.at("obj6999").Z, 50.0f + 6999.0f);
    EXPECT_EQ(byId.at("fresh").Type, 2);
    auto list = store->FindAllData("map1");
    ASSERT_TRUE(list.has_value());
    EXPECT_EQ(list->front().ID, "obj0");  // updated records keep their place
    EXPECT_EQ(list->back().ID, "fresh");
}

TEST_F(ZAgentLDBTest, WriteWithoutADatabaseRaisesNoCompletion) {
    store->UpdateCheckData("map1Check", true);
    ClientDB::Instance()->Dispose();

    store->InstertMulData("map1", "map1Check", Agents(3, 0.0f));
    ASSERT_TRUE(WaitPoolIdle());
    StepFrames(2);

    ClientDB::Instance()->InitDB();
    EXPECT_TRUE(store->IsFinished("map1Check"));  // the unfinished mark could not be stored either
    EXPECT_EQ(store->GetCollectionCount("map1"), 0);
    EXPECT_FALSE(store->check.IsFinished);
    auto msgs = reportMessages();
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0], "ZAgentLDB.InstertMulData failed! collection = 'map1': no database is open");
}

TEST_F(ZAgentLDBTest, FailedWorkerPartLeavesTheCompletionRecordUnfinished) {
    std::vector<ZAgent> dup = {{"a", 1, 1.0f}, {"a", 1, 2.0f}};  // one ID twice: the insert fails
    store->InstertMulData("map1", "map1Check", dup);
    ASSERT_TRUE(WaitPoolIdle());
    StepFrames(2);
    EXPECT_FALSE(store->IsFinished("map1Check"));
    ASSERT_EQ(reportMessages().size(), 1u);
}

TEST_F(ZAgentLDBTest, ReadsWithoutADatabase) {
    ClientDB::Instance()->Dispose();
    EXPECT_FALSE(store->FindAllData("map1").has_value());
    EXPECT_FALSE(store->FindAllDataArray("map1").has_value());
    EXPECT_EQ(store->GetCollectionCount("map1"), 0);
    EXPECT_THROW(store->IsFinished("map1Check"), std::runtime_error);
    EXPECT_THROW(store->FindAllDataDic("map1"), std::runtime_error);
}

TEST_F(ZAgentLDBTest, DeletesClearOneKindOnly) {
    WriteAndFinish(Agents(5, 0.0f));
    store->DeleteAllZData("map1");
    EXPECT_EQ(store->GetCollectionCount("map1"), 0);
    EXPECT_EQ(store->GetCheckCollectionCount("map1Check"), 1);
    store->DeleteAllCheckData("map1Check");
    EXPECT_EQ(store->GetCheckCollectionCount("map1Check"), 0);
}

TEST_F(ZAgentLDBTest, MainThreadWritesWhileBulkWritesRunOnWorkers) {
    constexpr int kWrites = 4;
    for (int w = 0; w < kWrites; ++w)
        store->InstertMulData("map" + std::to_string(w), "check" + std::to_string(w),
                              Agents(6000, 0.0f, "w" + std::to_string(w) + "_"));
    for (int i = 0; i < 200; ++i) {
        ClientDB::InstertData<ZAgent>("main", {"m" + std::to_string(i), 0, 1.0f});
        ClientDB::GetCollectionCount<ZAgent>("map0");
    }
    ASSERT_TRUE(WaitPoolIdle());
    StepFrames(1);

    EXPECT_EQ(ClientDB::GetCollectionCount<ZAgent>("main"), 200);
    for (int w = 0; w < kWrites; ++w) {
        EXPECT_EQ(store->GetCollectionCount("map" + std::to_string(w)), 6000);
        EXPECT_TRUE(store->IsFinished("check" + std::to_string(w)));
    }
    EXPECT_TRUE(reportMessages().empty());
}

TEST_F(ZAgentLDBTest, OverlappingWritesOfSharedNewIdsKeepEveryRecordWithTheLastValues) {
    constexpr int kWrites = 4;
    for (int w = 0; w < kWrites; ++w) store->InstertMulData("map1", "map1Check", Agents(6000, 100.0f * w));
    ASSERT_TRUE(WaitPoolIdle());
    StepFrames(1);

    EXPECT_TRUE(reportMessages().empty());
    EXPECT_TRUE(store->IsFinished("map1Check"));
    auto all = store->FindAllData("map1");
    ASSERT_TRUE(all.has_value());
    ASSERT_EQ(all->size(), 6000u);
    for (int i = 0; i < 6000; ++i) {
        ASSERT_EQ((*all)[i].ID, "obj" + std::to_string(i));
        ASSERT_EQ((*all)[i].Z, 100.0f * (kWrites - 1) + static_cast<float>(i)) << i;
    }
}

TEST_F(ZAgentLDBTest, CompletionWaitsForEveryQueuedWriteAndNeverReportsAFailedOne) {
    store->InstertMulData("map1", "map1Check", Agents(10, 0.0f));
    store->InstertMulData("map2", "map1Check", {{"a", 1, 1.0f}, {"a", 1, 2.0f}});  // one ID twice: fails
    ASSERT_TRUE(WaitPoolIdle());
    StepFrames(1);
    EXPECT_EQ(store->GetCollectionCount("map1"), 10);
    EXPECT_FALSE(store->IsFinished("map1Check"));
    ASSERT_EQ(reportMessages().size(), 1u);
    EXPECT_EQ(reportMessages()[0].rfind("ZAgentLDB.InstertMulData failed! collection = 'map2': ", 0), 0u);

    // The scripts write again; once that round has settled without a failure it is finished.
    WriteAndFinish(Agents(10, 5.0f));
    EXPECT_TRUE(store->IsFinished("map1Check"));
}

TEST_F(ZAgentLDBTest, WriteQueuedBeforeDisposeIsInTheFileWhenItIsOpenedAgain) {
    store->InstertMulData("map1", "map1Check", Agents(30000, 1.0f));
    ClientDB::Instance()->Dispose();
    ClientDB::Instance()->InitDB();
    EXPECT_EQ(store->GetCollectionCount("map1"), 30000);
    ASSERT_TRUE(WaitPoolIdle());
    StepFrames(1);
    EXPECT_TRUE(store->IsFinished("map1Check"));
    EXPECT_TRUE(reportMessages().empty());
}

}  // namespace
