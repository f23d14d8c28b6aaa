#include "framework/assets/ManifestJson.h"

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

std::string Text(const Value& v, const char* member, const Where& where) {
    auto it = v.FindMember(member);
    if (it == v.MemberEnd() || it->value.IsNull()) return {};
    if (it->value.IsString()) return std::string(it->value.GetString(), it->value.GetStringLength());
    // A size written as a number still reads as its decimal text.
    if (it->value.IsUint64()) return std::to_string(it->value.GetUint64());
    Fail(where, std::string(member) + " must be a string");
}

CustomBundleDetails ReadDetails(const Value& v, const std::string& place, bool quoted) {
    const Where where{place, quoted};
    if (!v.IsObject()) Fail(where, "must be an object");
    CustomBundleDetails d;
    d.m_FileName = Text(v, "m_FileName", where);
    d.m_Hash = Text(v, "m_Hash", where);
    d.m_FileSize = Text(v, "m_FileSize", where);
    d.m_Sha256 = Text(v, "m_Sha256", where);
    auto crc = v.FindMember("m_Crc");
    if (crc != v.MemberEnd() && !crc->value.IsNull()) {
        if (!crc->value.IsUint64() || crc->value.GetUint64() > 0xFFFFFFFFull) Fail(where, "m_Crc must be an unsigned 32-bit number");
        d.m_Crc = static_cast<uint32_t>(crc->value.GetUint64());
    }
    auto deps = v.FindMember("m_Dependencies");
    if (deps != v.MemberEnd() && !deps->value.IsNull()) {
        if (!deps->value.IsArray()) Fail(where, "m_Dependencies must be an array");
        for (auto& e : deps->value.GetArray()) {
            if (!e.IsString()) Fail(where, "m_Dependencies must hold strings");
            d.m_Dependencies.emplace_back(e.GetString(), e.GetStringLength());
        }
    }
    return d;
}

bool IsSafeRecord(const std::string& name, const CustomBundleDetails& d) {
    if (!AssetBundleUtility::CheckSafeContentName(name, "manifest bundle")) return false;
    if (!AssetBundleUtility::CheckSafeContentName(d.m_FileName, "manifest bundle file")) return false;
    for (auto& dep : d.m_Dependencies)
        if (!AssetBundleUtility::IsSafeContentName(dep))
            return AssetBundleUtility::CheckSafeContentName(dep, "manifest dependency of " + name);
    return true;
}

// Parsed in place in `buffer` (a copy of the text, which must outlive the document): one copy
// of the text is cheaper than a copy of every string in it.
void ParseDocument(const std::string& text, std::string& buffer, rapidjson::Document& doc) {
    buffer.assign(text.data(), text.size());
    // A NUL inside the text ends an in-place parse early; such a text is no manifest, and the
    // copying parse reports where it breaks.
    if (buffer.find('\0') == std::string::npos)
        doc.ParseInsitu(buffer.data());
    else
        doc.Parse(text.data(), text.size());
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

CustomAssetBundleManifest::Results ManifestJson::Parse(const std::string& text) {
    rapidjson::Document doc;
    std::string buffer;
    ParseDocument(text, buffer, doc);
    CustomAssetBundleManifest::Results results;
    for (auto& m : doc.GetObject()) {
        std::string name(m.name.GetString(), m.name.GetStringLength());
        CustomBundleDetails d = ReadDetails(m.value, name, true);
        if (!IsSafeRecord(name, d)) continue;
        if (!d.HasValidHash())
            engine::Debug::LogError("manifest record \"" + name + "\": m_Hash \"" + d.m_Hash +
                                    "\" is not 32 hexadecimal digits; the bundle counts as changed");
        results.Set(name, std::move(d));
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
    std::string buffer;
    ParseDocument(text, buffer, doc);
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
