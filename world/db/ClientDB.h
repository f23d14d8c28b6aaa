#pragma once
// The client database: the file "LarkmoorDB" in the persistent data folder, with typed
// collections that the scripts name. The open database is shared by the main thread and the
// worker pool's bulk writes; the collection operations are static so that a worker reaches the
// database without touching the scene singleton.
//
// Without an open database the writes do nothing (false / 0) and the reads give none (count 0).
// A failure of the store itself throws engine::DocumentDatabaseError, so that a caller (a bulk
// write on a worker) never takes a failed write for a done one.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/ComponentSingleton.h"
#include "platform/db/DocumentDatabase.h"
#include "world/db/ClientDBCollection.h"

namespace GameEx {

class ClientDB : public ComponentSingleton<ClientDB> {
public:
    static constexpr const char* kDBFileName = "LarkmoorDB";
    static constexpr const char* kLogFileName = "LarkmoorDB-log";
    static constexpr size_t kBulkBatchSize = 5000;

    // Opens (creating if needed) the database file; keeps an already open one.
    void InitDB();
    // Deletes the log file and then the database file; the result of deleting the database file.
    bool DeleteDB();
    // Closes the database if one is open.
    void Dispose() override;

    static bool IsOpen();
    static std::string DBPath();
    static std::string LogPath();

    // Held by a write that was queued for a worker while the database was open, from queueing
    // until the write has ended: Dispose and DeleteDB wait for every one, so a write queued
    // before them is in the file when it is opened again.
    class QueuedWrite {
    public:
        QueuedWrite();
        ~QueuedWrite();
        QueuedWrite(const QueuedWrite&) = delete;
        QueuedWrite& operator=(const QueuedWrite&) = delete;
    };

    template <typename T>
    static std::optional<ClientDBCollection<T>> GetCollection(const std::string& name) {
        std::lock_guard<std::mutex> lock(m_lockObject);
        if (!db) return std::nullopt;
        return ClientDBCollection<T>(db, name);
    }

    template <typename T>
    static std::optional<std::vector<T>> FindAllData(const std::string& name) {
        auto col = GetCollection<T>(name);
        if (!col) return std::nullopt;
        return col->FindAll();
    }
    // The scripts' sequence and array forms are both a vector here.
    template <typename T>
    static std::optional<std::vector<T>> FindAllDataEnumerable(const std::string& name) {
        return FindAllData<T>(name);
    }
    template <typename T>
    static std::optional<std::vector<T>> FindAllDataArray(const std::string& name) {
        return FindAllData<T>(name);
    }
    template <typename T>
    static int GetCollectionCount(const std::string& name) {
        auto col = GetCollection<T>(name);
        return col ? col->Count() : 0;
    }
    // False without a database.
    template <typename T>
    static bool InstertData(const std::string& name, const T& record) {
        auto col = GetCollection<T>(name);
        if (!col) return false;
        col->Insert(record);
        return true;
    }
    // Batches of kBulkBatchSize records, one transaction each; the number of batches written.
    template <typename T>
    static int InstertMulData(const std::string& name, const std::vector<T>& records) {
        auto col = GetCollection<T>(name);
        return col ? col->InsertBulk(records, kBulkBatchSize) : 0;
    }
    // False without a database or without a stored record of the same ID.
    template <typename T>
    static bool UpdateData(const std::string& name, const T& record) {
        auto col = GetCollection<T>(name);
        return col && col->Update(record);
    }
    // The number of records that replaced a stored one.
    template <typename T>
    static int UpdateMulData(const std::string& name, const std::vector<T>& records) {
        auto col = GetCollection<T>(name);
        return col ? col->Update(records) : 0;
    }
    // The number of records deleted.
    template <typename T>
    static int DeleteAllData(const std::string& name) {
        auto col = GetCollection<T>(name);
        return col ? col->DeleteAll() : 0;
    }

private:
    static void Open();
    static void OpenOrMoveAside();
    static void MoveAside();
    static void Close();
    static void RegisterReset();

    // Guards `db` itself: workers take the collection under it while the main thread may open
    // or close the database.
    static inline std::mutex m_lockObject;
    static inline std::shared_ptr<engine::DocumentDatabase> db;

    static inline std::mutex m_lockQueued;
    static inline std::condition_variable m_queuedEnded;
    static inline int queuedWrites = 0;  // under m_lockQueued
};

}  // namespace GameEx
