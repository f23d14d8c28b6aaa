// The download passes against the content server: five at a time from the end of the list,
// files checked before they are written, the dialogs of failures, resuming after a stop, and
// the player's say on mobile data and free space.
#include "tests/framework/update/UpdateFixture.h"

#include "framework/utility/GameUtility.h"
#include "platform/crypto/Crc32.h"
#include "platform/io/File.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DownloadPassTest : public lktest::UpdateTest {
protected:
    // Version 2 on the server changes `count` bundles "Many/Nxx" (sorted by name).
    void PackManyChanged(int count) {
        std::string extra;
        for (int i = 0; i < count; ++i) extra += std::string(i ? ", " : "") + "\"Many/N" + Two(i) + "\": []";
        AddBase(packaged, "1.0.0", extra);
        AddBase(serverContent, "1.1.0", extra);
        for (int i = 0; i < count; ++i) {
            packaged.Add("Many/N" + Two(i) + "/f.txt", "first " + std::to_string(i));
            serverContent.Add("Many/N" + Two(i) + "/f.txt", "second " + std::to_string(i) + std::string(3000, 'x'));
        }
        packaged.Pack();
        serverContent.Pack();
    }
    static std::string Two(int i) { return (i < 10 ? "0" : "") + std::to_string(i); }
    static std::string Bundle(int i) { return "many/n" + Two(i) + ".ab"; }
    void WriteServerManifest(const nlohmann::json& m) {
        WriteServerFile(serverContent.out() / "commonupdate.json", m.dump());
    }
};

TEST_F(DownloadPassTest, TwelveQueuedNamesDownloadFiveAtATimeTakenFromTheEndOfTheList) {
    PackManyChanged(12);
    StartServer();
    for (int i = 0; i < 12; ++i) server->SetHold(Bundle(i), 0);  // each bundle waits before its body
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntil([&] { return RequestedBundles().size() >= 5; }));
    StepFrames(30);
    // The changed bundles in sorted order: many/n00.ab ... many/n11.ab (the path map is the same).
    EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{Bundle(7), Bundle(8), Bundle(9), Bundle(10), Bundle(11)}));
    EXPECT_EQ(Updater::Instance()->downloadingRequest.size(), 5u);
    server->ReleaseHeld();
    // Counted on the client: the server only learns that a body went out after the client may
    // already have started the next request, so its own count can run one ahead.
    size_t mostInFlight = 0;
    ASSERT_TRUE(StepUntil([&] {
        if (auto* updater = Updater::ExistingInstance())
            mostInFlight = std::max(mostInFlight, updater->downloadingRequest.size());
        return GameStarted();
    }));
    EXPECT_EQ(RequestedBundles().size(), 12u);
    EXPECT_LE(mostInFlight, static_cast<size_t>(Updater::MAX_DOWNLOAD_NUM));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(lktest::ReadFile(Persistent(Bundle(i))), ServerFile(Bundle(i)));
    EXPECT_EQ(SavedManifest(), ServerManifest());
}

TEST_F(DownloadPassTest, ACorruptedBodyIsNeverWrittenAndTheDamagedFileDialogComesFirst) {
    PackTwoVersions();
    StartServer();
    server->SetCorrupt("art/c.ab");
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntilShown(Updater::crcErrorTipKey));
    EXPECT_EQ(UINoticeTip::Instance()->m_btnTextList[0].languageKey, Updater::btnExitGameTipKey);
    EXPECT_FALSE(fs::exists(Persistent("art/c.ab")));
    auto messages = reportMessages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "CheckAssetBundleError crc error   art/c.ab"), messages.end());
    // The only button quits the game; the pass then ends and asks before the next one.
    Press(0);
    EXPECT_TRUE(StepUntil([] { return Engine::QuitRequested(); }, 5));
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    EXPECT_FALSE(fs::exists(Persistent("art/c.ab")));
    EXPECT_FALSE(fs::exists(Persistent("version.bytes")));
    server->ClearFaults();
    Press(0);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(lktest::ReadFile(Persistent("art/c.ab")), ServerFile("art/c.ab"));
    EXPECT_EQ(RequestCount("art/c.ab"), 2);
}

TEST_F(DownloadPassTest, ATruncatedBodyFailsAsAWrongSize) {
    PackTwoVersions();
    StartServer();
    server->SetTruncate("art/b.ab", 100);
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntilShown(Updater::crcErrorTipKey));
    EXPECT_FALSE(fs::exists(Persistent("art/b.ab")));
}

TEST_F(DownloadPassTest, ABodyLongerThanItsListedSizeIsCutOffAndFailsAsDamaged) {
    AddBase(packaged, "1.0.0");
    AddBase(serverContent, "1.1.0");
    // Bytes that do not compress, so that the bundle is several kilobytes long.
    std::string noise;
    uint32_t x = 12345;
    for (int i = 0; i < 6000; ++i) noise += static_cast<char>((x = x * 1103515245u + 12345u) >> 24);
    serverContent.Add("Art/B/b.txt", noise);
    packaged.Pack();
    serverContent.Pack();
    ASSERT_GT(ServerFile("art/b.ab").size(), 4096u);
    // The server lists art/b.ab as 2 KB: at most 2047 bytes.
    auto manifest = ServerManifest();
    manifest["art/b.ab"]["m_FileSize"] = "2";
    WriteServerManifest(manifest);
    BootAndCheck();
    ASSERT_TRUE(StepUntilShown(Updater::crcErrorTipKey));
    EXPECT_FALSE(fs::exists(Persistent("art/b.ab")));
    bool cutOff = false;
    for (const auto& m : reportMessages()) cutOff = cutOff || m.find("the answer is longer than 2047 bytes") != std::string::npos;
    EXPECT_TRUE(cutOff);
}

TEST_F(DownloadPassTest, TwoFailuresInOneFrameEachGetTheirDialog) {
    PackTwoVersions();
    StartServer();
    server->SetCorrupt("art/b.ab");
    server->SetCorrupt("art/c.ab");
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntilShown(Updater::crcErrorTipKey));
    UINoticeTip* tip = UINoticeTip::Instance();
    Press(0);
    // The second damaged file asks in its turn, then the pass asks before retrying.
    ASSERT_TRUE(StepUntilShown(Updater::crcErrorTipKey, 10));
    EXPECT_TRUE(tip->IsShowing);
    Press(0);
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    auto messages = reportMessages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "CheckAssetBundleError crc error   art/b.ab"), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "CheckAssetBundleError crc error   art/c.ab"), 1);
}

TEST_F(DownloadPassTest, AFileThatFailsTwiceInOneRunAsksOnlyOnceButEveryPassAsksBeforeRetrying) {
    PackTwoVersions();
    StartServer();
    server->SetStatus("art/c.ab", 500);
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    Press(0);  // the file's own dialog
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    Press(0);  // the pass's dialog
    ASSERT_TRUE(StepUntil([&] { return RequestCount("art/c.ab") == 2; }));
    // The second failure of art/c.ab is silent; only the pass asks again.
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    EXPECT_EQ(Updater::Instance()->error_Dic.size(), 1u);
    const std::string url = server->BaseUrl() + "art/c.ab";
    auto messages = reportMessages();
    EXPECT_EQ(std::count(messages.begin(), messages.end(),
                         "Error when downloading file : art/c.ab\n from url : " + url + "\n err : NetworkError"),
              2);
    server->ClearFaults();
    Press(0);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(RequestCount("art/c.ab"), 3);
}

TEST_F(DownloadPassTest, AnInterruptedWriteLeavesTheOldCopyWholeAndIsAFailedDownload) {
    // Only art/b.ab changes.
    AddBase(packaged, "1.0.0");
    AddBase(serverContent, "1.1.0");
    serverContent.Add("Art/B/b.txt", "b, second version");
    packaged.Pack();
    serverContent.Pack();
    // An older download of art/b.ab is on the device.
    lktest::WriteFile(Persistent("art/b.ab"), "the old copy");
    bool failWrites = true;
    io::File::SetFaultHookForTests([&](const std::string&) {
        if (failWrites) throw std::runtime_error("power lost");
    });
    BootAndCheck();
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    EXPECT_EQ(lktest::ReadFile(Persistent("art/b.ab")), "the old copy");
    EXPECT_FALSE(fs::exists(Persistent("version.bytes")));
    failWrites = false;
    Press(0);
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    Press(0);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    io::File::SetFaultHookForTests(nullptr);
    EXPECT_EQ(lktest::ReadFile(Persistent("art/b.ab")), ServerFile("art/b.ab"));
    EXPECT_EQ(SavedManifest(), ServerManifest());
}

// A process killed between writing a temporary file and its rename leaves the file; the next
// start removes it before anything is downloaded, and the installed files stay.
TEST_F(DownloadPassTest, TemporaryFilesOfAKilledRunAreRemovedAtTheNextStart) {
    PackTwoVersions();
    const std::string dead = "4194305";  // above the largest process id Linux hands out
    lktest::WriteFile(Persistent("art/.b.ab.tmp-" + dead + "-7"), "half of a download");
    lktest::WriteFile(Persistent(".localupdate.json.tmp-" + dead + "-8"), "{");
    lktest::WriteFile(Persistent("art/a.ab"), "an installed copy");
    BootServices();
    EXPECT_FALSE(fs::exists(Persistent("art/.b.ab.tmp-" + dead + "-7")));
    EXPECT_FALSE(fs::exists(Persistent(".localupdate.json.tmp-" + dead + "-8")));
    EXPECT_EQ(lktest::ReadFile(Persistent("art/a.ab")), "an installed copy");
    EXPECT_TRUE(log().Contains("AssetbundleUpdater: removed 2 temporary files left by interrupted writes"));
}

TEST_F(DownloadPassTest, AStoppedUpdateResumesWithOnlyTheRestAndLosesNoRecord) {
    PackManyChanged(10);
    StartServer();
    // The first four names of the sorted list stall; the other six finish.
    for (int i = 0; i < 4; ++i) server->SetHold(Bundle(i), 0);
    BootServices();
    StartCheck();
    auto* updater = Updater::Instance();
    ASSERT_TRUE(StepUntil([&] { return updater->finishedDownloadCount == 6; }));
    StepFrames(20);
    ASSERT_EQ(updater->finishedDownloadCount, 6);
    auto resume = GameUtility::SafeReadAllLines(Persistent("1.1.0commonprogress.txt").string());
    EXPECT_EQ(resume, updater->haveDownFile) << "in the order of completion";
    std::sort(resume.begin(), resume.end());
    EXPECT_EQ(resume, (std::vector<std::string>{Bundle(4), Bundle(5), Bundle(6), Bundle(7), Bundle(8), Bundle(9)}));

    // The app is killed; the server goes down with it.
    RestartApp();
    server->Stop();
    server = std::make_unique<contentserver::ContentServer>(serverContent.out().string());
    server->Start();
    URLSetting::SERVER_RESOURCE_URL = server->BaseUrl();
    Device::Facts().internetReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    BootServices();
    StartCheck();
    updater = Updater::Instance();
    // The size prompt shows only the rest.
    ASSERT_TRUE(StepUntilShown(Updater::wifiTipKey));
    const int64_t rest = ServerSize({Bundle(0), Bundle(1), Bundle(2), Bundle(3)});
    EXPECT_EQ(updater->downloadSize, rest);
    EXPECT_EQ(ShownArgs(), std::vector<std::string>{Updater::KBSizeToString(static_cast<float>(rest))});
    EXPECT_EQ(updater->totalDownloadCount, 4.0f);
    Press(1);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{Bundle(0), Bundle(1), Bundle(2), Bundle(3)}));
    // Progress counted from 0 of the four.
    ASSERT_EQ(progress.size(), 4u);
    EXPECT_FLOAT_EQ(progress.front().first, 0.25f);
    EXPECT_EQ(SavedManifest(), ServerManifest());
    EXPECT_FALSE(fs::exists(Persistent("1.1.0commonprogress.txt")));
    EXPECT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");
}

TEST_F(DownloadPassTest, AResumeFileThatCoversEverythingStillHasItsRecordsSaved) {
    PackTwoVersions();
    // An earlier run wrote every file and its resume file, then died before saving the manifest.
    for (const char* name : {"art/b.ab", "art/c.ab", "assetsresmap_bytes.ab"})
        lktest::WriteFile(Persistent(name), ServerFile(name));
    lktest::WriteFile(Persistent("1.1.0commonprogress.txt"), "art/b.ab\nart/c.ab\nassetsresmap_bytes.ab\n");
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_TRUE(RequestedBundles().empty());
    EXPECT_EQ(SavedManifest(), ServerManifest());
    EXPECT_FALSE(fs::exists(Persistent("1.1.0commonprogress.txt")));
    EXPECT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");
    // Content of the new version was installed (by the earlier run): the services restart.
    EXPECT_EQ(LuaScriptManager::Instance()->EnvGeneration(), 2);
}

TEST_F(DownloadPassTest, AResumeNameWhoseFileIsGoneIsDownloadedAgain) {
    PackTwoVersions();
    lktest::WriteFile(Persistent("1.1.0commonprogress.txt"), "art/c.ab\n");
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"art/b.ab", "art/c.ab", "assetsresmap_bytes.ab"}));
}

// Each name is appended with its line feed after its file is whole on disk; a stop in the
// middle of an append leaves a last line without one, which is not taken as a name.
TEST_F(DownloadPassTest, ALastResumeLineCutShortIsDownloadedAgain) {
    PackTwoVersions();
    lktest::WriteFile(Persistent("art/b.ab"), ServerFile("art/b.ab"));
    lktest::WriteFile(Persistent("art/c.ab"), ServerFile("art/c.ab"));
    lktest::WriteFile(Persistent("1.1.0commonprogress.txt"), "art/b.ab\nart/c.ab");
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"art/c.ab", "assetsresmap_bytes.ab"}));
    EXPECT_EQ(SavedManifest(), ServerManifest());
}

TEST_F(DownloadPassTest, AFailedManifestSaveAsksAndKeepsTheResumeFileUntilItSucceeds) {
    PackTwoVersions();
    // A folder where the manifest goes makes its save fail.
    fs::create_directories(Persistent("localupdate.json") / "blocked");
    BootAndCheck();
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    EXPECT_TRUE(fs::exists(Persistent("1.1.0commonprogress.txt")));
    EXPECT_FALSE(fs::exists(Persistent("version.bytes")));
    fs::remove_all(Persistent("localupdate.json"));
    Press(0);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(SavedManifest(), ServerManifest());
    EXPECT_FALSE(fs::exists(Persistent("1.1.0commonprogress.txt")));
}

TEST_F(DownloadPassTest, AFailedVersionFileWriteAsks) {
    PackTwoVersions();
    fs::create_directories(Persistent("version.bytes") / "blocked");
    BootAndCheck();
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    EXPECT_EQ(SavedManifest(), ServerManifest());
    fs::remove_all(Persistent("version.bytes"));
    Press(0);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");
}

TEST_F(DownloadPassTest, OnMobileDataTheSizeIsAskedAndQuittingDownloadsNothing) {
    PackTwoVersions();
    Device::Facts().internetReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    BootAndCheck();
    ASSERT_TRUE(StepUntilShown(Updater::wifiTipKey));
    auto* tip = UINoticeTip::Instance();
    EXPECT_EQ(tip->m_btnTextList[0].languageKey, Updater::btnExitGameTipKey);
    EXPECT_EQ(tip->m_btnTextList[1].languageKey, Updater::btnUpdateTipKey);
    EXPECT_EQ(ShownArgs(), std::vector<std::string>{Updater::KBSizeToString(static_cast<float>(Updater::Instance()->downloadSize))});
    Press(0);
    EXPECT_TRUE(StepUntil([] { return Engine::QuitRequested(); }, 5));
    StepFrames(120);
    EXPECT_TRUE(RequestedBundles().empty());
    EXPECT_FALSE(GameStarted());
}

TEST_F(DownloadPassTest, OnMobileDataUpdatingGoesOnAndOnWifiNothingIsAsked) {
    PackTwoVersions();
    Device::Facts().internetReachability = NetworkReachability::ReachableViaCarrierDataNetwork;
    BootAndCheck();
    ASSERT_TRUE(StepUntilShown(Updater::wifiTipKey));
    Press(1);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(RequestedBundles().size(), 3u);

    // The same update on Wi-Fi goes through unasked.
    RestartApp();
    fs::remove_all(persistent.path());
    BootServices();
    StartCheck();
    bool asked = false;
    ASSERT_TRUE(StepUntil([&] {
        asked = asked || ShownKey() == Updater::wifiTipKey;
        return GameStarted();
    }));
    EXPECT_FALSE(asked);
}

TEST_F(DownloadPassTest, TooLittleFreeSpaceAsksUntilThereIsRoom) {
    PackTwoVersions();
    int64_t freeKb = 0;
    Updater::freeSpaceProvider = [&] { return freeKb; };
    BootAndCheck();
    ASSERT_TRUE(StepUntilShown(Updater::notRoomTipKey));
    EXPECT_EQ(UINoticeTip::Instance()->m_btnTextList[0].languageKey, Updater::btnRoomTipKey);
    const int64_t needed = Updater::Instance()->downloadSize;
    EXPECT_EQ(ShownArgs(), std::vector<std::string>{Updater::KBSizeToString(static_cast<float>(needed))});
    freeKb = needed - 1;
    Press(0);
    ASSERT_TRUE(StepUntilShown(Updater::notRoomTipKey));
    EXPECT_TRUE(RequestedBundles().empty());
    freeKb = needed;
    Press(0);
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(RequestedBundles().size(), 3u);
}

struct SizeCase {
    size_t bytes;
    const char* listed;
    bool bad;
};

TEST(CheckAssetBundleErrorTest, SizeIsKilobytesRoundedDownPlusOneAndTheCrcMustMatch) {
    const SizeCase cases[] = {
        {2048, "3", false}, {2048, "2", true}, {2047, "2", false}, {0, "1", false},
        {1023, "1", false}, {1024, "1", true}, {10, "x", true},    {10, "", true},
    };
    for (const auto& c : cases) {
        std::string body(c.bytes, 'z');
        uint32_t crc = crypto::Crc32::Of(body.data(), body.size());
        EXPECT_EQ(AssetbundleUpdater::CheckAssetBundleError(body, body.size(), c.listed, crc), c.bad)
            << c.bytes << " bytes listed as " << c.listed;
    }
    std::string body(2048, 'z');
    uint32_t crc = crypto::Crc32::Of(body.data(), body.size());
    EXPECT_TRUE(AssetbundleUpdater::CheckAssetBundleError(body, body.size(), "3", crc ^ 1));
}

}  // namespace
