#include "app/MainJob.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/BootScene.h"
#include "app/FramePacer.h"
#include "app/TourWatch.h"
#include "framework/core/URLSetting.h"
#include "framework/launch/GameLaunch.h"
#include "framework/launch/UILaunch.h"
#include "framework/launch/UINoticeTip.h"
#include "framework/lua/LuaScriptManager.h"
#include "framework/update/AssetbundleUpdater.h"
#include "platform/assets/Resources.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StringUtil.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/java/DesktopJavaSide.h"
#include "platform/java/JavaBridge.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/UIRenderer.h"
#include "services/net/BlowfishFilter.h"
#include "services/sdk/MergeSdkHttpServer.h"

namespace app {

namespace fs = std::filesystem;

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--packaged") {
            if (!value(o.packaged)) return std::nullopt;
        } else if (a == "--persistent") {
            if (!value(o.persistent)) return std::nullopt;
        } else if (a == "--sdk") {
            if (!value(o.sdkScript)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
            if (o.screenshot.empty()) {
                error = "--screenshot needs a file name for the PNG";
                return std::nullopt;
            }
        } else if (a == "--input") {
            if (!value(o.inputScript)) return std::nullopt;
        } else if (a == "--game-server-key") {
            if (!value(o.gameServerKey)) return std::nullopt;
        } else if (a == "--unpaced") {
            o.paced = false;
        } else if (a == "--allow-loopback-http") {
            o.allowLoopbackHttp = true;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            long long n = 0;
            if (!engine::text::TryParseInt(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, got \"" + v + "\"";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            char* end = nullptr;
            double f = std::strtod(v.c_str(), &end);
            if (v.empty() || *end != '\0' || !(f > 0.0 && f <= 1000.0)) {
                error = "--fps needs a rate between 0 and 1000 frames per second, got \"" + v + "\"";
                return std::nullopt;
            }
            o.fps = f;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (o.packaged.empty()) {
        error = "--packaged DIR is required (the packaged content, holding \"AssetBundles\")";
        return std::nullopt;
    }
    if (o.persistent.empty()) {
        error = "--persistent DIR is required (the persistent data folder)";
        return std::nullopt;
    }
    return o;
}

namespace {
bool InstallInputScript(const std::string& path) {
    try {
        auto source = std::make_shared<input::ScriptedInputSource>();
        for (const auto& a : input::ScriptedInputSource::LoadFile(path)) source->Add(a);
        input::Input::SetSource(source);
        return true;
    } catch (const std::exception& e) {
        std::cerr << "larkmoor: " << e.what() << "\n";
        engine::Engine::Reset();
        return false;
    }
}

// The game server's public key from its file: the Base64 text, blanks around it dropped.
bool InstallGameServerKey(const std::string& path) {
    std::ifstream in(path);
    std::string key((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t first = key.find_first_not_of(" \t\r\n"), last = key.find_last_not_of(" \t\r\n");
    if (!in.good() && !in.eof()) key.clear();
    if (first == std::string::npos) {
        std::cerr << "larkmoor: --game-server-key names no readable key: " << path << "\n";
        return false;
    }
    Pellnet::BlowfishFilter::serverPublicKey = key.substr(first, last - first + 1);
    return true;
}

// The settings a run changes go back to what they were when it ends (tests run many jobs).
struct SettingsOfTheRun {
    std::string serverKey = Pellnet::BlowfishFilter::serverPublicKey;
    bool plainHttpToLoopback = MergeSdkHttpServer::allowPlainHttpToLoopback;
    ~SettingsOfTheRun() {
        Pellnet::BlowfishFilter::serverPublicKey = serverKey;
        MergeSdkHttpServer::allowPlainHttpToLoopback = plainHttpToLoopback;
    }
};

bool GameStarted() {
    LuaScriptManager* host = LuaScriptManager::ExistingInstance();
    return host && host->HasGameStart;
}

// The launch screen's status line, or empty while there is none.
std::string LaunchStatus() {
    UILaunch* launch = UILaunch::ExistingInstance();
    ui::Text* text = launch ? launch->statusText.get() : nullptr;
    return text ? text->text() : std::string();
}

// The text of the notice dialog while it is on screen, or empty.
std::string OpenDialogText() {
    UINoticeTip* tip = UINoticeTip::ExistingInstance();
    if (!tip || !tip->IsShowing) return {};
    ui::Text* text = tip->noticeText.text();
    std::string shown = text ? text->text() : std::string();
    return shown.empty() ? tip->noticeText.languageKey : shown;
}

std::string SecondsText(double seconds) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", seconds);
    return buf;
}

// One line for the person who started the run: which content runs and what it took to get it.
std::string UpdateSummary(double seconds) {
    const AssetbundleUpdater* updater = AssetbundleUpdater::ExistingInstance();
    if (!updater) return "larkmoor: the game started after " + SecondsText(seconds) + " s";
    const std::string to = updater->clientResVersion;
    const std::string from = updater->updatedFromResVersion.empty() ? to : updater->updatedFromResVersion;
    std::string line = "larkmoor: content " + (from == to ? to + " is current" : from + " -> " + to) + ", ";
    if (updater->downloadedFileCount == 0) line += "nothing downloaded";
    else
        line += std::to_string(updater->downloadedFileCount) + (updater->downloadedFileCount == 1 ? " bundle, " : " bundles, ") +
                std::to_string(updater->downloadedByteCount) + " bytes downloaded";
    return line + ", game started after " + SecondsText(seconds) + " s";
}

}  // namespace

int RunMainJob(const Options& options) {
    std::error_code ec;
    if (!fs::is_directory(options.packaged, ec)) {
        std::cerr << "larkmoor: packaged content folder not found: " << options.packaged << "\n";
        return 2;
    }
    fs::create_directories(options.persistent, ec);
    if (!fs::is_directory(options.persistent, ec)) {
        std::cerr << "larkmoor: cannot use persistent data folder: " << options.persistent << "\n";
        return 2;
    }
    engine::Application::streamingAssetsPath = fs::absolute(options.packaged).string();
    engine::Application::persistentDataPath = fs::absolute(options.persistent).string();
    // The application's built-in resources ship beside its executable.
    if (const fs::path exe = fs::read_symlink("/proc/self/exe", ec); !ec) {
        const fs::path resources = exe.parent_path() / "resources";
        if (fs::is_directory(resources, ec)) engine::Resources::folder = resources.string();
    }
    engine::Engine::BindMainThread();
    URLSetting::allowLoopbackHttp = options.allowLoopbackHttp;
    // The SDK's HTTP stand-in of the main job listens on loopback as the content server does.
    SettingsOfTheRun settings;
    MergeSdkHttpServer::allowPlainHttpToLoopback = options.allowLoopbackHttp;
    if (!options.gameServerKey.empty() && !InstallGameServerKey(options.gameServerKey)) return 2;
    if (!options.sdkScript.empty()) {
        try {
            engine::java::JavaBridge::SetSide(engine::java::DesktopJavaSide::FromFile(options.sdkScript));
        } catch (const std::exception& e) {
            std::cerr << "larkmoor: " << e.what() << "\n";
            return 2;
        }
    }

    BuildBootScene();
    if (!options.inputScript.empty() && !InstallInputScript(options.inputScript)) return 2;

    TourWatch tour;
    FramePacer pacer(options.fps, options.paced);
    // Unpaced frames come faster than downloads and disk writes finish; each frame then waits a
    // little for network activity or finished installs in flight (never longer), so that the
    // frame limit still stands for a real amount of work.
    if (!options.paced) engine::net::HttpClient::SetPollWait(2);
    const auto began = std::chrono::steady_clock::now();
    double startSeconds = 0.0;
    std::string status;
    // Once the game has started it runs for one more second of frames, or, when it tours its
    // services, until the tour has ended and a few frames more; then the job ends.
    const long long framesAfterStart = static_cast<long long>(options.fps);
    long long frame = 0, startedAt = -1, stepped = 0, tourEndedAt = -1;
    for (; frame < options.frames && !engine::Engine::QuitRequested(); ++frame) {
        engine::Engine::Step(pacer.NextFrame());
        ++stepped;
        if (std::string now = LaunchStatus(); !now.empty() && now != status) {
            status = now;
            engine::Debug::Log("larkmoor: launch screen: " + status);
        }
        if (startedAt < 0 && GameStarted()) {
            startedAt = frame;
            startSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
            engine::Debug::Log("larkmoor: the game started after " + std::to_string(frame + 1) + " frames");
        }
        if (tourEndedAt < 0 && tour.ended()) tourEndedAt = frame;
        if (tour.began()) {
            if (tourEndedAt >= 0 && frame - tourEndedAt >= options.framesAfterTour) break;
        } else if (startedAt >= 0 && frame - startedAt >= framesAfterStart) {
            break;
        }
    }
    const std::string dialog = OpenDialogText();
    const std::string summary = startedAt >= 0 ? UpdateSummary(startSeconds) : std::string();
    // What the player would see after the last frame, before anything is torn down.
    bool shotFailed = !options.screenshot.empty() && !ui::RenderScreenshot(options.screenshot);
    if (!engine::Engine::QuitRequested()) engine::Engine::BroadcastApplicationQuit();
    engine::Debug::Log("larkmoor: stepped " + std::to_string(stepped) + " frames");
    const std::vector<std::string> verdict = tour.Verdict();
    engine::Engine::Reset();
    if (shotFailed) {
        std::cerr << "larkmoor: cannot write the screenshot " << options.screenshot << "\n";
        return 3;
    }
    if (startedAt < 0) {
        std::cerr << "larkmoor: the game did not start within " << stepped << " frames";
        if (!dialog.empty()) std::cerr << "; the start-up is waiting on the dialog \"" << dialog << "\"";
        std::cerr << "\n";
        return 1;
    }
    std::cout << summary << std::endl;
    if (!verdict.empty()) {
        for (const auto& line : verdict) std::cerr << line << "\n";
        return 4;
    }
    return 0;
}

}  // namespace app
