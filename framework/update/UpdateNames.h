#pragma once
// Texts from outside that the update turns into file names and URLs, and the names it builds.
#include <string>
#include <vector>

class UpdateNames {
public:
    // A resource version as the version file holds it, after trimming: exactly three decimal
    // parts of 1 to 9 digits ("1.4.2"). It names the resume file, so nothing else is taken.
    static bool IsResourceVersion(const std::string& text);
    // A map name of the scripts: letters, digits, "_" and "-", 1 to 64 of them. It becomes part
    // of a URL and of a manifest file name.
    static bool IsMapName(const std::string& text);
    // "<resource version><common|map>progress.txt".
    static std::string ResumeFileName(const std::string& resVersion, const std::string& progressName);
    // The server's version file as it is read: white space trimmed at both ends, every CR
    // removed, split at LF.
    static std::vector<std::string> VersionLines(const std::string& text);
    // A version file of the device: every CR removed, split at LF; an empty first line stays.
    static std::vector<std::string> FileVersionLines(const std::string& text);
};
