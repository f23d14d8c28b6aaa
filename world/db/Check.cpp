#include "world/db/Check.h"

namespace GameEx {

void to_json(nlohmann::json& j, const Check& c) { j = {{"ID", c.ID}, {"IsFinished", c.IsFinished}}; }

void from_json(const nlohmann::json& j, Check& c) {
    c.ID = j.at("ID").get<int32_t>();
    c.IsFinished = j.at("IsFinished").get<bool>();
}

}  // namespace GameEx
