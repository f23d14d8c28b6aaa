#pragma once
// One content set: bundle name -> record, in the order the records arrived.
#include <string>
#include <vector>

#include "framework/assets/CustomBundleDetails.h"
#include "platform/core/OrderedMap.h"

class CustomAssetBundleManifest {
public:
    using Results = engine::OrderedMap<std::string, CustomBundleDetails>;

    Results m_Details;
    // Parallel lists for storing the object as an engine asset; the client never stores it so.
    std::vector<std::string> m_Keys;
    std::vector<CustomBundleDetails> m_Values;

    void SetResults(const Results& results) { m_Details = results; }
    void SetResults(Results&& results) { m_Details = std::move(results); }
    const Results& GetResults() const { return m_Details; }
    bool ResultsContainsKey(const std::string& name) const { return m_Details.Contains(name); }
    void AddResult(const std::string& name, const CustomBundleDetails& details) { m_Details.Set(name, details); }
    // The record, or an all-empty record when the name is absent.
    CustomBundleDetails GetAssetBundle(const std::string& name) const;
    bool RemoveAssetBundle(const std::string& name) { return m_Details.Remove(name); }
    // Changes the size of an existing record only.
    void SetFileSize(const std::string& name, const std::string& size);

    // Sorted ascending (byte order).
    std::vector<std::string> GetAllAssetBundles() const;
    std::vector<std::string> GetAllAssetBundlesWithVariant() const { return {}; }
    // "0" for an unknown name.
    std::string GetAssetBundleSize(const std::string& name) const;
    engine::Hash128 GetAssetBundleHash(const std::string& name) const;
    uint32_t GetAssetBundleCrc(const std::string& name) const;
    std::vector<std::string> GetDirectDependencies(const std::string& name) const { return GetAllDependencies(name); }
    std::vector<std::string> GetAllDependencies(const std::string& name) const;

    void OnBeforeSerialize();
    // Rebuilds the records from the first n pairs of the lists, n being the shorter length.
    void OnAfterDeserialize();
    // Reads {"m_Keys": [...], "m_Values": [...]}, the stored-asset form of the lists.
    void ToObject(const std::string& json);

    // The text form for logs.
    std::string ToString() const;
};
