#pragma once
// The scene settings' names of the 32 object layers.
#include <cstdint>
#include <string>

namespace engine {

class LayerMask {
public:
    // The layer of that name, or -1.
    static int NameToLayer(const std::string& name);
    // Empty for an unnamed layer or one out of range.
    static std::string LayerToName(int layer);
    // Names a layer (an empty name clears it); ignored out of 0..31.
    static void SetLayerName(int layer, const std::string& name);
    static int32_t GetMask(const std::string& name) {
        const int l = NameToLayer(name);
        return l < 0 ? 0 : static_cast<int32_t>(uint32_t{1} << l);
    }
};

}  // namespace engine
