#include "platform/lua/LuaModule.h"
#include "platform/lua/RectValue.h"
#include "platform/render/ColorTable.h"
#include "platform/ui/RawImage.h"

// Raw images travel to the scripts as components whose texture (a texture asset or a render
// texture, such as a blurred capture), shown part and colour they set.
void BindRawImage(lua::Module& m) {
    using render::ColorTable;
    using ui::RawImage;
    m.Class<RawImage, engine::Component>("engine.RawImage")
        .Property("texture", &RawImage::texture, &RawImage::SetTexture)
        .Property("uvRect", &RawImage::uvRect, &RawImage::SetUVRect)
        .Property("color", [](const RawImage& r) { return render::ColorToTable(r.color()); },
                  [](RawImage& r, const ColorTable& c) { r.SetColor(render::ColorFromTable(c)); });
}
