#pragma once
// Fonts and sprites of the language tables, loaded from bundles by package path and cached by
// it for the life of the process (the first loaded object under a path wins). The current
// language's fonts are preloaded during start-up, so that texts shown later switch fonts in the
// frame they ask.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "framework/core/ComponentSingleton.h"
#include "platform/assets/Asset.h"
#include "platform/assets/Sprite.h"
#include "platform/core/Routine.h"

namespace ui {
class Font;
class Image;
class Text;
}  // namespace ui

class TextFontLoadManager : public ComponentSingleton<TextFontLoadManager> {
public:
    // Loads one asset by package path across frames and leaves it in *out (null when missing).
    // The asset-bundle manager serves it unless a source of one's own is set (null restores it).
    using AssetSource = std::function<engine::Routine(std::string path, engine::AssetType type,
                                                      std::shared_ptr<engine::AssetPtr> out)>;
    static void SetAssetSource(AssetSource source);

    void Init() override;
    void Dispose() override;

    // Every font of the current language, one after another, into the cache. A path that does not
    // load is skipped without a line of its own.
    engine::Routine ProLoadFonts();

    // Loads the font for a text: the path, else the key's spare font, else the built-in one.
    void GetFontByPath(const std::string& key, const std::string& fontPath, ui::Text* txt);
    // Loads the sprite for an image; an image whose sprite does not load keeps its own.
    void GetImageByPath(const std::string& path, ui::Image* img);

    // The object cached under the path, or null.
    std::shared_ptr<ui::Font> HasCacheFont(const std::string& path) const;
    std::shared_ptr<engine::Sprite> HasCacheSprite(const std::string& path) const;
    // Keeps the pair unless the path is cached already.
    void AddCacheFont(const std::string& path, std::shared_ptr<ui::Font> font);
    void AddCacheSprite(const std::string& path, std::shared_ptr<engine::Sprite> sprite);

    std::unordered_map<std::string, std::shared_ptr<ui::Font>> loadFontDict;
    std::unordered_map<std::string, std::shared_ptr<engine::Sprite>> loadSpriteDict;

private:
    // Paths from the language tables are keys into the asset path map and nothing else: a path
    // that could reach outside it is refused with an error line and loads nothing.
    static engine::Routine LoadAsset(std::string path, engine::AssetType type, std::shared_ptr<engine::AssetPtr> out);
    engine::Routine LoadFontFor(std::string key, std::string fontPath, engine::Ref<ui::Text> txt);
    engine::Routine LoadImageFor(std::string path, engine::Ref<ui::Image> img);
};
