/*
 * Runs one pack at a time, from the request to the swapped sprites. Pack collects the map's
 * objects into objList, offers their sprites to the AtlasPacker and starts it; OnCompleted later
 * walks the same records and puts atlas copies in place of the references. InitAtlasPacker has to
 * succeed first, because Pack refuses while atlasReady is false. isMapSpritePackerRunning stays
 * set between the two halves, so a second Pack cannot replace objList while the first still needs
 * it.
 */
#include "presentation/atlas/MapSpritePacker.h"

#include <exception>

#include "framework/log/Logger.h"
#include "platform/assets/Resources.h"
#include "platform/io/File.h"
#include "presentation/particle/SpriteParticleSystem.h"

using DynamicAtlas::AtlasPacker;
using DynamicAtlas::SpritePtr;

namespace {
const char* const kRunning = "MapSpritePacker: SpritePacker is Running";
const char* const kNoPacker = "AtlasPacker is null.";

// The built-in transparent tile that clears compressed atlases.
DynamicAtlas::TexturePtr LoadZeroTexture() {
    const std::string file = engine::Resources::FindFile("ZeroTexture256", {".png"});
    if (file.empty()) return nullptr;
    // A decoding exception ends as a null texture, the same result as a missing file, so
    // InitAtlasPacker has one case to report and carries on.
    try {
        auto tex = engine::Texture2D::Decode(engine::io::File::ReadAllText(file));
        if (tex) tex->name = "ZeroTexture256";
        return tex;
    } catch (const std::exception&) {
        return nullptr;
    }
}
}  // namespace

void MapSpritePacker::InitAtlasPacker() {
    isWriteAtlasToDisk = false;
    auto zero = LoadZeroTexture();
    if (!zero) Logger::LogError("ZeroTexture加载失败，动态图集将会显示异常。");
    atlasPackerObj = sceneObject()->GetComponent<AtlasPacker>();
    if (!atlasPackerObj) {
        Logger::LogError(kNoPacker);
        return;
    }
    // Values the packer cannot work with are refused here rather than packed with.
    if (confuseP < -1 || confuseCT < 0 || confuseCT > 2 || confuseCC < 1) {
        Logger::LogError("MapSpritePacker: invalid atlas settings confuseP = " + std::to_string(confuseP) +
                         ", confuseCT = " + std::to_string(confuseCT) + ", confuseCC = " + std::to_string(confuseCC));
        return;
    }
    AtlasPacker* p = atlasPackerObj.get();
    p->DebuggerLog = &MapSpritePacker::LoggerLog;
    p->DebuggerLogWarning = &MapSpritePacker::LoggerLogWarning;
    p->DebuggerLogError = [](const std::string& text, const std::vector<std::string>&) { Logger::LogError(text); };
    p->Init("LogicObject", zero, false, isWriteAtlasToDisk, confuseP, confuseCT, confuseCC, spriteMeshType);
    // Set last: each early return above skips it, and Pack relies on it to know that Init has run.
    atlasReady = true;
}

// Gives -1 for a scene that has no entry yet, which differs from 0, the version of a scene whose
// packs have stayed below PackThreshold.
int MapSpritePacker::SceneVersion(const std::string& sceneName) const {
    auto it = versionDict.find(sceneName);
    return it == versionDict.end() ? -1 : it->second;
}

void MapSpritePacker::Pack(engine::SceneObject* mapRoot, const std::string& sceneName, bool) {
    if (isMapSpritePackerRunning) {
        Logger::LogError(kRunning);
        return;
    }
    // Checked before the pack counts as running, so that a refusal never blocks later packs.
    AtlasPacker* packer = atlasPackerObj.get();
    if (!packer || !atlasReady) {
        Logger::LogError(packer ? "MapSpritePacker: the atlas packer is not initialised." : kNoPacker);
        return;
    }
    mapTrans = mapRoot;
    mapName = sceneName;
    isMapSpritePackerRunning = true;
    try {
        // The handler of the previous Pack goes first; otherwise handlers would pile up and one
        // completion would run OnCompleted several times.
        packer->RemoveOnProcessCompleted(completedHandler);
        // The packer may outlive this component; a completion after that finds nobody.
        completedHandler = packer->AddOnProcessCompleted([self = engine::Ref<MapSpritePacker>(this)](bool ok) {
            if (MapSpritePacker* p = self.get()) p->OnCompleted(ok);
        });
        FeedGroupList(mapRoot);
        CollectSprite();
        // The version rises only when enough new sprites were offered. With the threshold at 10, a
        // first pack with 12 new sprites gets version 1, a later one with 4 stays at 1, and one
        // with 10 moves to 2. A first pack with 4 uses version 0.
        int next = 1;
        if (auto it = versionDict.find(sceneName); it != versionDict.end()) next = it->second + 1;
        else versionDict[sceneName] = 0;
        packer->SetCapaCity(static_cast<int>(objList.size()));
        lastNewCount = OfferSprites(sceneName);
        if (static_cast<float>(lastNewCount) >= PackThreshold) versionDict[sceneName] = next;
        packer->Process(sceneName, versionDict[sceneName]);
    } catch (const std::exception& e) {
        Logger::LogError(std::string("MapSpritePacker: Pack failed: ") + e.what());
        // After a failure no completion can be relied on to clear the flag, so it is cleared here
        // and the next Pack is accepted.
        isMapSpritePackerRunning = false;
        objList.clear();
    }
}

// Null means that the asset is not a sprite or that no atlas copy was found; callers then keep the
// reference they have. y must be the key the sprite was offered with.
SpritePtr MapSpritePacker::AtlasCopy(const engine::AssetPtr& asset, float y) const {
    auto sprite = engine::AssetAs<engine::Sprite>(asset);
    if (!sprite) return nullptr;
    return atlasPackerObj ? atlasPackerObj->GetSprite(sprite->name, y) : nullptr;
}

void MapSpritePacker::OnCompleted(bool success) {
    isMapSpritePackerRunning = false;
    if (success && atlasPackerObj) {
        for (ObjectToPackStruct& obj : objList) {
            // An object destroyed while the pack ran has nothing left to swap.
            if (!obj.trans) continue;
            const float y = obj.y;
            for (subRendererStruct& sub : obj.subRendererList) {
                if (obj.QVAnimatorScriptableObject && obj.direction) {
                    for (GameEx::QVAnimationState& state : obj.QVAnimatorScriptableObject->StateList) {
                        // direction keeps its underscore, so "_left" selects "run_left" and passes
                        // over "run_right".
                        if (!state.name.ends_with(*obj.direction)) continue;
                        for (GameEx::QVSpriteCurveBinding& b : state.qvSpriteCurveBindingList)
                            if (b.path.ends_with(sub.transName))
                                if (auto s = AtlasCopy(b.value, y)) b.value = s;
                        for (GameEx::QVAnimationClip& clip : state.qvAnimationClipList) {
                            if (!clip.path.ends_with(sub.transName) || !clip.qvKeyframeList) continue;
                            for (GameEx::QVKeyframe& k : *clip.qvKeyframeList)
                                if (auto s = AtlasCopy(k.value, y)) k.value = s;
                        }
                    }
                }
                if (render::SpriteRenderer* r = sub.spriteRendererObj.get()) {
                    if (auto s = AtlasCopy(r->sprite, y)) r->sprite = s;
                    if (GameEx::QVAnimation* anim = sub.animScriptObj.get(); sub.isSequenceFrame && anim) {
                        for (auto& frame : anim->frames)
                            if (auto s = AtlasCopy(frame, y)) frame = s;
                        if (anim->keyframes)
                            for (GameEx::QVKeyframe& k : *anim->keyframes)
                                if (auto s = AtlasCopy(k.value, y)) k.value = s;
                    }
                } else if (SpriteParticleSystem* ps = sub.spriteParticleSystemObj.get()) {
                    for (auto& sheet : ps->textureSheetAnimation.spriteList)
                        if (auto s = AtlasCopy(sheet, y)) sheet = s;
                }
            }
        }
    }
    // The records are dropped after a failed pack too, where the original sprites stay in use.
    objList.clear();
}
