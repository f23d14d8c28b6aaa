/*
 * Maps each asset kind to a fixed display name, which can differ from its enumerator, as Texture
 * gives "Texture2D".
 */
#include "platform/assets/Asset.h"

namespace engine {

const char* AssetTypeName(AssetType type) {
    // There is no default case, so compilers can warn when a new kind is left out.
    switch (type) {
        case AssetType::Any: return "Any";
        case AssetType::Text: return "TextAsset";
        case AssetType::ObjectTemplate: return "ObjectTemplate";
        case AssetType::ShaderVariants: return "ShaderVariantCollection";
        case AssetType::AudioClip: return "AudioClip";
        case AssetType::Texture: return "Texture2D";
        case AssetType::Sprite: return "Sprite";
        case AssetType::Font: return "Font";
        case AssetType::Material: return "Material";
        case AssetType::VideoClip: return "VideoClip";
        case AssetType::AnimationClip: return "AnimationClip";
        case AssetType::Timeline: return "TimelineAsset";
        case AssetType::Data: return "Data";
    }
    // Reached just for a value outside the enumerators.
    return "Any";
}

}  // namespace engine
