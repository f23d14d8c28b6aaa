#pragma once
// The system clipboard. On the desktop it lives in the process: texts put here can be read back,
// and nothing reaches the host's clipboard.
#include <string>

namespace engine {

class Clipboard {
public:
    static void SetText(const std::string& text);
    static std::string GetText();
};

}  // namespace engine
