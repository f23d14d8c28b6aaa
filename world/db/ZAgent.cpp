#include "world/db/ZAgent.h"

namespace GameEx {

void to_json(nlohmann::json& j, const ZAgent& a) { j = {{"ID", a.ID}, {"Type", a.Type}, {"Z", a.Z}}; }

void from_json(const nlohmann::json& j, ZAgent& a) {
    a.ID = j.at("ID").get<std::string>();
    a.Type = j.at("Type").get<int32_t>();
    a.Z = j.at("Z").get<float>();
}

}  // namespace GameEx
