/*
 * Collects sprites for packing into atlases, answers which atlas sprite replaces a named one at a
 * height, and keeps finished atlases per scene in a ring. Init must run first, since it settles
 * the copy mode, and with it the accepted texture format, and sizes the ring. Sprites are then
 * queued with AddTextureToPack, and Process either reuses a cache entry of the same scene and
 * version or starts the pack routine. Both ways report through RaiseProcessCompleted, as do
 * failures. GetSprite reads the current result, while ContainsSprite reads the cached lists of a
 * named scene.
 */
#include "presentation/atlas/AtlasPacker.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/Device.h"
#include "platform/core/SceneObject.h"

namespace DynamicAtlas {

using engine::TextureFormat;

namespace {
const char* const kDynamicSpritesEmpty = "AtlasPacker: Dynamic sprites is empty.";
const char* const kQuestion = "AtlasPacker: ??";
}  // namespace

const char* AtlasPacker::CopyModeName(CopyModeEnum mode) {
    switch (mode) {
        case CopyModeEnum::blit: return "blit";
        case CopyModeEnum::copyTexture: return "copyTexture";
        case CopyModeEnum::copyTexture_PVRTC: return "copyTexture_PVRTC";
        case CopyModeEnum::copyTexture_DXT: return "copyTexture_DXT";
        case CopyModeEnum::copyTexture_ETC2: return "copyTexture_ETC2";
        case CopyModeEnum::copyTexture_ASTC4x4: return "copyTexture_ASTC4x4";
    }
    return "?";
}

// The three log methods prefer a handler set from outside and fall back to the engine's log when
// there is none.
void AtlasPacker::Info(const std::string& text) const {
    if (DebuggerLog) DebuggerLog(text, {});
    else engine::Debug::Log(text);
}
void AtlasPacker::Warning(const std::string& text) const {
    if (DebuggerLogWarning) DebuggerLogWarning(text, {});
    else engine::Debug::LogWarning(text);
}
void AtlasPacker::Error(const std::string& text) const {
    if (DebuggerLogError) DebuggerLogError(text, {});
    else engine::Debug::LogError(text);
}

void AtlasPacker::Init(const std::string& cacheName, TexturePtr zero, bool editorMode, bool writeToDisk, int paddingArg,
                       int cacheTypeArg, int cacheCountArg, engine::SpriteMeshType meshType) {
    cacheName_ = cacheName;
    spriteMeshType = meshType;
    cacheTypeValue_ = cacheTypeArg;
    cacheType_ = static_cast<CacheTypeEnum>(cacheTypeArg);
    // A negative count becomes zero. The ring is then empty, so AddCache stores nothing and
    // lookups find nothing.
    cacheCount = std::max(0, cacheCountArg);
    cacheRingIndex = 0;
    // Refilling with null lets go of entries that an earlier Init had left in the ring.
    cacheRing.assign(static_cast<size_t>(cacheCount), nullptr);
    isEditorMode = editorMode;
    isWriteAtlasToDisk = writeToDisk;

    copyTextureSupported = engine::Device::Facts().copyTextureSupported;
    // Where textures can be copied directly, the platform decides the block format. The Windows
    // editor case leaves copyMode_ as it was.
    if (copyTextureSupported) {
        switch (engine::Application::platform) {
            case engine::RuntimePlatform::WindowsPlayer: copyMode_ = CopyModeEnum::copyTexture_DXT; break;
            case engine::RuntimePlatform::WindowsEditor: break;
            case engine::RuntimePlatform::IPhonePlayer:
                copyMode_ = CopyModeEnum::copyTexture_ASTC4x4;
                // The format is asked for on the device, and the other ASTC 4x4 value is taken
                // when it is not supported.
                if (!engine::Device::SupportsTextureFormat(static_cast<int>(TextureFormat::ASTC_4x4)))
                    astcFormat = TextureFormat::ASTC_RGBA_4x4;
                break;
            case engine::RuntimePlatform::Android: copyMode_ = CopyModeEnum::copyTexture_ETC2; break;
            default: copyMode_ = CopyModeEnum::copyTexture; break;
        }
    } else {
        copyMode_ = CopyModeEnum::blit;
        padding = 4;
    }
    // This comes after the platform choice so that it overrides it.
    if (isEditorMode) {
        copyMode_ = CopyModeEnum::blit;
        padding = 4;
        Warning(std::string("AtlasPacker: 编辑器模式强制设置 ") + CopyModeName(copyMode_));
    }
    // An explicit padding wins over the values set above, and zero counts as explicit. In blit
    // mode, -1 leaves 4 while 0 gives no padding.
    if (paddingArg >= 0) padding = paddingArg;

    zeroTexture = nullptr;
    if (zero) {
        // The same rule as IsFormatAccepted, so copyMode_ must be final by now. A texture that
        // fails it is not kept, and zeroTexture stays null.
        if (static_cast<int>(copyMode_) <= 2 || zero->format() == AtlasFormat()) zeroTexture = zero;
        else
            Warning(std::string("AtlasPacker: zeroTexture256 纹理格式不符合要求 TextureFormat:") +
                    engine::TextureFormatName(zero->format()));
    }
    Info(std::string("AtlasPacker: copyMode: ") + CopyModeName(copyMode_) + "  Padding: " + std::to_string(padding));
    Info("AtlasPacker: " + engine::Device::Facts().graphicsDeviceVersion);
    Info("AtlasPacker: " + engine::Application::persistentDataPath);
}

// Each compressed mode has its own format; blit and plain copyTexture share the default one.
engine::TextureFormat AtlasPacker::AtlasFormat() const {
    switch (copyMode_) {
        case CopyModeEnum::copyTexture_DXT: return dxtFormat;
        case CopyModeEnum::copyTexture_ETC2: return etc2Format;
        case CopyModeEnum::copyTexture_ASTC4x4: return astcFormat;
        case CopyModeEnum::copyTexture_PVRTC: return pvrtcFormat;
        default: return defaultFormat;
    }
}

// Modes numbered up to 2 take any source format. The others need sources in exactly the atlas
// format.
bool AtlasPacker::IsFormatAccepted(TextureFormat format) const {
    if (static_cast<int>(copyMode_) <= 2) return true;
    return format == AtlasFormat();
}

// Reserves room for the queue and sets no limit; zero or less is ignored.
void AtlasPacker::SetCapaCity(int capacity) {
    if (capacity > 0) pendingSprites.reserve(static_cast<size_t>(capacity));
}

// The queue keeps the sprite, its name at this moment and its height. A refused sprite returns
// false and leaves the queue as it was, so the caller can go on with the next one. The last
// argument is not used.
bool AtlasPacker::AddTextureToPack(const SpritePtr& sprite, float y, const std::string&) {
    if (!sprite || sprite->IsDestroyed()) {
        Warning("AtlasPacker: AddTextureToPack: sprite is null. y:" + std::to_string(y));
        return false;
    }
    if (!sprite->texture()) {
        Warning("AtlasPacker: spriteObj.texture is null.");
        return false;
    }
    if (!IsFormatAccepted(sprite->texture()->format())) {
        Warning("AtlasPacker: 纹理格式不符合要求。 SpriteName:" + sprite->name +
                " TextureFormat:" + engine::TextureFormatName(sprite->texture()->format()));
        return false;
    }
    pendingSprites.push_back({sprite, sprite->name, y});
    return true;
}

void AtlasPacker::Process(const std::string& sceneName, int version) {
    switch (cacheType_) {
        case CacheTypeEnum::memoryCache: {
            EntryPtr found = FindCacheEntry(sceneName);
            // Both scene and version must agree. If version 3 is cached and 4 is asked for, the
            // old entry is handed to StartPack as the one to replace.
            if (found && found->version == version) {
                Info("AtlasPacker: Use memory cache.");
                UseCacheEntry(found);
            } else {
                Info("AtlasPacker: Cache invalidation.");
                StartPack(sceneName, version, found);
            }
            break;
        }
        case CacheTypeEnum::noCache: StartPack(sceneName, version, nullptr); break;
        case CacheTypeEnum::storageCache:
            // Reading atlases back from the disk is not provided: the caller hears of a failure
            // rather than waiting for a completion that would never come.
            Error("AtlasPacker: StorageCache");
            pendingSprites.clear();
            RaiseProcessCompleted(false);
            break;
        default:
            Error(kQuestion);
            pendingSprites.clear();
            RaiseProcessCompleted(false);
            break;
    }
    // SetQueryMap returns early for an unchanged scene name, so the name is cleared along with the
    // lists. The next ContainsSprite then looks in the cache again.
    queryMapName.clear();
    queryAtlasSpriteMaps = nullptr;
    queryAtlasBandMaxY = nullptr;
}

void AtlasPacker::StartPack(const std::string& sceneName, int version, const EntryPtr& toReplace) {
    // The engine runs no routine on an inactive object: the caller would wait for ever.
    if (!sceneObject() || !sceneObject()->activeInHierarchy()) {
        Error("AtlasPacker: the packer's object is inactive; nothing is packed.");
        pendingSprites.clear();
        RaiseProcessCompleted(false);
        return;
    }
    // The result arrives through the completion handlers, so a caller must subscribe before it
    // calls Process to be sure of hearing it.
    StartRoutine(PackRoutine(sceneName, version, toReplace), "AtlasPacker.Pack");
}

void AtlasPacker::OnDisable() {
    // Disabling just the component, with its object still active, is not reported as a stop.
    // RaiseProcessCompleted clears processing_, so a following OnDestroy does not report the same
    // pack twice.
    if (processing_ && sceneObject() && !sceneObject()->activeInHierarchy()) {
        Error("AtlasPacker: the pack stopped with its object.");
        RaiseProcessCompleted(false);
    }
}

// Covers a pack still marked as running when the component goes, so that waiting handlers hear of
// the failure.
void AtlasPacker::OnDestroy() {
    if (!processing_) return;
    Error("AtlasPacker: the pack stopped with its object.");
    RaiseProcessCompleted(false);
}

void AtlasPacker::UseCacheEntry(const EntryPtr& entry) {
    // The two lists belong together, one data record for each atlas texture. An entry where the
    // counts differ is reported as a failure and not used.
    if (entry->textureDataList.size() != entry->atlasTextures.size()) {
        Error(kQuestion);
        RaiseProcessCompleted(false);
        return;
    }
    // The queued sprites are dropped because the cached atlases already stand for this scene and
    // version.
    pendingSprites.clear();
    // The lists are shared with the entry, not copied. DestroyCache relies on this and gives the
    // entry new lists instead of emptying these.
    atlasSpriteMaps = entry->spriteMaps;
    atlasBandMaxY = entry->bandMaxY;
    RaiseProcessCompleted(true);
}

// The returned id is the handle for RemoveOnProcessCompleted. It comes from a counter that goes up
// with each subscription, so removing a handler does not free its id for another.
int AtlasPacker::AddOnProcessCompleted(OnProcessCompletedDelegate handler) {
    const int id = nextHandlerId++;
    onProcessCompleted.emplace_back(id, std::move(handler));
    return id;
}

// An id that is not in the list removes nothing.
void AtlasPacker::RemoveOnProcessCompleted(int id) {
    onProcessCompleted.erase(std::remove_if(onProcessCompleted.begin(), onProcessCompleted.end(),
                                            [id](const auto& h) { return h.first == id; }),
                             onProcessCompleted.end());
}

void AtlasPacker::RaiseProcessCompleted(bool success) {
    // Cleared before the handlers run, so a handler that disables or destroys the object does not
    // set off a second report.
    processing_ = false;
    if (onProcessCompleted.empty()) {
        Warning("AtlasPacker: OnProcessCompleted is null.");
        return;
    }
    // Walking a copy keeps the loop valid when the list changes. A handler removed during the walk
    // is still called this time, and one added is first called on the next completion.
    auto handlers = onProcessCompleted;  // a handler may unsubscribe
    for (auto& h : handlers) h.second(success);
}

// Gives the last band whose upper limit is at least y. With limits 30, 20 and 10, a y of 15 gives
// band 1 and 5 gives band 2. A y above all limits, such as 40, gives band 0, as does an empty
// list.
int AtlasPacker::BandIndex(const std::vector<float>& bands, float y) {
    int k = 0;
    for (int i = 0; i < static_cast<int>(bands.size()); ++i)
        if (bands[static_cast<size_t>(i)] >= y) k = i;
    return k;
}

SpritePtr AtlasPacker::GetSprite(const std::string& name, float y) const {
    // Asked before any pack (or after one that made nothing): no atlas replaces anything.
    if (!atlasSpriteMaps || !atlasBandMaxY || atlasSpriteMaps->empty()) return nullptr;
    const int k = BandIndex(*atlasBandMaxY, y);
    // BandIndex looks at the limits alone, so the index is checked against the number of sprite
    // maps before it is used.
    if (k >= static_cast<int>(atlasSpriteMaps->size())) {
        Error("AtlasPacker: GetSprite: ??");
        return nullptr;
    }
    const SpriteMap& band = (*atlasSpriteMaps)[static_cast<size_t>(k)];
    if (auto it = band.find(name); it != band.end()) return it->second;
    // A sprite missing from its own band is also looked for in the band before it. With the limits
    // 30, 20 and 10, a y of 15 searches band 1 and then band 0, but not band 2.
    if (k >= 1) {
        const SpriteMap& above = (*atlasSpriteMaps)[static_cast<size_t>(k - 1)];
        if (auto it = above.find(name); it != above.end()) return it->second;
    }
    return nullptr;
}

// Remembers the lists of the last queried scene, so repeated questions about one scene search the
// ring once. A scene that is not cached leaves both lists null.
void AtlasPacker::SetQueryMap(const std::string& sceneName) {
    if (sceneName == queryMapName) return;
    if (queryMapName.empty()) Info("AtlasPacker: Current query map: " + sceneName);
    else Info("AtlasPacker: 当前查询地图由 " + queryMapName + " 改变为： " + sceneName);
    queryMapName = sceneName;
    // Another scene's lists must not answer for this one.
    EntryPtr entry = FindCacheEntry(sceneName);
    queryAtlasSpriteMaps = entry ? entry->spriteMaps : nullptr;
    queryAtlasBandMaxY = entry ? entry->bandMaxY : nullptr;
}

// The same band search as GetSprite, but on the cached lists of the named scene and not on the
// current result. It returns false for a scene the ring does not hold.
bool AtlasPacker::ContainsSprite(const std::string& sceneName, const std::string& name, float y) {
    SetQueryMap(sceneName);
    if (!queryAtlasSpriteMaps || !queryAtlasBandMaxY) return false;
    const int k = BandIndex(*queryAtlasBandMaxY, y);
    if (k >= static_cast<int>(queryAtlasSpriteMaps->size())) return false;
    if ((*queryAtlasSpriteMaps)[static_cast<size_t>(k)].count(name)) return true;
    return k >= 1 && (*queryAtlasSpriteMaps)[static_cast<size_t>(k - 1)].count(name) != 0;
}

// Slots may be null, either not yet filled or emptied by a removal, so each is tested before its
// name is read.
AtlasPacker::EntryPtr AtlasPacker::FindCacheEntry(const std::string& sceneName) const {
    for (const EntryPtr& e : cacheRing)
        if (e && e->sceneName == sceneName) return e;
    return nullptr;
}

void AtlasPacker::AddCache(const EntryPtr& entry) {
    Info("AtlasPacker: Add atlas cache. SceneMame: " + entry->sceneName + "  Version: " + std::to_string(entry->version));
    // Besides having no slot to write to, an empty ring would make the modulo below divide by
    // zero.
    if (cacheRing.empty()) return;
    // The entry the slot held (another scene's) is let go of: nothing references it from here on.
    cacheRing[static_cast<size_t>(cacheRingIndex)] = entry;
    // Slots are filled in turn: with two slots, entries go to 0, 1 and then 0 again. The position
    // decides which entry is replaced, not how recently it was used.
    cacheRingIndex = (cacheRingIndex + 1) % static_cast<int>(cacheRing.size());
}

void AtlasPacker::DestroyCache(const EntryPtr& entry) {
    if (!entry) return;
    Info("AtlasPacker: Destroy atlas cache. SceneMame: " + entry->sceneName + "  Version: " + std::to_string(entry->version));
    if (!entry->spriteMaps) Error(kQuestion);
    // The ring lets go of its atlases and sprites; one that a renderer or an animation record
    // still shows stays alive with it and goes when the last holder lets go.
    entry->atlasTextures.clear();
    entry->textureDataList.clear();
    // A new empty list is put in place of the old one. Clearing the old list would also empty
    // atlasSpriteMaps or the query lists when they share it.
    if (entry->spriteMaps) entry->spriteMaps = std::make_shared<SpriteMapList>();
    if (entry->bandMaxY) entry->bandMaxY = std::make_shared<std::vector<float>>();
}

void AtlasPacker::RemoveCacheEntry(const EntryPtr& entry) {
    if (!entry) return;
    // The slot is emptied before the entry is taken apart, so FindCacheEntry cannot return a
    // hollow entry. The write position does not move.
    for (EntryPtr& slot : cacheRing)
        if (slot == entry) slot = nullptr;
    DestroyCache(entry);
}

void AtlasPacker::RemoveCacheAt(int index) {
    if (index < 0 || index >= static_cast<int>(cacheRing.size())) {
        Error("AtlasPacker: RemoveCacheAt:Array index out of bounds.");
        return;
    }
    // This copy keeps the entry alive once its slot is set to null. An already empty slot passes
    // null on, which DestroyCache ignores.
    EntryPtr e = cacheRing[static_cast<size_t>(index)];
    cacheRing[static_cast<size_t>(index)] = nullptr;
    DestroyCache(e);
}

// Empties the slots but keeps their number and the write position, so caching can go on
// afterwards.
void AtlasPacker::ClearAllCaches() {
    for (size_t i = 0; i < cacheRing.size(); ++i) {
        EntryPtr e = cacheRing[i];
        cacheRing[i] = nullptr;
        DestroyCache(e);
    }
}

// Widens a rectangle to whole 4 by 4 blocks. The origin moves down to a block edge, and one block
// is added to the size when the origin was not on an edge. An x of 5 with width 6 becomes x 4 with
// width 8 + 4 = 12, which covers the original span from 5 to 11.
IntRect AtlasPacker::AlignRectToBlocks(const IntRect& r) {
    IntRect a;
    a.x = AlignToBlock(r.x);
    a.y = AlignToBlock(r.y);
    a.width = AlignToBlock(r.width, true) + (r.x % 4 > 0 ? 4 : 0);
    a.height = AlignToBlock(r.height, true) + (r.y % 4 > 0 ? 4 : 0);
    return a;
}

int AtlasPacker::AlignToBlock(int value, bool ceiling) {
    // Integer division rounds toward zero, so negative values take their own formula to round
    // down: -5 gives -2 and thus -8, not -4.
    const int q = value >= 0 ? value / 4 : -((-value + 3) / 4);
    const int down = q * 4;
    // Rounding up applies to values between edges: 5 gives 8, while 8 stays 8.
    return ceiling && down < value ? down + 4 : down;
}

}  // namespace DynamicAtlas
