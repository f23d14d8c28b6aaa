/*
 * Finds a map's tiles by hashed cell; the pointers handed out stay owned by tilesDic.
 */
#pragma once
// The cells of one map, by integer cell (x, y, 0).
#include <cstddef>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/core/OrderedMap.h"
#include "world/data/DataTile.h"

namespace GameEx {

struct CellHash {
    size_t operator()(const glm::ivec3& c) const {
        size_t h = std::hash<int>()(c.x);
        // Multiplying before each xor makes position count; a plain xor would hash (1, 2, 0) and
        // (2, 1, 0) alike.
        h = h * 1000003u ^ std::hash<int>()(c.y);
        return h * 1000003u ^ std::hash<int>()(c.z);
    }
};

struct MapTileData {
    engine::OrderedMap<glm::ivec3, std::shared_ptr<DataTile>, CellHash> tilesDic;

    DataTile* FindTile(const glm::ivec3& cell) const {
        auto* p = tilesDic.Find(cell);
        return p ? p->get() : nullptr;
    }
};

}  // namespace GameEx
