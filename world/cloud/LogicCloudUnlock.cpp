// Unlocking blocks: a breadth-first walk from the start block over registered blocks, freeing
// the clouds over every changed block and covering again what still lies over locked blocks.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>

#include "framework/log/Logger.h"
#include "world/cloud/LogicCloud.h"
#include "world/data/GameDataCache.h"

namespace GameEx {

namespace {
constexpr const char* kNullList = "The default exploration point is null.";
constexpr const char* kNoMap = "没有地图。  MapUID: ";
constexpr const char* kNoObject = "有建筑uid，没有建筑信息。 建筑uid: ";
constexpr const char* kNested = "LogicCloud: an unlock request made while another one runs is ignored.";

// GetObjectDisplayType picks the larger of two results, so the display enumerators have to grow
// from Hide through Transparent to Opaque.
CloudBlockDisplayType DisplayOf(CloudBlockType t) {
    switch (t) {
        case CloudBlockType::HalfLock: return CloudBlockDisplayType::Transparent;
        case CloudBlockType::Unlock:
        case CloudBlockType::StumblingBlock: return CloudBlockDisplayType::Opaque;
        default: return CloudBlockDisplayType::Hide;
    }
}

// Up, right, down, left.
std::array<glm::ivec3, 4> Neighbours(const glm::ivec3& b) {
    return {glm::ivec3(b.x, b.y + 1, 0), glm::ivec3(b.x + 1, b.y, 0), glm::ivec3(b.x, b.y - 1, 0),
            glm::ivec3(b.x - 1, b.y, 0)};
}

// The block of a cell coordinate, without the overflow of adding to the largest integers.
int64_t FloorDiv4(int64_t v) { return v >= 0 ? v / 4 : -((-v + 3) / 4); }

// An object's origin as the scripts stored it, as a cell (fractions dropped toward zero); values
// beyond any map are pinned to the integer range instead of being undefined.
int TruncToCell(float v) {
    // A NaN would pass through the clamp unchanged, and converting it to int is undefined.
    if (std::isnan(v)) return 0;
    // 2.9 becomes 2 and -2.9 becomes -2. The work is done in double because a float cannot hold
    // INT_MAX exactly and would round it up out of range.
    const double t = std::trunc(static_cast<double>(v));
    return static_cast<int>(std::clamp(t, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

void Finish(const LogicCloud::UnLockCloudEndDelegate& fn) {
    if (fn) fn();
}
}  // namespace

void LogicCloud::UnlockCloud(std::vector<glm::ivec3>* cells, bool unlockFirst, const UnLockCloudEndDelegate& fn) {
    if (!cells) {
        Logger::LogError(kNullList);
    } else {
        // Every cell is a request of its own, with its own walk and its own refill;
        // UnlockCloudArea puts all its cells into one walk instead.
        for (const auto& cell : *cells) OnUnlockCloud(CellToCloudBlock(cell), true, unlockFirst, nullptr);
        cells->clear();
    }
    // The end callback runs on every path, also after a null list or a request that was ignored.
    Finish(fn);
}

void LogicCloud::UnlockCloud(const glm::ivec3& cell, bool unlockFirst, const UnLockCloudEndDelegate& fn) {
    OnUnlockCloud(CellToCloudBlock(cell), true, unlockFirst, nullptr);
    Finish(fn);
}

void LogicCloud::UnlockCloudArea(const std::vector<glm::ivec3>* cells, bool unlockFirst, const UnLockCloudEndDelegate& fn) {
    UnlockArea(cells, true, unlockFirst);
    Finish(fn);
}

void LogicCloud::UnlockCloud_BlockPos(std::vector<glm::ivec3>* blocks, bool unlockFirst, const UnLockCloudEndDelegate& fn) {
    if (!blocks) {
        Logger::LogError(kNullList);
    } else {
        for (const auto& block : *blocks) OnUnlockCloud(block, true, unlockFirst, nullptr);
        blocks->clear();
    }
    Finish(fn);
}

void LogicCloud::UnlockCloud_BlockPos(const glm::ivec3& block, bool unlockFirst, const UnLockCloudEndDelegate& fn) {
    OnUnlockCloud(block, true, unlockFirst, nullptr);
    Finish(fn);
}

void LogicCloud::UnlockCloudArea_BlockPos(const std::vector<glm::ivec3>* blocks, bool unlockFirst,
                                          const UnLockCloudEndDelegate& fn) {
    UnlockArea(blocks, false, unlockFirst);
    Finish(fn);
}

void LogicCloud::UnlockCloudOnLoaded(std::vector<glm::ivec3>* cells) {
    if (!cells) {
        Logger::LogError(kNullList);
        return;
    }
    // On loading, clouds change without a fade and each start block is forced open; no end
    // callback is involved.
    for (const auto& cell : *cells) OnUnlockCloud(CellToCloudBlock(cell), false, true, nullptr);
    cells->clear();
}

// Gathers the blocks of all entries into one set, so several cells of the same block count once,
// and starts the walk from the first registered one. Without a registered block nothing happens,
// and a null list is passed over silently.
void LogicCloud::UnlockArea(const std::vector<glm::ivec3>* entries, bool asCells, bool unlockFirst) {
    if (!entries) return;
    WaitingSet waiting;
    std::optional<glm::ivec3> start;
    for (const auto& entry : *entries) {
        const glm::ivec3 block = asCells ? CellToCloudBlock(entry) : entry;
        // False means that the walk has not yet used this block's right to be forced open.
        if (!waiting.Contains(block)) waiting.Set(block, false);
        if (!start && BlockTileContainsKey(block)) start = block;
    }
    if (start) OnUnlockCloud(*start, true, unlockFirst, &waiting);
}

void LogicCloud::OnUnlockCloud(const glm::ivec3& startBlock, bool fade, bool unlockFirst, WaitingSet* waiting) {
    // The walk's queue and the free-cell and notice tables are shared by every request, so a
    // request started from a script notice would wreck the one that sent the notice.
    if (requestRunning_) {
        Logger::LogError(kNested);
        return;
    }
    // Resets the flag on every way out, including an exception thrown by a script callback;
    // otherwise all later requests would be ignored.
    struct Running {
        bool& flag;
        explicit Running(bool& f) : flag(f) { flag = true; }
        ~Running() { flag = false; }
    } running(requestRunning_);
    // Has to come before the walk, which reads the fetched map data to decide whether a block is
    // clean.
    if (isGetDataFromCache) FetchCurrentMap();
    exploreFreeLogicTile.Clear();
    UnlockBlockLoop(startBlock, fade, unlockFirst, waiting);
    // The walk has collected the cells of the freed clouds, and these passes cover again what may
    // still be covered. Middle clouds go first so that small ones fill only the remaining gaps.
    GenerateCloudLoop(exploreFourGraininessTileList, exploreFreeLogicTile, 4, CloudType::Middle, false,
                      &exploreGenerateGObjList, fade);
    GenerateCloudLoop(exploreFourGraininessTileList, exploreFreeLogicTile, 2, CloudType::Small, false,
                      &exploreGenerateGObjList, fade);
    // The list notice goes out after the new clouds are laid, so scripts see the finished state.
    // The running flag is still set, so an unlock request made from this notice is ignored.
    if (isGetDataFromCache) NotifyBlockUnlockList();
    notifyBlockDict.Clear();
    currMapTileDataObj.reset();
    currMapDataObj.reset();
}

void LogicCloud::FetchCurrentMap() {
    GameDataCache* cache = GameDataCache::Instance();
    currMapUID = cache->GetMapUID();
    auto* tiles = cache->mapTilesDic.Find(currMapUID);
    auto* objects = cache->mapDic.Find(currMapUID);
    currMapTileDataObj = tiles ? *tiles : nullptr;
    currMapDataObj = objects ? *objects : nullptr;
    // Missing data is only logged here; CheckBlockIsDirty then treats the blocks it is asked about
    // as dirty.
    if (!currMapTileDataObj) Logger::LogError(kNoMap + currMapUID);
    if (!currMapDataObj) Logger::LogError(kNoMap + currMapUID);
}

void LogicCloud::UnlockBlockLoop(const glm::ivec3& startBlock, bool fade, bool unlockFirst, WaitingSet* waiting) {
    unlockBlockQueue.clear();
    // An unregistered start ends the request even when waiting holds other blocks, which is why
    // UnlockArea picks a registered one.
    if (!BlockTileContainsKey(startBlock)) return;
    unlockBlockQueue.push_back(startBlock);
    if (waiting)
        for (const auto& entry : *waiting) unlockBlockQueue.push_back(entry.first);
    // The permission to open a block without an unlocked neighbour. It passes from block to block
    // until one changes, so a start that is already unlocked does not use it up.
    bool force = unlockFirst;
    while (!unlockBlockQueue.empty()) {
        const glm::ivec3 block = unlockBlockQueue.front();
        unlockBlockQueue.pop_front();
        if (!VisitBlock(block, force, waiting)) continue;
        SpreadFrom(block);
        FreeCloudsOver(block, fade);
        force = false;
    }
}

// Steps 3 to 7 of one block: true when the block changed and the walk spreads from it.
bool LogicCloud::VisitBlock(const glm::ivec3& block, bool& force, WaitingSet* waiting) {
    const CloudBlockData* data = TryGetBlockTileInfo(block);
    // Unregistered and unlocked blocks end the walk in their direction, which keeps it within the
    // map.
    if (!data || data->blockType == CloudBlockType::Unlock) return false;
    // Copied because ChangeBlock replaces the table entry that data points to.
    const CloudBlockType type = data->blockType;
    if (waiting) {
        bool* seen = waiting->Find(block);
        // Each requested block is forced once, on its first visit, even if it touches no unlocked
        // block.
        if (seen && !*seen) {
            *seen = true;
            force = true;
        }
    }
    bool stumblingNeighbour = false;
    for (const auto& n : Neighbours(block)) {
        const CloudBlockData* nd = TryGetBlockTileInfo(n);
        if (!nd) continue;
        // Contact with an unlocked block is enough to open this one, so unlocking floods through
        // neighbouring blocks until it meets ones that are not clean.
        if (nd->blockType == CloudBlockType::Unlock) force = true;
        if (nd->blockType == CloudBlockType::StumblingBlock) stumblingNeighbour = true;
    }
    if (force) {
        // A stumbling block opens only once it is clean. If it is not, force is dropped as well,
        // so the next block in the queue does not inherit it.
        if (type == CloudBlockType::StumblingBlock) {
            if (!AmIClean(block)) {
                force = false;
                return false;
            }
            ChangeBlock(block, CloudBlockType::Unlock);
        } else {
            // Unlock has to be set before the clean test: with cached data an object counts only
            // when a block under its footprint displays as opaque, and a locked block displays as
            // hidden. Tested first, the block could pass as clean despite its objects.
            ChangeBlock(block, CloudBlockType::Unlock);
            if (!AmIClean(block)) ChangeBlock(block, CloudBlockType::StumblingBlock);
        }
        RecordBlock(block);
        return true;
    }
    // Reached only without force, so a locked block that touches a stumbling block but no unlocked
    // one becomes half-locked.
    if (stumblingNeighbour && type == CloudBlockType::Lock) {
        ChangeBlock(block, CloudBlockType::HalfLock);
        RecordBlock(block);
        return true;
    }
    return false;
}

void LogicCloud::ChangeBlock(const glm::ivec3& block, CloudBlockType type) {
    SetBlockTileInfo(block, CloudBlockData{block, type});
    // Without cached data scripts hear of each change at once, including the brief Unlock before a
    // block turns into a stumbling one. With cached data RecordBlock keeps just the final type for
    // the list notice.
    if (!isGetDataFromCache && luaNoticeBlockUnlock) luaNoticeBlockUnlock(block, type);
}

void LogicCloud::RecordBlock(const glm::ivec3& block) {
    if (!isGetDataFromCache) return;
    if (const CloudBlockData* data = TryGetBlockTileInfo(block))
        notifyBlockDict.Set(block, static_cast<int32_t>(data->blockType));
}

void LogicCloud::SpreadFrom(const glm::ivec3& block) {
    // Only blocks still waiting are skipped. One visited earlier may be queued again, because the
    // change next to it can alter its result. The walk still ends, since a block moves only
    // forward from Lock towards Unlock and an unchanged block does not spread.
    for (const auto& n : Neighbours(block))
        if (std::find(unlockBlockQueue.begin(), unlockBlockQueue.end(), n) == unlockBlockQueue.end())
            unlockBlockQueue.push_back(n);
}

// A cloud is freed whole even when it reaches beyond this block. An 8 by 8 cloud over four blocks
// gives back 64 cells when one block opens, and the 48 over the other three can be covered again
// if those stay locked.
void LogicCloud::FreeCloudsOver(const glm::ivec3& block, bool fade) {
    BlockToCell(block, blockToCellArray.data(), blockToCellArray.size());
    for (const auto& cell : blockToCellArray) {
        const LogicCloudStruct* found = TryGetLogicCloudInfo(cell);
        if (!found || exploreFreeLogicTile.Contains(found->position)) continue;
        const LogicCloudStruct cloud = *found;  // the table entry goes away below
        GetCloudTileRange(cloud.position, cloud.size, cloudTileArray.data());
        for (int i = 0; i < cloudTileArrayLength; ++i) {
            // The refill uses only the keys of this table, so a default value is enough.
            exploreFreeLogicTile.Set(cloudTileArray[i], LogicTileInfoStruct{});
            RemoveLogicCloudInfo(cloudTileArray[i]);
        }
        // Must happen before the cloud joins the delete list, so that only one fade sets its
        // alpha.
        StopFadingIn(cloud);
        exploreDeleteGObjList.push_back(LogicCloudStructToFadeCloudStruct(cloud, fade, false));
    }
}

bool LogicCloud::AmIClean(const glm::ivec3& block) {
    if (isGetDataFromCache) return !CheckBlockIsDirty(block);
    return !(luaCheckBlockIsClean && luaCheckBlockIsClean(block));
}

bool LogicCloud::CheckBlockIsDirty(const glm::ivec3& block) {
    // The set of tested objects belongs to one block; the same object has to be judged afresh for
    // the next block, whose change may alter the result.
    checkBlockIsDirty_objectUIDDict.Clear();
    std::array<glm::ivec3, 16> cells;
    BlockToCell(block, cells.data(), cells.size());
    for (const auto& cell : cells) {
        // With no map data to look at, the block counts as dirty and will not be opened fully.
        if (!currMapTileDataObj || !currMapDataObj) return true;
        const DataTile* tile = currMapTileDataObj->FindTile(cell);
        if (!tile) continue;
        if (!tile->BaseObjectUID.empty() && ObjectMakesDirty(tile->BaseObjectUID)) return true;
        if (!tile->OtherObjList) continue;
        for (const auto& uid : *tile->OtherObjList)
            if (!uid.empty() && ObjectMakesDirty(uid)) return true;
    }
    return false;
}

// Needs currMapDataObj to be set, which CheckBlockIsDirty checks first. An unknown uid is logged
// and does not make the block dirty.
bool LogicCloud::ObjectMakesDirty(const std::string& uid) {
    const BaseObjectData* obj = currMapDataObj->FindObject(uid);
    if (!obj) {
        Logger::LogError(kNoObject + uid);
        return false;
    }
    // An object spanning several cells is tested once. Returning false for a repeat is right,
    // because a first result of true would already have ended the search.
    if (!obj->bIsCloudUnlock || checkBlockIsDirty_objectUIDDict.Contains(uid)) return false;
    checkBlockIsDirty_objectUIDDict.Set(uid, true);
    const glm::ivec3 origin(TruncToCell(obj->originIndex.x), TruncToCell(obj->originIndex.y), 0);
    return GetObjectDisplayType(origin, obj->rangeCell) == CloudBlockDisplayType::Opaque;
}

CloudBlockDisplayType LogicCloud::GetGroudObjectDisplayType(const glm::ivec3& origin, const glm::ivec2& footprint) const {
    return GetObjectDisplayType(origin, footprint);
}

// The largest display type of the registered blocks under the footprint. Footprints come from
// the scripts, so the work is bounded by the map: the blocks under the footprint are looked up
// one by one only while they are fewer than the registered blocks; otherwise the registered
// blocks are tested against the footprint. Either way the answer is the same.
CloudBlockDisplayType LogicCloud::GetObjectDisplayType(const glm::ivec3& origin, const glm::ivec2& footprint) const {
    CloudBlockDisplayType best = CloudBlockDisplayType::Hide;
    if (footprint.x <= 0 || footprint.y <= 0) return best;
    // Rounds down, not toward zero: origin -3 with width 5 covers cells -3 to 1, hence blocks -1
    // to 0. Plain division would miss block -1.
    const int64_t bx0 = FloorDiv4(origin.x), by0 = FloorDiv4(origin.y);
    // Widened before the addition, so an origin near the largest int cannot overflow.
    const int64_t bx1 = FloorDiv4(int64_t{origin.x} + footprint.x - 1);
    const int64_t by1 = FloorDiv4(int64_t{origin.y} + footprint.y - 1);
    // Returns true at Opaque, the largest type, so the search can stop there.
    const auto take = [&best](const CloudBlockData& data) {
        best = std::max(best, DisplayOf(data.blockType));
        return best == CloudBlockDisplayType::Opaque;
    };
    const int64_t underFootprint = (bx1 - bx0 + 1) * (by1 - by0 + 1);  // at most 2^60
    if (underFootprint <= static_cast<int64_t>(blockTileDict.size())) {
        for (int64_t bx = bx0; bx <= bx1; ++bx)
            for (int64_t by = by0; by <= by1; ++by) {
                const CloudBlockData* data =
                    TryGetBlockTileInfo(glm::ivec3(static_cast<int>(bx), static_cast<int>(by), 0));
                if (data && take(*data)) return best;
            }
        return best;
    }
    for (const auto& [block, data] : blockTileDict)
        if (block.x >= bx0 && block.x <= bx1 && block.y >= by0 && block.y <= by1 && take(data)) return best;
    return best;
}

void LogicCloud::NotifyBlockUnlockList() {
    if (luaNoticeBlockUnlockList) {
        std::vector<glm::ivec3> blocks;
        std::vector<int32_t> types;
        // Both lists are filled in step, so types[i] belongs to blocks[i]. When no block changed,
        // the notice still goes out with two empty lists.
        for (const auto& [block, type] : notifyBlockDict) {
            blocks.push_back(block);
            types.push_back(type);
        }
        luaNoticeBlockUnlockList(blocks, types);
    }
    notifyBlockDict.Clear();
}

}  // namespace GameEx
