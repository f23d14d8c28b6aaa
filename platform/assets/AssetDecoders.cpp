#include "platform/assets/AssetDecoders.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/assets/AudioClip.h"
#include "platform/assets/ObjectTemplate.h"
#include "platform/assets/ShaderVariantCollection.h"
#include "platform/assets/Sprite.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "platform/core/StringUtil.h"

namespace engine {

namespace {

using Table = std::map<std::string, AssetDecoders::Entry>;

AssetPtr DecodeText(const AssetSource& s) {
    if (s.requested != AssetType::Text) return nullptr;
    return std::make_shared<TextAsset>(s.bytes);
}

AssetPtr DecodeTemplate(const AssetSource& s) {
    if (s.requested != AssetType::ObjectTemplate) return nullptr;
    return ObjectTemplate::Parse(s.bytes);
}

AssetPtr DecodeShaderVariants(const AssetSource& s) {
    if (s.requested != AssetType::ShaderVariants) return nullptr;
    return ShaderVariantCollection::Parse(s.bytes);
}

// Meta: {"audio": {"loadType": "Streaming", "preloadAudioData": false}}.
AssetPtr DecodeAudio(const AssetSource& s) {
    if (s.requested != AssetType::AudioClip) return nullptr;
    AudioClipLoadType loadType = AudioClipLoadType::DecompressOnLoad;
    bool preload = true;
    if (s.meta && s.meta->contains("audio")) {
        auto& a = (*s.meta)["audio"];
        if (a.contains("loadType") && !TryParseAudioClipLoadType(a["loadType"].get<std::string>(), loadType))
            throw std::runtime_error("unknown audio loadType \"" + a["loadType"].get<std::string>() + "\"");
        if (a.contains("preloadAudioData")) preload = a["preloadAudioData"].get<bool>();
    }
    std::string format = text::ToLower(s.storedName.substr(s.storedName.find_last_of('.') + 1));
    return std::make_shared<AudioClip>(s.bytes, format, loadType, preload);
}

// Meta: {"sprite": {"rect": [x, y, w, h], "pivot": [x, y], "pixelsPerUnit": 100, "border": [l, b, r, t]}};
// without "sprite" the image is only a texture.
AssetPtr DecodeSprite(const AssetSource& s) {
    if (!s.meta || !s.meta->contains("sprite")) return nullptr;
    auto texture = std::dynamic_pointer_cast<Texture2D>(s.loadAs(AssetType::Texture));
    if (!texture) return nullptr;
    auto& m = (*s.meta)["sprite"];
    Sprite::Rect rect{0.0f, 0.0f, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    if (m.contains("rect")) {
        auto r = m["rect"].get<std::vector<float>>();
        if (r.size() != 4) throw std::runtime_error("sprite rect must be [x, y, width, height]");
        rect = {r[0], r[1], r[2], r[3]};
    }
    glm::vec2 pivot(0.5f);
    if (m.contains("pivot")) {
        auto p = m["pivot"].get<std::vector<float>>();
        if (p.size() != 2) throw std::runtime_error("sprite pivot must be [x, y]");
        pivot = {p[0], p[1]};
    }
    glm::vec4 border(0.0f);
    if (m.contains("border")) {
        auto b = m["border"].get<std::vector<float>>();
        if (b.size() != 4) throw std::runtime_error("sprite border must be [left, bottom, right, top]");
        border = {b[0], b[1], b[2], b[3]};
    }
    float ppu = m.value("pixelsPerUnit", 100.0f);
    return Sprite::Create(texture, rect, pivot, ppu, border);
}

AssetPtr DecodeImage(const AssetSource& s) {
    if (s.requested == AssetType::Sprite) return DecodeSprite(s);
    if (s.requested != AssetType::Texture) return nullptr;
    std::string error;
    auto tex = Texture2D::Decode(s.bytes, &error);
    if (!tex) throw std::runtime_error("image does not decode: " + error);
    return tex;
}

Table& Decoders() {
    static Table table = [] {
        Table t;
        for (const char* ext : {".bytes", ".txt", ".json", ".xml", ".csv", ".yaml"})
            t[ext] = {AssetType::Text, DecodeText, {}};
        t[".prefab"] = {AssetType::ObjectTemplate, DecodeTemplate, {}};
        t[".shadervariants"] = {AssetType::ShaderVariants, DecodeShaderVariants, {}};
        for (const char* ext : {".ogg", ".wav", ".mp3"}) t[ext] = {AssetType::AudioClip, DecodeAudio, {}};
        auto imageKind = [](const nlohmann::json* meta) {
            return meta && meta->contains("sprite") ? AssetType::Sprite : AssetType::Texture;
        };
        for (const char* ext : {".png", ".jpg", ".jpeg"}) t[ext] = {AssetType::Texture, DecodeImage, imageKind};
        return t;
    }();
    return table;
}

}  // namespace

void AssetDecoders::Register(const std::string& extension, AssetType naturalType, Decoder decoder, KindOfMeta kindOf) {
    Decoders()[text::ToLower(extension)] = Entry{naturalType, std::move(decoder), std::move(kindOf)};
}

const AssetDecoders::Entry* AssetDecoders::Find(const std::string& storedName) {
    std::string lower = text::ToLower(storedName);
    const Entry* best = nullptr;
    size_t bestLength = 0;
    for (auto& [ext, entry] : Decoders()) {
        if (ext.size() > bestLength && text::EndsWith(lower, ext)) {
            best = &entry;
            bestLength = ext.size();
        }
    }
    return best;
}

}  // namespace engine
