#pragma once
// An embedded document database on one SQLite file: typed collections of JSON documents, each
// keyed by its "ID" field. Every record kind has one table; the collection name is a column, so
// names that scripts choose only ever reach SQLite as bound parameters.
//
// The connection is shared by the main thread and worker threads: every operation holds the
// database's own lock, and a bulk insert takes it once per batch, so other callers get their turn
// between batches. Errors of the store throw DocumentDatabaseError.
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class DocumentDatabaseError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The file exists but is not an SQLite database (or its header is damaged beyond reading).
class NotADatabaseError : public DocumentDatabaseError {
public:
    using DocumentDatabaseError::DocumentDatabaseError;
};

class DocumentDatabase {
public:
    using Document = nlohmann::json;

    // Opens the file, creating it (not its folder) when missing; NotADatabaseError when the file
    // holds something else.
    explicit DocumentDatabase(const std::string& path);
    ~DocumentDatabase();
    DocumentDatabase(const DocumentDatabase&) = delete;
    DocumentDatabase& operator=(const DocumentDatabase&) = delete;

    // `kind` names the record type's table: letters, digits and '_', fixed by the caller's code.
    // A document without an "ID" (or with a null one) gets the next free 32-bit integer ID of its
    // collection. An ID already stored in the collection is an error.
    void Insert(const std::string& kind, const std::string& collection, const Document& doc);
    // One transaction per `batchSize` documents; returns the number of batches committed. A
    // failing batch is rolled back and throws; the batches before it stay stored.
    int InsertBulk(const std::string& kind, const std::string& collection, const std::vector<Document>& docs,
                   size_t batchSize);
    // As InsertBulk, for documents that the caller writes as JSON text itself (records of a fixed
    // shape, where building a Document for each would cost more than the insert): `row(i, json)`
    // fills `json` (a reused buffer) with document i's text and returns its text ID, which must
    // stay valid until the next call. The text is stored as given and must be what FindAll would
    // read back as that document.
    using TextRow = std::function<std::string_view(size_t index, std::string& json)>;
    int InsertBulkText(const std::string& kind, const std::string& collection, size_t count, size_t batchSize,
                       const TextRow& row);
    // Replaces the stored document with the same ID; false when there is none.
    bool Update(const std::string& kind, const std::string& collection, const Document& doc);
    // One transaction; returns how many documents had a stored match.
    int UpdateMany(const std::string& kind, const std::string& collection, const std::vector<Document>& docs);
    // Returns the number of documents deleted.
    int DeleteAll(const std::string& kind, const std::string& collection);

    // In insertion order.
    std::vector<Document> FindAll(const std::string& kind, const std::string& collection);
    int Count(const std::string& kind, const std::string& collection);

    const std::string& Path() const { return path_; }
    // Transactions committed on this connection so far (each single write is one).
    int64_t CommitCount() const;

private:
    // The statements of one kind's table, prepared once when the table is first used and
    // reused (reset, never re-prepared) until the database closes.
    struct TableStatements {
        sqlite3_stmt* nextId = nullptr;
        sqlite3_stmt* insert = nullptr;
        sqlite3_stmt* update = nullptr;
        sqlite3_stmt* deleteAll = nullptr;
        sqlite3_stmt* findAll = nullptr;
        sqlite3_stmt* count = nullptr;
    };

    void Exec(const char* sql);
    sqlite3_stmt* Prepare(const std::string& sql);
    TableStatements& Table(const std::string& kind);  // under mutex_; creates the table once
    void InsertOne(TableStatements& table, const std::string& collection, const Document& doc);
    bool UpdateOne(TableStatements& table, const std::string& collection, const Document& doc);
    template <typename F>
    void InTransaction(F&& body);

    std::string path_;
    sqlite3* db_ = nullptr;
    mutable std::mutex mutex_;
    std::map<std::string, TableStatements> tables_;  // under mutex_
    int64_t commits_ = 0;                            // written by SQLite's commit hook, under mutex_
};

}  // namespace engine
