#pragma once
// The application's built-in resources: a read-only folder that ships inside the application,
// looked up by a path without extension ("Video/intro" finds "Video/intro.mp4").
#include <initializer_list>
#include <memory>
#include <string>

namespace engine {

class VideoClip;

class Resources {
public:
    // Empty: the application has no built-in resources.
    static inline std::string folder;

    // The file for a resource path with the first extension that exists; empty when none does
    // or when the path is absolute or climbs out of the folder.
    static std::string FindFile(const std::string& path, std::initializer_list<const char*> extensions);
    // Null when there is no such video (".mp4", ".webm", ".mov", ".m4v").
    static std::shared_ptr<VideoClip> LoadVideoClip(const std::string& path);
};

}  // namespace engine
