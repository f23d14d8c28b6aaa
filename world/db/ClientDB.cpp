#include "world/db/ClientDB.h"

#include <exception>
#include <filesystem>
#include <stdexcept>

#include "framework/log/Logger.h"
#include "framework/utility/GameUtility.h"
#include "platform/core/Application.h"

namespace GameEx {

namespace {

const char* const kInitFailed = "ClientDB.InitDB failed! path = {0} with err: {1}";
const char* const kMovedAside = "ClientDB.InitDB: {0} is not a database; it was moved to {1} and a new database created";
const char* const kAsideSuffix = ".unreadable";
constexpr int kMostAsideNames = 100;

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
        OpenOrMoveAside();
    } catch (const std::exception& e) {
        Logger::LogError(kInitFailed, DBPath(), e.what());
    }
}

// A file under the database's name that SQLite does not take for a database (left by another
// engine, or damaged beyond reading) would keep every later start without a database. It is
// kept under another name, for whoever wants to look at it, and a fresh database takes its place.
void ClientDB::OpenOrMoveAside() {
    try {
        Open();
    } catch (const engine::NotADatabaseError&) {
        MoveAside();
        Open();
    }
}

void ClientDB::MoveAside() {
    const std::string from = DBPath();
    std::string to;
    for (int n = 1; n <= kMostAsideNames && to.empty(); ++n) {
        const std::string candidate = from + kAsideSuffix + (n == 1 ? std::string() : "-" + std::to_string(n));
        if (!std::filesystem::exists(candidate)) to = candidate;
    }
    if (to.empty()) throw std::runtime_error("no free name to move the unreadable database aside");
    // Its journals go with it: SQLite would roll a stale journal into the new database.
    for (const char* suffix : kEngineJournalSuffixes)
        if (std::filesystem::exists(from + suffix) && !GameUtility::SafeRenameFile(from + suffix, to + suffix))
            throw std::runtime_error(std::string("cannot move ") + from + suffix + " aside");
    if (!GameUtility::SafeRenameFile(from, to)) throw std::runtime_error("cannot move " + from + " aside");
    Logger::LogError(kMovedAside, from, to);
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

// A worker still writing keeps its own handle; the file closes when it lets go. Writes queued
// before the close are waited for, so they are in the file for whoever opens it next.
void ClientDB::Close() {
    std::shared_ptr<engine::DocumentDatabase> closing;
    {
        std::lock_guard<std::mutex> lock(m_lockObject);
        closing.swap(db);
    }
    closing.reset();
    std::unique_lock<std::mutex> lock(m_lockQueued);
    m_queuedEnded.wait(lock, [] { return queuedWrites == 0; });
}

ClientDB::QueuedWrite::QueuedWrite() {
    std::lock_guard<std::mutex> lock(m_lockQueued);
    ++queuedWrites;
}

ClientDB::QueuedWrite::~QueuedWrite() {
    {
        std::lock_guard<std::mutex> lock(m_lockQueued);
        --queuedWrites;
    }
    m_queuedEnded.notify_all();
}

void ClientDB::RegisterReset() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Engine::AddResetHook(Close);
}

}  // namespace GameEx
