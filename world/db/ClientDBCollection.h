#pragma once
// A typed collection of the client database: records of type T (with T::kKind and JSON
// conversions) under one collection name. It keeps the database alive while in use, so a worker
// may finish with it after the database was disposed on the main thread.
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/DocumentDatabase.h"

namespace GameEx {

template <typename T>
class ClientDBCollection {
public:
    ClientDBCollection(std::shared_ptr<engine::DocumentDatabase> db, std::string name)
        : db_(std::move(db)), name_(std::move(name)) {}

    const std::string& Name() const { return name_; }

    // A damaged stored record refuses the whole read with engine::DocumentDatabaseError.
    std::vector<T> FindAll() const {
        std::vector<T> out;
        for (const auto& doc : db_->FindAll(T::kKind, name_)) {
            try {
                out.push_back(doc.template get<T>());
            } catch (const nlohmann::json::exception& e) {
                Damaged(e);
            } catch (const engine::DocumentDatabaseError& e) {
                Damaged(e);
            }
        }
        return out;
    }
    int Count() const { return db_->Count(T::kKind, name_); }
    void Insert(const T& record) const { db_->Insert(T::kKind, name_, nlohmann::json(record)); }
    // Records that can write their own JSON text (a WriteJson(record, text) beside them) go in
    // as text, without a JSON value per record.
    // Records that cannot be stored as they are refuse the whole write before its first batch.
    int InsertBulk(const std::vector<T>& records, size_t batchSize) const {
        if constexpr (requires(const T& r) { CheckStorable(r); })
            for (const auto& r : records) CheckStorable(r);
        if constexpr (requires(const T& r, std::string& text) { WriteJson(r, text); }) {
            return db_->InsertBulkText(T::kKind, name_, records.size(), batchSize,
                                       [&records](size_t i, std::string& text) -> std::string_view {
                                           WriteJson(records[i], text);
                                           return records[i].ID;
                                       });
        } else {
            return db_->InsertBulk(T::kKind, name_, ToDocuments(records), batchSize);
        }
    }
    bool Update(const T& record) const { return db_->Update(T::kKind, name_, nlohmann::json(record)); }
    int Update(const std::vector<T>& records) const { return db_->UpdateMany(T::kKind, name_, ToDocuments(records)); }
    int DeleteAll() const { return db_->DeleteAll(T::kKind, name_); }

private:
    [[noreturn]] void Damaged(const std::exception& e) const {
        throw engine::DocumentDatabaseError(std::string("damaged record in ") + T::kKind + "/" + name_ + ": " + e.what());
    }
    static std::vector<nlohmann::json> ToDocuments(const std::vector<T>& records) {
        std::vector<nlohmann::json> docs;
        docs.reserve(records.size());
        for (const auto& r : records) docs.emplace_back(r);
        return docs;
    }

    std::shared_ptr<engine::DocumentDatabase> db_;
    std::string name_;
};

}  // namespace GameEx
