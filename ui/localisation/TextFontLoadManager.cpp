/*
 * Loads fonts and sprites across frames and keeps them by path. The public calls start a routine
 * that waits on LoadAsset, sets the result on the text or image, and adds it to the cache.
 * LoadAsset checks the path and then uses the source set by SetAssetSource, or else the asset
 * bundles. Results travel through a shared slot, which stays null when nothing was loaded.
 */
#include "ui/localisation/TextFontLoadManager.h"

#include "framework/assets/AssetBundleManager.h"
#include "framework/assets/AssetBundleUtility.h"
#include "platform/core/Engine.h"
#include "platform/ui/Font.h"
#include "platform/ui/FontAssetKind.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteFromAsset.h"
#include "platform/ui/Text.h"
#include "ui/localisation/LanaguageTextData.h"

namespace {

// The parameters are taken by value because the routine outlives the call that made it; references
// to the caller's strings could dangle after the first wait.
engine::Routine LoadFromBundles(std::string path, engine::AssetType type, std::shared_ptr<engine::AssetPtr> out) {
    auto loader = AssetBundles::AssetBundleManager::Instance()->LoadAssetAsync(path, type);
    co_await loader;
    *out = loader->asset;
    loader->Dispose();
}

TextFontLoadManager::AssetSource& Source() {
    static TextFontLoadManager::AssetSource source;
    return source;
}

}  // namespace

void TextFontLoadManager::SetAssetSource(AssetSource source) {
    static bool resetHooked = false;
    if (!resetHooked) {
        resetHooked = true;
        // Clearing the source on reset sends later loads back to the bundles.
        engine::Engine::AddResetHook([] { Source() = nullptr; });
    }
    Source() = std::move(source);
}

void TextFontLoadManager::Init() {
    // The fonts this manager loads are TrueType files in bundles.
    ui::RegisterFontAssetKind();
}

// Only the manager's own shares are dropped; an object still shared elsewhere lives on.
void TextFontLoadManager::Dispose() {
    loadFontDict.clear();
    loadSpriteDict.clear();
}

engine::Routine TextFontLoadManager::LoadAsset(std::string path, engine::AssetType type,
                                               std::shared_ptr<engine::AssetPtr> out) {
    const char* what = type == engine::AssetType::Font ? "font path" : "sprite path";
    // A refused path ends here with the slot untouched, so callers treat it like an asset that is
    // missing.
    if (!AssetBundles::AssetBundleUtility::CheckSafeContentName(path, what)) co_return;
    if (Source()) co_await Source()(std::move(path), type, out);
    else co_await LoadFromBundles(std::move(path), type, out);
}

engine::Routine TextFontLoadManager::ProLoadFonts() {
    // The start-up runs this on its own object; the manager may be gone by the time a load ends.
    engine::Ref<TextFontLoadManager> self(this);
    const std::vector<std::string> paths = LanaguageTextData::instance()->GetCurrentLanguageFontPathList();
    for (const std::string& path : paths) {
        if (path.empty()) continue;
        auto out = std::make_shared<engine::AssetPtr>();
        co_await LoadAsset(path, engine::AssetType::Font, out);
        // This check has to come straight after the wait, before anything of the manager is
        // touched.
        if (!self) co_return;
        if (auto font = engine::AssetAs<ui::Font>(*out)) self->AddCacheFont(path, font);
    }
}

void TextFontLoadManager::GetFontByPath(const std::string& key, const std::string& fontPath, ui::Text* txt) {
    // The raw pointer becomes a Ref before the routine first waits, so the text's destruction can
    // be noticed later.
    StartRoutine(LoadFontFor(key, fontPath, engine::Ref<ui::Text>(txt)), "TextFontLoadManager.GetFontByPath");
}

void TextFontLoadManager::GetImageByPath(const std::string& path, ui::Image* img) {
    StartRoutine(LoadImageFor(path, engine::Ref<ui::Image>(img)), "TextFontLoadManager.GetImageByPath");
}

// The text is held weakly: one destroyed during a load gets nothing, while what loaded is still
// cached for the texts that ask next.
engine::Routine TextFontLoadManager::LoadFontFor(std::string key, std::string fontPath, engine::Ref<ui::Text> txt) {
    auto main = std::make_shared<engine::AssetPtr>();
    co_await LoadAsset(fontPath, engine::AssetType::Font, main);
    if (auto font = engine::AssetAs<ui::Font>(*main)) {
        if (txt) txt->SetFont(font);
        AddCacheFont(fontPath, font);
        co_return;
    }
    // The spare path is asked for only once the main font has failed.
    const std::string spare = LanaguageTextData::instance()->GetLanguageSpareFontPath(key);
    if (spare.empty()) co_return;
    auto second = std::make_shared<engine::AssetPtr>();
    co_await LoadAsset(spare, engine::AssetType::Font, second);
    if (auto font = engine::AssetAs<ui::Font>(*second)) {
        if (txt) txt->SetFont(font);
        // The spare is cached under its own path, not the main one, so a later request for the
        // main path misses the cache and tries that load again.
        AddCacheFont(spare, font);
        co_return;
    }
    if (txt) txt->SetFont(ui::Font::BuiltIn());
}

engine::Routine TextFontLoadManager::LoadImageFor(std::string path, engine::Ref<ui::Image> img) {
    auto out = std::make_shared<engine::AssetPtr>();
    co_await LoadAsset(path, engine::AssetType::Sprite, out);
    auto sprite = engine::AssetAs<engine::Sprite>(*out);
    if (!sprite) co_return;
    if (img) img->SetSprite(ui::SpriteFromAsset(*sprite));
    // The sprite is cached even if the image has gone meanwhile.
    AddCacheSprite(path, sprite);
}

std::shared_ptr<ui::Font> TextFontLoadManager::HasCacheFont(const std::string& path) const {
    auto it = loadFontDict.find(path);
    return it == loadFontDict.end() ? nullptr : it->second;
}

std::shared_ptr<engine::Sprite> TextFontLoadManager::HasCacheSprite(const std::string& path) const {
    auto it = loadSpriteDict.find(path);
    return it == loadSpriteDict.end() ? nullptr : it->second;
}

void TextFontLoadManager::AddCacheFont(const std::string& path, std::shared_ptr<ui::Font> font) {
    // emplace does nothing for a path already present, so when two texts load the same path at
    // once, the second result does not replace the first. Null is not stored, which lets a failed
    // load be tried again.
    if (font) loadFontDict.emplace(path, std::move(font));
}

void TextFontLoadManager::AddCacheSprite(const std::string& path, std::shared_ptr<engine::Sprite> sprite) {
    if (sprite) loadSpriteDict.emplace(path, std::move(sprite));
}
