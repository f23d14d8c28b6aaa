/*
 * Exports a treasure board as one JSON file and prepares the folder that exports go to. ExportJson
 * belongs before the ExportSelf calls of a round, because it empties an existing folder and would
 * take files just written with it.
 */
#include "world/editor/TreasureMap.h"

#include <exception>
#include <filesystem>

#include "framework/utility/GameUtility.h"
#include "platform/core/Debug.h"
#include "world/editor/TreasureExport.h"

namespace MapEditor {

bool TreasureMap::ExportSelf() {
    try {
        return TreasureExport::Write(name(), TreasureExport::ToJson(*this));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("TreasureMap ExportSelf failed: ") + e.what());
        return false;
    }
}

void TreasureMap::ExportJson() {
    try {
        const std::string folder = TreasureExport::Folder();
        if (std::filesystem::is_directory(folder)) {
            // Only the folder's content goes; links inside are removed as links, never followed.
            GameUtility::SafeDeleteDir(folder, false);
            engine::Debug::LogError("222");
        } else {
            // Reached when the path is missing or is not a directory.
            GameUtility::CheckDirAndCreateWhenNeeded(folder);
            engine::Debug::LogError("111");
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("TreasureMap ExportJson failed: ") + e.what());
    }
}

}  // namespace MapEditor
