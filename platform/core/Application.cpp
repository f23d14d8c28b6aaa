/*
 * Quitting broadcasts the quit hook unless a quit is already requested.
 */
#include "platform/core/Application.h"

#include "platform/core/Engine.h"

namespace engine {

void Application::Quit() {
    if (!Engine::QuitRequested()) Engine::BroadcastApplicationQuit();
    Engine::RequestQuit();
}

}  // namespace engine
