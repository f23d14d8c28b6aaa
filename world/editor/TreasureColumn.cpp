/*
 * Exports one treasure column by building its JSON and handing it to TreasureExport, turning a
 * standard exception into an error line and false.
 */
#include "world/editor/TreasureColumn.h"

#include <exception>

#include "platform/core/Debug.h"
#include "world/editor/TreasureExport.h"

namespace MapEditor {

bool TreasureColumn::ExportSelf() {
    try {
        return TreasureExport::Write(name(), TreasureExport::ToJson(*this));
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("TreasureColumn ExportSelf failed: ") + e.what());
        return false;
    }
}

}  // namespace MapEditor
