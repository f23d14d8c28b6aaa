#pragma once
// Which kind of asset a stored file becomes, by its extension. Each kind registers a decoder;
// later kinds (fonts, materials, clips) add themselves the same way.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/assets/Asset.h"

namespace engine {

struct AssetSource {
    const std::string& storedName;
    const std::string& bytes;
    // The sibling "<stored name>.meta.json", or null when the bundle has none.
    const nlohmann::json* meta;
    // The kind asked for; never Any (replaced by the file's own kind, see Entry::KindOf).
    AssetType requested;
    // The same file loaded as another kind through the bundle (shared, so a sprite and its
    // texture are one texture).
    std::function<AssetPtr(AssetType)> loadAs;
};

class AssetDecoders {
public:
    // Returns null when the file cannot be read as `requested`; throws on damaged data.
    using Decoder = std::function<AssetPtr(const AssetSource&)>;

    // What the meta makes of a file when no kind is asked for (null: always the natural kind).
    using KindOfMeta = std::function<AssetType(const nlohmann::json* meta)>;

    // `extension` with its dot, lower case (".png", ".lua.bytes"); the longest match wins.
    static void Register(const std::string& extension, AssetType naturalType, Decoder decoder, KindOfMeta kindOf = {});

    struct Entry {
        AssetType naturalType = AssetType::Any;
        Decoder decoder;
        KindOfMeta kindOf;
        // The file's own kind: an image whose meta describes a sprite is a sprite.
        AssetType KindOf(const nlohmann::json* meta) const { return kindOf ? kindOf(meta) : naturalType; }
    };
    // The entry for a stored name, or null for an extension no kind claims.
    static const Entry* Find(const std::string& storedName);
};

}  // namespace engine
