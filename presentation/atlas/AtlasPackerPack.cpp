// The pack routine: collection, planning passes, one frame's rest, copies and sprite creation.
#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "presentation/atlas/AtlasPacker.h"

namespace DynamicAtlas {

namespace {

// The depth band of one atlas: the kept sprites from `s` on that the pass placed, in pending
// order. `s` moves to the first sprite of the next band.
struct BandWalk {
    // Both depths stay at -2 only when the walk starts past the last kept sprite.
    float maxY = -2.0f;
    float minY = -2.0f;
    int matched = 0;
    bool rangeError = false;
    // Set when the walk reached the last kept sprite and the pass had placed it too.
    bool completed = false;
};

// Suppose kept holds A at 9, B at 7 and C at 4, and the pass placed A and B. The walk from s = 0
// gives matched 2, maxY 9, s = 2 and minY 4: minY is the depth of the first sprite after the band,
// not of the last one in it.
BandWalk WalkBand(const std::vector<SpriteRendererToPack>& kept, const std::unordered_map<std::string, int>& names,
                  int& s) {
    BandWalk w;
    const int n = static_cast<int>(kept.size());
    if (s >= n) return w;
    w.maxY = kept[static_cast<size_t>(s)].y;
    for (int i = s; i < n; ++i) {
        const SpriteRendererToPack& e = kept[static_cast<size_t>(i)];
        if (names.count(e.spriteName)) {
            ++w.matched;
            if (i == n - 1) {
                // With no next band, s stays on the last index instead of moving past the end;
                // PlanPasses compares it with total - 1.
                s = i;
                w.minY = e.y;
                w.completed = true;
                break;
            }
            continue;
        }
        if (w.matched > 0) {
            s = i;
            w.minY = e.y;
        } else {
            // The very first sprite of the expected band was not placed in this pass. s does not
            // move, and minY becomes -3 to mark the error.
            w.rangeError = true;
            w.minY = -3.0f;
        }
        break;
    }
    return w;
}

}  // namespace

// Turns the pending sprites into packing records. Unusable ones are skipped with a warning and do
// not stop the pack. kept and wait grow together, so equal indices mean the same sprite until
// PackRoutine reverses wait.
bool AtlasPacker::Collect(std::vector<WaitToPackInfo>& wait, std::vector<SpriteRendererToPack>& kept,
                          std::vector<TexturePtr>& sourceAtlases) {
    for (const SpriteRendererToPack& p : pendingSprites) {
        const SpritePtr& sprite = p.spriteObj;
        if (!sprite || sprite->IsDestroyed()) {
            Warning("AtlasPacker: Sprite is null!");
            continue;
        }
        const TexturePtr& tex = sprite->texture();
        if (!tex || tex->IsDestroyed()) {
            Warning("AtlasPacker: Sprite.texture is null!");
            continue;
        }
        const engine::Sprite::Rect& rect = sprite->rect();
        if (rect.width > static_cast<float>(atlasSize) || rect.height > static_cast<float>(atlasSize)) {
            Warning("AtlasPacker: A texture size is bigger than the sprite sheet size! SpriteName:" + p.spriteName);
            continue;
        }
        if (!IsFormatAccepted(tex->format())) {
            Warning("AtlasPacker: 纹理格式不符合要求。 SpriteName:" + p.spriteName +
                    " TextureFormat:" + engine::TextureFormatName(tex->format()));
            continue;
        }
        // Placement works in whole pixels, so a width of 31.5 is planned as 31.
        const int w = static_cast<int>(std::floor(rect.width));
        const int h = static_cast<int>(std::floor(rect.height));
        // A rectangle of no whole pixel cannot be placed, and its pivot could not be normalised.
        if (w <= 0 || h <= 0) {
            Warning("AtlasPacker: A sprite is smaller than one pixel and is skipped. SpriteName:" + p.spriteName);
            continue;
        }
        const engine::Sprite::Rect& tr = sprite->textureRect();
        WaitToPackInfo info;
        info.Tex2D = tex;
        info.iRect = IntRect(0, 0, w, h);
        SpriteInfo& si = info.sInfo;
        si.spriteName = p.spriteName;
        si.pixelsPerUnit = sprite->pixelsPerUnit();
        // The pivot is stored in pixels, measured on the unrounded size: 0.5 of a 31.5 wide sprite
        // is 15.75. CreateSprites divides it by the rounded size, which keeps the pixel distance
        // from the corner.
        si.pivot = sprite->pivot() * glm::vec2(rect.width, rect.height);
        si.border = sprite->border();
        si.realWidth = w;
        si.realHeight = h;
        // The trimmed rectangle is split into whole pixels for the copy and a remainder that is
        // only carried along in the atlas data: an x of 10.25 becomes 10 and 0.25.
        si.originalTextureRect = IntRect(static_cast<int>(std::floor(tr.x)), static_cast<int>(std::floor(tr.y)),
                                         static_cast<int>(std::floor(tr.width)), static_cast<int>(std::floor(tr.height)));
        si.originalTextureRectTail = FloatRect{tr.x - std::floor(tr.x), tr.y - std::floor(tr.y),
                                               tr.width - std::floor(tr.width), tr.height - std::floor(tr.height)};
        si.textureRectOffset = sprite->textureRectOffset();
        kept.push_back(p);
        wait.push_back(std::move(info));
        // Lists each source atlas once, for CopyAtlasesToReadable. The name test also catches
        // atlases made by an earlier pack, whose names begin with the same marker.
        if ((sprite->packed || tex->name.find(atlasNameMarker) != std::string::npos) &&
            std::find(sourceAtlases.begin(), sourceAtlases.end(), tex) == sourceAtlases.end())
            sourceAtlases.push_back(tex);
    }
    return true;
}

// Plans one atlas per pass, without touching any texture. wait is in reversed order, so the
// sprites still to be placed are its first n elements: with five sprites A to E it holds E D C B
// A, and once A and B are taken the next pass inserts E D C. Every id the packer returns is thus a
// direct index into wait, in all passes.
bool AtlasPacker::PlanPasses(const std::vector<WaitToPackInfo>& wait, const std::vector<SpriteRendererToPack>& kept,
                             std::vector<AllPackedResult>& results) {
    const int total = static_cast<int>(wait.size());
    int taken = 0;
    int takenAtPass10 = -1;
    int s = 0;
    for (int pass = 1; taken < total; ++pass) {
        if (pass == 10) takenAtPass10 = taken;
        if (pass >= 11 && taken == takenAtPass10) {
            Error("AtlasPacker: Infinite loop!");
            return false;
        }
        auto packer = std::make_shared<RectAtlasPacker>(atlasSize, atlasSize, padding);
        const int n = total - taken;
        packer->SetCapaCity(n);
        for (int i = 0; i < n; ++i) {
            const WaitToPackInfo& w = wait[static_cast<size_t>(i)];
            packer->insertRectangle(w.iRect.width, w.iRect.height, i, w.sInfo.spriteName);
        }
        const int placed = packer->packRectangles();
        if (placed == 0) {
            Warning("AtlasPacker: Packaging failed?");
            continue;
        }
        Info("AtlasPacker: Sprites packed in this round：" + std::to_string(placed));
        AllPackedResult result;
        result.packerObj = packer;
        for (int r = 0; r < placed; ++r) {
            const PIntRect rect = packer->getRectangle(r);
            const SpriteInfo& si = wait[static_cast<size_t>(packer->getRectangleId(r))].sInfo;
            // Only the presence of the name matters; WalkBand looks it up to recognise the sprites
            // of this pass.
            result.texturesDict[si.spriteName] = 1;
            TextureInfo ti;
            ti.name = si.spriteName;
            ti.pixelsPerUnit = si.pixelsPerUnit;
            ti.x = rect.x;
            ti.y = rect.y;
            ti.width = rect.width;
            ti.height = rect.height;
            ti.realWidth = static_cast<float>(si.realWidth);
            ti.realHeight = static_cast<float>(si.realHeight);
            ti.originalTextureRect = si.originalTextureRect;
            ti.originalTextureRectTail = si.originalTextureRectTail;
            ti.textureRectOffset = si.textureRectOffset;
            ti.pivot = si.pivot;
            ti.border = si.border;
            result.TexData.assets.push_back(std::move(ti));
        }
        Info("AtlasPacker: Start index: " + std::to_string(s));
        // s carries over from pass to pass, so each band starts where the previous one ended.
        const BandWalk band = WalkBand(kept, result.texturesDict, s);
        if (band.rangeError) Error("AtlasPacker: Range error!");
        if (band.completed && s == total - 1) Info("AtlasPacker: Correspondence calculation completed.");
        if (band.matched > 0) Info("AtlasPacker: End index: " + std::to_string(s));
        // Compares the packer's count with the count found by walking the depth order. A
        // difference means the pass did not take consecutive sprites, so the band's depth limits
        // would not describe its atlas. It is logged and planning goes on.
        if (packer->IncludeRectangleCount() != band.matched && s != total - 1)
            Error("AtlasPacker: 数据不同步！ 已打包矩形包括的元素数：" + std::to_string(packer->IncludeRectangleCount()) +
                  "  二次推算的元素数：" + std::to_string(band.matched));
        // Numbered by the results so far, not by the pass, so a pass that places nothing leaves no
        // gap.
        result.TexData.AtlasID = static_cast<int>(results.size());
        result.TexData.maxY = band.maxY;
        result.TexData.minY = band.minY;
        // This count sets how many sprites the next pass inserts.
        taken += packer->IncludeRectangleCount();
        results.push_back(std::move(result));
        Info("AtlasPacker: Cumulative number: " + std::to_string(taken));
    }
    return true;
}

// The names are taken by value because the routine runs on over several frames, after the caller's
// strings may be gone.
engine::Routine AtlasPacker::PackRoutine(std::string sceneName, int version, EntryPtr toReplace) {
    processing_ = true;
    // New lists are made instead of clearing the old ones, because a cached entry of an earlier
    // pack shares those.
    atlasSpriteMaps = std::make_shared<SpriteMapList>();
    atlasBandMaxY = std::make_shared<std::vector<float>>();
    const std::string directory = isWriteAtlasToDisk ? GetSceneCacheDirectory(sceneName, version) : std::string();
    if (isWriteAtlasToDisk) {
        if (directory.empty() || !ClearCacheFolder())
            Error("AtlasPacker: the atlas cache folder of scene " + sceneName + " is refused; nothing is written.");
    }
    std::vector<WaitToPackInfo> wait;
    std::vector<SpriteRendererToPack> kept;
    std::vector<TexturePtr> sourceAtlases;
    wait.reserve(pendingSprites.size());
    kept.reserve(pendingSprites.size());
    Collect(wait, kept, sourceAtlases);
    pendingSprites.clear();
    // From here wait[i] belongs to kept[size - 1 - i]. PlanPasses needs this order to find the
    // remaining sprites at the front of wait.
    std::reverse(wait.begin(), wait.end());
    Info("AtlasPacker: Original atlas: " + std::to_string(sourceAtlases.size()) + "  Sprite: " +
         std::to_string(kept.size()));

    std::vector<AllPackedResult> results;
    // With no usable sprite there are no results, and the pack still completes with success, with
    // an entry that has no atlases.
    if (!PlanPasses(wait, kept, results)) {
        RaiseProcessCompleted(false);
        co_return;
    }
    Info("AtlasPacker: Number of new atlas: " + std::to_string(results.size()));
    // Planning and copying are both heavy, so they are put in different frames.
    co_await engine::WaitForNextFrame{};

    // Must come before the first CopySpriteToAtlas, which takes its pixels from these copies.
    // Block copies read the sources directly and need none.
    if (static_cast<int>(copyMode_) <= 2) CopyAtlasesToReadable(sourceAtlases);
    auto entry = std::make_shared<AtlasCacheEntry>();
    entry->sceneName = sceneName;
    entry->version = version;
    for (AllPackedResult& result : results) {
        TexturePtr atlas = CreateFormatTexture(atlasSize, atlasSize);
        if (!atlas) continue;
        ClearAtlas(*atlas);
        for (int r = 0; r < result.packerObj->rectangleCount(); ++r)
            CopySpriteToAtlas(wait[static_cast<size_t>(result.packerObj->getRectangleId(r))],
                              result.packerObj->getRectangle(r), *atlas);
        // The marker in the name lets Collect recognise this texture as an atlas if its sprites
        // are packed again.
        atlas->name = atlasNameMarker + std::to_string(result.TexData.AtlasID);
        const bool toDisk = isWriteAtlasToDisk && !directory.empty();
        if (static_cast<int>(copyMode_) <= 2) {
            if (toDisk) WriteAtlasToDisk(directory, *atlas, result.TexData);
            // Comes after the sprite copies and the PNG, as both work on the atlas's own pixels.
            atlas->Apply(false, true);
        } else if (toDisk) {
            WriteAtlasToDisk(directory, *atlas, result.TexData);
        }
        SpriteMap map;
        map.reserve(result.TexData.assets.size());
        // The map lives in this routine's frame and is filled by reference, possibly over several
        // frames. Awaiting the call keeps it in place and makes it complete before it is moved
        // into the list.
        co_await CreateSprites(atlas, result.TexData, map);
        atlasSpriteMaps->push_back(std::move(map));
        // Added in step with the sprite map, so that one index finds an atlas's depth limit and
        // its sprites. An atlas that could not be created adds to neither list.
        atlasBandMaxY->push_back(result.TexData.maxY);
        entry->textureDataList.push_back(result.TexData);
        entry->atlasTextures.push_back(atlas);
    }

    readableCopies.clear();
    // Old entries are dropped before the new one is added; the other way round, ClearAllCaches
    // would throw out the atlases just made.
    switch (cacheType_) {
        case CacheTypeEnum::memoryCache: RemoveCacheEntry(toReplace); break;
        case CacheTypeEnum::noCache: ClearAllCaches(); break;
        default: Error("AtlasPacker: StorageCache"); break;
    }
    // The entry shares the lists that the queries use; nothing is copied.
    entry->spriteMaps = atlasSpriteMaps;
    entry->bandMaxY = atlasBandMaxY;
    AddCache(entry);
    // Raised last, so that handlers find the lists and the ring already filled.
    RaiseProcessCompleted(true);
}

// The reference parameters must outlive every pause in here, which holds because PackRoutine
// awaits this routine to its end.
engine::Routine AtlasPacker::CreateSprites(const TexturePtr& atlas, const TextureData& data, SpriteMap& map) {
    int count = 0;
    for (const TextureInfo& info : data.assets) {
        // The first sprite of a name wins; later ones in the same atlas are reported and skipped.
        if (map.count(info.name)) {
            Warning("AtlasPacker: ?? " + info.name);
        } else {
            // A sprite that cannot be created costs only itself; the rest of the atlas is still
            // built.
            try {
                // Turns the pivot back into a fraction: 15.75 / 31 is about 0.508. Collect has
                // refused sizes below one pixel, so the divisor is not zero.
                const glm::vec2 pivot(info.pivot.x / info.realWidth, info.pivot.y / info.realHeight);
                auto sprite = engine::Sprite::Create(atlas, GetSpriteRect(info), pivot, info.pixelsPerUnit, 1,
                                                     spriteMeshType, info.border);
                sprite->name = info.name;
                map.emplace(info.name, std::move(sprite));
            } catch (const std::exception& e) {
                Warning("AtlasPacker: cannot create sprite " + info.name + ": " + e.what());
            }
        }
        // Skipped sprites count too, and the count starts anew for each atlas: 1200 entries pause
        // after 500 and after 1000.
        if (++count % spriteCreateBatch == 0) {
            Info("AtlasPacker: 休息 " + std::to_string(count));
            co_await engine::WaitForNextFrame{};
        }
    }
}

}  // namespace DynamicAtlas
