// Atlas textures, the copies into them, the sprite rectangles on them and the cache folder.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "framework/utility/GameUtility.h"
#include "platform/core/Application.h"
#include "platform/render/Graphics.h"
#include "presentation/atlas/AtlasPacker.h"

namespace DynamicAtlas {

namespace fs = std::filesystem;
using engine::Texture2D;
using engine::TextureFormat;
using render::Graphics;
using render::RenderTexture;

namespace {

// Names that become folder names: nothing that could climb out or name another folder.
bool IsPlainName(const std::string& name) {
    // An empty name is refused because it would make a cache folder's path fall back to its
    // parent. With no dot and no slash in the permitted set, "..", "a/b" and "C:" all fail.
    if (name.empty() || name.size() > 128) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// `path` lies strictly inside `root` once both are resolved (links included).
bool LiesUnder(const fs::path& path, const fs::path& root) {
    // weakly_canonical resolves the part of a path that exists and normalises the rest, so a
    // folder that has not been created yet can be tested too. A path that cannot be resolved
    // counts as lying outside.
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    auto pi = p.begin();
    for (auto ri = r.begin(); ri != r.end(); ++ri, ++pi) {
        if (ri->empty()) continue;
        // Comparing whole components keeps "DynamicAtlas2" from passing as a child of
        // "DynamicAtlas", which a plain string prefix test would let through.
        if (pi == p.end() || *pi != *ri) return false;
    }
    return pi != p.end();
}

// 103 gives 3 and -3 gives -3, not 1. GetSpriteRect uses it to find how far a coordinate lies
// inside its 4-pixel block.
int FloorMod4(int v) { return v % 4; }  // the remainder with the sign of the dividend

}  // namespace

// The empty string is the refusal that GetSceneCacheDirectory and ClearCacheFolder test for. A
// granted path ends in "/", which ClearCacheFolder relies on.
std::string AtlasPacker::GetCacheDirectory() const {
    if (!IsPlainName(cacheName_) || engine::Application::persistentDataPath.empty()) return {};
    const std::string root = engine::Application::persistentDataPath + "/DynamicAtlas/";
    const std::string dir = root + cacheName_ + "/";
    if (!LiesUnder(dir, root)) return {};
    return dir;
}

std::string AtlasPacker::GetSceneCacheDirectory(const std::string& sceneName, int version) const {
    const std::string base = GetCacheDirectory();
    if (base.empty() || !IsPlainName(sceneName)) return {};
    // Scene "town" at version 3 gets ".../town_3/", so versions of one scene do not share a
    // folder. The joined path is tested again because this last component may itself be a link
    // that leads elsewhere.
    const std::string dir = base + sceneName + "_" + std::to_string(version) + "/";
    if (!LiesUnder(dir, engine::Application::persistentDataPath + "/DynamicAtlas/")) return {};
    return dir;
}

// Empties the folder of this cache name for all scenes and versions, not just for the scene being
// packed. Only subfolders and links go; ordinary files directly in the folder stay. Returns false
// at the first entry that cannot be deleted, with the earlier ones already gone.
bool AtlasPacker::ClearCacheFolder() const {
    const std::string base = GetCacheDirectory();
    if (base.empty()) return false;
    std::error_code ec;
    // The path ends in "/", so parent_path() below is the same folder without the slash. The link
    // test needs that form, because a trailing slash makes the system look at the link's target.
    const fs::path root(base);
    // A link in place of the folder would send the clearing elsewhere.
    if (fs::is_symlink(fs::path(base).parent_path(), ec)) return false;
    if (fs::exists(root, ec)) {
        for (const fs::directory_entry& e : fs::directory_iterator(root, ec)) {
            // Each entry has its own error code, so that a failed deletion is not confused with an
            // error of the iteration. The link test must come first: is_directory follows links
            // and would also be true for a link to a folder.
            std::error_code ec2;
            // A link is removed itself, never what it points at.
            if (e.is_symlink(ec2)) fs::remove(e.path(), ec2);
            else if (e.is_directory(ec2)) fs::remove_all(e.path(), ec2);
            if (ec2) {
                Error("AtlasPacker: cannot delete " + e.path().string() + ": " + ec2.message());
                return false;
            }
        }
    }
    // A folder that does not exist has nothing to clear and counts as success.
    return !ec || ec == std::errc::no_such_file_or_directory;
}

// Writes one atlas as a pair of files named by its AtlasID, data0.png and data0.json for the
// first, so that picture and sprite table can be matched again.
void AtlasPacker::WriteAtlasToDisk(const std::string& directory, const Texture2D& atlas, const TextureData& data) const {
    GameUtility::CheckDirAndCreateWhenNeeded(directory);
    const std::string stem = directory + "/data" + std::to_string(data.AtlasID);
    std::string png;
    // Up to mode 2 the atlas was filled through its own pixels and can be encoded directly.
    // Block-compressed atlases are first drawn into a temporary target and read back as RGBA32.
    if (static_cast<int>(copyMode_) <= 2) {
        png = Graphics::EncodeToPNG(atlas);
    } else {
        auto rt = RenderTexture::GetTemporary(atlas.width(), atlas.height());
        Graphics::Blit(atlas, *rt);
        Texture2D plain(atlas.width(), atlas.height(), TextureFormat::RGBA32, false);
        Graphics::CopyImageInto(rt->image(), plain);
        RenderTexture::ReleaseTemporary(rt);
        png = Graphics::EncodeToPNG(plain);
    }
    GameUtility::SafeWriteAllBytes(stem + ".png", GameUtility::Bytes(png.begin(), png.end()));
    GameUtility::SafeWriteAllText(stem + ".json", data.ToJson());
}

// Gives null only for a mode outside the enum; PackRoutine then leaves that atlas out.
TexturePtr AtlasPacker::CreateFormatTexture(int width, int height) const {
    const int mode = static_cast<int>(copyMode_);
    if (mode < 0 || mode > 5) {
        Error("AtlasPacker: ConstFormatTexture:?");
        Error("AtlasPacker: CtorFormatTexture: creat null.");
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(width, height, AtlasFormat(), false);
    // Block-copy atlases are applied at once, since GPU copies fill them afterwards. The other
    // modes are applied by PackRoutine after their pixels have been written.
    if (mode >= 3) tex->Apply(false, true);
    tex->filterMode = engine::FilterMode::Bilinear;
    tex->wrapMode = engine::TextureWrapMode::Clamp;
    return tex;
}

// Must run before the sprites are copied in. Only the trimmed part of a sprite is copied, so its
// margins and the padding keep whatever this leaves there.
void AtlasPacker::ClearAtlas(Texture2D& atlas) const {
    if (static_cast<int>(copyMode_) <= 2) {
        atlas.Fill(glm::u8vec4(0));
        return;
    }
    if (!zeroTexture) {
        Error("AtlasPacker: ZeroTexture256 is null!");
        return;
    }
    // Compressed atlases cannot be filled with a colour here, so the zero texture is tiled over
    // them by block copies. A tile 256 wide on a 2048 atlas gives 8 per row and 64 copies. The row
    // count serves both axes, which relies on the atlas being square.
    const int tile = zeroTexture->width();
    if (tile <= 0 || tile >= atlas.width()) {
        Error("AtlasPacker: 没处理");
        return;
    }
    const int perRow = atlas.width() / tile;
    for (int ty = 0; ty < perRow; ++ty)
        for (int tx = 0; tx < perRow; ++tx)
            Graphics::CopyTexture(*zeroTexture, 0, 0, tile, std::min(tile, zeroTexture->height()), atlas, tx * tile,
                                  ty * tile);
}

// Runs once per pack, before the first CopySpriteToAtlas, which looks its source up here. The keys
// are raw pointers; the pack's wait list holds the textures alive until the map is cleared.
void AtlasPacker::CopyAtlasesToReadable(const std::vector<TexturePtr>& sourceAtlases) {
    for (const TexturePtr& src : sourceAtlases) {
        if (readableCopies.count(src.get())) {
            Error("AtlasPacker: Atlas:Already copied.");
            continue;
        }
        auto rt = RenderTexture::GetTemporary(src->width(), src->height(), 0, render::RenderTextureFormat::ARGB32);
        Graphics::Blit(*src, *rt);
        auto copy = std::make_shared<Texture2D>(src->width(), src->height(), TextureFormat::RGBA32, false);
        Graphics::CopyImageInto(rt->image(), *copy);
        RenderTexture::ReleaseTemporary(rt);
        readableCopies[src.get()] = copy;
    }
}

// The placed rectangle has the sprite's full size, while the source rectangle is the trimmed part.
// The copy therefore starts at the placed corner plus the trim offset, rounded down to whole
// pixels.
void AtlasPacker::CopySpriteToAtlas(const WaitToPackInfo& wait, const PIntRect& placed, Texture2D& atlas) {
    const SpriteInfo& si = wait.sInfo;
    const int offX = static_cast<int>(std::floor(si.textureRectOffset.x));
    const int offY = static_cast<int>(std::floor(si.textureRectOffset.y));
    IntRect src = si.originalTextureRect;
    // A negative origin is moved to 0 and the trimmed size is replaced by the placed size, which
    // the limits below then cut.
    if (src.x < 0 || src.y < 0) {
        src.x = std::max(0, src.x);
        src.y = std::max(0, src.y);
        src.width = placed.width;
        src.height = placed.height;
    }
    const Texture2D& tex = *wait.Tex2D;
    // Never beyond the source or the atlas.
    src.width = std::min({src.width, tex.width() - src.x, atlas.width() - (placed.x + offX)});
    // With placed.y 2000 and offY 10 on a 2048 atlas at most 38 rows are copied. An origin beyond
    // the source gives a negative size, which the next test drops.
    src.height = std::min({src.height, tex.height() - src.y, atlas.height() - (placed.y + offY)});
    if (src.width <= 0 || src.height <= 0) return;

    if (static_cast<int>(copyMode_) >= 3) {
        CopyBlocks(tex, src, placed.x + offX, placed.y + offY, atlas);
        return;
    }
    auto readable = readableCopies.find(&tex);
    if (readable != readableCopies.end()) {
        atlas.SetPixels32(placed.x + offX, placed.y + offY, src.width, src.height,
                          readable->second->GetPixels32(src.x, src.y, src.width, src.height));
        return;
    }
    // A texture of its own (or a sheet that is not an atlas): drawn at its size into a target,
    // and only the sprite's own rectangle is read back. The target is let go at once: sprite
    // sizes vary too much for the shared pool of temporaries to reuse them.
    auto rt = std::make_shared<RenderTexture>(tex.width(), tex.height(), 0, render::RenderTextureFormat::ARGB32);
    Graphics::Blit(tex, *rt);
    // ReadPixels takes its pixels from the active target, so the drawn one is made active for the
    // read and the previous one is put back afterwards.
    savedActiveRenderTexture = RenderTexture::active();
    RenderTexture::SetActive(rt);
    Graphics::ReadPixels(atlas, src.x, src.y, src.width, src.height, placed.x + offX, placed.y + offY);
    RenderTexture::SetActive(savedActiveRenderTexture);
    savedActiveRenderTexture = nullptr;
}

// Compressed textures can only be copied in whole 4 x 4 blocks, so source and target are aligned
// first. The sprite may thereby land a few pixels off its planned place; GetSpriteRect makes up
// for that and must change together with this.
void AtlasPacker::CopyBlocks(const Texture2D& source, IntRect sourceRect, int dstX, int dstY, Texture2D& atlas) const {
    IntRect a = AlignRectToBlocks(sourceRect);
    const int x = AlignToBlock(dstX), y = AlignToBlock(dstY);
    // Cut at the source's right and top edges and, so that a sprite flush with the atlas edge is
    // still copied, at the atlas's.
    a.width = std::min({a.width, source.width() - a.x, atlas.width() - x});
    a.height = std::min({a.height, source.height() - a.y, atlas.height() - y});
    if (a.width <= 0 || a.height <= 0) return;
    Graphics::CopyTexture(source, a.x, a.y, a.width, a.height, atlas, x, y);
}

// Up to mode 2 the sprite lies exactly where it was planned.
engine::Sprite::Rect AtlasPacker::GetSpriteRect(const TextureInfo& info) const {
    const int mode = static_cast<int>(copyMode_);
    if (mode >= 0 && mode <= 2)
        return {float(info.x), float(info.y), float(info.width), float(info.height)};
    if (mode >= 3 && mode <= 5) {
        const int ox = static_cast<int>(std::floor(info.textureRectOffset.x));
        const int oy = static_cast<int>(std::floor(info.textureRectOffset.y));
        // Takes away the target's offset within its block and adds the source's. With info.x 13,
        // ox 1 and a source x of 103, 13 + 3 - 2 gives 14: the trimmed pixels start at 15, three
        // pixels into the block at 12. For non-negative coordinates the shift is at most 3 either
        // way.
        const int x = info.x + FloorMod4(info.originalTextureRect.x) - FloorMod4(ox + info.x);
        const int y = info.y + FloorMod4(info.originalTextureRect.y) - FloorMod4(oy + info.y);
        return {float(x), float(y), float(info.width), float(info.height)};
    }
    Error("AtlasPacker: GetSpriteRect: return Rect.zero.");
    return {};
}

}  // namespace DynamicAtlas
