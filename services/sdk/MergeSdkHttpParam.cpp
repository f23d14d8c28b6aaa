/*
 * Reads the scripts' JSON parameter text twice over: Parse extracts what the request needs, and
 * LoggedText makes the version for the log.
 */
#include "services/sdk/MergeSdkHttpParam.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using nlohmann::ordered_json;

const char* const kUnreadable = "(not a JSON object)";

ordered_json ParseObject(const std::string& text) {
    // With exceptions off, bad text yields a discarded value, and the fixed message thrown next
    // quotes nothing from a param that holds the token.
    ordered_json j = ordered_json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::runtime_error("param is not a JSON object");
    return j;
}

// The scripts write these as texts; a number written as one is taken as its digits.
std::string TextMember(const ordered_json& j, const std::string& name) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) throw std::runtime_error("param lacks \"" + name + "\"");
    if (it->is_string()) return it->get<std::string>();
    // So 7 is sent as "7" and true as "true"; arrays and objects are refused.
    if (it->is_number() || it->is_boolean()) return it->dump();
    throw std::runtime_error("param \"" + name + "\" is not a text");
}

}  // namespace

MergeSdkHttpParam MergeSdkHttpParam::Parse(const std::string& paramText, const std::vector<std::string>& headerNames) {
    const ordered_json j = ParseObject(paramText);
    MergeSdkHttpParam p;
    p.url = TextMember(j, "url");
    p.token = TextMember(j, "token");
    // The first missing name throws, so no partly filled result is returned.
    for (const std::string& name : headerNames) p.headers.emplace_back(name, TextMember(j, name));
    return p;
}

std::string MergeSdkHttpParam::LoggedText(const std::string& paramText) {
    ordered_json j = ordered_json::parse(paramText, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return kUnreadable;
    j.erase("token");
    return j.dump();
}
