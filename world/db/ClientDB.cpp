#include "world/db/ClientDB.h"

#include <exception>
#include <filesystem>

#include "framework/log/Logger.h"
#include "framework/utility/GameUtility.h"
#include "platform/core/Application.h"

namespace GameEx {

namespace {

const char* const kInitFailed = "ClientDB.InitDB failed! path = {0} with err: {1}";

// SQLite keeps its own journal beside the file while a write runs (and a write-ahead log with
// its index when a file was left in that mode); a stale one must not outlive the database, or
// SQLite would roll it into the next database of the same name.
const char* const kEngineJournalSuffixes[] = {"-journal", "-wal", "-shm"};

}  // namespace

std::string ClientDB::DBPath() {
    return (std::filesystem::path(engine::Application::persistentDataPath) / kDBFileName).string();
}

std::string ClientDB::LogPath() {
    return (std::filesystem::path(engine::Application::persistentDataPath) / kLogFileName).string();
}

bool ClientDB::IsOpen() {
    std::lock_guard<std::mutex> lock(m_lockObject);
    return db != nullptr;
}

void ClientDB::InitDB() {
    RegisterReset();
    if (IsOpen()) return;
    try {
        Open();
    } catch (const std::exception& e) {
        Logger::LogError(kInitFailed, DBPath(), e.what());
    }
}

void ClientDB::Open() {
    GameUtility::CheckFileAndCreateDirWhenNeeded(DBPath());
    auto opened = std::make_shared<engine::DocumentDatabase>(DBPath());
    std::lock_guard<std::mutex> lock(m_lockObject);
    db = std::move(opened);
}

// Later writes would land in the unlinked file and vanish while reporting success, so an open
// database is closed for the deletion and a fresh, empty one opened in its place.
bool ClientDB::DeleteDB() {
    const bool wasOpen = IsOpen();
    Close();
    GameUtility::SafeDeleteFile(LogPath());
    for (const char* suffix : kEngineJournalSuffixes) GameUtility::SafeDeleteFile(DBPath() + suffix);
    const bool deleted = GameUtility::SafeDeleteFile(DBPath());
    if (wasOpen) InitDB();
    return deleted;
}

void ClientDB::Dispose() { Close(); }

// A worker still writing keeps its own handle; the file closes when it lets go.
void ClientDB::Close() {
    std::shared_ptr<engine::DocumentDatabase> closing;
    {
        std::lock_guard<std::mutex> lock(m_lockObject);
        closing.swap(db);
    }
}

void ClientDB::RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Engine::AddResetHook(Close);
}

}  // namespace GameEx
