/*
 * Exposes the screen-fitting and resolution singletons to Lua by naming their methods and fields
 * on a module. Each function registers one class through ComponentSingletonFace and chains its
 * entries onto the result. Members whose C++ form does not suit a script, such as a rectangle or
 * an overloaded method, go through small lambdas instead of member pointers.
 */
#include "framework/core/ComponentSingletonLua.h"
#include "framework/screen/AdaptaterManager.h"
#include "framework/screen/ResolutionQuality.h"

void BindAdaptaterManager(lua::Module& m) {
    // The safe area goes to scripts as its four numbers.
    ComponentSingletonFace(m.Class<AdaptaterManager>("AdaptaterManager"))
        .Method("InitAdaptater", &AdaptaterManager::InitAdaptater)
        .Method("GetDesignWidth", &AdaptaterManager::GetDesignWidth)
        .Method("GetDesignHeight", &AdaptaterManager::GetDesignHeight)
        .Property("matchWidthOrHeight", &AdaptaterManager::matchWidthOrHeight)
        .Property("screenWidth", &AdaptaterManager::screenWidth)
        .Property("screenHeight", &AdaptaterManager::screenHeight)
        .Property("offsetX", &AdaptaterManager::offsetX)
        .Property(
            "screenRect",
            [](AdaptaterManager& a) {
                // The map is built afresh at each read, so editing one of its entries leaves the
                // manager's rectangle as it was; a script must assign the whole screenRect.
                return std::map<std::string, float>{
                    {"x", a.screenRect.x}, {"y", a.screenRect.y}, {"width", a.screenRect.width}, {"height", a.screenRect.height}};
            },
            [](AdaptaterManager& a, std::map<std::string, float> r) {
                // operator[] on a missing key inserts 0, so a table holding only x = 10 and y = 20
                // sets a rectangle at (10, 20) with zero width and height.
                a.screenRect = engine::Rect{r["x"], r["y"], r["width"], r["height"]};
            });
}

void BindResolutionQuality(lua::Module& m) {
    ComponentSingletonFace(m.Class<GameEx::ResolutionQuality>("GameEx.ResolutionQuality"))
        .Method("InitLuaCallbacks", &GameEx::ResolutionQuality::InitLuaCallbacks)
        .Method("GetCurScreenWidth", &GameEx::ResolutionQuality::GetCurScreenWidth)
        .Method("GetCurScreenHeight", &GameEx::ResolutionQuality::GetCurScreenHeight)
        .Method("GetResolutionQuality",
                [](GameEx::ResolutionQuality& r) { return r.GetResolutionQuality(); })
        // The target size of a quality level: `local w, h = rq:GetResolutionQuality(quality)`.
        .Method("GetResolutionQuality",
                [](GameEx::ResolutionQuality& r, int quality, int& width, int& height) {
                    r.GetResolutionQuality(quality, width, height);
                })
        .Method("SetDesignContentScale", &GameEx::ResolutionQuality::SetDesignContentScale);
}
