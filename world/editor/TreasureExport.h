#pragma once
// Where and how the treasure boards are written: one JSON file per exported scene object in the
// authoring project's table folder, beside the data folder.
#include <string>

#include <nlohmann/json.hpp>

namespace MapEditor {

class TreasureColumn;
class TreasureGrid;
class TreasureMap;

class TreasureExport {
public:
    // dataPath + "/../../table/Json/"
    static std::string Folder();
    // The object name must stay a plain file name inside the folder.
    static bool IsSafeFileName(const std::string& name);
    // Refuses unsafe names with an engine error line; true when the file was written.
    static bool Write(const std::string& objectName, const nlohmann::json& content);

    static nlohmann::json ToJson(const TreasureMap& map);
    static nlohmann::json ToJson(const TreasureColumn& column);
    static nlohmann::json ToJson(const TreasureGrid& grid);
};

}  // namespace MapEditor
