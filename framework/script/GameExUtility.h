#pragma once
// Functions that the scripts call.
#include "platform/core/Application.h"

class GameExUtility {
public:
    static void QuitGame() { engine::Application::Quit(); }
};
