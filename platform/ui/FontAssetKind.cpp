#include "platform/ui/FontAssetKind.h"

#include <mutex>

#include "platform/assets/AssetDecoders.h"
#include "platform/ui/Font.h"

namespace ui {

namespace {

// The font is named after its stored file ("Main.ttf"); bytes that are no font give none, with
// the font's own error line, so one failure reads as one line.
engine::AssetPtr DecodeFont(const engine::AssetSource& s) {
    if (s.requested != engine::AssetType::Font) return nullptr;
    const auto slash = s.storedName.find_last_of('/');
    const std::string fileName = slash == std::string::npos ? s.storedName : s.storedName.substr(slash + 1);
    return Font::FromBytes(s.bytes, fileName);
}

}  // namespace

void RegisterFontAssetKind() {
    static std::once_flag once;
    std::call_once(once, [] { engine::AssetDecoders::Register(".ttf", engine::AssetType::Font, DecodeFont); });
}

}  // namespace ui
