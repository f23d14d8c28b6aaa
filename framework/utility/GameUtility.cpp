// The Safe... file operations: each catches every failure, logs its own line and returns its
// failure value.
#include "framework/utility/GameUtility.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "framework/log/Logger.h"
#include "framework/utility/PathCheck.h"
#include "platform/core/StringUtil.h"
#include "platform/io/File.h"

namespace fs = std::filesystem;
using engine::io::File;
using GameUtilityPaths::RefuseNul;

namespace {

void LogFailure(const char* line, const std::vector<std::string>& args) { Logger::LogError(engine::text::Format(line, args)); }

// Something (file, folder or link) stands at the path; a dangling link counts, so it can be removed.
bool Present(const std::string& path) {
    // With the error code a failed lookup reads as "nothing there" instead of throwing.
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Something readable stands at the path (links followed).
bool Readable(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

// "Normal" attributes: the owner may read and write. Never applied through a link, and a file we
// may not chmod still gets its operation tried, which reports the real failure.
void ResetAttributes(const std::string& path) {
    std::error_code ec;
    // Folders and links stop here. For a regular file the bits are added to those it has, so mode
    // 0444 becomes 0644 and the rights of others stay.
    if (!fs::is_regular_file(fs::symlink_status(path, ec))) return;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
}

// Drops one leading byte order mark, which would otherwise stick to the first word or line of the
// text. Shorter texts are returned as they are.
std::string StripUtf8Bom(std::string text) {
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) text.erase(0, 3);
    return text;
}

// Ends a line at LF, CR or CR LF and keeps empty lines between them: "a\r\nb\n\nc" gives "a", "b",
// "" and "c".
GameUtility::Strings SplitLines(const std::string& text) {
    GameUtility::Strings lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n' && text[i] != '\r') continue;
        lines.push_back(text.substr(start, i - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as an extra empty line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text that ends in a line break leaves `start` at the end, so no empty last line is added.
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

// The folder has to exist and an old copy be writable before the write is tried. Nothing is caught
// here: a failure goes up to the calling Safe... function, which logs it under its own name.
void WriteReplacing(const std::string& outFile, const void* data, size_t size) {
    GameUtility::CheckFileAndCreateDirWhenNeeded(outFile);
    ResetAttributes(outFile);
    File::WriteAtomic(outFile, data, size);
}

}  // namespace

// A missing file, a failed read and an empty file all give an empty text; only the failure leaves
// a log line. Use SafeReadAllBytes where the difference matters.
std::string GameUtility::SafeReadAllText(const std::string& inFile) {
    try {
        // The system calls take a path only up to its first NUL and would open a different file.
        // The check stands inside the try, so that a throw from it ends as this function's failure
        // value.
        RefuseNul(inFile);
        if (inFile.empty() || !Readable(inFile)) return {};
        ResetAttributes(inFile);
        return StripUtf8Bom(File::ReadAllText(inFile));
    } catch (const std::exception& e) {
        LogFailure("SafeReadAllText failed! path = {0} with err = {1}", {inFile, e.what()});
        return {};
    }
}

// Nothing is returned for a missing or unreadable file, while an existing empty file gives a value
// holding zero bytes. Test the optional itself, not just the size.
std::optional<GameUtility::Bytes> GameUtility::SafeReadAllBytes(const std::string& inFile) {
    try {
        RefuseNul(inFile);
        if (inFile.empty() || !Readable(inFile)) return std::nullopt;
        ResetAttributes(inFile);
        return File::ReadAllBytes(inFile);
    } catch (const std::exception& e) {
        LogFailure("SafeReadAllBytes failed! path = {0} with err = {1}", {inFile, e.what()});
        return std::nullopt;
    }
}

GameUtility::Strings GameUtility::SafeReadAllLines(const std::string& inFile) {
    try {
        RefuseNul(inFile);
        if (inFile.empty() || !Readable(inFile)) return {};
        ResetAttributes(inFile);
        // The mark is stripped before the split, so the first line compares equal to its plain
        // text.
        return SplitLines(StripUtf8Bom(File::ReadAllText(inFile)));
    } catch (const std::exception& e) {
        LogFailure("SafeReadAllLines failed! path = {0} with err = {1}", {inFile, e.what()});
        return {};
    }
}

bool GameUtility::SafeWriteAllBytes(const std::string& outFile, const Bytes& bytes) {
    try {
        // An empty path is refused without a log line, as in the other two writers.
        if (outFile.empty()) return false;
        RefuseNul(outFile);
        WriteReplacing(outFile, bytes.data(), bytes.size());
        return true;
    } catch (const std::exception& e) {
        LogFailure("SafeWriteAllBytes failed! path = {0} with err = {1}", {outFile, e.what()});
        return false;
    }
}

bool GameUtility::SafeWriteAllLines(const std::string& outFile, const Strings& lines) {
    try {
        if (outFile.empty()) return false;
        RefuseNul(outFile);
        std::string text;
        // The last line gets its LF too: "a" and "b" become "a\nb\n", which SafeReadAllLines reads
        // back as the same two. A line that holds a line break itself comes back as two.
        for (const auto& l : lines) text.append(l).push_back('\n');
        WriteReplacing(outFile, text.data(), text.size());
        return true;
    } catch (const std::exception& e) {
        LogFailure("SafeWriteAllLines failed! path = {0} with err = {1}", {outFile, e.what()});
        return false;
    }
}

// The text is written byte for byte, with no byte order mark or final line break added.
bool GameUtility::SafeWriteAllText(const std::string& outFile, const std::string& text) {
    try {
        if (outFile.empty()) return false;
        RefuseNul(outFile);
        WriteReplacing(outFile, text.data(), text.size());
        return true;
    } catch (const std::exception& e) {
        LogFailure("SafeWriteAllText failed! path = {0} with err = {1}", {outFile, e.what()});
        return false;
    }
}

bool GameUtility::SafeDeleteFile(const std::string& filePath) {
    try {
        RefuseNul(filePath);
        // A file that is already gone counts as deleted, so a repeated call succeeds. A dangling
        // link is still present and goes on to be removed.
        if (filePath.empty() || !Present(filePath)) return true;
        // A folder is not a file: deleting it here would silently take its content along.
        if (fs::is_directory(fs::symlink_status(filePath)))
            throw std::system_error(EISDIR, std::generic_category(), "delete file");
        // A link to a folder also gets this far, since its own status is not a directory; the
        // remove then takes the link and leaves the folder it points to.
        ResetAttributes(filePath);
        fs::remove(filePath);
        return true;
    } catch (const std::exception& e) {
        LogFailure("SafeDeleteFile failed! path = {0} with err: {1}", {filePath, e.what()});
        return false;
    }
}

// True does not prove that anything was moved: a missing source also returns true. Callers that
// need the destination must check for it.
bool GameUtility::SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName) {
    try {
        if (sourceFileName.empty()) return false;
        RefuseNul(sourceFileName);
        RefuseNul(destFileName);
        if (!Present(sourceFileName)) return true;
        // Both ends are made writable first; a destination that does not exist yet is simply
        // passed over.
        ResetAttributes(sourceFileName);
        ResetAttributes(destFileName);
        // The old destination goes only when the move replaces it, never before.
        File::MoveReplacing(sourceFileName, destFileName);
        return true;
    } catch (const std::exception& e) {
        LogFailure("SafeRenameFile failed! path = {0} with err: {1}", {sourceFileName, e.what()});
        return false;
    }
}

bool GameUtility::SafeCopyFile(const std::string& fromFile, const std::string& toFile) {
    try {
        RefuseNul(fromFile);
        RefuseNul(toFile);
        // Unlike the rename, a missing source is a failure here, though one without a log line.
        // Links are followed, so a dangling one counts as missing.
        if (fromFile.empty() || !Readable(fromFile)) return false;
        CheckFileAndCreateDirWhenNeeded(toFile);
        // This changes the source on disk too: a read-only original stays owner-writable after the
        // copy.
        ResetAttributes(fromFile);
        ResetAttributes(toFile);
        File::CopyAtomic(fromFile, toFile);
        return true;
    } catch (const std::exception& e) {
        LogFailure("SafeCopyFile failed! formFile = {0}, toFile = {1}, with err = {2}", {fromFile, toFile, e.what()});
        return false;
    }
}

bool GameUtility::SafeDeleteDir(const std::string& folderPath, bool incSelf) {
    try {
        RefuseNul(folderPath);
        // Nothing to delete counts as success, whatever `incSelf` says.
        if (folderPath.empty() || !Present(folderPath)) return true;
        DeleteDirectory(folderPath, incSelf);
        return true;
    } catch (const std::exception& e) {
        LogFailure("SafeDeleteDir failed! path = {0} with err: {1}", {folderPath, e.what()});
        return false;
    }
}

// Removes what stands at the path and makes the folder anew, with any missing parents. A folder
// that was not there before is therefore created, but an empty path returns true with nothing
// done.
bool GameUtility::SafeClearDir(const std::string& folderPath) {
    try {
        if (folderPath.empty()) return true;
        RefuseNul(folderPath);
        if (Present(folderPath)) DeleteDirectory(folderPath, true);
        fs::create_directories(folderPath);
        return true;
    } catch (const std::exception& e) {
        LogFailure("SafeClearDir failed! path = {0} with err = {1}", {folderPath, e.what()});
        return false;
    }
}

bool GameUtility::SafeExistsFile(const std::string& path) { return FileExists(path); }

// Links are followed and only a regular file counts, so a folder gives false. The NUL test comes
// before the lookup, which would see just the part in front of it. Lookup errors give false
// without a log line.
bool GameUtility::FileExists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && !GameUtilityPaths::HoldsNul(path) && fs::is_regular_file(path, ec);
}
