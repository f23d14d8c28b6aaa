#pragma once
// Fields of records read back from the client database. A stored document may have been
// damaged (a crash, a full disk, another program): every field is checked against the record's
// own type before it is taken, so a damaged record is refused with the store's error instead of
// being read as some other value.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace GameEx::stored {

std::string Text(const nlohmann::json& doc, const char* field, const char* kind);
int32_t Int32(const nlohmann::json& doc, const char* field, const char* kind);
float Float(const nlohmann::json& doc, const char* field, const char* kind);
bool Flag(const nlohmann::json& doc, const char* field, const char* kind);

// Whether `text` is UTF-8, as a JSON text must be.
bool IsUtf8(const std::string& text);

}  // namespace GameEx::stored
