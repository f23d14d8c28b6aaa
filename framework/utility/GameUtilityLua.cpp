#include <optional>
#include <string>

#include "framework/utility/GameUtility.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/lua/LuaModule.h"

namespace {

using Bytes = GameUtility::Bytes;
using Strings = GameUtility::Strings;

// Byte arrays are Lua strings on the scripts' side.
Bytes ToBytes(const std::string& s) { return Bytes(s.begin(), s.end()); }

std::optional<std::string> ReadAllBytes(const std::string& inFile) {
    auto bytes = GameUtility::SafeReadAllBytes(inFile);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

// The text is the scripts' by reference: the changed text is the result.
std::string UrlEncode(std::string text) {
    GameUtility::UrlEncode(text);
    return text;
}
std::string ReplaceUrlStr(std::string text, const std::string& target, const std::string& replace) {
    GameUtility::ReplaceUrlStr(text, target, replace);
    return text;
}

// (path, pattern) and (path, extensions) have the same arity: the second argument's kind decides.
std::optional<Strings> FilesByPatternOrExtensions(const std::string& path, const lua::LuaRef& filter) {
    if (filter.Type() == LUA_TSTRING || filter.Type() == LUA_TNUMBER)
        return GameUtility::GetSpecifyFilesInFolder(path, filter.As<std::string>());
    return GameUtility::GetSpecifyFilesInFolder(path, filter.As<std::optional<Strings>>());
}

}  // namespace

void BindGameUtility(lua::Module& m) {
    m.Class<GameUtility>("GameUtility")
        // safe file operations
        .Static("SafeReadAllText", &GameUtility::SafeReadAllText)
        .Static("SafeReadAllBytes", &ReadAllBytes)
        .Static("SafeReadAllLines", &GameUtility::SafeReadAllLines)
        .Static("SafeWriteAllBytes",
                [](const std::string& f, const std::string& b) { return GameUtility::SafeWriteAllBytes(f, ToBytes(b)); })
        .Static("SafeWriteAllLines", &GameUtility::SafeWriteAllLines)
        .Static("SafeWriteAllText", &GameUtility::SafeWriteAllText)
        .Static("SafeDeleteFile", &GameUtility::SafeDeleteFile)
        .Static("SafeRenameFile", &GameUtility::SafeRenameFile)
        .Static("SafeCopyFile", &GameUtility::SafeCopyFile)
        .Static("SafeDeleteDir",
                [](const std::string& p, std::optional<bool> incSelf) { return GameUtility::SafeDeleteDir(p, incSelf.value_or(true)); })
        .Static("SafeClearDir", &GameUtility::SafeClearDir)
        .Static("SafeExistsFile", &GameUtility::SafeExistsFile)
        .Static("FileExists", &GameUtility::FileExists)
        // unguarded folder operations: their failures are Lua errors
        .Static("DeleteDirectory", &GameUtility::DeleteDirectory)
        .Static("DeleteDirFiles", &GameUtility::DeleteDirFiles)
        .Static("KillEmptyDirectory", &GameUtility::KillEmptyDirectory)
        .Static("CheckFileAndCreateDirWhenNeeded", &GameUtility::CheckFileAndCreateDirWhenNeeded)
        .Static("CheckDirAndCreateWhenNeeded", &GameUtility::CheckDirAndCreateWhenNeeded)
        .Static("GetSpecifyFilesInFolder", [](const std::string& p) { return GameUtility::GetSpecifyFilesInFolder(p); })
        .Static("GetSpecifyFilesInFolder", &FilesByPatternOrExtensions)
        .Static("GetSpecifyFilesInFolder",
                [](const std::string& p, const std::optional<Strings>& ext, bool exclude) {
                    return GameUtility::GetSpecifyFilesInFolder(p, ext, exclude);
                })
        .Static("GetAllFilesInFolder", &GameUtility::GetAllFilesInFolder)
        .Static("GetAllDirsInFolder", &GameUtility::GetAllDirsInFolder)
        .Static("GetFileExtension", &GameUtility::GetFileExtension)
        // paths
        .Static("FormatToNexaPath", &GameUtility::FormatToNexaPath)
        .Static("FormatToSysFilePath", &GameUtility::FormatToSysFilePath)
        .Static("DataPathToAssetPath", &GameUtility::DataPathToAssetPath)
        .Static("FullPathToAssetPath", &GameUtility::FullPathToAssetPath)
        // key-frame values: scripts pass the object whose value it is and the type's name
        .Static("SetKeyFrameValue",
                [](engine::SceneObject* target, const std::string& path, float value, const std::string& type,
                   engine::SceneObject* animator) { GameUtility::SetKeyFrameValue(target, path, value, type, animator); })
        .Static("GetKeyFrameValue", &GameUtility::GetKeyFrameValue)
        // platform and network facts
        .Static("GetPlatform", &GameUtility::GetPlatform)
        .Static("IsMobile", &GameUtility::IsMobile)
        .Static("GetInternet", &GameUtility::GetInternet)
        .StaticProperty("NetAvailable", &GameUtility::NetAvailable)
        .StaticProperty("IsWifi", &GameUtility::IsWifi)
        .Static("NeverSleep", &GameUtility::NeverSleep)
        .StaticProperty("QvAnimationMode", &GameUtility::QvAnimationMode)
        .StaticProperty("UseTileMeshMap", &GameUtility::UseTileMeshMap)
        .Static("FreeSpace", &GameUtility::FreeSpace)
        .Static("GetSystemLanguage", &GameUtility::GetSystemLanguage)
        .Static("OpenUrl", &GameUtility::OpenUrl)
        .Static("Clipboard", &GameUtility::Clipboard)
        // scene helpers
        .Static("IsPointerOverSceneObject", &GameUtility::IsPointerOverSceneObject)
        .Static("GetPointerOverSceneObject",
                [] {
                    engine::SceneObject* pressed = nullptr;
                    bool over = GameUtility::GetPointerOverSceneObject(pressed);
                    return std::make_tuple(over, pressed);
                })
        .Static("FindChildRecursion", &GameUtility::FindChildRecursion)
        .Static("DestroyAllChildren", &GameUtility::DestroyAllChildren)
        .Static("ScrollViewToTop", &GameUtility::ScrollViewToTop)
        // time, text and hashing
        .Static("GetTimeStamp", &GameUtility::GetTimeStamp)
        .Static("ComputeStringMd5", &GameUtility::ComputeStringMd5)
        .Static("MD5File", &GameUtility::MD5File)
        .Static("SHA1File", &GameUtility::SHA1File)
        .Static("HashFile", &GameUtility::HashFile)
        .Static("ByteArrayToHexString", [](const std::string& b) { return GameUtility::ByteArrayToHexString(ToBytes(b)); })
        .Static("CRC32File", &GameUtility::CRC32File)
        .Static("ComputeCRC32", [](const std::string& b) { return GameUtility::ComputeCRC32(ToBytes(b)); })
        .Static("UrlEncode", &UrlEncode)
        .Static("ReplaceUrlStr", &ReplaceUrlStr)
        .Static("Substring", &GameUtility::Substring)
        .Static("CombineStr", &GameUtility::CombineStr)
        .Static("EqualArrary", &GameUtility::EqualArrary);
}
