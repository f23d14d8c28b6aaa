// Laying clouds over the cloud cells: scattered large clouds first, then an orderly sweep of
// large, middle and small ones over what is left.
#include <algorithm>
#include <string>
#include <vector>

#include "framework/log/Logger.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/StringUtil.h"
#include "world/cloud/LogicCloud.h"

namespace GameEx {

namespace {
constexpr const char* kInstantiateFailed = "InstantiateCloud failed.";

// No block has z = -7, so the first cell of a candidate always has its block tested.
constexpr glm::ivec3 kNoBlock{0, 0, -7};

// Holds for negative numbers too: -3 % 2 gives -1 and counts as odd, -4 % 2 gives 0.
bool IsEven(int v) { return v % 2 == 0; }

const char* TypeName(CloudType t) {
    switch (t) {
        case CloudType::Large: return "Large";
        case CloudType::Middle: return "Middle";
        case CloudType::Small: return "Small";
        default: return "None";
    }
}

std::string CellText(const glm::ivec3& c) {
    return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ", " + std::to_string(c.z) + ")";
}
}  // namespace

// Fills target with a square of cells whose lowest corner is origin; target needs room for size *
// size cells, 64 for the largest size. The number of valid entries goes into cloudTileArrayLength,
// which the test and placement methods read, so they have to run before the next fill.
void LogicCloud::GetCloudTileRange(const glm::ivec3& origin, int size, glm::ivec3* target) {
    if (size < 1 || size > 8) {
        Logger::LogError("Cloud{0} size error:", logargs::Make(CellText(origin), size));
        cloudTileArrayLength = 0;
        return;
    }
    int i = 0;
    // x is the outer loop: size 2 at (4, 6) gives (4, 6), (4, 7), (5, 6), (5, 7).
    for (int a = 0; a < size; ++a)
        for (int b = 0; b < size; ++b) target[i++] = glm::ivec3(origin.x + a, origin.y + b, 0);
    cloudTileArrayLength = size * size;
}

// A cell can take a cloud when none is registered on it yet and its tile is marked as cloud; a
// cell missing from the tile table cannot.
bool LogicCloud::CheckTile(const glm::ivec3& cell) const {
    if (logicCloudDict.Contains(cell)) return false;
    const LogicTileInfoStruct* info = logicTileDict.Find(cell);
    return info && info->isCloud;
}

// An unregistered block counts as locked, so clouds may lie over it; half-locked, stumbling and
// unlocked blocks take none.
bool LogicCloud::CheckBlock(const glm::ivec3& block) const {
    const CloudBlockData* data = blockTileDict.Find(block);
    return !data || data->blockType == CloudBlockType::Lock;
}

// Tests the cells of cloudTileArray in their order; on failure `failIndex` names the cell.
bool LogicCloud::TestCloudCells(int* failIndex) const {
    glm::ivec3 lastBlock = kNoBlock;
    for (int i = 0; i < cloudTileArrayLength; ++i) {
        const glm::ivec3& cell = cloudTileArray[i];
        bool ok = CheckTile(cell);
        if (ok) {
            const glm::ivec3 block = CellToCloudBlock(cell);
            // Cells next to each other in the array often share a block, so the lookup runs only
            // when the block differs from that of the previous cell.
            if (block != lastBlock) {
                ok = CheckBlock(block);
                lastBlock = block;
            }
        }
        if (!ok) {
            if (failIndex) *failIndex = i;
            return false;
        }
    }
    return true;
}

engine::SceneObject* LogicCloud::CreateCloudObject(CloudType type) const {
    const std::optional<TemplateList>* list = nullptr;
    const char* nullText = nullptr;
    const char* countText = nullptr;
    switch (type) {
        case CloudType::Large: list = &cloudPrefab8List, nullText = "Large Cloud Prefab is null", countText = "Large Cloud Prefab Count error."; break;
        case CloudType::Middle: list = &cloudPrefab4List, nullText = "Middle Cloud Prefab is null", countText = "Middle Cloud Prefab Count error."; break;
        case CloudType::Small: list = &cloudPrefab2List, nullText = "Small Cloud Prefab is null", countText = "Small Cloud Prefab Count error."; break;
        default: break;
    }
    engine::SceneObject* obj = nullptr;
    // An absent list and an empty one log different texts, and both also log the general failure
    // below.
    if (list && !*list) {
        Logger::LogError(nullText);
    } else if (list && (*list)->empty()) {
        Logger::LogError(countText);
    } else if (list) {
        const auto& templ = (**list)[engine::Random::Range(0, static_cast<int>((*list)->size()))];
        if (templ) obj = templ->Instantiate(nullptr);
    }
    if (!obj) Logger::LogError(kInstantiateFailed);
    return obj;
}

// Expects cloudTileArray to hold the cells of this cloud, already tested, because those cells and
// not origin and size decide what gets registered.
void LogicCloud::InstantiateCloud(const glm::ivec3& origin, int size, CloudType type) {
    engine::SceneObject* obj = CreateCloudObject(type);
    if (obj) {
        if (isNameCloud) {
            strBuilder = engine::text::Format("cloud_{0}_{1}_{2}",
                                              {TypeName(type), std::to_string(origin.x), std::to_string(origin.y)});
            obj->SetName(strBuilder);
        }
        obj->SetParent(logicCloudGroupTrans.get(), true);
        if (const engine::Grid* grid = currGridObj.get()) obj->transform().SetPosition(grid->CellToWorld(origin));
    }
    // This runs even when no object could be made, so the cells still count as covered and later
    // passes leave them alone.
    const LogicCloudStruct cloud{origin, size, type, obj};
    for (int i = 0; i < cloudTileArrayLength; ++i) AddLogicCloudInfo(cloudTileArray[i], cloud);
    if (type == CloudType::Large) ++cloudCounter.x;
    if (type == CloudType::Middle) ++cloudCounter.y;
    if (type == CloudType::Small) ++cloudCounter.z;
}

void LogicCloud::GenerateCloudLoop(std::vector<glm::ivec3>& candidates, CellTable<LogicTileInfoStruct>& freeCells,
                                   int size, CloudType type, bool random, std::vector<FadeCloudStruct>* fadeList,
                                   bool fade) {
    // The candidates are a snapshot of the even-even cells, so freeCells can shrink during the
    // loop without disturbing it.
    candidates.clear();
    for (const auto& entry : freeCells)
        if (IsEven(entry.first.x) && IsEven(entry.first.y)) candidates.push_back(entry.first);
    const int n = static_cast<int>(candidates.size());
    // One even-even candidate stands for about four cells, so this estimates how many clouds would
    // fit: 160 candidates at size 8 give 4 * 160 / 64 = 10 attempts. For sizes from 2 up it never
    // exceeds n, so the draw below cannot run out of candidates.
    const int attempts = random ? 4 * n / (size * size) : n;
    for (int attempt = 0; attempt < attempts; ++attempt) {
        glm::ivec3 origin;
        if (random) {
            const int idx = engine::Random::Range(0, static_cast<int>(candidates.size()));
            origin = candidates[idx];
            candidates.erase(candidates.begin() + idx);
        } else {
            origin = candidates[attempt];
        }
        GetCloudTileRange(origin, size, cloudTileArray.data());
        // Candidates covered by an earlier cloud of this pass are still listed and are rejected
        // here. The test reads the layer's own tables, not freeCells, so a cloud may also reach
        // over uncovered cells that freeCells does not hold.
        if (!TestCloudCells(nullptr)) continue;
        InstantiateCloud(origin, size, type);
        // Covered cells leave the table so that a following pass with a smaller size does not list
        // them as candidates.
        for (int i = 0; i < cloudTileArrayLength; ++i) freeCells.Remove(cloudTileArray[i]);
        // The lookup relies on InstantiateCloud having just registered origin, which is the first
        // cell of the range.
        if (fadeList) fadeList->push_back(LogicCloudStructToFadeCloudStruct(*logicCloudDict.Find(origin), fade, true));
    }
}

// Column by column, each column from its top row down.
void LogicCloud::FillTraverseRange(const glm::ivec3& origin, int size) {
    // Size 2 at (4, 6) gives (4, 7), (4, 6), (5, 7), (5, 6).
    int i = 0;
    for (int a = 0; a < size; ++a)
        for (int b = size - 1; b >= 0; --b) cloudTileArray[i++] = glm::ivec3(origin.x + a, origin.y + b, 0);
    cloudTileArrayLength = size * size;
}

// An orderly sweep, column by column (x ascending, even), each column upwards (y even, below
// the top edge). A candidate can only pass where its origin is a cloud cell, and one that fails
// or that a new cloud covers changes nothing, so the sweep visits exactly those origins: its
// work follows the map's cells, not the area between its farthest corners.
void LogicCloud::GenerateCloudLoop_Traverse(int size, CloudType type) {
    std::vector<glm::ivec3> origins;
    for (const auto& [cell, info] : logicTileDict)
        if (info.isCloud && IsEven(cell.x) && IsEven(cell.y) && cell.y < yEdge.y) origins.push_back(cell);
    // Sorting makes the layout independent of the order in which the tile table is walked.
    std::sort(origins.begin(), origins.end(), [](const glm::ivec3& a, const glm::ivec3& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    for (const glm::ivec3& origin : origins) {
        FillTraverseRange(origin, size);
        if (TestCloudCells(nullptr)) InstantiateCloud(origin, size, type);
    }
}

void LogicCloud::GenerateCloud() {
    // A working copy, since the scattered pass removes the cells it covers and the layer's own
    // tile table must keep them.
    CellTable<LogicTileInfoStruct> freeCells = logicTileDict;
    cloudCounter = {0, 0, 0};
    GenerateCloudLoop(exploreFourGraininessTileList, freeCells, 8, CloudType::Large, true, nullptr, false);
    // Sizes go from large to small, because each sweep fills only what the passes before it left
    // uncovered.
    GenerateCloudLoop_Traverse(8, CloudType::Large);
    GenerateCloudLoop_Traverse(4, CloudType::Middle);
    GenerateCloudLoop_Traverse(2, CloudType::Small);
}

void LogicCloud::CreateCloud() {
    GenerateCloud();
    // Frees the clouds over the loaded exploration points without a fade. The list is emptied by
    // the call, so laying clouds again does not replay it.
    UnlockCloudOnLoaded(&explorationPointOnLoadedList);
}

}  // namespace GameEx
