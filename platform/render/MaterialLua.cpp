/*
 * Registers materials, sprite renderers and tilemap renderers with the script module. Lambdas
 * stand where a plain member pointer would not do: they pick the by-name overloads and convert
 * between script tables and glm::vec4 at the boundary.
 */
#include <map>
#include <string>

#include "platform/lua/LuaModule.h"
#include "platform/render/ColorTable.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TilemapRenderer.h"

namespace {
using render::ColorTable;
using render::ColorFromTable;
using render::ColorToTable;

}  // namespace

// Materials and sprite renderers as the lighting's and the particles' scripts hand them over;
// colours are tables {r=, g=, b=, a=} (a missing alpha reads as 1).
void BindMaterial(lua::Module& m) {
    using render::Material;
    // SetColor replaces all four channels, so {r=1} stores (1, 0, 0, 1) whatever was there before.
    // GetColor on an unset colour returns a table of four zeros, alpha included. The keyword
    // methods have no overloads and are bound directly.
    m.Class<Material, engine::Asset>("render.Material")
        .Method("HasProperty", [](const Material& mat, const std::string& n) { return mat.HasProperty(n); })
        .Method("SetColor", [](Material& mat, const std::string& n, const ColorTable& c) { mat.SetColor(n, ColorFromTable(c)); })
        .Method("GetColor", [](const Material& mat, const std::string& n) { return ColorToTable(mat.GetColor(n)); })
        .Method("SetFloat", [](Material& mat, const std::string& n, float v) { mat.SetFloat(n, v); })
        .Method("GetFloat", [](const Material& mat, const std::string& n) { return mat.GetFloat(n); })
        .Method("EnableKeyword", &Material::EnableKeyword)
        .Method("DisableKeyword", &Material::DisableKeyword)
        .Method("IsKeywordEnabled", &Material::IsKeywordEnabled);
    using render::SpriteRenderer;
    // The colour getter builds a new table on each read, so a script that changes a channel must
    // assign the table back. Visibility has a getter alone.
    m.Class<SpriteRenderer>("render.SpriteRenderer")
        .Property("color", [](const SpriteRenderer& r) { return ColorToTable(r.color); },
                  [](SpriteRenderer& r, const ColorTable& c) { r.color = ColorFromTable(c); })
        .Property("sortingOrder", &SpriteRenderer::sortingOrder)
        .Property("isVisible", [](const SpriteRenderer& r) { return r.isVisible(); })
        .Property("sharedMaterial", [](const SpriteRenderer& r) { return r.sharedMaterial(); },
                  [](SpriteRenderer& r, std::shared_ptr<Material> mat) { r.SetSharedMaterial(std::move(mat)); });
    using render::TilemapRenderer;
    // Scripts get the shared material itself, so a value set on it shows in the other renderers
    // that use it.
    m.Class<TilemapRenderer>("render.TilemapRenderer")
        .Property("sortingOrder", &TilemapRenderer::sortingOrder)
        .Property("sharedMaterial", [](const TilemapRenderer& r) { return r.sharedMaterial(); },
                  [](TilemapRenderer& r, std::shared_ptr<Material> mat) { r.SetSharedMaterial(std::move(mat)); });
}
