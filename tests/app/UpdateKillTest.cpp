// The hot update killed at random moments: the `larkmoor` executable updates from a content
// server on loopback and is killed (SIGKILL) part way, again and again with different seeds.
// Whenever the version file names the new version every changed file is already right, and a
// new run always resumes to a whole installation.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>
#include <zlib.h>

#include "tests/support/TempDir.h"
#include "tests/app/SampleTourRun.h"
#include "tests/app/TourOutcome.h"
#include "tools/content_server/ContentServer.h"
#include "tools/larkmoor-pack/ContentPacker.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

uint32_t FileCrc(const fs::path& p) {
    const std::string bytes = ReadAll(p);
    return static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// File name -> CRC of every bundle a manifest names.
std::map<std::string, uint32_t> ManifestCrcs(const fs::path& manifest) {
    std::map<std::string, uint32_t> out;
    const nlohmann::json records = nlohmann::json::parse(ReadAll(manifest));
    for (const auto& record : records)
        out[record.at("m_FileName").get<std::string>()] = record.at("m_Crc").get<uint32_t>();
    return out;
}

// A child `larkmoor` run; the test waits on it or kills it.
class Child {
public:
    explicit Child(const std::vector<std::string>& args, const fs::path& logFile) {
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~Child() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            Wait();
        }
    }
    bool started() const { return pid_ > 0; }
    bool Exited() {
        if (pid_ <= 0) return true;
        int status = 0;
        pid_t r = ::waitpid(pid_, &status, WNOHANG);
        if (r == pid_) {
            status_ = status;
            pid_ = -1;
            return true;
        }
        return false;
    }
    void Kill() {
        if (pid_ > 0) ::kill(pid_, SIGKILL);
        Wait();
    }
    // The exit status, or -1 when killed by a signal.
    int Wait() {
        if (pid_ > 0) {
            int status = 0;
            ::waitpid(pid_, &status, 0);
            status_ = status;
            pid_ = -1;
        }
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
    }

private:
    pid_t pid_ = -1;
    int status_ = 0;
};

class UpdateKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path source = fs::path(LK_SOURCE_DIR) / "content";
        // Signed as the build signs its sample content.
        const fs::path key = fs::path(LK_SOURCE_DIR) / "keys/development-content-signing.key.pem";
        LarkmoorPack::ContentPacker::Pack({source, dir_ / "packaged/AssetBundles", "LuaScriptsJit_x64", key});
        // Version 2 changes every bundle and adds one that takes a while to download.
        const fs::path v2 = dir_ / "content-v2";
        fs::copy(source, v2, fs::copy_options::recursive);
        for (const auto& e : fs::recursive_directory_iterator(v2)) {
            if (!e.is_regular_file()) continue;
            const std::string ext = e.path().extension().string();
            if (ext == ".lua") std::ofstream(e.path(), std::ios::app) << "\n-- version 2\n";
            if (ext == ".png" || ext == ".prefab" || ext == ".shadervariants" || ext == ".json")
                std::ofstream(e.path(), std::ios::app) << "\n";
        }
        std::string version = ReadAll(v2 / "AssetBundles/version.bytes");
        version.replace(version.find('\n') + 1, 5, "1.0.1");
        std::ofstream(v2 / "AssetBundles/version.bytes", std::ios::trunc) << version;
        std::mt19937 rng(5);
        std::string noise(3 << 20, '\0');
        for (auto& c : noise) c = static_cast<char>(rng());
        fs::create_directories(v2 / "Extra");
        std::ofstream(v2 / "Extra/noise.bytes", std::ios::binary) << noise;
        LarkmoorPack::ContentPacker::Pack({v2, dir_ / "server", "LuaScriptsJit_x64", key});

        const auto packagedCrcs = ManifestCrcs(dir_ / "packaged/AssetBundles/commonupdate.json");
        for (const auto& [file, crc] : ManifestCrcs(dir_ / "server/commonupdate.json")) {
            auto it = packagedCrcs.find(file);
            if (it == packagedCrcs.end() || it->second != crc) changed_[file] = crc;
        }
        ASSERT_GE(changed_.size(), 4u);
        serverVersion_ = ReadAll(dir_ / "server/version.bytes");

        server_ = std::make_unique<contentserver::ContentServer>((dir_ / "server").string());
        ASSERT_GT(server_->Start(), 0);
        // The sample game tours its services once it runs: its game server and taps are there too.
        tour_ = std::make_unique<lktest::SampleTourRun>(dir_.path());
        sdkScript_ = tour_->WriteSdkScript(server_->BaseUrl());
        serverKey_ = tour_->WriteKey();
    }
    void TearDown() override { server_->Stop(); }

    Child Run(const fs::path& persistent) {
        return Child({LK_LARKMOOR_EXE, "--packaged", (dir_ / "packaged").string(), "--persistent", persistent.string(),
                      "--sdk", sdkScript_, "--frames", "20000", "--unpaced", "--allow-loopback-http", "--game-server-key",
                      serverKey_, "--input", lktest::SampleTourRun::InputScript()},
                     persistent.string() + ".log");
    }

    // Files of the new version that are not (yet) right, by name.
    std::vector<std::string> WrongFiles(const fs::path& persistent) const {
        std::vector<std::string> wrong;
        for (const auto& [file, crc] : changed_) {
            const fs::path p = persistent / "AssetBundles" / file;
            if (!fs::exists(p) || FileCrc(p) != crc) wrong.push_back(file);
        }
        return wrong;
    }
    bool VersionIsNew(const fs::path& persistent) const {
        return ReadAll(persistent / "AssetBundles/version.bytes") == serverVersion_;
    }

    lktest::TempDir dir_;
    std::unique_ptr<contentserver::ContentServer> server_;
    std::unique_ptr<lktest::SampleTourRun> tour_;
    std::string sdkScript_, serverKey_;
    std::map<std::string, uint32_t> changed_;
    std::string serverVersion_;
};

TEST_F(UpdateKillTest, KilledAnywhereTheUpdateResumesToAWholeInstallation) {
    // A run to the end first: what a whole update asks of the server.
    {
        const fs::path persistent = dir_ / "whole";
        Child child = Run(persistent);
        ASSERT_TRUE(child.started());
        const int status = child.Wait();
        lktest::ExpectTourOutcome(status, ReadAll(persistent.string() + ".log"));
        ASSERT_TRUE(status == 0 || status == 4);
        ASSERT_TRUE(WrongFiles(persistent).empty());
        ASSERT_TRUE(VersionIsNew(persistent));
    }
    const size_t requestsOfAWholeRun = server_->Requests().size();
    ASSERT_GT(requestsOfAWholeRun, changed_.size());

    const int seeds = std::getenv("LK_KILL_SEEDS") ? std::atoi(std::getenv("LK_KILL_SEEDS")) : 8;
    int killedBeforeTheEnd = 0, killedInsideTheUpdate = 0;
    for (int seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(static_cast<uint32_t>(seed));
        const fs::path persistent = dir_ / ("seed-" + std::to_string(seed));
        const size_t before = server_->Requests().size();
        // The moment: after a random number of the whole run's requests, then a random while.
        const size_t requests = std::uniform_int_distribution<size_t>(0, requestsOfAWholeRun)(rng);
        const auto extra = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 120000)(rng));
        {
            Child child = Run(persistent);
            ASSERT_TRUE(child.started());
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (server_->Requests().size() - before < requests && !child.Exited() &&
                   std::chrono::steady_clock::now() < deadline)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(extra);
            if (!child.Exited()) ++killedBeforeTheEnd;
            child.Kill();
        }
        // The version file comes last: naming the new version, everything is in place.
        if (fs::exists(persistent / "AssetBundles/version.bytes") && VersionIsNew(persistent)) {
            EXPECT_EQ(WrongFiles(persistent), std::vector<std::string>{});
        } else {
            ++killedInsideTheUpdate;
        }


        Child resume = Run(persistent);
        ASSERT_TRUE(resume.started());
        const int status = resume.Wait();
        lktest::ExpectTourOutcome(status, ReadAll(persistent.string() + ".log"));
        EXPECT_EQ(WrongFiles(persistent), std::vector<std::string>{});
        EXPECT_TRUE(VersionIsNew(persistent));
    }
    // Most runs were killed while they were still at work.
    EXPECT_GE(killedBeforeTheEnd, seeds / 2);
    EXPECT_GE(killedInsideTheUpdate, seeds / 4);
}

}  // namespace
