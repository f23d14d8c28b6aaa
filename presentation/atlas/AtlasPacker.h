#pragma once
// Re-bakes many sprites into a few 2048 x 2048 atlases at run time. Sprites arrive with a depth
// key y; the pack copies them, in bands of consecutive y, onto atlases planned by the
// free-rectangle packer, creates an atlas sprite for each, and then answers which atlas sprite
// stands for a sprite name at a depth. The copy path follows the device: CPU-filled RGBA32
// atlases where the GPU cannot copy regions, else block copies into an atlas of the sources'
// compressed format. Atlases of the last scenes can stay in a small ring for a return visit.
//
// Atlases and their sprites are shared: dropping an atlas from the ring lets go of it, and it
// lives on for as long as some renderer or animation still shows one of its sprites.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets/Sprite.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/Component.h"
#include "platform/render/RenderTexture.h"
#include "presentation/atlas/IntRect.h"
#include "presentation/atlas/RectAtlasPacker.h"
#include "presentation/atlas/SpriteInfo.h"
#include "presentation/atlas/TextureData.h"

namespace DynamicAtlas {

using SpritePtr = std::shared_ptr<engine::Sprite>;
using TexturePtr = std::shared_ptr<engine::Texture2D>;
using SpriteMap = std::unordered_map<std::string, SpritePtr>;
using SpriteMapList = std::vector<SpriteMap>;

struct SpriteRendererToPack {
    SpritePtr spriteObj;
    std::string spriteName;
    float y = 0.0f;
};

struct WaitToPackInfo {
    TexturePtr Tex2D;
    IntRect iRect;
    SpriteInfo sInfo;
};

struct AllPackedResult {
    std::shared_ptr<RectAtlasPacker> packerObj;
    std::unordered_map<std::string, int> texturesDict;
    TextureData TexData;
};

class AtlasPacker : public engine::Component {
public:
    enum class CopyModeEnum { blit = 0, copyTexture = 1, copyTexture_PVRTC = 2, copyTexture_DXT = 3, copyTexture_ETC2 = 4, copyTexture_ASTC4x4 = 5 };
    enum class CacheTypeEnum { noCache = 0, storageCache = 1, memoryCache = 2 };
    static const char* CopyModeName(CopyModeEnum mode);

    class AtlasCacheEntry {
    public:
        std::string sceneName;
        int version = 0;
        std::vector<TextureData> textureDataList;
        std::vector<TexturePtr> atlasTextures;
        std::shared_ptr<SpriteMapList> spriteMaps;
        std::shared_ptr<std::vector<float>> bandMaxY;
    };
    using EntryPtr = std::shared_ptr<AtlasCacheEntry>;

    using LogSink = std::function<void(const std::string& text, const std::vector<std::string>& args)>;
    using OnProcessCompletedDelegate = std::function<void(bool success)>;

    static constexpr int spriteCreateBatch = 500;
    static constexpr int defaultPadding = 10;

    int atlasSize = 2048;
    int padding = 10;
    std::string atlasNameMarker = "DynamicAtlas";
    // Set by the client's own code only; the scripts cannot switch it on.
    bool isWriteAtlasToDisk = false;
    LogSink DebuggerLog, DebuggerLogWarning, DebuggerLogError;

    void Init(const std::string& cacheName, TexturePtr zeroTexture, bool isEditorMode, bool isWriteAtlasToDisk,
              int padding, int cacheType, int cacheCount, engine::SpriteMeshType spriteMeshType);
    void SetCapaCity(int capacity);
    bool AddTextureToPack(const SpritePtr& sprite, float y, const std::string& extra = {});
    void Process(const std::string& sceneName, int version);
    SpritePtr GetSprite(const std::string& name, float y) const;
    bool ContainsSprite(const std::string& sceneName, const std::string& name, float y);

    // The completion event; ids remove handlers.
    int AddOnProcessCompleted(OnProcessCompletedDelegate handler);
    void RemoveOnProcessCompleted(int id);

    // Cache ring.
    void RemoveCacheAt(int index);
    void ClearAllCaches();
    void SetCacheRingIndex(int index) { cacheRingIndex = index >= cacheCount ? 0 : index; }
    int GetCacheRingIndex() const { return cacheRingIndex; }

    // A pack stopped with its object (deactivated or destroyed) completes with failure, so that
    // nobody waits for it.
    void OnDisable() override;
    void OnDestroy() override;

    // Read by the map sprite packer, the scripts and tests.
    CopyModeEnum copyMode() const { return copyMode_; }
    CacheTypeEnum cacheType() const { return cacheType_; }
    int cacheCountValue() const { return cacheCount; }
    const std::string& cacheName() const { return cacheName_; }
    bool IsProcessing() const { return processing_; }
    const std::vector<SpriteRendererToPack>& PendingSprites() const { return pendingSprites; }
    const std::shared_ptr<SpriteMapList>& AtlasSpriteMaps() const { return atlasSpriteMaps; }
    const std::shared_ptr<std::vector<float>>& AtlasBandMaxY() const { return atlasBandMaxY; }
    const std::vector<EntryPtr>& CacheRing() const { return cacheRing; }
    engine::TextureFormat AtlasFormat() const;
    const TexturePtr& ZeroTexture() const { return zeroTexture; }

    // The cache folder of every scene, and of one scene's version: empty when the cache or scene
    // name holds anything but letters, digits, "_" and "-", or when the folder would not lie
    // under the persistent "DynamicAtlas" folder.
    std::string GetCacheDirectory() const;
    std::string GetSceneCacheDirectory(const std::string& sceneName, int version) const;

    // Pure helpers of the block copies, public for tests.
    static IntRect AlignRectToBlocks(const IntRect& r);
    static int AlignToBlock(int value, bool ceiling = false);

private:
    // AtlasPacker.cpp
    bool IsFormatAccepted(engine::TextureFormat format) const;
    void RaiseProcessCompleted(bool success);
    void StartPack(const std::string& sceneName, int version, const EntryPtr& toReplace);
    void UseCacheEntry(const EntryPtr& entry);
    EntryPtr FindCacheEntry(const std::string& sceneName) const;
    void SetQueryMap(const std::string& sceneName);
    static int BandIndex(const std::vector<float>& bands, float y);
    void AddCache(const EntryPtr& entry);
    void DestroyCache(const EntryPtr& entry);
    void RemoveCacheEntry(const EntryPtr& entry);
    void Info(const std::string& text) const;
    void Warning(const std::string& text) const;
    void Error(const std::string& text) const;

    // AtlasPackerPack.cpp
    engine::Routine PackRoutine(std::string sceneName, int version, EntryPtr toReplace);
    bool Collect(std::vector<WaitToPackInfo>& wait, std::vector<SpriteRendererToPack>& kept,
                 std::vector<TexturePtr>& sourceAtlases);
    bool PlanPasses(const std::vector<WaitToPackInfo>& wait, const std::vector<SpriteRendererToPack>& kept,
                    std::vector<AllPackedResult>& results);
    engine::Routine CreateSprites(const TexturePtr& atlas, const TextureData& data, SpriteMap& map);

    // AtlasPackerCopy.cpp
    TexturePtr CreateFormatTexture(int width, int height) const;
    void ClearAtlas(engine::Texture2D& atlas) const;
    void CopyAtlasesToReadable(const std::vector<TexturePtr>& sourceAtlases);
    void CopySpriteToAtlas(const WaitToPackInfo& wait, const PIntRect& placed, engine::Texture2D& atlas);
    void CopyBlocks(const engine::Texture2D& source, IntRect sourceRect, int dstX, int dstY, engine::Texture2D& atlas) const;
    engine::Sprite::Rect GetSpriteRect(const TextureInfo& info) const;
    void WriteAtlasToDisk(const std::string& directory, const engine::Texture2D& atlas, const TextureData& data) const;
    bool ClearCacheFolder() const;

    std::string cacheName_;
    TexturePtr zeroTexture;
    engine::TextureFormat dxtFormat = engine::TextureFormat::DXT5;
    engine::TextureFormat etc2Format = engine::TextureFormat::ETC2_RGBA8;
    engine::TextureFormat pvrtcFormat = engine::TextureFormat::RGBA32;
    engine::TextureFormat astcFormat = engine::TextureFormat::ASTC_4x4;
    engine::TextureFormat defaultFormat = engine::TextureFormat::RGBA32;
    engine::SpriteMeshType spriteMeshType = engine::SpriteMeshType::FullRect;
    CacheTypeEnum cacheType_ = CacheTypeEnum::noCache;
    int cacheTypeValue_ = 0;
    int cacheCount = 2;
    int cacheRingIndex = 0;
    std::vector<EntryPtr> cacheRing;
    std::shared_ptr<SpriteMapList> atlasSpriteMaps;
    std::shared_ptr<std::vector<float>> atlasBandMaxY;
    std::string queryMapName;
    std::shared_ptr<SpriteMapList> queryAtlasSpriteMaps;
    std::shared_ptr<std::vector<float>> queryAtlasBandMaxY;
    std::vector<SpriteRendererToPack> pendingSprites;
    std::shared_ptr<render::RenderTexture> savedActiveRenderTexture;
    // Readable RGBA32 copies of the source atlases, during one pack.
    std::map<const engine::Texture2D*, TexturePtr> readableCopies;
    bool copyTextureSupported = false;
    CopyModeEnum copyMode_ = CopyModeEnum::blit;
    bool isEditorMode = false;
    bool processing_ = false;
    std::vector<std::pair<int, OnProcessCompletedDelegate>> onProcessCompleted;
    int nextHandlerId = 1;
};

}  // namespace DynamicAtlas
