#pragma once
// One column of a treasure board: five cells, top to bottom.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "world/editor/TreasureGrid.h"

namespace MapEditor {

class TreasureColumn : public engine::Component {
public:
    static constexpr int kGridCount = 5;

    int32_t TemplateId = 0;
    std::vector<engine::Ref<TreasureGrid>> grids = std::vector<engine::Ref<TreasureGrid>>(kGridCount);

    // Writes the column to "<object name>.json" in the export folder; false when nothing was written.
    bool ExportSelf();
};

}  // namespace MapEditor
