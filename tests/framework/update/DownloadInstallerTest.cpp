// The installer of downloaded files: checks and writes happen on its threads, a file is named in
// the resume file only once it is whole on disk, and the resume file reads as if rewritten
// whole after every file.
#include "framework/update/DownloadInstaller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <stdexcept>

#include "platform/core/Engine.h"
#include "platform/crypto/Crc32.h"
#include "platform/crypto/Digest.h"
#include "platform/crypto/Hex.h"
#include "platform/io/File.h"
#include "tests/support/ScratchFolder.h"

namespace {

using Outcome = DownloadInstaller::Outcome;

DownloadInstaller::Job JobFor(const lktest::ScratchFolder& dir, const std::string& name, const std::string& body) {
    CustomBundleDetails record;
    record.m_FileName = name;
    record.m_Crc = engine::crypto::Crc32::Of(body.data(), body.size());
    record.m_FileSize = CustomBundleDetails::FileSizeText(body.size());
    return {name, dir / ("AssetBundles/" + name), body, record};
}

// Takes results until `count` have come back (bounded).
std::vector<DownloadInstaller::Result> TakeAll(DownloadInstaller& installer, size_t count) {
    std::vector<DownloadInstaller::Result> all;
    for (int i = 0; i < 2000 && all.size() < count; ++i)
        for (auto& r : installer.TakeResults(5)) all.push_back(std::move(r));
    return all;
}

std::string Lines(const std::vector<std::string>& names) {
    std::string text;
    for (auto& n : names) text += n + "\n";
    return text;
}

class DownloadInstallerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::BindMainThread(); }
    void TearDown() override { engine::io::File::SetFaultHookForTests(nullptr); }
    lktest::ScratchFolder dir;
};

TEST_F(DownloadInstallerTest, GoodFilesAreWrittenOffTheMainThreadAndNamedInTheResumeFileInResultOrder) {
    std::atomic<int> writesOnMain{0}, writes{0};
    engine::io::File::SetFaultHookForTests([&](const std::string&) {
        ++writes;
        if (engine::Engine::IsMainThread()) ++writesOnMain;
    });
    DownloadInstaller installer(5);
    installer.BeginResume(dir / "AssetBundles/1.1.0commonprogress.txt", {"old/a.ab"});
    for (int i = 0; i < 12; ++i)
        installer.Install(JobFor(dir, "b" + std::to_string(i) + ".ab", std::string(1000 + i, static_cast<char>('a' + i))));
    EXPECT_EQ(installer.Pending(), 12);
    auto results = TakeAll(installer, 12);
    ASSERT_EQ(results.size(), 12u);
    EXPECT_EQ(installer.Pending(), 0);
    std::vector<std::string> order{"old/a.ab"};
    for (auto& r : results) {
        EXPECT_EQ(r.outcome, Outcome::Installed) << r.name << r.error;
        EXPECT_EQ(r.resumeError, "");
        order.push_back(r.name);
        EXPECT_EQ(dir.Read("AssetBundles/" + r.name).size(), r.bytes);
    }
    EXPECT_EQ(dir.Read("AssetBundles/1.1.0commonprogress.txt"), Lines(order));
    EXPECT_GE(writes.load(), 12);
    EXPECT_EQ(writesOnMain.load(), 0);
}

TEST_F(DownloadInstallerTest, ADamagedBodyIsNotWrittenAndNotNamed) {
    DownloadInstaller installer(2);
    installer.BeginResume(dir / "AssetBundles/progress.txt", {});
    auto bad = JobFor(dir, "bad.ab", "the body the record describes");
    bad.body = "another body of the same size!";
    installer.Install(std::move(bad));
    auto wrongSize = JobFor(dir, "short.ab", std::string(3000, 's'));
    wrongSize.record.m_FileSize = "2";  // 3000 bytes are listed as 3 KB
    installer.Install(std::move(wrongSize));
    auto results = TakeAll(installer, 2);
    ASSERT_EQ(results.size(), 2u);
    for (auto& r : results) EXPECT_EQ(r.outcome, Outcome::Damaged) << r.name;
    EXPECT_FALSE(dir.Exists("AssetBundles/bad.ab"));
    EXPECT_FALSE(dir.Exists("AssetBundles/short.ab"));
    EXPECT_FALSE(dir.Exists("AssetBundles/progress.txt"));  // not written while nothing is named
}

// Size and CRC-32 can be made to match by whoever changes the file; a record that names the
// file's SHA-256 is held to it as well, in either case of its hex digits.
TEST_F(DownloadInstallerTest, ABodyWhoseSha256DiffersFromItsRecordIsDamaged) {
    DownloadInstaller installer(2);
    installer.BeginResume(dir / "AssetBundles/progress.txt", {});
    const std::string body = "the signed body";
    const std::string sha = engine::crypto::ToHex(engine::crypto::Digest::Of(engine::crypto::HashAlgorithm::Sha256, body), false);
    auto good = JobFor(dir, "good.ab", body);
    good.record.m_Sha256 = sha;
    for (auto& c : good.record.m_Sha256) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    installer.Install(std::move(good));
    auto forged = JobFor(dir, "forged.ab", "the forged body");  // size and CRC-32 of its own body
    forged.record.m_Sha256 = sha;
    installer.Install(std::move(forged));
    auto results = TakeAll(installer, 2);
    ASSERT_EQ(results.size(), 2u);
    for (auto& r : results) EXPECT_EQ(r.outcome, r.name == "good.ab" ? Outcome::Installed : Outcome::Damaged) << r.name;
    EXPECT_EQ(dir.Read("AssetBundles/good.ab"), body);
    EXPECT_FALSE(dir.Exists("AssetBundles/forged.ab"));
    EXPECT_EQ(dir.Read("AssetBundles/progress.txt"), "good.ab\n");
}

TEST_F(DownloadInstallerTest, AFailedWriteKeepsTheOldCopyAndIsNotNamed) {
    dir.Write("AssetBundles/b.ab", "the old copy");
    engine::io::File::SetFaultHookForTests([](const std::string&) { throw std::runtime_error("power lost"); });
    DownloadInstaller installer(1);
    installer.BeginResume(dir / "AssetBundles/progress.txt", {});
    installer.Install(JobFor(dir, "b.ab", "the new copy"));
    auto results = TakeAll(installer, 1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, Outcome::WriteFailed);
    EXPECT_NE(results[0].error.find("SafeWriteAllBytes failed! path = "), std::string::npos) << results[0].error;
    EXPECT_NE(results[0].error.find("power lost"), std::string::npos) << results[0].error;
    EXPECT_EQ(dir.Read("AssetBundles/b.ab"), "the old copy");
    EXPECT_FALSE(dir.Exists("AssetBundles/progress.txt"));
}

// A resume file of an earlier run may hold lines that are not to be kept (names no longer
// wanted, a last line cut short): the first new name rewrites it whole, later ones append.
TEST_F(DownloadInstallerTest, TheResumeFileReadsAsIfRewrittenWholeAfterEveryFile) {
    dir.Write("AssetBundles/progress.txt", "kept.ab\ngone.ab\nhalf-writ");
    DownloadInstaller installer(1);
    installer.BeginResume(dir / "AssetBundles/progress.txt", {"kept.ab"});
    installer.Install(JobFor(dir, "one.ab", "1"));
    ASSERT_EQ(TakeAll(installer, 1).size(), 1u);
    EXPECT_EQ(dir.Read("AssetBundles/progress.txt"), Lines({"kept.ab", "one.ab"}));
    installer.Install(JobFor(dir, "two.ab", "2"));
    ASSERT_EQ(TakeAll(installer, 1).size(), 1u);
    EXPECT_EQ(dir.Read("AssetBundles/progress.txt"), Lines({"kept.ab", "one.ab", "two.ab"}));
    // A pass that begins again with the same names goes on appending.
    installer.BeginResume(dir / "AssetBundles/progress.txt", {"kept.ab", "one.ab", "two.ab"});
    installer.Install(JobFor(dir, "three.ab", "3"));
    ASSERT_EQ(TakeAll(installer, 1).size(), 1u);
    EXPECT_EQ(dir.Read("AssetBundles/progress.txt"), Lines({"kept.ab", "one.ab", "two.ab", "three.ab"}));
}

TEST_F(DownloadInstallerTest, DestroyingTheInstallerFinishesWhatWasHandedOver) {
    {
        DownloadInstaller installer(2);
        installer.BeginResume(dir / "AssetBundles/progress.txt", {});
        for (int i = 0; i < 4; ++i) installer.Install(JobFor(dir, "f" + std::to_string(i) + ".ab", "body"));
    }
    for (int i = 0; i < 4; ++i) EXPECT_EQ(dir.Read("AssetBundles/f" + std::to_string(i) + ".ab"), "body");
    EXPECT_EQ(dir.Read("AssetBundles/progress.txt").size(), 4 * std::string("f0.ab\n").size());
}

}  // namespace
