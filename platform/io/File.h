#pragma once
// Whole-file reads and crash-safe writes. Everything here throws std::system_error (with the
// failing step and the system's reason) or std::filesystem::filesystem_error on failure.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::io {

class File {
public:
    static std::vector<uint8_t> ReadAllBytes(const std::string& path);
    static std::string ReadAllText(const std::string& path);
    // Feeds the file to `sink` in pieces of at most 1 MiB, so large files need no whole-file buffer.
    static void ReadChunks(const std::string& path, const std::function<void(const uint8_t*, size_t)>& sink);

    // Writes a temporary file beside the target, flushes it to disk and renames it over the
    // target: readers see the old content or the new, never a truncated file.
    static void WriteAtomic(const std::string& path, const void* data, size_t size);
    static void WriteAtomic(const std::string& path, const std::string& text) {
        WriteAtomic(path, text.data(), text.size());
    }
    // Appends to the file (created when missing) and flushes it to disk before returning. A
    // stop in the middle can leave the appended piece cut short, never the bytes before it.
    static void AppendDurable(const std::string& path, const void* data, size_t size);
    // Copies through a temporary file beside the destination, replacing it in one step.
    static void CopyAtomic(const std::string& from, const std::string& to);
    // Moves a file over `to` (replacing it atomically); across file systems it copies, then
    // removes the source only once the copy is in place.
    static void MoveReplacing(const std::string& from, const std::string& to);

    // Removes, under `folder` and its subfolders, the temporary files that writes of other,
    // finished processes left behind when they were stopped before their rename; gives how many.
    // Files of a process still running are kept. A missing folder has none.
    static size_t RemoveStaleTemporaries(const std::string& folder);

    // Test seam: called with "before-rename" after the temporary file is complete and before it
    // replaces the target. A hook that throws simulates a write interrupted at that moment.
    using FaultHook = std::function<void(const std::string& stage)>;
    static void SetFaultHookForTests(FaultHook hook);
};

}  // namespace engine::io
