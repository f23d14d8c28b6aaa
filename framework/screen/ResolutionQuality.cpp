/*
 * Turns a quality level into a render size and applies it. Init records the device size and the
 * saved level, then SetDesignContentScale picks a table row, fits it to the device's ratio, sets
 * the display, saves the level and calls the scripts' callback if one is bound.
 */
#include "framework/screen/ResolutionQuality.h"

#include <cstdint>

#include "framework/lua/LuaScriptManager.h"
#include "platform/core/PlayerPrefs.h"
#include "platform/display/Display.h"

namespace GameEx {

void ResolutionQuality::Init() {
    if (!useResolution) {
        m_curWidth = engine::Display::width();
        m_curHeight = engine::Display::height();
        return;
    }
    // The device size must be known before the scale is set, since both the table row and the
    // ratio come from it.
    engine::Resolution device = engine::Display::currentResolution();
    defaultWidth = device.width;
    defaultHeight = device.height;
    mQuality = engine::PlayerPrefs::GetInt(kPrefKey, kDefaultQuality);
    SetDesignContentScale(mQuality);
}

int ResolutionQuality::GetCurScreenWidth() const {
    return m_curWidth > 0 ? m_curWidth : engine::Display::width();
}

int ResolutionQuality::GetCurScreenHeight() const {
    return m_curHeight > 0 ? m_curHeight : engine::Display::height();
}

bool ResolutionQuality::DeviceLargerThanDesign() const {
    const auto& middle = mResolutions[static_cast<int>(EResolutions::Middle)];
    return defaultWidth > middle[0] && defaultHeight > middle[1];
}

// Row 0 has nothing below it, so it is kept even when it equals the reference size.
void ResolutionQuality::StepDown(int startIndex, int refWidth, int refHeight, int& width, int& height) {
    int index = startIndex;
    const auto& start = mResolutions[size_t(startIndex)];
    if (start[0] == refWidth && start[1] == refHeight && startIndex >= 1) index = startIndex - 1;
    nResolution = index;
    width = mResolutions[size_t(index)][0];
    height = mResolutions[size_t(index)][1];
}

// A 2400x1080 device starts at row 2 and gets 1280x720; 2560x1440 starts at row 4 and gets
// 1920x1080.
void ResolutionQuality::MiddleTarget(int& width, int& height) {
    int start = 1;
    if (DeviceLargerThanDesign()) start = (defaultWidth <= 1920 || defaultHeight <= 1080) ? 2 : 4;
    StepDown(start, defaultWidth, defaultHeight, width, height);
}

void ResolutionQuality::LowTarget(int& width, int& height) {
    int start = 0;
    if (DeviceLargerThanDesign()) start = (defaultWidth < 1920 || defaultHeight < 1080) ? 1 : 2;
    int middleWidth = 0, middleHeight = 0;
    // The middle size is the reference, so that low falls below it: on 2400x1080 both start at
    // 1280x720 and low steps down to 1024x576. This call also writes nResolution, which the
    // StepDown after it overwrites with the low row.
    MiddleTarget(middleWidth, middleHeight);
    StepDown(start, middleWidth, middleHeight, width, height);
}

void ResolutionQuality::GetResolutionQuality(int quality, int& width, int& height) {
    if (quality == static_cast<int>(EResolutionQuality::Middle)) {
        MiddleTarget(width, height);
    } else if (quality == static_cast<int>(EResolutionQuality::Low)) {
        LowTarget(width, height);
    } else {
        width = defaultWidth;
        height = defaultHeight;
    }
}

void ResolutionQuality::SetDesignContentScale(int quality) {
    if (!useResolution) return;
    curWidth = curHeight = 0;
    int w = 0, h = 0;
    GetResolutionQuality(quality, w, h);

    // The device's aspect ratio, compared and applied in whole numbers: w/h < W/H exactly when
    // w*H < W*h, and floor(W*h/H) is the widest width that does not exceed the ratio, with no
    // rounding of a quotient to push a wide device's width one pixel short.
    const int64_t W = defaultWidth, H = defaultHeight;
    if (H > 0 && W > 0 && h > 0) {
        // On 2400x1080 the row 1280x720 becomes 1600x720.
        if (int64_t(w) * H < W * int64_t(h)) w = static_cast<int>(W * int64_t(h) / H);
        else if (int64_t(w) * H > W * int64_t(h)) h = static_cast<int>(int64_t(w) * H / W);
    }
    // Only a size narrower than the device is taken. High, or a row wider than a small screen,
    // leaves both at zero and falls back to the device size below.
    if (defaultWidth > 0 && w < defaultWidth) {
        curWidth = w;
        curHeight = h;
    }

    if (curWidth <= 0 || curHeight <= 0) {
        curWidth = m_curWidth = defaultWidth;
        curHeight = m_curHeight = defaultHeight;
    } else {
        // An odd width is lowered to an even one: low on 2436x1125 gives 1559x720, set as
        // 1558x720.
        if (curWidth % 2 != 0) curWidth -= 1;
        m_curWidth = curWidth;
        m_curHeight = curHeight;
    }
    engine::Display::SetResolution(m_curWidth, m_curHeight, true);

    engine::PlayerPrefs::SetInt(kPrefKey, quality);
    // The player's choice must survive the process being killed, as phones do to games.
    engine::PlayerPrefs::Save();
    mQuality = quality;

    if (luaRefreshScreenWidthAndHeight) luaRefreshScreenWidthAndHeight(GetCurScreenWidth(), GetCurScreenHeight());
}

// When the global cannot be bound the member becomes an empty function, and SetDesignContentScale
// then skips the call.
void ResolutionQuality::InitLuaCallbacks() {
    lua::LuaCallback<void(int, int)> refresh;
    refresh.Bind(LuaScriptManager::Instance()->GetLuaEnv(), "OnRefreshScreenWidthAndHeight");
    luaRefreshScreenWidthAndHeight = refresh ? LuaRefreshScreenWidthAndHeight([refresh](int w, int h) { refresh(w, h); })
                                             : LuaRefreshScreenWidthAndHeight();
}

}  // namespace GameEx
