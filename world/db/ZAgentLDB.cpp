#include "world/db/ZAgentLDB.h"

#include <any>
#include <memory>
#include <stdexcept>
#include <unordered_set>

#include "framework/log/Logger.h"
#include "framework/threads/ThreadPoolManager.h"
#include "world/db/ClientDB.h"

namespace GameEx {

namespace {

const char* const kNoDatabase = "no database is open";
const char* const kWriteFailed = "ZAgentLDB.InstertMulData failed! collection = '";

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
    // A record that cannot be stored refuses the whole write here, before the completion record
    // or the database is touched; on the worker it would fail a batch after others had landed.
    for (const auto& r : records) CheckStorable(r);
    UpdateCheckData(checkCollectionName, false);
    CheckProgress& progress = checkProgress[checkCollectionName];
    if (progress.unsettled == 0) progress.failed = false;  // a new round of writes for the scripts to wait on
    ++progress.unsettled;

    auto write = std::make_shared<BulkWrite>();
    write->data = ZAgentThreadData{collectionName, checkCollectionName, std::move(records)};
    write->collection = ClientDB::GetCollection<ZAgent>(collectionName);
    if (write->collection) write->queued = std::make_unique<ClientDB::QueuedWrite>();
    std::shared_ptr<CollectionWrites> writes = WritesOf(collectionName);
    {
        std::lock_guard<std::mutex> lock(writes->entries);
        writes->pending.push_back(write);
    }
    engine::Ref<ZAgentLDB> self(this);
    ThreadPoolManager::InvokeAsync([writes](std::any& d) { d = RunOldestWrite(*writes); },
                                   [self](std::any& d) {
                                       // The store that started the write may be gone; a new one
                                       // starts unfinished anyway.
                                       if (ZAgentLDB* owner = self.get())
                                           owner->OnWriteSettled(*std::any_cast<std::shared_ptr<BulkWrite>&>(d));
                                   },
                                   std::any());
}

std::shared_ptr<ZAgentLDB::CollectionWrites> ZAgentLDB::WritesOf(const std::string& collectionName) {
    std::lock_guard<std::mutex> lock(m_lockWrites);
    std::shared_ptr<CollectionWrites>& writes = writesByCollection[collectionName];
    if (!writes) writes = std::make_shared<CollectionWrites>();
    return writes;
}

// Every started write has a job of its own, but jobs may start in any order; each job takes the
// oldest write waiting, under the collection's write lock, so the writes land in the order they
// were started and each sees the records of the ones before it.
std::shared_ptr<ZAgentLDB::BulkWrite> ZAgentLDB::RunOldestWrite(CollectionWrites& writes) {
    std::lock_guard<std::mutex> writing(writes.writing);
    std::shared_ptr<BulkWrite> write;
    {
        std::lock_guard<std::mutex> lock(writes.entries);
        write = writes.pending.front();
        writes.pending.pop_front();
    }
    try {
        if (!write->collection) throw std::runtime_error(kNoDatabase);
        WriteRecords(write->data, *write->collection);
    } catch (const std::exception& e) {
        write->error = e.what();
        if (write->error.empty()) write->error = "unknown error";
    }
    // The completion waits in the main thread's queue; it must not keep the database open.
    write->collection.reset();
    write->queued.reset();
    return write;
}

void ZAgentLDB::OnSubThreadInstertData(const ZAgentThreadData& data) {
    auto collection = ClientDB::GetCollection<ZAgent>(data.collectionName);
    if (!collection) throw std::runtime_error(kNoDatabase);
    std::shared_ptr<CollectionWrites> writes = WritesOf(data.collectionName);
    std::lock_guard<std::mutex> writing(writes->writing);
    WriteRecords(data, *collection);
}

void ZAgentLDB::WriteRecords(const ZAgentThreadData& data, const ClientDBCollection<ZAgent>& collection) {
    std::unordered_set<std::string> storedIds;
    for (const auto& agent : collection.FindAll())
        if (!storedIds.insert(agent.ID).second)
            throw std::runtime_error("two stored depth records share the ID '" + agent.ID + "'");

    std::vector<ZAgent> updates, inserts;
    for (const auto& agent : data.paramsData) (storedIds.count(agent.ID) ? updates : inserts).push_back(agent);

    if (!updates.empty() && collection.Update(updates) != static_cast<int>(updates.size()))
        throw std::runtime_error("depth records were deleted while they were being updated");
    if (!inserts.empty()) collection.InsertBulk(inserts, ClientDB::kBulkBatchSize);
}

// A failed write is never reported as finished: the completion collection stays unfinished until
// a later round of writes has all settled without a failure.
void ZAgentLDB::OnWriteSettled(const BulkWrite& write) {
    const std::string& checkName = write.data.checkCollectionName;
    auto it = checkProgress.find(checkName);
    if (it != checkProgress.end()) {
        CheckProgress& progress = it->second;
        --progress.unsettled;
        if (!write.error.empty()) progress.failed = true;
        const bool settled = progress.unsettled <= 0;
        const bool failed = progress.failed;
        if (settled) checkProgress.erase(it);
        if (!write.error.empty()) Logger::LogError(kWriteFailed + write.data.collectionName + "': " + write.error);
        if (!settled || failed) return;
    } else if (!write.error.empty()) {
        Logger::LogError(kWriteFailed + write.data.collectionName + "': " + write.error);
        return;
    }
    OnMainThreadInstertData(write.data);
}

void ZAgentLDB::OnMainThreadInstertData(const ZAgentThreadData& data) {
    UpdateCheckData(data.checkCollectionName, true);
}

}  // namespace GameEx
