#pragma once
// The headless main job: boot scene, start-up, frames paced to real time (or unpaced).
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    std::string packaged;
    std::string persistent;
    // The desktop Java side's script (the channel SDK's answers); empty: no Java side.
    std::string sdkScript;
    long long frames = 600;
    double fps = 60.0;
    // Frames held to real time at `fps`, as on a device; off: as fast as they go (tests, benchmarks).
    bool paced = true;
    // A PNG of the screen after the last frame; empty: none.
    std::string screenshot;
    // Accepts a plain-http content server on a loopback host (the local content server).
    bool allowLoopbackHttp = false;
    // A script of timed touches fed to the frames (see ScriptedInputSource.h); empty: none.
    std::string inputScript;
    // A file holding the game server's public key (Base64 of its XML key value), which wraps
    // the socket filter's session keys; empty: the built-in key.
    std::string gameServerKey;
    // Frames the job still runs after the sample tour's last line, so its closing window is laid
    // out and drawn in the screenshot.
    long long framesAfterTour = 10;
};

// Parses the command line; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// Runs the job; returns the process exit status: 0 when the game started (and its sample tour,
// when it runs one, passed), 1 when it did not start, 2 on bad options, 3 when the screenshot
// cannot be written, 4 when a script failed or the sample tour did not pass.
int RunMainJob(const Options& options);

}  // namespace app
