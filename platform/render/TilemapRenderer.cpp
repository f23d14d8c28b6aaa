/*
 * Fills a tilemap renderer's sorting and material from template JSON, turning the layer name into
 * its order value.
 */
#include "platform/render/TilemapRenderer.h"

#include "platform/assets/TemplateFields.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/SortingLayer.h"

namespace render {

void TilemapRenderer::ReadFields(TilemapRenderer& r, const nlohmann::json& fields) {
    engine::TemplateFields f(fields, nullptr);
    f.Read("sortingOrder", r.sortingOrder);
    std::string layer;
    if (f.Read("sortingLayer", layer)) r.sortingLayerID = SortingLayer::GetLayerValueFromName(layer);
    // A key holding null still counts as present, so the resolver's answer replaces the material.
    if (fields.is_object() && fields.contains("material")) r.SetSharedMaterial(RenderAssets::ResolveMaterial(fields["material"]));
}

}  // namespace render
