#pragma once
// Lowers the render resolution to the quality level the player chose, keeping the device's
// aspect ratio, remembers the choice in the player preferences and tells the scripts the size.
#include <array>
#include <functional>

#include "framework/core/ComponentSingleton.h"

namespace GameEx {

enum class EResolutions { Low = 0, Middle_Low = 1, Middle = 2, Middle_High = 3, High = 4 };
enum class EResolutionQuality { Low = 1, Middle = 2, High = 3 };

// Bound to the Lua global "OnRefreshScreenWidthAndHeight".
using LuaRefreshScreenWidthAndHeight = std::function<void(int width, int height)>;

class ResolutionQuality : public ComponentSingleton<ResolutionQuality> {
public:
    static constexpr const char* kPrefKey = "ResolutionQuality";
    static constexpr int kDefaultQuality = static_cast<int>(EResolutionQuality::Middle);

    bool useResolution = true;
    int curWidth = 0, curHeight = 0;
    // The size in force; 0 or less: the screen's own.
    int m_curWidth = 0, m_curHeight = 0;
    int defaultWidth = 0, defaultHeight = 0;
    int mQuality = 0;
    int nResolution = 0;
    static constexpr std::array<std::array<int, 2>, 5> mResolutions = {{
        {960, 540},    // Low
        {1024, 576},   // Middle_Low
        {1280, 720},   // Middle
        {1600, 900},   // Middle_High
        {1920, 1080},  // High
    }};
    LuaRefreshScreenWidthAndHeight luaRefreshScreenWidthAndHeight;

    void Init() override;
    // Binds the refresh callback from the Lua host's environment; the scripts call it.
    void InitLuaCallbacks();
    int GetResolutionQuality() const { return mQuality; }
    // The table size for a quality level, before the device's aspect ratio is applied.
    void GetResolutionQuality(int quality, int& width, int& height);
    int GetCurScreenWidth() const;
    int GetCurScreenHeight() const;
    void SetDesignContentScale(int quality);

private:
    void MiddleTarget(int& width, int& height);
    void LowTarget(int& width, int& height);
    // The start row, or the one below it when the start row is the reference size itself.
    void StepDown(int startIndex, int refWidth, int refHeight, int& width, int& height);
    bool DeviceLargerThanDesign() const;
};

}  // namespace GameEx
