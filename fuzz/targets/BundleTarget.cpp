// Bundle archives and the assets decoded from them, pictures included: a damaged or forged
// archive is refused or its entries are, and whatever loads is whole.
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"

namespace lkfuzz {

namespace {

using engine::AssetType;
using engine::Texture2D;

// The fuzzer's memory limit is far below what the default side allows; the check is the same.
constexpr int kFuzzMaxSide = 2048;

void CheckTexture(const std::shared_ptr<Texture2D>& t) {
    if (!t) return;
    LK_FUZZ_CHECK(t->width() > 0 && t->height() > 0, "a decoded picture has pixels");
    LK_FUZZ_CHECK(t->width() <= kFuzzMaxSide && t->height() <= kFuzzMaxSide, "a picture past the limit was decoded");
    LK_FUZZ_CHECK(t->pixels().size() == static_cast<size_t>(t->width()) * static_cast<size_t>(t->height()) * 4,
                  "pixel buffer does not match the size");
}

}  // namespace

void Bundle(std::string_view input) {
    QuietLog();
    Texture2D::SetMaxImageSide(kFuzzMaxSide);
    const std::string bytes(input);

    // The input as a picture on its own.
    std::string error;
    auto picture = Texture2D::Decode(bytes, &error);
    LK_FUZZ_CHECK(picture || !error.empty(), "a refused picture says why");
    CheckTexture(picture);

    // The input as a bundle archive.
    auto bundle = engine::AssetBundle::LoadFromMemory(bytes, 0, &error);
    if (!bundle) {
        LK_FUZZ_CHECK(!error.empty(), "a refused archive says why");
        return;
    }
    for (const auto& name : bundle->GetAllAssetNames()) {
        LK_FUZZ_CHECK(bundle->Contains(name), name);
        for (AssetType type : {AssetType::Any, AssetType::Text, AssetType::Texture, AssetType::Sprite}) {
            auto asset = bundle->LoadAsset(name, type);
            if (!asset) continue;
            LK_FUZZ_CHECK(type == AssetType::Any || asset->type() == type, name);
            // The same name and kind give the same object while it lives.
            LK_FUZZ_CHECK(bundle->LoadAsset(name, type) == asset, name);
            if (asset->type() == AssetType::Texture) CheckTexture(engine::AssetAs<Texture2D>(asset));
            if (auto text = engine::AssetAs<engine::TextAsset>(asset)) (void)text->text();
        }
    }
    bundle->Unload(true);
    LK_FUZZ_CHECK(bundle->GetAllAssetNames().empty(), "an unloaded bundle holds nothing");
}

}  // namespace lkfuzz
