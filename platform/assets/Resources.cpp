#include "platform/assets/Resources.h"

#include <filesystem>
#include <system_error>

#include "platform/assets/VideoClip.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Resource paths come from scripts: only plain relative paths below the folder are looked up.
bool StaysInside(const fs::path& p) {
    if (p.empty() || p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
    for (auto& part : p)
        if (part == "..") return false;
    return true;
}
}  // namespace

std::string Resources::FindFile(const std::string& path, std::initializer_list<const char*> extensions) {
    if (folder.empty()) return {};
    const fs::path rel(path);
    if (!StaysInside(rel)) return {};
    for (const char* ext : extensions) {
        fs::path file = fs::path(folder) / rel;
        file += ext;
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return {};
}

std::shared_ptr<VideoClip> Resources::LoadVideoClip(const std::string& path) {
    const std::string file = FindFile(path, {".mp4", ".webm", ".mov", ".m4v"});
    if (file.empty()) return nullptr;
    std::error_code ec;
    const auto size = fs::file_size(file, ec);
    auto clip = std::make_shared<VideoClip>(file, ec ? 0 : static_cast<uint64_t>(size));
    clip->name = fs::path(path).filename().string();
    clip->assetPath = path;
    return clip;
}

}  // namespace engine
