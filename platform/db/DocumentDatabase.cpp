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

// One prepared statement, finalised on every way out.
class Statement {
public:
    Statement(sqlite3* db, const std::string& sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) Fail(db, "prepare");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void Text(int i, const std::string& v) {
        Check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
    }
    void Int(int i, int64_t v) { Check(sqlite3_bind_int64(stmt_, i, v)); }
    // IDs keep their type: text and integer IDs never match each other.
    void Id(int i, const nlohmann::json& id) {
        if (id.is_string())
            Text(i, id.get<std::string>());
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
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    std::string ColumnText(int i) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(stmt_, i))) : std::string();
    }
    int64_t ColumnInt(int i) { return sqlite3_column_int64(stmt_, i); }

private:
    void Check(int rc) {
        if (rc != SQLITE_OK) Fail(db_, "bind");
    }
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

// Table names come from code, never from callers' data; they are still checked and quoted.
std::string TableName(const std::string& kind) {
    const bool ok = !kind.empty() && std::isalpha(static_cast<unsigned char>(kind[0])) &&
                    std::all_of(kind.begin(), kind.end(),
                                [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
    if (!ok) throw DocumentDatabaseError("invalid record kind '" + kind + "'");
    return "\"" + kind + "\"";
}

int CountCommit(void* counter) {
    ++*static_cast<int64_t*>(counter);
    return 0;  // let the commit go ahead
}

}  // namespace

DocumentDatabase::DocumentDatabase(const std::string& path) : path_(path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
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
        const bool notADatabase = (sqlite3_errcode(db_) & 0xff) == SQLITE_NOTADB;
        sqlite3_close(db_);
        if (notADatabase) throw NotADatabaseError(path + " is not a database: " + e.what());
        throw;
    }
    sqlite3_commit_hook(db_, &CountCommit, &commits_);
}

DocumentDatabase::~DocumentDatabase() { sqlite3_close(db_); }

void DocumentDatabase::Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string msg = err ? err : sqlite3_errmsg(db_);
        sqlite3_free(err);
        throw DocumentDatabaseError(std::string(sql) + ": " + msg);
    }
}

void DocumentDatabase::EnsureTable(const std::string& kind) {
    if (tables_.count(kind)) return;
    const std::string sql = "CREATE TABLE IF NOT EXISTS " + TableName(kind) +
                            " (collection TEXT NOT NULL, id NOT NULL, doc TEXT NOT NULL,"
                            " PRIMARY KEY (collection, id))";
    Exec(sql.c_str());
    tables_.insert(kind);
}

template <typename F>
void DocumentDatabase::InTransaction(F&& body) {
    Exec("BEGIN IMMEDIATE");
    try {
        body();
        Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void DocumentDatabase::InsertOne(const std::string& table, const std::string& collection, Document doc) {
    if (!doc.is_object()) throw DocumentDatabaseError("a document must be an object");
    if (!doc.contains(kIdField) || doc[kIdField].is_null()) {
        Statement next(db_, "SELECT COALESCE(MAX(id), 0) + 1 FROM " + table +
                                " WHERE collection = ?1 AND typeof(id) = 'integer'");
        next.Text(1, collection);
        next.Step();
        const int64_t id = next.ColumnInt(0);
        if (id > std::numeric_limits<int32_t>::max()) throw DocumentDatabaseError("no free 32-bit ID left");
        doc[kIdField] = id;
    }
    Statement ins(db_, "INSERT INTO " + table + " (collection, id, doc) VALUES (?1, ?2, ?3)");
    ins.Text(1, collection);
    ins.Id(2, doc[kIdField]);
    ins.Text(3, doc.dump());
    ins.Run();
}

bool DocumentDatabase::UpdateOne(const std::string& table, const std::string& collection, const Document& doc) {
    if (!doc.is_object() || !doc.contains(kIdField)) throw DocumentDatabaseError("an updated document needs an ID");
    Statement up(db_, "UPDATE " + table + " SET doc = ?1 WHERE collection = ?2 AND id = ?3");
    up.Text(1, doc.dump());
    up.Text(2, collection);
    up.Id(3, doc.at(kIdField));
    up.Run();
    return sqlite3_changes(db_) > 0;
}

void DocumentDatabase::Insert(const std::string& kind, const std::string& collection, const Document& doc) {
    std::lock_guard<std::mutex> lock(mutex_);
    EnsureTable(kind);
    InsertOne(TableName(kind), collection, doc);
}

int DocumentDatabase::InsertBulk(const std::string& kind, const std::string& collection,
                                 const std::vector<Document>& docs, size_t batchSize) {
    batchSize = std::max<size_t>(1, batchSize);
    const std::string table = TableName(kind);
    int batches = 0;
    for (size_t start = 0; start < docs.size(); start += batchSize) {
        const size_t end = std::min(docs.size(), start + batchSize);
        std::lock_guard<std::mutex> lock(mutex_);
        EnsureTable(kind);
        InTransaction([&] {
            for (size_t i = start; i < end; ++i) InsertOne(table, collection, docs[i]);
        });
        ++batches;
    }
    return batches;
}

bool DocumentDatabase::Update(const std::string& kind, const std::string& collection, const Document& doc) {
    std::lock_guard<std::mutex> lock(mutex_);
    EnsureTable(kind);
    return UpdateOne(TableName(kind), collection, doc);
}

int DocumentDatabase::UpdateMany(const std::string& kind, const std::string& collection,
                                 const std::vector<Document>& docs) {
    if (docs.empty()) return 0;
    const std::string table = TableName(kind);
    std::lock_guard<std::mutex> lock(mutex_);
    EnsureTable(kind);
    int updated = 0;
    InTransaction([&] {
        for (const auto& doc : docs) updated += UpdateOne(table, collection, doc) ? 1 : 0;
    });
    return updated;
}

int DocumentDatabase::DeleteAll(const std::string& kind, const std::string& collection) {
    std::lock_guard<std::mutex> lock(mutex_);
    EnsureTable(kind);
    Statement del(db_, "DELETE FROM " + TableName(kind) + " WHERE collection = ?1");
    del.Text(1, collection);
    del.Run();
    return sqlite3_changes(db_);
}

std::vector<DocumentDatabase::Document> DocumentDatabase::FindAll(const std::string& kind,
                                                                  const std::string& collection) {
    std::lock_guard<std::mutex> lock(mutex_);
    EnsureTable(kind);
    Statement sel(db_, "SELECT doc FROM " + TableName(kind) + " WHERE collection = ?1 ORDER BY rowid");
    sel.Text(1, collection);
    std::vector<Document> out;
    while (sel.Step()) {
        try {
            out.push_back(Document::parse(sel.ColumnText(0)));
        } catch (const nlohmann::json::exception& e) {
            throw DocumentDatabaseError("damaged document in " + kind + "/" + collection + ": " + e.what());
        }
    }
    return out;
}

int DocumentDatabase::Count(const std::string& kind, const std::string& collection) {
    std::lock_guard<std::mutex> lock(mutex_);
    EnsureTable(kind);
    Statement cnt(db_, "SELECT COUNT(*) FROM " + TableName(kind) + " WHERE collection = ?1");
    cnt.Text(1, collection);
    cnt.Step();
    return static_cast<int>(cnt.ColumnInt(0));
}

int64_t DocumentDatabase::CommitCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return commits_;
}

}  // namespace engine
