#pragma once
// A whole treasure board: seven columns, left to right.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "world/editor/TreasureColumn.h"

namespace MapEditor {

class TreasureMap : public engine::Component {
public:
    static constexpr int kColumnCount = 7;

    int32_t TemplateId = 0;
    std::vector<engine::Ref<TreasureColumn>> cols = std::vector<engine::Ref<TreasureColumn>>(kColumnCount);

    // Writes the board to "<object name>.json" in the export folder; false when nothing was written.
    bool ExportSelf();
    // Empties the export folder ("222") or creates it ("111") before a round of exports.
    static void ExportJson();
};

}  // namespace MapEditor
