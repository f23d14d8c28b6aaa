#include "platform/assets/TextAsset.h"

namespace engine {

// Builds a new string per call, skipping three bytes when they form the mark.
std::string TextAsset::text() const {
    static const std::string kBom = "\xEF\xBB\xBF";
    if (bytes_.compare(0, kBom.size(), kBom) == 0) return bytes_.substr(kBom.size());
    return bytes_;
}

}  // namespace engine
