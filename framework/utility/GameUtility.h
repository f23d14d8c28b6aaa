#pragma once
// Shared static utilities of the client and the scripts. The Safe... file operations never throw:
// they log through Logger::LogError and return a neutral value. Writes go through a temporary
// file that replaces the target in one rename, so an interrupted write leaves the old file whole.
// A path holding a NUL byte names no file: the Safe... operations refuse it with their failure
// line, FileExists says false and the unguarded operations throw std::invalid_argument.
// The file operations touch no engine object and may run on worker threads; everything that
// touches scene objects, the clipboard or URLs is main-thread only.
#include <cstdint>
#include <istream>
#include <optional>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace engine {
class Sprite;
class Texture2D;
}  // namespace engine

class GameUtility {
public:
    using Bytes = std::vector<uint8_t>;
    using Strings = std::vector<std::string>;

    // ---- safe file operations ----
    // Missing file or empty path: empty text, nothing logged. A leading UTF-8 byte-order mark is dropped.
    static std::string SafeReadAllText(const std::string& inFile);
    // Missing file or empty path: null.
    static std::optional<Bytes> SafeReadAllBytes(const std::string& inFile);
    // Lines split at "\r\n", "\n" or "\r"; a final line break adds no empty line.
    static Strings SafeReadAllLines(const std::string& inFile);
    static bool SafeWriteAllBytes(const std::string& outFile, const Bytes& bytes);
    // Each line followed by "\n".
    static bool SafeWriteAllLines(const std::string& outFile, const Strings& lines);
    static bool SafeWriteAllText(const std::string& outFile, const std::string& text);
    // Empty path or missing file: true.
    static bool SafeDeleteFile(const std::string& filePath);
    // Empty source: false; missing source: true (nothing to move). The destination is replaced
    // only by a move that succeeded.
    static bool SafeRenameFile(const std::string& sourceFileName, const std::string& destFileName);
    // Empty or missing source: false. Creates the destination's folder and replaces an existing
    // destination, read-only or not.
    static bool SafeCopyFile(const std::string& fromFile, const std::string& toFile);
    // Removes the folder's content, and the folder itself when incSelf. Missing folder: true.
    static bool SafeDeleteDir(const std::string& folderPath, bool incSelf = true);
    // Leaves an empty folder at the path, creating it when missing. Empty path: true.
    static bool SafeClearDir(const std::string& folderPath);
    static bool SafeExistsFile(const std::string& path);
    static bool FileExists(const std::string& path);

    // ---- unguarded folder operations (they throw) ----
    // Symbolic links inside are removed as links; what they point at is never touched.
    static void DeleteDirectory(const std::string& dirPath, bool incSelf);
    static void DeleteDirFiles(const std::string& path);
    static void KillEmptyDirectory(const std::string& path);
    static void CheckFileAndCreateDirWhenNeeded(const std::string& filePath);
    static void CheckDirAndCreateWhenNeeded(const std::string& folderPath);
    // Files at every depth, sorted. With `extensions`: only files whose lower-case extension
    // (".png") is listed, or, with `exclude`, only those whose extension is not. Empty path: null.
    static std::optional<Strings> GetSpecifyFilesInFolder(const std::string& path,
                                                          const std::optional<Strings>& extensions = std::nullopt,
                                                          bool exclude = false);
    // `pattern` is a file-name pattern with "*" and "?" ("*.json").
    static std::optional<Strings> GetSpecifyFilesInFolder(const std::string& path, const std::string& pattern);
    static std::optional<Strings> GetAllFilesInFolder(const std::string& path);
    static std::optional<Strings> GetAllDirsInFolder(const std::string& path);
    static std::string GetFileExtension(const std::string& path);

    // ---- paths ----
    static std::string FormatToNexaPath(const std::string& path);
    static std::string FormatToSysFilePath(const std::string& path);
    // The part from "Assets/" on; a path without it is returned unchanged.
    static std::string DataPathToAssetPath(const std::string& path);
    // "Assets" + the rest when the path lies in the application's data folder; otherwise null.
    static std::optional<std::string> FullPathToAssetPath(const std::string& fullPath);

    // ---- platform and network facts ----
    static std::string GetPlatform();
    static bool IsMobile();
    // 0 none, 1 the carrier's data network, 2 a local area network.
    static int GetInternet();
    static bool NetAvailable();
    static bool IsWifi();
    static void NeverSleep();
    static constexpr bool QvAnimationMode = true;
    static constexpr bool UseTileMeshMap = true;
    // Kilobytes; space never runs out while the platform SDK is switched off.
    static int64_t FreeSpace();
    static std::string GetSystemLanguage();
    static void OpenUrl(const std::string& url);
    static void Clipboard(const std::string& text);

    // ---- scene helpers ----
    // Depth first, each child tested before its own children; null when none.
    // Whether the first touch is over a UI element of the current event system (false with no
    // touch or no event system).
    static bool IsPointerOverSceneObject();
    // When it is: true, with the topmost UI element under the first touch in `pressObject`;
    // otherwise false and null.
    static bool GetPointerOverSceneObject(engine::SceneObject*& pressObject);
    static engine::SceneObject* FindChildRecursion(engine::SceneObject* parent, const std::string& name);
    static void DestroyAllChildren(engine::SceneObject* parent);
    // Sets the local y to 0; x and z keep their values.
    static void ScrollViewToTop(engine::Transform* transform);

    // ---- key-frame values ----
    // Writes one animatable value of `transTarget` named by a property path ("m_LocalScale.x",
    // "m_Color.a", "m_SortingOrder", ...); `type` names the component type the path belongs to
    // ("SpriteRenderer", "PolygonCollider2D", "ParticleSystemRenderer", "MeshRenderer").
    // A path it does not know is logged (with `animator`'s name when given) and changes nothing;
    // so does a path whose renderer or collider the object lacks.
    static void SetKeyFrameValue(engine::SceneObject* transTarget, const std::string& propertyName, float value,
                                 const std::string& type, const engine::SceneObject* animator = nullptr);
    // Reads it back; a path it cannot read is logged and gives that path's error value (-1 for
    // an unknown path, the sorting order, the offset; 0 for flips and material colours).
    static float GetKeyFrameValue(engine::SceneObject* trans, const std::string& propertyName, const std::string& type);
    // The same read without the log line: false (and `out` untouched) where the read fails.
    static bool TryGetKeyFrameValue(engine::SceneObject* trans, const std::string& propertyName, const std::string& type,
                                    float& out);

    // ---- time, text and hashing ----
    // Current UTC time as Unix seconds, decimal text.
    static std::string GetTimeStamp();
    // 32 lower-case hexadecimal digits.
    static std::string ComputeStringMd5(const std::string& text);
    static std::string MD5File(const std::string& fileName);
    static std::string SHA1File(const std::string& fileName);
    // Empty text for a missing file; otherwise upper-case hexadecimal digits. Errors reach the caller.
    static std::string HashFile(const std::string& fileName, const char* algName);
    // `algName` is "md5" or "sha1" in any case; null or another name throws std::invalid_argument.
    static Bytes HashData(std::istream& stream, const char* algName);
    static std::string ByteArrayToHexString(const Bytes& bytes);
    // CRC-32 as zlib computes it; 0 for a missing file. Errors reach the caller.
    static uint32_t CRC32File(const std::string& fileName);
    static uint32_t ComputeCRC32(const Bytes& bytes);
    static void UrlEncode(std::string& text);
    static void ReplaceUrlStr(std::string& text, const std::string& target, const std::string& replace);
    // The first shortest text between a match of `start` and the next match of `end` (patterns,
    // multi-line and single-line); empty when there is none or a pattern is bad.
    static std::string Substring(const std::string& text, const std::string& start, const std::string& end);
    static std::string CombineStr(const Strings& strings);
    static bool EqualArrary(const Strings& a, const Strings& b);

    // ---- sprites ----
    // A sprite over the whole texture, pivot at the lower left corner.
    static std::shared_ptr<engine::Sprite> Texture2D2Sprite(const std::shared_ptr<engine::Texture2D>& texture);
    // A "data:image/...;base64," prefix is allowed; null (and a release line) on any failure.
    static std::shared_ptr<engine::Sprite> Base64ToSprite(const std::string& base64, int width, int height);
    // The sprite's own rectangle of its texture, as a PNG file.
    static bool WriteSpriteToLocal(const std::string& writePath, const std::shared_ptr<engine::Sprite>& sprite);
};
