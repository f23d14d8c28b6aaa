// Signed content over the content server: only what the content key signed is used, every
// downloaded file is held to its signed SHA-256, and code changed on disk after its install is
// not run.
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdio>

#include "tests/framework/update/UpdateFixture.h"

#include "framework/launch/GameLaunch.h"
#include "framework/update/ContentSignature.h"
#include "platform/crypto/Crc32.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "services/sdk/MergeSdkBridge.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Packs signed content, spoils one thing about it and checks that the updater refuses it with the
// stated reason, installs nothing and requests no bundle. The fixture supplies a second key, a
// check that the device is still empty and a search through the reports. Most cases pack two
// versions, so there is an update that could be installed, and alter the server's files after
// packing, since packing writes the signatures. Refusals during the check end in the retry dialog;
// an older version or a script bundle altered on the device lets the game start on other content.
const char* const kDevelopmentWarning = "The content key is the development key";

// Collects the key files a test writes and removes them when it ends.
class SignedContentTest : public lktest::UpdateTest {
protected:
    // An Ed25519 key that is not the content key, in PEM.
    fs::path OtherKey() {
        // The process id keeps test processes running side by side off each other's file. A second
        // call in the same process overwrites the file with a new key. It lies beside the
        // persistent directory, not in it, so wiping that directory leaves it alone.
        const fs::path file = persistent.path().parent_path() / ("other-key-" + std::to_string(::getpid()) + ".pem");
        EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
        std::FILE* out = std::fopen(file.c_str(), "wb");
        // No cipher and no passphrase: the PEM is written unencrypted, so it can be read back
        // without a prompt.
        PEM_write_PrivateKey(out, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(out);
        EVP_PKEY_free(key);
        otherKeys.push_back(file);
        return file;
    }
    void TearDown() override {
        // The same path may be listed more than once; fs::remove returns false for a file already
        // gone and does not throw.
        for (const auto& f : otherKeys) fs::remove(f);
        UpdateTest::TearDown();
    }
    // Looks for the version file, the saved manifest, the changed bundle and the new one, so a
    // partly installed update shows up as well as a whole one.
    bool NothingInstalled() const {
        return !fs::exists(Persistent("version.bytes")) && !fs::exists(Persistent("localupdate.json")) &&
               !fs::exists(Persistent("art/b.ab")) && !fs::exists(Persistent("art/c.ab"));
    }
    // Matches part of a message, so callers can give just the beginning of a reason.
    bool Reported(const std::string& text) {
        for (const auto& m : reportMessages())
            if (m.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<fs::path> otherKeys;
};

TEST_F(SignedContentTest, ACorrectlySignedVersionTwoInstallsAndRuns) {
    PackTwoVersions();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");
    EXPECT_EQ(lktest::ReadFile(Persistent("art/c.ab")), ServerFile("art/c.ab"));
    // The signed hash is saved with the record, so the installed file can be compared with it
    // later.
    EXPECT_EQ(SavedManifest()["art/c.ab"]["m_Sha256"], ServerManifest()["art/c.ab"]["m_Sha256"]);
    EXPECT_FALSE(Reported("Refused"));
}

// Whoever can change the server can rewrite a record to match a changed file; without the key
// the manifest no longer passes, and nothing of it is used.
TEST_F(SignedContentTest, ABundleChangedOnTheServerWithItsRecordRewrittenButNotResignedIsRefused) {
    PackTwoVersions();
    std::string body = ServerFile("art/b.ab");
    // Changes bits of the last byte only: the size stays the same while the checksum and hash
    // differ.
    body.back() ^= 0x5a;
    lktest::WriteFile(serverContent.out() / "art/b.ab", body);
    auto m = ServerManifest();
    // Every field that describes the content is brought into line with the changed file, so no
    // comparison of file and record could tell; only the signature over the manifest can.
    m["art/b.ab"]["m_Crc"] = crypto::Crc32::Of(body.data(), body.size());
    m["art/b.ab"]["m_FileSize"] = CustomBundleDetails::FileSizeText(body.size());
    m["art/b.ab"]["m_Hash"] = "0123456789abcdef0123456789abcdef";
    m["art/b.ab"]["m_Sha256"] = crypto::ToHex(crypto::Digest::Of(crypto::HashAlgorithm::Sha256, body), false);
    // Written with WriteFile, not WriteServerFile, so the signature beside it still belongs to the
    // old text.
    lktest::WriteFile(serverContent.out() / "commonupdate.json", m.dump());

    BootAndCheck();
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    EXPECT_TRUE(Reported("Refused commonupdate.json from the content server: the signature is not the content "
                               "key's; nothing of it is used"));
    // The version file passes, being untouched; the check stops at the manifest, before any bundle
    // is requested.
    EXPECT_TRUE(RequestedBundles().empty());
    EXPECT_TRUE(NothingInstalled());
    EXPECT_FALSE(GameStarted());
}

// Each fault of a signature refuses the file it signs, the version file and the manifest alike;
// once the server holds good content again, the retry installs it.
TEST_F(SignedContentTest, ASignatureByAnotherKeyMissingOrTruncatedIsRefusedAndNothingInstalled) {
    // One fault: the content file it concerns, how to spoil its signature and the start of the
    // reason expected in the report.
    struct Case {
        const char* name;
        const char* file;
        // Gets the path of the signature file. The cases with another key ignore it and sign the
        // content file again.
        std::function<void(const fs::path& sig)> spoil;
        const char* why;
    };
    // An Ed25519 signature has 64 bytes, so cutting it to 63 tests the nearest wrong length and 10
    // a far one.
    const std::vector<Case> cases = {
        {"another key", "version.bytes", [&](const fs::path&) { lktest::SignFile(serverContent.out() / "version.bytes", OtherKey()); },
         "the signature is not the content key's"},
        {"missing", "version.bytes", [](const fs::path& sig) { fs::remove(sig); }, "its signature "},
        {"truncated", "version.bytes",
         [](const fs::path& sig) { lktest::WriteFile(sig, lktest::ReadFile(sig).substr(0, 63)); },
         "the signature has 63 bytes instead of 64"},
        {"manifest by another key", "commonupdate.json",
         [&](const fs::path&) { lktest::SignFile(serverContent.out() / "commonupdate.json", OtherKey()); },
         "the signature is not the content key's"},
        {"manifest signature missing", "commonupdate.json", [](const fs::path& sig) { fs::remove(sig); }, "its signature "},
        {"manifest signature truncated", "commonupdate.json",
         [](const fs::path& sig) { lktest::WriteFile(sig, lktest::ReadFile(sig).substr(0, 10)); },
         "the signature has 10 bytes instead of 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RestartApp();
        clearReports();
        // Each round begins with an empty device and freshly packed content, so nothing installed
        // by the retry of the round before can hide or fake a result.
        fs::remove_all(persistent.path());
        fs::create_directories(persistent.path());
        fs::remove_all(packaged.root().path() / "out");
        fs::remove_all(serverContent.root().path() / "out");
        PackTwoVersions();
        const fs::path file = serverContent.out() / c.file;
        const fs::path sig = file.string() + ".sig";
        // Must follow the packing, which would otherwise write a good signature over the spoiled
        // one.
        c.spoil(sig);
        // The server of the round before is stopped before BootAndCheck; in the first round there
        // is none yet.
        if (server) server->Stop();
        BootAndCheck();
        ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
        EXPECT_TRUE(Reported(std::string("Refused ") + c.file + " from the content server: " + c.why));
        EXPECT_TRUE(RequestedBundles().empty());
        EXPECT_TRUE(NothingInstalled());
        EXPECT_FALSE(GameStarted());

        // Signed without naming a key, the file gets the content key's signature again. The app is
        // not restarted: the press on the dialog alone must lead to the install.
        lktest::SignFile(file);
        Press(0);
        ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
        EXPECT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");
    }
}

TEST_F(SignedContentTest, ASignedManifestWithARecordThatNamesNoSha256IsRefused) {
    PackTwoVersions();
    auto m = ServerManifest();
    // One record without its hash is enough to refuse the whole manifest, though the other records
    // are complete.
    m["art/c.ab"].erase("m_Sha256");
    // WriteServerFile leaves a valid signature, so the refusal can only come from the missing
    // hash.
    WriteServerFile(serverContent.out() / "commonupdate.json", m.dump());
    BootAndCheck();
    ASSERT_TRUE(StepUntilShown(Updater::againTipKey));
    EXPECT_TRUE(Reported("Refused commonupdate.json from the content server: its record of art/c.ab names no SHA-256"));
    EXPECT_TRUE(RequestedBundles().empty());
    EXPECT_TRUE(NothingInstalled());
}

TEST_F(SignedContentTest, ASignedOlderVersionIsNotInstalled) {
    PackTwoVersions();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    ASSERT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");

    // The server goes back to a version it once signed.
    RestartApp();
    // 1.0.5 lies between the packaged 1.0.0 and the installed 1.1.0, so it is recognised as older
    // only if compared with the installed version.
    WriteServerFile(serverContent.out() / "version.bytes", "1.2.0\n1.0.5\n5");
    server->log().Clear();
    // The server is still running from the first start, so the services and the check are started
    // without BootAndCheck.
    BootServices();
    StartCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    EXPECT_FALSE(Updater::Instance()->needUpdateGame);
    EXPECT_EQ(Updater::Instance()->clientResVersion, "1.1.0");
    EXPECT_EQ(lktest::ReadFile(Persistent("version.bytes")), "1.2.0\n1.1.0\n5");
    EXPECT_TRUE(RequestedBundles().empty());
    EXPECT_TRUE(Reported("names 1.0.5, older than the installed 1.1.0; it is not installed"));
}

// The scripts are run, so their downloaded copy is held to its signed hash each time it opens.
TEST_F(SignedContentTest, AScriptBundleChangedOnDiskAfterInstallIsNotRunAndIsDownloadedAgain) {
    AddBase(packaged, "1.0.0");
    AddBase(serverContent, "1.1.0");
    // The two script versions set different numbers, so ScriptVersion tells which copy was run.
    packaged.Add("Lua/Common/Main.lua", "ScriptVersion = 1\nreturn 1");
    serverContent.Add("Lua/Common/Main.lua", "ScriptVersion = 2\nreturn 1");
    packaged.Pack();
    serverContent.Pack();
    BootAndCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    ASSERT_EQ(lktest::ReadFile(Persistent("lua.ab")), ServerFile("lua.ab"));
    EXPECT_EQ(LuaScriptManager::Instance()->GetLuaEnv()->Eval<int>("return ScriptVersion").value, 2);

    std::string changed = lktest::ReadFile(Persistent("lua.ab"));
    // One flipped bit in the middle keeps the size, so only the content can give the change away.
    changed[changed.size() / 2] ^= 0x01;
    lktest::WriteFile(Persistent("lua.ab"), changed);

    RestartApp();
    server->log().Clear();
    BootServices();
    // Found while the services boot, before the check is started: the scripts are already needed
    // at that point.
    EXPECT_TRUE(Reported("it changed after it was installed and is not run"));
    EXPECT_FALSE(fs::exists(Persistent("lua.ab")));
    // The packaged scripts ran instead.
    EXPECT_EQ(LuaScriptManager::Instance()->GetLuaEnv()->Eval<int>("return ScriptVersion").value, 1);

    StartCheck();
    ASSERT_TRUE(StepUntil([&] { return GameStarted(); }));
    // Both versions are 1.1.0 by now, yet the removed bundle is fetched again, and nothing else
    // with it.
    EXPECT_EQ(RequestedBundles(), (std::vector<std::string>{"lua.ab"}));
    EXPECT_EQ(lktest::ReadFile(Persistent("lua.ab")), ServerFile("lua.ab"));
}

TEST_F(SignedContentTest, TheContentKeyIsASettingAndAnyOtherKeyRefusesDevelopmentContent) {
    EXPECT_TRUE(ContentSignature::UsesDevelopmentKey());
    EXPECT_EQ(ContentSignature::publicKeyPem,
              lktest::ReadFile(fs::path(LK_SOURCE_DIR) / "keys" / "development-content-signing.pub.pem"));
    // The key is a static setting that later tests share, so it has to be put back.
    const std::string saved = ContentSignature::publicKeyPem;
    const fs::path other = OtherKey();
    std::unique_ptr<std::FILE, decltype(&std::fclose)> in(std::fopen(other.c_str(), "rb"), std::fclose);
    EVP_PKEY* key = PEM_read_PrivateKey(in.get(), nullptr, nullptr, nullptr);
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_PUBKEY(bio, key);
    char* data = nullptr;
    const long n = BIO_get_mem_data(bio, &data);
    // The bytes belong to the BIO, so they are copied into the setting before BIO_free releases
    // them.
    ContentSignature::publicKeyPem.assign(data, static_cast<size_t>(n));
    BIO_free(bio);
    EVP_PKEY_free(key);
    EXPECT_FALSE(ContentSignature::UsesDevelopmentKey());

    // The content is still signed with the development key, while the app now expects the other
    // one.
    PackTwoVersions();
    BootAndCheck();
    // The result is kept and asserted only after the key is restored; an ASSERT here would return
    // early and leave the wrong key to the tests that follow.
    const bool shown = StepUntilShown(Updater::againTipKey);
    ContentSignature::publicKeyPem = saved;
    ASSERT_TRUE(shown);
    EXPECT_TRUE(Reported("Refused version.bytes from the content server: the signature is not the content key's"));
    EXPECT_TRUE(NothingInstalled());
}

TEST_F(SignedContentTest, TheStartUpWarnsOnceWhenTheContentKeyIsTheDevelopmentKey) {
    PackTwoVersions();
    StartServer();
    lktest::BuildUIRoot();
    // The callback is static, so one set by an earlier test is cleared before the launch.
    MergeSdkBridge::_initGetParamCallback = nullptr;
    auto* launch = SceneObject::Create("GameLaunch")->AddComponent<GameLaunch>();
    ASSERT_TRUE(StepUntil([&] { return launch->startupState() == 6; }));
    int warnings = 0;
    // Each matching line adds one, so the expected 1 rules out a missing warning as well as a
    // repeated one.
    for (const auto& line : log().lines) warnings += line.message.find(kDevelopmentWarning) != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
