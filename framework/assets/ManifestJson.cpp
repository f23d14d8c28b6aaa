#include "framework/assets/ManifestJson.h"

#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include "framework/assets/AssetBundleUtility.h"
#include "platform/core/Debug.h"

namespace AssetBundles {

namespace {

using rapidjson::Value;

// Where a record sits: its quoted name, or its place in a list. Spelt out only on failure, so a
// good record costs no text.
struct Where {
    const std::string& text;
    bool quoted;
};

[[noreturn, gnu::cold]] void Fail(const Where& where, const std::string& what) {
    const std::string place = where.quoted ? "\"" + where.text + "\"" : where.text;
    throw std::runtime_error("manifest record " + place + ": " + what);
}

// `it` is the member's value, or null when the record lacks it.
std::string Text(const Value* it, const char* member, const Where& where) {
    if (!it || it->IsNull()) return {};
    if (it->IsString()) return std::string(it->GetString(), it->GetStringLength());
    // A size written as a number still reads as its decimal text.
    if (it->IsUint64()) return std::to_string(it->GetUint64());
    Fail(where, std::string(member) + " must be a string");
}

// The members a record is read from, each its first occurrence (as a lookup by name finds it),
// gathered in one walk: a manifest of thousands of records would otherwise scan every record
// once per member.
struct RecordMembers {
    const Value* fileName = nullptr;
    const Value* crc = nullptr;
    const Value* hash = nullptr;
    const Value* dependencies = nullptr;
    const Value* fileSize = nullptr;
    const Value* sha256 = nullptr;
};

RecordMembers Gather(const Value& v) {
    RecordMembers r;
    auto take = [](const Value*& slot, const Value& value) {
        if (!slot) slot = &value;
    };
    for (auto& m : v.GetObject()) {
        const std::string_view key(m.name.GetString(), m.name.GetStringLength());
        if (key == "m_FileName") take(r.fileName, m.value);
        else if (key == "m_Crc") take(r.crc, m.value);
        else if (key == "m_Hash") take(r.hash, m.value);
        else if (key == "m_Dependencies") take(r.dependencies, m.value);
        else if (key == "m_FileSize") take(r.fileSize, m.value);
        else if (key == "m_Sha256") take(r.sha256, m.value);
    }
    return r;
}

CustomBundleDetails ReadDetails(const Value& v, const std::string& place, bool quoted) {
    const Where where{place, quoted};
    if (!v.IsObject()) Fail(where, "must be an object");
    const RecordMembers members = Gather(v);
    CustomBundleDetails d;
    d.m_FileName = Text(members.fileName, "m_FileName", where);
    d.m_Hash = Text(members.hash, "m_Hash", where);
    d.m_FileSize = Text(members.fileSize, "m_FileSize", where);
    d.m_Sha256 = Text(members.sha256, "m_Sha256", where);
    if (const Value* crc = members.crc; crc && !crc->IsNull()) {
        if (!crc->IsUint64() || crc->GetUint64() > 0xFFFFFFFFull) Fail(where, "m_Crc must be an unsigned 32-bit number");
        d.m_Crc = static_cast<uint32_t>(crc->GetUint64());
    }
    if (const Value* deps = members.dependencies; deps && !deps->IsNull()) {
        if (!deps->IsArray()) Fail(where, "m_Dependencies must be an array");
        d.m_Dependencies.reserve(deps->Size());
        for (auto& e : deps->GetArray()) {
            if (!e.IsString()) Fail(where, "m_Dependencies must hold strings");
            d.m_Dependencies.emplace_back(e.GetString(), e.GetStringLength());
        }
    }
    return d;
}

// The logging check only for a name that fails: its message text costs an allocation a record.
bool IsSafeRecord(const std::string& name, const CustomBundleDetails& d) {
    if (!AssetBundleUtility::IsSafeContentName(name) &&
        !AssetBundleUtility::CheckSafeContentName(name, "manifest bundle"))
        return false;
    if (!AssetBundleUtility::IsSafeContentName(d.m_FileName) &&
        !AssetBundleUtility::CheckSafeContentName(d.m_FileName, "manifest bundle file"))
        return false;
    for (auto& dep : d.m_Dependencies)
        if (!AssetBundleUtility::IsSafeContentName(dep))
            return AssetBundleUtility::CheckSafeContentName(dep, "manifest dependency of " + name);
    return true;
}

// Parsed in place in `buffer`, which must outlive the document: strings of the document point
// into it instead of being copied one by one.
void ParseDocument(std::string& buffer, rapidjson::Document& doc) {
    // A NUL inside the text ends an in-place parse early; such a text is no manifest, and the
    // copying parse reports where it breaks.
    if (buffer.find('\0') == std::string::npos)
        doc.ParseInsitu(buffer.data());
    else
        doc.Parse(buffer.data(), buffer.size());
    if (doc.HasParseError())
        throw std::runtime_error(std::string("manifest JSON error at offset ") + std::to_string(doc.GetErrorOffset()) +
                                 ": " + rapidjson::GetParseError_En(doc.GetParseError()));
    if (!doc.IsObject()) throw std::runtime_error("manifest JSON must be an object");
}

void WriteDetails(rapidjson::PrettyWriter<rapidjson::StringBuffer>& w, const CustomBundleDetails& d) {
    w.StartObject();
    w.Key("m_FileName");
    w.String(d.m_FileName.data(), static_cast<rapidjson::SizeType>(d.m_FileName.size()));
    w.Key("m_Crc");
    w.Uint(d.m_Crc);
    w.Key("m_Hash");
    w.String(d.m_Hash.data(), static_cast<rapidjson::SizeType>(d.m_Hash.size()));
    w.Key("m_Dependencies");
    w.StartArray();
    for (auto& dep : d.m_Dependencies) w.String(dep.data(), static_cast<rapidjson::SizeType>(dep.size()));
    w.EndArray();
    w.Key("m_FileSize");
    w.String(d.m_FileSize.data(), static_cast<rapidjson::SizeType>(d.m_FileSize.size()));
    if (!d.m_Sha256.empty()) {
        w.Key("m_Sha256");
        w.String(d.m_Sha256.data(), static_cast<rapidjson::SizeType>(d.m_Sha256.size()));
    }
    w.EndObject();
}

}  // namespace

CustomAssetBundleManifest::Results ManifestJson::Parse(std::string text) {
    rapidjson::Document doc;
    ParseDocument(text, doc);
    CustomAssetBundleManifest::Results results;
    results.Reserve(doc.MemberCount());
    for (auto& m : doc.GetObject()) {
        std::string name(m.name.GetString(), m.name.GetStringLength());
        CustomBundleDetails d = ReadDetails(m.value, name, true);
        if (!IsSafeRecord(name, d)) continue;
        if (!d.HasValidHash())
            engine::Debug::LogError("manifest record \"" + name + "\": m_Hash \"" + d.m_Hash +
                                    "\" is not 32 hexadecimal digits; the bundle counts as changed");
        results.Set(std::move(name), std::move(d));
    }
    return results;
}

std::string ManifestJson::Write(const CustomAssetBundleManifest::Results& results) {
    rapidjson::StringBuffer buf;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> w(buf);
    w.SetIndent(' ', 2);
    w.StartObject();
    for (auto& [name, d] : results) {
        w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
        WriteDetails(w, d);
    }
    w.EndObject();
    return std::string(buf.GetString(), buf.GetSize()) + "\n";
}

void ManifestJson::ParseStoredLists(const std::string& text, std::vector<std::string>& keys,
                                    std::vector<CustomBundleDetails>& values) {
    rapidjson::Document doc;
    std::string buffer = text;
    ParseDocument(buffer, doc);
    keys.clear();
    values.clear();
    if (auto k = doc.FindMember("m_Keys"); k != doc.MemberEnd() && k->value.IsArray())
        for (auto& e : k->value.GetArray())
            if (e.IsString()) keys.emplace_back(e.GetString(), e.GetStringLength());
    if (auto v = doc.FindMember("m_Values"); v != doc.MemberEnd() && v->value.IsArray()) {
        size_t i = 0;
        for (auto& e : v->value.GetArray()) values.push_back(ReadDetails(e, "m_Values[" + std::to_string(i++) + "]", false));
    }
}

}  // namespace AssetBundles
