/*
 * Registers the NexaUtil helpers with the Lua module under the name "GameEx.NexaUtil". They are
 * bound directly except SetImageSprite, which goes through a lambda because the helper wants a
 * sprite reference and a script may have none to give.
 */
#include "framework/utility/NexaUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/lua/LuaModule.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// Every target may be nil or destroyed: the helper then does nothing.
void BindNexaUtil(lua::Module& m) {
    using GameEx::NexaUtil;
    m.Class<NexaUtil>("GameEx.NexaUtil")
        .Static("SetLocalWorldPos", &NexaUtil::SetLocalWorldPos)
        .Static("SetWorldPos", &NexaUtil::SetWorldPos)
        .Static("SetTextContext", &NexaUtil::SetTextContext)
        .Static("SetImageSprite",
                [](const engine::Ref<ui::Image>& image, const ui::SpriteRef* sprite, bool isNativeSize) {
                    // Taken as a pointer so that a missing sprite can be told apart before it is
                    // dereferenced; the image then keeps what it shows.
                    if (sprite) NexaUtil::SetImageSprite(image, *sprite, isNativeSize);
                })
        .Static("BindButtonClick", &NexaUtil::BindButtonClick)
        .Static("GetCurrentMillis", &NexaUtil::GetCurrentMillis);
}
