/*
 * Wraps one manifest in a handle that loads it from JSON, saves it to disk and compares it with
 * another. `manifest` stays null until a load succeeds or AddResult creates it, so the queries
 * test it first. A load builds a fresh object and swaps the pointer, which means a holder of the
 * earlier shared pointer keeps the earlier contents. Both comparisons go through SortedNamesOf,
 * filtering the other manifest's records by a test against this one.
 */
#include "framework/assets/Manifest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "framework/assets/AssetBundleUtility.h"
#include "framework/assets/BuildUtils.h"
#include "framework/assets/ManifestJson.h"
#include "platform/core/Debug.h"
#include "platform/core/StringUtil.h"

namespace AssetBundles {

namespace fs = std::filesystem;

namespace {

// Writes through a temporary file and a rename, so a crash mid-write never leaves half a
// manifest where the installed one was. Stands in for the shared safe text writer.
bool WriteTextAtomically(const std::string& outFile, const std::string& text) {
    try {
        if (outFile.empty()) return false;
        fs::path target(outFile);
        if (target.has_parent_path()) fs::create_directories(target.parent_path());
        fs::path temp = target;
        // The temporary file sits beside the target, so the rename stays in one directory, and the
        // process id keeps two processes from writing the same one: process 412 writes
        // "localupdate.json.tmp412".
        temp += ".tmp" + std::to_string(::getpid());
        {
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot create " + temp.string());
            out.write(text.data(), static_cast<std::streamsize>(text.size()));
            // After write the data may still be in the stream's buffer; flushing makes a full disk
            // show in the check below, before the installed file is replaced.
            out.flush();
            if (!out) {
                out.close();
                fs::remove(temp);
                throw std::runtime_error("write failed");
            }
        }
        // The inner block has ended, so the stream is closed before the file takes the target's
        // name.
        fs::rename(temp, target);
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::text::Format("SafeWriteAllText failed! path = {0} with err = {1}", {outFile, e.what()}));
        return false;
    }
}

}  // namespace

// An empty name is logged but still gives a usable object, whose file name is then just the
// suffix.
Manifest::Manifest(const std::string& name) : assetName_(name), assetbundleName_(name + BuildUtils::ManifestSuffix) {
    if (assetName_.empty()) engine::Debug::LogError("You should set ManifestBundleName first!");
}

bool Manifest::LoadFromAssetbundle(std::string text) {
    if (text.empty()) {
        engine::Debug::LogError("Manifest LoadFromAssetbundle assetbundle null!");
        return false;
    }
    try {
        auto loaded = std::make_shared<CustomAssetBundleManifest>();
        // Parse throws on bad text, and `manifest` is assigned only after it returns; that order
        // is what keeps the earlier contents when a load fails.
        loaded->SetResults(ManifestJson::Parse(std::move(text)));
        manifest = std::move(loaded);
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError("Manifest LoadFromAssetbundle " + assetbundleName_ + " failed: " + e.what());
        return false;
    }
}

bool Manifest::SaveToDiskCahce() const {
    if (!manifest) {
        engine::Debug::LogError("Manifest SaveToDiskCahce " + assetbundleName_ + ": nothing loaded to save");
        return false;
    }
    std::string path = AssetBundleUtility::GetPersistentDataPath(assetbundleName_);
    if (path.empty()) return false;
    return WriteTextAtomically(path, ManifestJson::Write(manifest->GetResults()));
}

// Changes the shared object in place, so holders of the pointer from assetbundleManifest() see the
// new record too.
void Manifest::AddResult(const std::string& name, const CustomBundleDetails& details) {
    if (!manifest) manifest = std::make_shared<CustomAssetBundleManifest>();
    manifest->AddResult(name, details);
}

CustomBundleDetails Manifest::GetAssetBundle(const std::string& name) const {
    return manifest ? manifest->GetAssetBundle(name) : CustomBundleDetails{};
}

// The pointer aims into the current records; use it before a load replaces them or a record is
// added or removed.
const CustomBundleDetails* Manifest::Find(const std::string& name) const {
    return manifest ? manifest->GetResults().Find(name) : nullptr;
}

bool Manifest::RemoveAssetBundle(const std::string& name) { return manifest && manifest->RemoveAssetBundle(name); }

uint32_t Manifest::GetAssetBundleCrc(const std::string& name) const {
    return manifest ? manifest->GetAssetBundleCrc(name) : 0;
}

engine::Hash128 Manifest::GetAssetBundleHash(const std::string& name) const {
    return manifest ? manifest->GetAssetBundleHash(name) : engine::Hash128{};
}

std::string Manifest::GetAssetBundleSize(const std::string& name) const {
    return manifest ? manifest->GetAssetBundleSize(name) : std::string();
}

std::vector<std::string> Manifest::GetAllDependencies(const std::string& name) const {
    return manifest ? manifest->GetAllDependencies(name) : emptyStringArray;
}

std::vector<std::string> Manifest::GetDirectDependencies(const std::string& name) const {
    return manifest ? manifest->GetDirectDependencies(name) : emptyStringArray;
}

std::vector<std::string> Manifest::GetAllAssetBundleNames() const {
    return manifest ? manifest->GetAllAssetBundles() : emptyStringArray;
}

int Manifest::Length() const { return manifest ? static_cast<int>(manifest->GetResults().size()) : 0; }

namespace {

// The names `keep` accepts, in the ascending byte order of GetAllAssetBundleNames, without a
// sorted copy of every name: a check compares manifests of thousands of bundles.
template <typename Keep>
std::vector<std::string> SortedNamesOf(const CustomAssetBundleManifest::Results& results, Keep keep) {
    // These point at the keys inside `results`, which must not change until the copies are made
    // below.
    std::vector<const std::string*> kept;
    for (auto& [name, details] : results)
        if (keep(name, details)) kept.push_back(&name);
    std::sort(kept.begin(), kept.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    std::vector<std::string> out;
    out.reserve(kept.size());
    for (const std::string* name : kept) out.push_back(*name);
    return out;
}

}  // namespace

// With a:H1, b:H2 here and a:H1, b:H3, c:H4 in `other`, the result is b and c. Names held only
// here are not reported, and a difference in CRC or size alone goes unnoticed. If nothing is
// loaded here, every name of `other` is returned.
std::vector<std::string> Manifest::CompareTo(const Manifest& other) const {
    if (!other.manifest) return {};
    return SortedNamesOf(other.manifest->GetResults(), [this](const std::string& name, const CustomBundleDetails& theirs) {
        const CustomBundleDetails* mine = manifest ? manifest->GetResults().Find(name) : nullptr;
        if (!mine) return true;
        // A hash that is not a hash counts as changed (see HasValidHash).
        const auto a = engine::Hash128::TryParse(mine->m_Hash);
        const auto b = engine::Hash128::TryParse(theirs.m_Hash);
        // Comparing Hash() values instead would make two unreadable hashes equal, both all-zero,
        // and hide the bundle. The empty tests must come first, as an empty optional may not be
        // dereferenced.
        return !a || !b || *a != *b;
    });
}

// Looks at presence alone: for the example at CompareTo it gives just c, since b exists here under
// another hash.
std::vector<std::string> Manifest::CheckCompareTo(const Manifest& other) const {
    if (!other.manifest) return {};
    return SortedNamesOf(other.manifest->GetResults(), [this](const std::string& name, const CustomBundleDetails&) {
        return !manifest || !manifest->ResultsContainsKey(name);
    });
}

// An unloaded manifest prints like an empty one, the two heading lines with no records.
std::string Manifest::ToString() const { return manifest ? manifest->ToString() : CustomAssetBundleManifest().ToString(); }

}  // namespace AssetBundles
