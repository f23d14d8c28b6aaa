/*
 * Keeps the clipboard as one mutex-guarded string inside the process, which an engine reset
 * empties.
 */
#include "platform/core/Clipboard.h"

#include <mutex>

#include "platform/core/Engine.h"

namespace engine {

namespace {
struct Board {
    std::mutex mutex;
    std::string text;
};
Board& TheBoard() {
    static Board b;
    // Registered once, on first use, however many threads get here first.
    static const bool registered = [] {
        // The board is static, so the hook needs no capture and stays valid for every later reset.
        Engine::AddResetHook([] {
            std::lock_guard<std::mutex> lock(b.mutex);
            b.text.clear();
        });
        return true;
    }();
    (void)registered;
    return b;
}
}  // namespace

void Clipboard::SetText(const std::string& text) {
    auto& b = TheBoard();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.text = text;
}

std::string Clipboard::GetText() {
    auto& b = TheBoard();
    std::lock_guard<std::mutex> lock(b.mutex);
    // The copy is made before the lock is released.
    return b.text;
}

}  // namespace engine
