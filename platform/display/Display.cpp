#include "platform/display/Display.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

struct DisplayState {
    int deviceWidth = Display::kDefaultWidth;
    int deviceHeight = Display::kDefaultHeight;
    float dpi = Display::kDefaultDpi;
    Rect deviceSafeArea{0, 0, float(Display::kDefaultWidth), float(Display::kDefaultHeight)};
    int renderWidth = Display::kDefaultWidth;
    int renderHeight = Display::kDefaultHeight;
    bool fullScreen = true;
    std::map<int, Display::ResolutionListener> listeners;
    int nextId = 1;
};

DisplayState& State() {
    // Tests start each case from the default device, so a reset puts it back.
    static bool hooked = false;
    static DisplayState s;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { s = DisplayState{}; });
    }
    return s;
}

void SetRenderSize(int w, int h) {
    auto& s = State();
    if (s.renderWidth == w && s.renderHeight == h) return;
    s.renderWidth = w;
    s.renderHeight = h;
    std::vector<Display::ResolutionListener> copy;
    for (auto& [id, l] : s.listeners) copy.push_back(l);
    for (auto& l : copy) Engine::Guard("Display resolution listener", [&] { l(w, h); });
}

}  // namespace

int Display::width() { return State().renderWidth; }
int Display::height() { return State().renderHeight; }
float Display::dpi() { return State().dpi; }
bool Display::fullScreen() { return State().fullScreen; }

Rect Display::safeArea() {
    auto& s = State();
    float sx = s.deviceWidth > 0 ? float(s.renderWidth) / float(s.deviceWidth) : 1.0f;
    float sy = s.deviceHeight > 0 ? float(s.renderHeight) / float(s.deviceHeight) : 1.0f;
    const Rect& a = s.deviceSafeArea;
    return {a.x * sx, a.y * sy, a.width * sx, a.height * sy};
}

Resolution Display::currentResolution() { return {State().deviceWidth, State().deviceHeight, 60}; }

void Display::SetResolution(int w, int h, bool full) {
    if (w <= 0 || h <= 0) {
        Debug::LogError("Display.SetResolution refused " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    State().fullScreen = full;
    SetRenderSize(w, h);
}

void Display::SetDevice(int w, int h, float dpiValue) {
    if (w <= 0 || h <= 0) {
        Debug::LogError("Display.SetDevice refused " + std::to_string(w) + "x" + std::to_string(h));
        return;
    }
    auto& s = State();
    s.deviceWidth = w;
    s.deviceHeight = h;
    s.dpi = dpiValue;
    s.deviceSafeArea = Rect(0, 0, float(w), float(h));
    SetRenderSize(w, h);
}

void Display::SetSafeArea(const Rect& area) {
    auto& s = State();
    float x0 = std::clamp(area.xMin(), 0.0f, float(s.deviceWidth));
    float y0 = std::clamp(area.yMin(), 0.0f, float(s.deviceHeight));
    float x1 = std::clamp(area.xMax(), x0, float(s.deviceWidth));
    float y1 = std::clamp(area.yMax(), y0, float(s.deviceHeight));
    s.deviceSafeArea = Rect::MinMax(x0, y0, x1, y1);
}

void Display::SetDpi(float dpiValue) { State().dpi = dpiValue; }

int Display::AddResolutionListener(ResolutionListener listener) {
    auto& s = State();
    int id = s.nextId++;
    s.listeners[id] = std::move(listener);
    return id;
}

void Display::RemoveResolutionListener(int id) { State().listeners.erase(id); }

}  // namespace engine
