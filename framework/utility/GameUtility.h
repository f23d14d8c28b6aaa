#pragma once
// Shared static utilities. File operations never throw: they log and return a neutral value.
#include <string>

class GameUtility {
public:
    // Missing file or empty path: empty text, nothing logged.
    static std::string SafeReadAllText(const std::string& inFile);
    // Removes the folder's content, and the folder itself when incSelf. Missing folder: true.
    static bool SafeDeleteDir(const std::string& folderPath, bool incSelf = true);
};
