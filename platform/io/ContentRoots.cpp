/*
 * Joins relative content paths to the packaged or persistent root and tells whether a path lies in
 * the packaged one. Packaged and Persistent share the checks in Under, and Locate builds on both.
 */
#include "platform/io/ContentRoots.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "platform/core/Application.h"

namespace fs = std::filesystem;

namespace engine::io {

namespace {

std::string Under(const std::string& root, const std::string& relative) {
    fs::path rel(relative);
    if (rel.is_absolute()) throw std::invalid_argument("content path must be relative: " + relative);
    // Compares whole steps, so a name such as "..a" passes while "a/../b" is refused, even though
    // it would stay inside the root.
    for (const auto& step : rel)
        if (step == "..") throw std::invalid_argument("content path leaves its root: " + relative);
    return (fs::path(root) / rel).lexically_normal().generic_string();
}

}  // namespace

std::string ContentRoots::Packaged(const std::string& relative) { return Under(Application::streamingAssetsPath, relative); }

std::string ContentRoots::Persistent(const std::string& relative) { return Under(Application::persistentDataPath, relative); }

std::string ContentRoots::Locate(const std::string& relative) {
    std::string downloaded = Persistent(relative);
    std::error_code ec;
    // A failed lookup counts as no download and falls back to the packaged path, which is not
    // checked for existence.
    return fs::is_regular_file(downloaded, ec) ? downloaded : Packaged(relative);
}

bool ContentRoots::IsPackaged(const std::string& path) {
    if (Application::streamingAssetsPath.empty()) return false;
    std::error_code ec;
    fs::path root = fs::weakly_canonical(Application::streamingAssetsPath, ec);
    if (ec) return false;
    fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    // Compares step by step, not as text, so "/app/data2" is not taken to lie inside "/app/data".
    auto [r, q] = std::mismatch(root.begin(), root.end(), p.begin(), p.end());
    return r == root.end();
}

}  // namespace engine::io
