/*
 * Turns treasure cells, columns and boards into JSON and writes the text under the export folder.
 * The ToJson overloads nest: a board calls the column's, and a column calls the cell's. Write
 * checks the name before it serialises anything.
 */
#include "world/editor/TreasureExport.h"

#include <filesystem>

#include "framework/utility/GameUtility.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneObject.h"
#include "world/editor/TreasureMap.h"

namespace MapEditor {

namespace {
// Art is exported by object name alone; an empty ref becomes null, so its key stays in the output.
nlohmann::json ArtObject(const engine::Ref<engine::SceneObject>& object) {
    return object ? nlohmann::json(object->name()) : nlohmann::json(nullptr);
}
}  // namespace

std::string TreasureExport::Folder() { return engine::Application::dataPath + "/../../table/Json/"; }

bool TreasureExport::IsSafeFileName(const std::string& name) {
    if (name.empty() || name == ".") return false;
    if (name.find('\0') != std::string::npos) return false;
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos) return false;
    // Two dots are refused anywhere in the name, so "a..b" fails as well as "..".
    if (name.find("..") != std::string::npos) return false;
    return !std::filesystem::path(name).is_absolute();
}

bool TreasureExport::Write(const std::string& objectName, const nlohmann::json& content) {
    if (!IsSafeFileName(objectName)) {
        // The name comes from the scene; it must not reach outside the export folder.
        engine::Debug::LogError("Treasure export refused, bad file name: " + objectName);
        return false;
    }
    // dump throws on text that is not valid UTF-8; the ExportSelf methods of the column and the
    // board catch it.
    return GameUtility::SafeWriteAllText(Folder() + objectName + ".json", content.dump());
}

nlohmann::json TreasureExport::ToJson(const TreasureGrid& grid) {
    return {{"TemplateId", grid.TemplateId}, {"Event", grid.Event},         {"Status", grid.Status},
            {"Icon", ArtObject(grid.Icon)},  {"Chess", ArtObject(grid.Chess)}, {"Gray", ArtObject(grid.Gray)},
            {"White", ArtObject(grid.White)}};
}

nlohmann::json TreasureExport::ToJson(const TreasureColumn& column) {
    // Started as an array so that an empty list gives [] and not null.
    nlohmann::json grids = nlohmann::json::array();
    // An empty slot is written as null to keep positions: with just the second cell set, the third
    // entry is still the third cell.
    for (const auto& g : column.grids) grids.push_back(g ? ToJson(*g) : nlohmann::json(nullptr));
    return {{"TemplateId", column.TemplateId}, {"grids", grids}};
}

nlohmann::json TreasureExport::ToJson(const TreasureMap& map) {
    nlohmann::json cols = nlohmann::json::array();
    for (const auto& c : map.cols) cols.push_back(c ? ToJson(*c) : nlohmann::json(nullptr));
    return {{"TemplateId", map.TemplateId}, {"cols", cols}};
}

}  // namespace MapEditor
