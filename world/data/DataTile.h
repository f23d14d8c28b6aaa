#pragma once
// One cell of a map as the scripts last described it.
#include <optional>
#include <string>
#include <vector>

namespace GameEx {

struct DataTile {
    int TileType = 0;              // the scripts' terrain kind
    bool MayBuild = false;
    bool IsCloud = false;
    std::string BaseObjectUID;     // the object whose footprint covers the cell; empty for none
    int CloudBlockType = 0;        // the cell's cloud block state, as CloudBlockType numbers it
    std::optional<std::vector<std::string>> OtherObjList;  // further objects on the cell
};

// What the scripts hand in: a table with the same six fields, read into a record of its own.
using IDataTile = DataTile;

}  // namespace GameEx
