#pragma once
// One bulk write of depth records, handed from the main thread to a worker and back. The records
// are plain copies, so the worker never touches a Lua value.
#include <string>
#include <vector>

#include "world/db/ZAgent.h"

namespace GameEx {

struct ZAgentThreadData {
    std::string collectionName;
    std::string checkCollectionName;
    std::vector<ZAgent> paramsData;
};

}  // namespace GameEx
