// Platform and network facts, the system hand-offs (URLs, clipboard) and scene helpers.
#include <limits>

#include "framework/utility/GameUtility.h"
#include "platform/core/Application.h"
#include "platform/core/Clipboard.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"
#include "platform/core/UrlLauncher.h"

namespace {
// The answer of the platform SDK facade while it is switched off, as it is in every shipped build.
constexpr const char* kSdkDefaultLanguage = "zh_Hans";
}  // namespace

std::string GameUtility::GetPlatform() { return engine::Device::PlatformName(); }

bool GameUtility::IsMobile() { return engine::Application::isMobilePlatform(); }

// Hands out the reachability enum as its number. NetAvailable tests it against 0 and IsWifi
// against 2, so renumbering the enum would change both answers.
int GameUtility::GetInternet() { return static_cast<int>(engine::Device::Facts().internetReachability); }

bool GameUtility::NetAvailable() { return GetInternet() != 0; }

bool GameUtility::IsWifi() { return GetInternet() == 2; }

void GameUtility::NeverSleep() { engine::Screen::sleepTimeout = engine::Screen::NeverSleep; }

// No disk is asked: the answer is the largest int64_t, so a check that the free space covers some
// size passes for every size.
int64_t GameUtility::FreeSpace() { return std::numeric_limits<int64_t>::max(); }

std::string GameUtility::GetSystemLanguage() {
    // Mobile platforms get the constant; the device's own language is read only on the others.
    if (IsMobile()) return kSdkDefaultLanguage;
    return engine::Device::Facts().systemLanguage;
}

void GameUtility::OpenUrl(const std::string& url) {
    if (!url.empty()) engine::UrlLauncher::Open(url);
}

void GameUtility::Clipboard(const std::string& text) { engine::Clipboard::SetText(text); }

engine::SceneObject* GameUtility::FindChildRecursion(engine::SceneObject* parent, const std::string& name) {
    if (!parent) return nullptr;
    for (size_t i = 0; i < parent->childCount(); ++i) {
        engine::SceneObject* child = parent->GetChild(i);
        // Depth first, in child order: a child is compared, then its whole subtree, before the
        // next sibling. With children A (holding an X) and X, a search for X returns the one
        // inside A. The name of the starting parent is not compared.
        if (child->name() == name) return child;
        if (auto* found = FindChildRecursion(child, name)) return found;
    }
    return nullptr;
}

void GameUtility::DestroyAllChildren(engine::SceneObject* parent) {
    if (!parent) return;
    // Collected before the first Destroy, so the index walk cannot be upset by a child list that
    // shrinks under it.
    std::vector<engine::SceneObject*> children;
    for (size_t i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i));
    for (auto* c : children) engine::SceneObject::Destroy(c);
}

void GameUtility::ScrollViewToTop(engine::Transform* transform) {
    if (!transform) return;
    glm::vec3 p = transform->localPosition();
    p.y = 0.0f;
    transform->SetLocalPosition(p);
}
