#pragma once
// The two content roots: the packaged folder that shipped with the application (read-only) and
// the persistent folder (writable, survives updates). Relative content paths come from manifests
// and scripts, so they may not climb out of their root.
#include <string>

namespace engine::io {

class ContentRoots {
public:
    // `relative` under the packaged root; throws std::invalid_argument for an absolute path or a ".." step.
    static std::string Packaged(const std::string& relative);
    // `relative` under the persistent root; same checks.
    static std::string Persistent(const std::string& relative);
    // The persistent copy when it exists (a downloaded update), else the packaged one.
    static std::string Locate(const std::string& relative);
    // Whether `path` lies inside the packaged root, where nothing may be written.
    static bool IsPackaged(const std::string& path);
};

}  // namespace engine::io
