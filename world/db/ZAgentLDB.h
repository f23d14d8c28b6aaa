#pragma once
// The depth store: depth records in the client database, written in bulk on the worker pool, and
// the completion record that the scripts poll to learn whether the last bulk write is on disk.
// Everything here but OnSubThreadInstertData runs on the main thread.
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "world/db/Check.h"
#include "world/db/ClientDB.h"
#include "world/db/ZAgent.h"
#include "world/db/ZAgentThreadData.h"

namespace GameEx {

class ZAgentLDB : public ComponentSingleton<ZAgentLDB> {
public:
    // Applies the worker pool's stored limits and creates the completion record.
    void Init() override;
    // Runs the completions of finished bulk writes.
    void Update() override;
    void Dispose() override {}

    // None without an open database.
    std::optional<std::vector<ZAgent>> FindAllData(const std::string& collectionName);
    std::optional<std::vector<ZAgent>> FindAllDataArray(const std::string& collectionName);
    // Throws without an open database.
    std::map<std::string, ZAgent> FindAllDataDic(const std::string& collectionName);
    int GetCollectionCount(const std::string& collectionName);
    int GetCheckCollectionCount(const std::string& checkCollectionName);
    void DeleteAllZData(const std::string& collectionName);
    void DeleteAllCheckData(const std::string& checkCollectionName);

    // False for an empty completion collection; throws without an open database.
    bool IsFinished(const std::string& checkCollectionName);
    void UpdateCheckData(const std::string& checkCollectionName, bool flag);

    // Marks the completion record unfinished and hands the write to the pool; the completion
    // marks it finished on the main thread once no other write queued for the same completion
    // collection is still to finish, and none of them failed. Writes to one depth collection
    // run one after the other, in the order they were started, so the last one started wins.
    // Blocks while the pool runs its most jobs. A record that cannot be stored as it is (see
    // CheckStorable) throws before anything is marked or written.
    void InstertMulData(const std::string& collectionName, const std::string& checkCollectionName,
                        std::vector<ZAgent> records);
    // The worker part: updates the records whose ID is stored, inserts the rest. Throws on any
    // failure, so that no completion is raised for a write that did not happen.
    static void OnSubThreadInstertData(const ZAgentThreadData& data);
    void OnMainThreadInstertData(const ZAgentThreadData& data);

    Check check;

private:
    // One started bulk write, from the main thread to a worker and back.
    struct BulkWrite {
        ZAgentThreadData data;
        std::optional<ClientDBCollection<ZAgent>> collection;  // none: no database was open
        std::unique_ptr<ClientDB::QueuedWrite> queued;
        std::string error;  // why the worker part failed; empty when it succeeded
    };
    // The writes started on one depth collection and not yet taken by a worker, oldest first.
    struct CollectionWrites {
        std::mutex writing;  // held for a whole write: one write per collection at a time
        std::mutex entries;  // held only to add or take an entry
        std::deque<std::shared_ptr<BulkWrite>> pending;
    };
    // Writes queued for one completion collection that have not settled on the main thread.
    struct CheckProgress {
        int unsettled = 0;
        bool failed = false;
    };

    static std::shared_ptr<CollectionWrites> WritesOf(const std::string& collectionName);
    static std::shared_ptr<BulkWrite> RunOldestWrite(CollectionWrites& writes);
    static void WriteRecords(const ZAgentThreadData& data, const ClientDBCollection<ZAgent>& collection);
    void OnWriteSettled(const BulkWrite& write);

    static inline std::mutex m_lockCheck;
    static inline std::mutex m_lockWrites;
    static inline std::unordered_map<std::string, std::shared_ptr<CollectionWrites>> writesByCollection;
    std::unordered_map<std::string, CheckProgress> checkProgress;  // main thread only
};

}  // namespace GameEx
