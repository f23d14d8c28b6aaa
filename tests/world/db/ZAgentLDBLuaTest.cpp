#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "framework/log/LoggerHelper.h"
#include "tests/support/BindingsFixture.h"
#include "tests/world/db/DbTestSupport.h"
#include "platform/db/DocumentDatabase.h"
#include "world/db/Check.h"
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

// JSON has no infinity or NaN: such a depth would be stored as null, and every later read and
// write of the collection would fail on it.
TEST_F(ZAgentLDBLuaTest, ADepthThatIsNoFiniteNumberIsRefusedAndTheCollectionStaysReadable) {
    Run(R"(
        DB:InitDB()
        Store:InstertMulData("m", "c", {a = {type = 1, z = 1}})
    )");
    Finish();
    for (const char* z : {"1/0", "-1/0", "0/0", "1e300"}) {
        const std::string err =
            ErrorOf(std::string("Store:InstertMulData('m', 'c', {b = {type = 2, z = ") + z + "}})");
        EXPECT_NE(err.find("depth record 'b' has a Z that is not a finite number"), std::string::npos) << z << ": " << err;
        Finish();
        EXPECT_TRUE(Eval<bool>("return Store:IsFinished('c')")) << z;
        EXPECT_EQ(Eval<int>("return #Store:FindAllData('m')"), 1) << z;
    }
    Run(R"(Store:InstertMulData("m", "c", {b = {type = 2, z = 3}}))");
    Finish();
    EXPECT_EQ(Eval<double>("local d = Store:FindAllDataDic('m') return d.a.Z + d.b.Z"), 4.0);
}

TEST_F(ZAgentLDBLuaTest, AnIdThatIsNoUtf8TextIsRefusedBeforeAnythingIsWritten) {
    Run("DB:InitDB() Store:UpdateCheckData('c', true)");
    const std::string err = ErrorOf("Store:InstertMulData('m', 'c', {ok = {type = 1, z = 1}, ['\xff\xfe'] = {type = 1, z = 2}})");
    EXPECT_NE(err.find("ID is not UTF-8 text"), std::string::npos) << err;
    Finish();
    EXPECT_TRUE(Eval<bool>("return Store:IsFinished('c')"));
    EXPECT_EQ(Eval<int>("return Store:GetCollectionCount('m')"), 0);
}

// A stored record whose fields do not fit its type (a damaged file, another program) is refused
// with the store's error, never read as some other value.
TEST_F(ZAgentLDBLuaTest, DamagedStoredRecordsAreRefusedNotMisread) {
    Run("DB:InitDB()");
    const std::pair<const char*, const char*> damaged[] = {
        {R"({"ID":"a","Type":1e20,"Z":0})", "Type is not a 32-bit integer"},
        {R"({"ID":"a","Type":4294967297,"Z":0})", "Type is not a 32-bit integer"},
        {R"({"ID":"a","Type":-2147483649,"Z":0})", "Type is not a 32-bit integer"},
        {R"({"ID":"a","Type":1,"Z":1e300})", "Z is not a finite 32-bit number"},
        {R"({"ID":"a","Type":1,"Z":null})", "Z is not a finite 32-bit number"},
        {R"({"ID":7,"Type":1,"Z":0})", "ID is not text"},
        {R"({"ID":"a","Z":0})", "has no Type"},
        {R"([1,2])", "is not an object"},
    };
    auto db = std::make_shared<engine::DocumentDatabase>(GameEx::ClientDB::DBPath());
    int n = 0;
    for (const auto& [text, why] : damaged) {
        const std::string collection = "d" + std::to_string(n++);
        const std::string doc = text;
        db->InsertBulkText(GameEx::ZAgent::kKind, collection, 1, 1, [&](size_t, std::string& json) -> std::string_view {
            json = doc;
            return "a";
        });
        const std::string err = ErrorOf("Store:FindAllData('" + collection + "')");
        EXPECT_NE(err.find("damaged record in ZAgent/" + collection), std::string::npos) << text << ": " << err;
        EXPECT_NE(err.find(why), std::string::npos) << text << ": " << err;
    }
    db->InsertBulkText(GameEx::Check::kKind, "c", 1, 1, [](size_t, std::string& json) -> std::string_view {
        json = R"({"ID":1e10,"IsFinished":true})";
        return "1";
    });
    EXPECT_NE(ErrorOf("Store:IsFinished('c')").find("ID is not a 32-bit integer"), std::string::npos);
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
