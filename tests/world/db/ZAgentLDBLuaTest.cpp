#include <filesystem>
#include <string>

#include "framework/log/LoggerHelper.h"
#include "tests/support/BindingsFixture.h"
#include "tests/world/db/DbTestSupport.h"
#include "world/db/ClientDB.h"
#include "world/db/ZAgentLDB.h"

namespace {

class ZAgentLDBLuaTest : public lktest::WithBindings<lktest::DbTest> {
protected:
    void SetUp() override {
        WithBindings::SetUp();
        LoggerHelper::Instance();
        Run("DB = Client.GameEx.ClientDB.Instance\nStore = Client.GameEx.ZAgentLDB.Instance");
    }
    void Finish() {
        ASSERT_TRUE(WaitPoolIdle());
        StepFrames(1);
    }
};

TEST_F(ZAgentLDBLuaTest, ScriptsWriteDepthRecordsAndPollForTheirCompletion) {
    Run(R"(
        DB:InitDB()
        Store:InstertMulData("map1", "map1Check", {
            house = {type = 3, z = 1.5},
            tree = {type = 4, z = -2.25},
            broken = 7,          -- not a table: passed over
            [5] = {type = 1, z = 1},  -- not a text key: passed over
        })
        Started = Store:IsFinished("map1Check")
    )");
    EXPECT_FALSE(Eval<bool>("return Started"));
    Finish();

    EXPECT_TRUE(Eval<bool>("return Store:IsFinished('map1Check')"));
    EXPECT_EQ(Eval<int>("return Store:GetCollectionCount('map1')"), 2);
    EXPECT_EQ(Eval<int>("return Store:GetCheckCollectionCount('map1Check')"), 1);
    EXPECT_EQ(Eval<std::string>(R"(
        local d = Store:FindAllDataDic("map1")
        return d.house.ID .. "," .. d.house.Type .. "," .. d.house.Z .. ";" .. d.tree.Type .. "," .. d.tree.Z
    )"), "house,3,1.5;4,-2.25");
    EXPECT_EQ(Eval<int>("return #Store:FindAllData('map1') + #Store:FindAllDataArray('map1')"), 4);
}

TEST_F(ZAgentLDBLuaTest, ASecondWriteOfTheSameIdsUpdatesThem) {
    Run(R"(
        DB:InitDB()
        Store:InstertMulData("m", "c", {a = {type = 1, z = 1}, b = {type = 1, z = 2}})
    )");
    Finish();
    Run(R"(Store:InstertMulData("m", "c", {a = {type = 2, z = 10}, b = {type = 2, z = 20}}))");
    Finish();
    EXPECT_EQ(Eval<int>("return Store:GetCollectionCount('m')"), 2);
    EXPECT_EQ(Eval<double>("local d = Store:FindAllDataDic('m') return d.a.Z + d.b.Z"), 30.0);
}

TEST_F(ZAgentLDBLuaTest, ABadRecordFailsTheCallAndStartsNoWrite) {
    Run("DB:InitDB() Store:UpdateCheckData('c', true)");
    const std::string err = ErrorOf("Store:InstertMulData('m', 'c', {a = {type = 1.5, z = 1}})");
    EXPECT_NE(err.find("depth record 'a' field type"), std::string::npos) << err;
    EXPECT_TRUE(Eval<bool>("return Store:IsFinished('c')"));
    EXPECT_EQ(Eval<int>("return Store:GetCollectionCount('m')"), 0);
}

TEST_F(ZAgentLDBLuaTest, WithoutADatabaseListsAreNilAndCompletionReadsAreErrors) {
    EXPECT_TRUE(Eval<bool>("return Store:FindAllData('m') == nil and Store:FindAllDataArray('m') == nil"));
    EXPECT_EQ(Eval<int>("return Store:GetCollectionCount('m')"), 0);
    EXPECT_NE(ErrorOf("Store:IsFinished('c')").find("no database is open"), std::string::npos);
    EXPECT_NE(ErrorOf("Store:FindAllDataDic('m')").find("no database is open"), std::string::npos);
}

TEST_F(ZAgentLDBLuaTest, ScriptsDeleteTheDatabaseFiles) {
    Run("DB:InitDB() Store:UpdateCheckData('c', true) DB:Dispose()");
    lktest::TempDir::WriteFile(DataFile("LarkmoorDB-log"), "log");
    EXPECT_TRUE(Eval<bool>("return DB:DeleteDB()"));
    EXPECT_FALSE(std::filesystem::exists(DataFile("LarkmoorDB")));
    EXPECT_FALSE(std::filesystem::exists(DataFile("LarkmoorDB-log")));
}

TEST_F(ZAgentLDBLuaTest, RecordsAreReadableAndWritableFromLua) {
    Run("DB:InitDB()");
    EXPECT_EQ(Eval<std::string>(R"(
        local a = Client.GameEx.ZAgent()
        a.ID = "x" a.Type = 9 a.Z = 0.5
        local job = Client.GameEx.ZAgentThreadData()
        job.collectionName = "m"
        job.checkCollectionName = "c"
        job.paramsData = {a}
        Store:OnSubThreadInstertData(job)
        Store:OnMainThreadInstertData(job)
        local r = Store:FindAllData("m")[1]
        return r.ID .. r.Type .. r.Z .. tostring(Store:IsFinished("c")) .. tostring(Store.check.IsFinished)
    )"), "x90.5truetrue");
}

}  // namespace
