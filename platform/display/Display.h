#pragma once
// The device's display: its size in pixels, the safe area clear of cut-outs, its density and the
// render resolution that the game may lower. The client runs headless, so the device facts are set
// by the main job and by tests; everything else reads them here.
#include <functional>

#include "platform/core/Rect.h"

namespace engine {

struct Resolution {
    int width = 0;
    int height = 0;
    int refreshRate = 60;
};

class Display {
public:
    // The render size, which is what readers of the screen size see; SetResolution lowers it.
    static int width();
    static int height();
    static float dpi();
    static bool fullScreen();
    // The safe area in render pixels (origin lower-left), scaled with the render size.
    static Rect safeArea();
    // The display's own mode; changing the render size does not change it.
    static Resolution currentResolution();

    // Changes the render size. Listeners hear of it only when the size really changed.
    // A size of zero or less is refused with an error line and changes nothing.
    static void SetResolution(int width, int height, bool fullScreen);

    // Device facts. SetDevice also puts the render size back to the device size and the safe
    // area back to the whole screen (a new device has no known cut-out).
    static void SetDevice(int width, int height, float dpi = kDefaultDpi);
    // In device pixels; clipped to the screen.
    static void SetSafeArea(const Rect& area);
    static void SetDpi(float dpi);

    using ResolutionListener = std::function<void(int width, int height)>;
    static int AddResolutionListener(ResolutionListener listener);
    static void RemoveResolutionListener(int id);

    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr float kDefaultDpi = 160.0f;
};

}  // namespace engine
