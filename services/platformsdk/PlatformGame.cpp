#include "services/platformsdk/PlatformGame.h"

#include "platform/core/Engine.h"

namespace PlatformSdk {

struct PlatformGameReset {
    static void Run() {
        PlatformGame::_gameInterface.reset();
        PlatformGame::_configInterface.reset();
    }
};

namespace {
// Lives in the file of game() and config(), so that every user of the bridges links it.
const bool kRegistered = [] {
    engine::Engine::AddResetHook([] { PlatformGameReset::Run(); });
    return true;
}();
}  // namespace

GameInterface* PlatformGame::game() { return _gameInterface.get(); }
ConfigInterface* PlatformGame::config() { return _configInterface.get(); }

}  // namespace PlatformSdk
