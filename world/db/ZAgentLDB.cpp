#include "world/db/ZAgentLDB.h"

#include <any>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "framework/threads/ThreadPoolManager.h"
#include "world/db/ClientDB.h"

namespace GameEx {

namespace {

const char* const kNoDatabase = "no database is open";

std::vector<ZAgent> StoredOrThrow(const std::string& collectionName) {
    auto stored = ClientDB::FindAllData<ZAgent>(collectionName);
    if (!stored) throw std::runtime_error(kNoDatabase);
    return std::move(*stored);
}

}  // namespace

void ZAgentLDB::Init() {
    ThreadPoolManager::InitThreadPool();
    check = Check{1, false};
}

void ZAgentLDB::Update() { ThreadPoolManager::Update(); }

std::optional<std::vector<ZAgent>> ZAgentLDB::FindAllData(const std::string& collectionName) {
    return ClientDB::FindAllData<ZAgent>(collectionName);
}

std::optional<std::vector<ZAgent>> ZAgentLDB::FindAllDataArray(const std::string& collectionName) {
    return ClientDB::FindAllDataArray<ZAgent>(collectionName);
}

std::map<std::string, ZAgent> ZAgentLDB::FindAllDataDic(const std::string& collectionName) {
    std::map<std::string, ZAgent> byId;
    for (auto& agent : StoredOrThrow(collectionName)) byId.emplace(agent.ID, std::move(agent));
    return byId;
}

int ZAgentLDB::GetCollectionCount(const std::string& collectionName) {
    return ClientDB::GetCollectionCount<ZAgent>(collectionName);
}

int ZAgentLDB::GetCheckCollectionCount(const std::string& checkCollectionName) {
    return ClientDB::GetCollectionCount<Check>(checkCollectionName);
}

void ZAgentLDB::DeleteAllZData(const std::string& collectionName) {
    ClientDB::DeleteAllData<ZAgent>(collectionName);
}

void ZAgentLDB::DeleteAllCheckData(const std::string& checkCollectionName) {
    ClientDB::DeleteAllData<Check>(checkCollectionName);
}

bool ZAgentLDB::IsFinished(const std::string& checkCollectionName) {
    std::lock_guard<std::mutex> lock(m_lockCheck);
    auto all = ClientDB::FindAllData<Check>(checkCollectionName);
    if (!all) throw std::runtime_error(kNoDatabase);
    return !all->empty() && all->front().IsFinished;
}

// A collection whose one record is not ID 1 (written by other code) still gets the flag: an
// update that finds no record 1 falls back to an insert instead of dropping the flag.
void ZAgentLDB::UpdateCheckData(const std::string& checkCollectionName, bool flag) {
    std::lock_guard<std::mutex> lock(m_lockCheck);
    check.IsFinished = flag;
    if (ClientDB::GetCollectionCount<Check>(checkCollectionName) > 0 &&
        ClientDB::UpdateData(checkCollectionName, check))
        return;
    ClientDB::InstertData(checkCollectionName, check);
}

void ZAgentLDB::InstertMulData(const std::string& collectionName, const std::string& checkCollectionName,
                               std::vector<ZAgent> records) {
    UpdateCheckData(checkCollectionName, false);
    auto data = std::make_shared<ZAgentThreadData>(
        ZAgentThreadData{collectionName, checkCollectionName, std::move(records)});
    engine::Ref<ZAgentLDB> self(this);
    ThreadPoolManager::InvokeAsync(
        [](std::any& d) { OnSubThreadInstertData(*std::any_cast<std::shared_ptr<ZAgentThreadData>&>(d)); },
        [self](std::any& d) {
            // The store that started the write may be gone; a new one starts unfinished anyway.
            if (ZAgentLDB* owner = self.get())
                owner->OnMainThreadInstertData(*std::any_cast<std::shared_ptr<ZAgentThreadData>&>(d));
        },
        std::any(data));
}

void ZAgentLDB::OnSubThreadInstertData(const ZAgentThreadData& data) {
    std::unordered_set<std::string> storedIds;
    for (const auto& agent : StoredOrThrow(data.collectionName))
        if (!storedIds.insert(agent.ID).second)
            throw std::runtime_error("two stored depth records share the ID '" + agent.ID + "'");

    std::vector<ZAgent> updates, inserts;
    for (const auto& agent : data.paramsData) (storedIds.count(agent.ID) ? updates : inserts).push_back(agent);

    if (!updates.empty() && ClientDB::UpdateMulData(data.collectionName, updates) != static_cast<int>(updates.size()))
        throw std::runtime_error("depth records were deleted while they were being updated");
    if (!inserts.empty() && ClientDB::InstertMulData(data.collectionName, inserts) == 0)
        throw std::runtime_error(kNoDatabase);
}

void ZAgentLDB::OnMainThreadInstertData(const ZAgentThreadData& data) {
    UpdateCheckData(data.checkCollectionName, true);
}

}  // namespace GameEx
