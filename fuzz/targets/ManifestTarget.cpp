// The manifests: what the reader takes from a manifest it writes back, and reads again the same.
#include <stdexcept>

#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/ManifestJson.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"

namespace lkfuzz {

using AssetBundles::AssetBundleUtility;
using AssetBundles::ManifestJson;

// Puts the input through two readers in turn: Parse for a whole manifest and ParseStoredLists for
// stored keys and values, the second one whether or not the first took the text. When Parse
// succeeds, the names are checked, the results are written out, and a second Parse of that text is
// compared with the first. For either reader std::runtime_error counts as a normal refusal of the
// input.
void Manifest(std::string_view input) {
    QuietLog();
    const std::string text(input);
    CustomAssetBundleManifest::Results results;
    bool parsed = false;
    try {
        results = ManifestJson::Parse(text);
        parsed = true;
    } catch (const std::runtime_error&) {
        // Refused as a whole, with its reason.
    }
    if (parsed) {
        for (const auto& [name, d] : results) {
            LK_FUZZ_CHECK(AssetBundleUtility::IsSafeContentName(name), name);
            LK_FUZZ_CHECK(AssetBundleUtility::IsSafeContentName(d.m_FileName), d.m_FileName);
            for (const auto& dep : d.m_Dependencies) LK_FUZZ_CHECK(AssetBundleUtility::IsSafeContentName(dep), dep);
        }
        const std::string written = ManifestJson::Write(results);
        CustomAssetBundleManifest::Results again;
        try {
            again = ManifestJson::Parse(written);
        } catch (const std::exception& e) {
            Fail(std::string("a written manifest does not read back: ") + e.what());
        }
        // The loop below walks only results, so this size check is what notices an extra entry in
        // again.
        LK_FUZZ_CHECK(again.size() == results.size(), written);
        for (const auto& [name, d] : results) {
            LK_FUZZ_CHECK(again.Contains(name), name);
            LK_FUZZ_CHECK(again.At(name) == d, name);
        }
        LK_FUZZ_CHECK(ManifestJson::Write(again) == written, written);
    }
    std::vector<std::string> keys;
    std::vector<CustomBundleDetails> values;
    try {
        ManifestJson::ParseStoredLists(text, keys, values);
    } catch (const std::runtime_error&) {
    }
}

}  // namespace lkfuzz
