/*
 * Keeps JSON documents as text in SQLite, with a table per kind and rows keyed by collection and
 * ID. The public calls take mutex_, get the kind's prepared statements from Table and run them
 * through short-lived Statement objects. Bulk inserts and UpdateMany go through InTransaction, so
 * a failure undoes the current batch whole. Table, InsertOne and UpdateOne expect mutex_ to be
 * held already.
 */
#include "platform/db/DocumentDatabase.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <limits>

namespace engine {

namespace {

const char* const kIdField = "ID";

[[noreturn]] void Fail(sqlite3* db, const std::string& what) {
    throw DocumentDatabaseError(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// One use of a cached statement: bound, stepped, and reset with its bindings cleared on every
// way out, so the next use finds it clean.
class Statement {
public:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    ~Statement() {
        // Ends a SELECT left on a row, as Count leaves its own; otherwise it would keep its read
        // lock on the file.
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // The text must stay alive until the statement is reset.
    void Text(int i, std::string_view v) {
        Check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC));
    }
    void Int(int i, int64_t v) { Check(sqlite3_bind_int64(stmt_, i, v)); }
    // IDs keep their type: text and integer IDs never match each other.
    void Id(int i, const nlohmann::json& id) {
        if (id.is_string())
            Text(i, id.get_ref<const std::string&>());
        else if (id.is_number_integer())
            Int(i, id.get<int64_t>());
        else
            throw DocumentDatabaseError("a document ID must be text or an integer, not " + id.dump());
    }
    // True while a row is ready.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        Fail(db_, "step");
    }
    void Run() {
        while (Step()) {
        }
    }
    std::string ColumnText(int i) {
        // The text is fetched before its length, because the fetch may convert the value and
        // change its byte count. A NULL column reads as empty text.
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
    }
    int64_t ColumnInt(int i) { return sqlite3_column_int64(stmt_, i); }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(db_, "bind");
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// Table names come from code, never from callers' data; they are still checked and quoted.
std::string TableName(const std::string& kind) {
    // The name goes into the SQL text, since SQLite binds values but not table names. "Player_2"
    // passes; "2Player", "a-b" and an empty name throw.
    const bool ok = !kind.empty() && std::isalpha(static_cast<unsigned char>(kind[0])) &&
                    std::all_of(kind.begin(), kind.end(),
                                [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    if (!ok) throw DocumentDatabaseError("invalid record kind '" + kind + "'");
    return "\"" + kind + "\"";
}

// SQLite runs this just before a commit, within calls made under mutex_, so a plain integer will
// do. A nonzero return would turn the commit into a rollback.
int CountCommit(void* counter) {
    ++*static_cast<int64_t*>(counter);
    return 0;  // let the commit go ahead
}

}  // namespace

DocumentDatabase::DocumentDatabase(const std::string& path) : path_(path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // A failed open usually still yields a handle, which holds the message and has to be
        // closed; the text is copied first.
        const std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw DocumentDatabaseError("open " + path + ": " + msg);
    }
    sqlite3_extended_result_codes(db_, 1);
    // A second connection to the same file (another tool, a test reading back) waits its turn.
    sqlite3_busy_timeout(db_, 5000);
    try {
        // The rollback journal exists only while a transaction runs, so between writes the
        // database is the one file; a full sync keeps committed batches across a power loss.
        Exec("PRAGMA journal_mode=DELETE");
        Exec("PRAGMA synchronous=FULL");
        Exec("SELECT count(*) FROM sqlite_master");  // a file that is no database fails here
    } catch (const DocumentDatabaseError& e) {
        // Extended codes carry the primary code in their low byte, hence the mask. It is read
        // before the close, which ends the handle.
        const bool notADatabase = (sqlite3_errcode(db_) & 0xff) == SQLITE_NOTADB;
        sqlite3_close(db_);
        if (notADatabase) throw NotADatabaseError(path + " is not a database: " + e.what());
        throw;
    }
    // Installed last, so the set-up statements above are not counted. SQLite keeps the address of
    // commits_, so the object must not move.
    sqlite3_commit_hook(db_, &CountCommit, &commits_);
}

DocumentDatabase::~DocumentDatabase() {
    // sqlite3_close refuses while prepared statements exist, so they are finalized first.
    for (auto& [kind, t] : tables_)
        for (sqlite3_stmt* stmt : {t.nextId, t.insert, t.update, t.deleteAll, t.findAll, t.count}) sqlite3_finalize(stmt);
    sqlite3_close(db_);
}

void DocumentDatabase::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw DocumentDatabaseError(std::string(sql) + ": " + msg);
    }
}

sqlite3_stmt* DocumentDatabase::Prepare(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db_, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK)
        Fail(db_, "prepare");
    return stmt;
}

// The first use of a kind creates its table if needed and prepares its statements; later uses find
// them cached. Reads come through here too, so counting an unknown kind creates an empty table.
DocumentDatabase::TableStatements& DocumentDatabase::Table(const std::string& kind) {
    if (auto it = tables_.find(kind); it != tables_.end()) return it->second;
    const std::string table = TableName(kind);
    // id has no declared type, so 7 and "7" stay different IDs. The key covers both columns: an ID
    // may recur in another collection, but a repeat within one makes the insert throw.
    const std::string create = "CREATE TABLE IF NOT EXISTS " + table +
                               " (collection TEXT NOT NULL, id NOT NULL, doc TEXT NOT NULL,"
                               " PRIMARY KEY (collection, id))";
    Exec(create.c_str());
    TableStatements t;
    try {
        // Text IDs are filtered out because SQLite ranks text above numbers in MAX. IDs 3, 7 and
        // "x" give 8; a collection without integer IDs gives 0 + 1 = 1.
        t.nextId = Prepare("SELECT COALESCE(MAX(id), 0) + 1 FROM " + table +
                           " WHERE collection = ?1 AND typeof(id) = 'integer'");
        t.insert = Prepare("INSERT INTO " + table + " (collection, id, doc) VALUES (?1, ?2, ?3)");
        t.update = Prepare("UPDATE " + table + " SET doc = ?1 WHERE collection = ?2 AND id = ?3");
        t.deleteAll = Prepare("DELETE FROM " + table + " WHERE collection = ?1");
        // rowid follows insertion and an UPDATE keeps it, so a changed document holds its place.
        t.findAll = Prepare("SELECT doc FROM " + table + " WHERE collection = ?1 ORDER BY rowid");
        t.count = Prepare("SELECT COUNT(*) FROM " + table + " WHERE collection = ?1");
    } catch (...) {
        for (sqlite3_stmt* stmt : {t.nextId, t.insert, t.update, t.deleteAll, t.findAll, t.count}) sqlite3_finalize(stmt);
        throw;
    }
    return tables_.emplace(kind, t).first->second;
}

template <typename F>
void DocumentDatabase::InTransaction(F&& body) {
    // IMMEDIATE takes the write lock at once, so waiting for another connection happens here and
    // not halfway through the body. A failed BEGIN leaves nothing to roll back, hence its place
    // outside the try.
    Exec("BEGIN IMMEDIATE");
    try {
        body();
        Exec("COMMIT");
    } catch (...) {
        // Called directly, not through Exec, whose exception would replace the one being handled.
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void DocumentDatabase::InsertOne(TableStatements& table, const std::string& collection, const Document& doc) {
    if (!doc.is_object()) throw DocumentDatabaseError("a document must be an object");
    const auto id = doc.find(kIdField);
    if (id == doc.end() || id->is_null()) {
        // The inner block resets the query before the insert. The number goes into a copy, so the
        // stored text has it but the caller's document does not; the second InsertOne then finds
        // the ID and inserts.
        int64_t nextId = 0;
        {
            Statement next(db_, table.nextId);
            next.Text(1, collection);
            next.Step();
            nextId = next.ColumnInt(0);
        }
        // 2147483647 is the last number given out; integer IDs supplied by the caller are not held
        // to this limit.
        if (nextId > std::numeric_limits<int32_t>::max()) throw DocumentDatabaseError("no free 32-bit ID left");
        Document numbered = doc;
        numbered[kIdField] = nextId;
        InsertOne(table, collection, numbered);
        return;
    }
    // Declared before the statement so that it outlives it: the binding refers to this text
    // without copying.
    const std::string text = doc.dump();
    Statement ins(db_, table.insert);
    ins.Text(1, collection);
    ins.Id(2, *id);
    ins.Text(3, text);
    ins.Run();
}

bool DocumentDatabase::UpdateOne(TableStatements& table, const std::string& collection, const Document& doc) {
    if (!doc.is_object() || !doc.contains(kIdField)) throw DocumentDatabaseError("an updated document needs an ID");
    const std::string text = doc.dump();
    Statement up(db_, table.update);
    up.Text(1, text);
    up.Text(2, collection);
    up.Id(3, doc.at(kIdField));
    up.Run();
    // Counts the row matched, even if its text was the same; 0 means the collection has no such
    // ID, and nothing is added.
    return sqlite3_changes(db_) > 0;
}

void DocumentDatabase::Insert(const std::string& kind, const std::string& collection, const Document& doc) {
    std::lock_guard<std::mutex> lock(mutex_);
    InsertOne(Table(kind), collection, doc);
}

int DocumentDatabase::InsertBulk(const std::string& kind, const std::string& collection,
                                 const std::vector<Document>& docs, size_t batchSize) {
    // A batch size of 0 would never advance the loop.
    batchSize = std::max<size_t>(1, batchSize);
    int batches = 0;
    // 250 documents in batches of 100 give the ranges 0-100, 100-200 and 200-250, and 3 is
    // returned. The mutex is released between batches, so other threads can get in. When a batch
    // throws, the earlier ones stay committed.
    for (size_t start = 0; start < docs.size(); start += batchSize) {
        const size_t end = std::min(docs.size(), start + batchSize);
        std::lock_guard<std::mutex> lock(mutex_);
        TableStatements& table = Table(kind);
        InTransaction([&] {
            for (size_t i = start; i < end; ++i) InsertOne(table, collection, docs[i]);
        });
        ++batches;
    }
    return batches;
}

// Batches like InsertBulk, but row fills json and returns the ID, which is stored as text. It runs
// with mutex_ held, so it must not call back into this database, and the returned view has to stay
// valid until the insert is done.
int DocumentDatabase::InsertBulkText(const std::string& kind, const std::string& collection, size_t count,
                                     size_t batchSize, const TextRow& row) {
    batchSize = std::max<size_t>(1, batchSize);
    std::string json;
    int batches = 0;
    for (size_t start = 0; start < count; start += batchSize) {
        const size_t end = std::min(count, start + batchSize);
        std::lock_guard<std::mutex> lock(mutex_);
        TableStatements& table = Table(kind);
        InTransaction([&] {
            for (size_t i = start; i < end; ++i) {
                const std::string_view id = row(i, json);
                Statement ins(db_, table.insert);
                ins.Text(1, collection);
                ins.Text(2, id);
                ins.Text(3, json);
                ins.Run();
            }
        });
        ++batches;
    }
    return batches;
}

bool DocumentDatabase::Update(const std::string& kind, const std::string& collection, const Document& doc) {
    std::lock_guard<std::mutex> lock(mutex_);
    return UpdateOne(Table(kind), collection, doc);
}

int DocumentDatabase::UpdateMany(const std::string& kind, const std::string& collection,
                                 const std::vector<Document>& docs) {
    // Returns before Table and the transaction, so an empty list neither creates a table nor
    // commits.
    if (docs.empty()) return 0;
    std::lock_guard<std::mutex> lock(mutex_);
    TableStatements& table = Table(kind);
    int updated = 0;
    InTransaction([&] {
        // An unknown ID is just not counted; an exception undoes the updates made before it.
        for (const auto& doc : docs) updated += UpdateOne(table, collection, doc) ? 1 : 0;
    });
    return updated;
}

int DocumentDatabase::DeleteAll(const std::string& kind, const std::string& collection) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Declared after the lock, so it is reset while mutex_ is still held.
    Statement del(db_, Table(kind).deleteAll);
    del.Text(1, collection);
    del.Run();
    return sqlite3_changes(db_);
}

std::vector<DocumentDatabase::Document> DocumentDatabase::FindAll(const std::string& kind,
                                                                  const std::string& collection) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement sel(db_, Table(kind).findAll);
    sel.Text(1, collection);
    std::vector<Document> out;
    while (sel.Step()) {
        try {
            out.push_back(Document::parse(sel.ColumnText(0)));
        } catch (const nlohmann::json::exception& e) {
            // One unreadable document fails the whole read.
            throw DocumentDatabaseError("damaged document in " + kind + "/" + collection + ": " + e.what());
        }
    }
    return out;
}

int DocumentDatabase::Count(const std::string& kind, const std::string& collection) {
    std::lock_guard<std::mutex> lock(mutex_);
    Statement cnt(db_, Table(kind).count);
    cnt.Text(1, collection);
    // COUNT(*) yields a row even for an empty collection, so the result needs no check.
    cnt.Step();
    return static_cast<int>(cnt.ColumnInt(0));
}

int64_t DocumentDatabase::CommitCount() const {
    // The commit hook changes commits_ under this same mutex.
    std::lock_guard<std::mutex> lock(mutex_);
    return commits_;
}

}  // namespace engine
