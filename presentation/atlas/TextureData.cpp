/*
 * Writes one atlas plan as a single line of JSON text. ToJson starts the outer object and calls
 * one helper for each nested record, so a sprite becomes an object holding further small objects.
 * The ordered JSON type keeps keys in the order they are first assigned, which makes the statement
 * order here the field order of the output.
 */
#include "presentation/atlas/TextureData.h"

#include <nlohmann/json.hpp>

namespace DynamicAtlas {

namespace {

using Json = nlohmann::ordered_json;

Json RectJson(float x, float y, float width, float height) {
    Json j;
    j["x"] = x;
    j["y"] = y;
    j["width"] = width;
    j["height"] = height;
    return j;
}

Json IntRectJson(const IntRect& r) {
    Json j;
    j["x"] = r.x;
    j["y"] = r.y;
    j["width"] = r.width;
    j["height"] = r.height;
    return j;
}

Json Vec2Json(const glm::vec2& v) {
    Json j;
    j["x"] = v.x;
    j["y"] = v.y;
    return j;
}

Json Vec4Json(const glm::vec4& v) {
    Json j;
    j["x"] = v.x;
    j["y"] = v.y;
    j["z"] = v.z;
    j["w"] = v.w;
    return j;
}

Json InfoJson(const TextureInfo& info) {
    Json j;
    j["name"] = info.name;
    j["pixelsPerUnit"] = info.pixelsPerUnit;
    j["x"] = info.x;
    j["y"] = info.y;
    j["width"] = info.width;
    j["height"] = info.height;
    j["realWidth"] = info.realWidth;
    j["realHeight"] = info.realHeight;
    j["originalTextureRect"] = IntRectJson(info.originalTextureRect);
    const FloatRect& tail = info.originalTextureRectTail;
    j["originalTextureRectTail"] = RectJson(tail.x, tail.y, tail.width, tail.height);
    j["textureRectOffset"] = Vec2Json(info.textureRectOffset);
    j["pivot"] = Vec2Json(info.pivot);
    j["border"] = Vec4Json(info.border);
    return j;
}

}  // namespace

// With no sprites the text still holds "assets":[], because the array is created before the loop.
// dump throws if a sprite name is not valid UTF-8.
std::string TextureData::ToJson() const {
    Json j;
    j["AtlasID"] = AtlasID;
    j["maxY"] = maxY;
    j["minY"] = minY;
    j["assets"] = Json::array();
    for (const auto& info : assets) j["assets"].push_back(InfoJson(info));
    return j.dump();
}

}  // namespace DynamicAtlas
