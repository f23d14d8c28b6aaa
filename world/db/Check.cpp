/*
 * Converts completion records to and from JSON; on reading, ID is already assigned when a bad
 * IsFinished throws.
 */
#include "world/db/Check.h"

#include "world/db/StoredFields.h"

namespace GameEx {

void to_json(nlohmann::json& j, const Check& c) { j = {{"ID", c.ID}, {"IsFinished", c.IsFinished}}; }

void from_json(const nlohmann::json& j, Check& c) {
    c.ID = stored::Int32(j, "ID", "completion record");
    c.IsFinished = stored::Flag(j, "IsFinished", "completion record");
}

}  // namespace GameEx
