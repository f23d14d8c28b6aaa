/*
 * Makes the two outline effects and the typewriter text available to Lua under their class names,
 * with methods and properties bound straight to the members except for ModifyVertices, which has a
 * wrapper.
 */
#include <vector>

#include "platform/lua/LuaModule.h"
#include "ui/texteffects/OutlineEx.h"
#include "ui/texteffects/OutlineShader.h"
#include "ui/texteffects/QVText.h"

void BindTextEffects(lua::Module& m) {
    // Writing circleCount, firstSample or sampleIncrement leaves the value read back unchanged and
    // only raises meshRebuilds.
    m.Class<Corvo::OutlineEx>("Corvo.OutlineEx")
        .Method("ModifyVertices",
                [](Corvo::OutlineEx& o, int vertexCount) {
                    // Scripts can only ask what a mesh of that many vertices becomes.
                    std::vector<ui::UIVertex> v(static_cast<size_t>(vertexCount < 0 ? 0 : vertexCount));
                    // Six vertices become 66 when the component is active and has a text, and stay
                    // 6 otherwise; a negative count is taken as 0.
                    o.ModifyVertices(v);
                    return int(v.size());
                })
        .Property("circleCount", &Corvo::OutlineEx::circleCount, &Corvo::OutlineEx::SetCircleCount)
        .Property("firstSample", &Corvo::OutlineEx::firstSample, &Corvo::OutlineEx::SetFirstSample)
        .Property("sampleIncrement", &Corvo::OutlineEx::sampleIncrement, &Corvo::OutlineEx::SetSampleIncrement)
        .Property("effectDistance", &Corvo::OutlineEx::effectDistance);
    // A written property shows in the material only after the script calls UpdateMaterail.
    m.Class<OutlineShader>("OutlineShader")
        .Method("UpdateMaterail", &OutlineShader::UpdateMaterail)
        .Property("OutlineWidth", &OutlineShader::OutlineWidth)
        .Property("OutlineSoltness", &OutlineShader::OutlineSoltness);
    // typewriterEffect must be true before PlayAnim or StopAnim, which otherwise return without
    // doing anything.
    m.Class<QVText>("QVText")
        .Method("PlayAnim", &QVText::PlayAnim)
        .Method("PlayEffect", &QVText::PlayEffect)
        .Method("StopAnim", &QVText::StopAnim)
        .Method("SerContext", &QVText::SerContext)
        .Method("BindOnClick", &QVText::BindOnClick)
        .Method("RemoveBindOnClick", &QVText::RemoveBindOnClick)
        .Property("typewriterEffect", &QVText::typewriterEffect)
        .Property("charChangeTime", &QVText::charChangeTime)
        .Property("charInitAlphaValue", &QVText::charInitAlphaValue);
}
