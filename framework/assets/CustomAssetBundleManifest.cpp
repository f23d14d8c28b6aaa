/*
 * Answers questions about one set of bundle records and converts the set to and from two parallel
 * lists and a text dump. Lookups return copies and turn an unknown name into a neutral value, so a
 * caller that must tell the two apart asks ResultsContainsKey. ToObject fills the lists from JSON
 * and OnAfterDeserialize rebuilds the map from them; OnBeforeSerialize goes the other way.
 */
#include "framework/assets/CustomAssetBundleManifest.h"

#include <algorithm>

#include "framework/assets/ManifestJson.h"
#include "platform/core/StringUtil.h"

CustomBundleDetails CustomAssetBundleManifest::GetAssetBundle(const std::string& name) const {
    const CustomBundleDetails* d = m_Details.Find(name);
    return d ? *d : CustomBundleDetails{};
}

void CustomAssetBundleManifest::SetFileSize(const std::string& name, const std::string& size) {
    if (CustomBundleDetails* d = m_Details.Find(name)) d->m_FileSize = size;
}

std::vector<std::string> CustomAssetBundleManifest::GetAllAssetBundles() const {
    std::vector<std::string> names;
    names.reserve(m_Details.size());
    for (auto& kv : m_Details) names.push_back(kv.first);
    // The map iterates in arrival order; sorting makes the result depend on the names alone.
    std::sort(names.begin(), names.end());
    return names;
}

std::string CustomAssetBundleManifest::GetAssetBundleSize(const std::string& name) const {
    const CustomBundleDetails* d = m_Details.Find(name);
    return d ? d->m_FileSize : std::string("0");
}

engine::Hash128 CustomAssetBundleManifest::GetAssetBundleHash(const std::string& name) const {
    const CustomBundleDetails* d = m_Details.Find(name);
    return d ? d->Hash() : engine::Hash128{};
}

// The 0 for an unknown name is also a possible CRC-32, so it does not prove that the record is
// absent.
uint32_t CustomAssetBundleManifest::GetAssetBundleCrc(const std::string& name) const {
    const CustomBundleDetails* d = m_Details.Find(name);
    return d ? d->m_Crc : 0;
}

// No graph is walked: the stored list is taken as complete, which is why GetDirectDependencies can
// return the same one.
std::vector<std::string> CustomAssetBundleManifest::GetAllDependencies(const std::string& name) const {
    const CustomBundleDetails* d = m_Details.Find(name);
    return d ? d->m_Dependencies : std::vector<std::string>{};
}

void CustomAssetBundleManifest::OnBeforeSerialize() {
    m_Keys.clear();
    m_Values.clear();
    for (auto& [k, v] : m_Details) {
        m_Keys.push_back(k);
        m_Values.push_back(v);
    }
}

void CustomAssetBundleManifest::OnAfterDeserialize() {
    m_Details.Clear();
    // Three keys and two values give two records; the third key is dropped.
    size_t n = std::min(m_Keys.size(), m_Values.size());
    for (size_t i = 0; i < n; ++i) m_Details.Set(m_Keys[i], m_Values[i]);
}

void CustomAssetBundleManifest::ToObject(const std::string& json) {
    // If this throws, m_Details keeps its earlier records, as the rebuild comes afterwards; the
    // lists may already be partly refilled.
    AssetBundles::ManifestJson::ParseStoredLists(json, m_Keys, m_Values);
    OnAfterDeserialize();
}

std::string CustomAssetBundleManifest::ToString() const {
    using engine::text::Format;
    std::string out = "ManifestFileVersion: 1\nCompatibilityAssetBundleManifest:\n";
    if (m_Details.empty()) return out;
    out += "  AssetBundleInfos:\n";
    int i = 0;
    for (auto& [name, d] : m_Details) {
        out += Format("    Info_{0}:\n", {std::to_string(i++)});
        out += Format("      Name: {0}\n", {name});
        // Printed through Hash(), so stored text that is not a hash shows as the all-zero value.
        out += Format("      Hash: {0}\n", {d.Hash().ToString()});
        out += Format("      CRC: {0}\n", {std::to_string(d.m_Crc)});
        out += Format("      Size: {0}\n", {d.m_FileSize});
        out += "      Dependencies: {}\n";
        for (size_t k = 0; k < d.m_Dependencies.size(); ++k)
            out += Format("        Dependency_{0}: {1}\n", {std::to_string(k), d.m_Dependencies[k]});
    }
    return out;
}
