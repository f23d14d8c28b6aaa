#pragma once
// The depth store: depth records in the client database, written in bulk on the worker pool, and
// the completion record that the scripts poll to learn whether the last bulk write is on disk.
// Everything here but OnSubThreadInstertData runs on the main thread.
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "world/db/Check.h"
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
    // marks it finished on the main thread. Blocks while the pool runs its most jobs.
    void InstertMulData(const std::string& collectionName, const std::string& checkCollectionName,
                        std::vector<ZAgent> records);
    // The worker part: updates the records whose ID is stored, inserts the rest. Throws on any
    // failure, so that no completion is raised for a write that did not happen.
    static void OnSubThreadInstertData(const ZAgentThreadData& data);
    void OnMainThreadInstertData(const ZAgentThreadData& data);

    Check check;

private:
    static inline std::mutex m_lockCheck;
};

}  // namespace GameEx
