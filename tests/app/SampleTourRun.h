#pragma once
// What a run of the sample game needs around it for its tour: the game server and SDK HTTP
// stand-in on loopback, the desktop SDK script naming them and the content server, the server's
// public key in a file, and the taps of app/sample-tour.input.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "app/MainJob.h"
#include "tests/support/TempDir.h"
#include "tools/game_server/GameServer.h"

namespace lktest {

class SampleTourRun {
public:
    explicit SampleTourRun(const std::filesystem::path& folder) : folder_(folder) { server.Start(); }
    ~SampleTourRun() { server.Stop(); }

    // The desktop SDK script with the content server's address (ending in "/") and the game
    // server's; returns its file.
    std::string WriteSdkScript(const std::string& contentUrl) const {
        std::ifstream in(std::string(LK_SOURCE_DIR) + "/app/desktop-sdk.json");
        std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Replace(script, "http://127.0.0.1:0", contentUrl.substr(0, contentUrl.size() - 1));
        Replace(script, "http://localhost:0/sdk", server.SdkHttpUrl());
        // The game server's port in place of the placeholder port 0 (behind escaped quotes).
        const std::regex port(R"(port[\\"]*:0\})");
        for (std::smatch m; std::regex_search(script, m, port);)
            script.replace(static_cast<size_t>(m.position(0)), static_cast<size_t>(m.length(0)),
                           m.str(0).substr(0, static_cast<size_t>(m.length(0)) - 2) + std::to_string(server.port()) + "}");
        const auto file = folder_ / "sdk.json";
        TempDir::WriteFile(file, script);
        return file.string();
    }
    std::string WriteKey() const {
        const auto file = folder_ / "game-server-key.txt";
        TempDir::WriteFile(file, server.PublicKeyBase64() + "\n");
        return file.string();
    }
    static std::string InputScript() { return std::string(LK_SOURCE_DIR) + "/app/sample-tour.input"; }

    // The options of an unpaced run over `packaged` with the tour's surroundings.
    app::Options Options(const std::filesystem::path& packaged, const std::filesystem::path& persistent,
                         const std::string& contentUrl) const {
        app::Options o;
        o.packaged = packaged.string();
        o.persistent = persistent.string();
        o.paced = false;
        o.frames = 20000;  // a bound, never reached: the tour ends the run
        o.allowLoopbackHttp = true;
        o.sdkScript = WriteSdkScript(contentUrl);
        o.gameServerKey = WriteKey();
        o.inputScript = InputScript();
        return o;
    }

    gameserver::GameServer server;

private:
    static void Replace(std::string& s, const std::string& from, const std::string& to) {
        for (size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
    }
    std::filesystem::path folder_;
};

}  // namespace lktest
