/*
 * Turns the text of an HTTP answer into the success flag and text for the scripts' callback. Read
 * parses the answer once and applies the rule chosen by the request. A nonzero "code" is an
 * ordinary refusal and returns an Outcome, while a malformed answer throws; MergeSdkHttpServer
 * catches that and reports it as a failure.
 */
#include "services/sdk/MergeSdkHttpAnswer.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

using nlohmann::ordered_json;
using Outcome = MergeSdkHttpAnswer::Outcome;

const char* const kError = "error";
const char* const kState = "state";

ordered_json ParseAnswer(const std::string& text) {
    ordered_json j;
    try {
        j = ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        // The parser's own message quotes the answer near the fault, which may be a credential.
        throw std::runtime_error("answer is not JSON (syntax error at byte " + std::to_string(e.byte) + ")");
    }
    // Valid JSON may also be an array or a bare number, which has no members to look up.
    if (!j.is_object()) throw std::runtime_error("answer is not a JSON object");
    return j;
}

long long CodeOf(const ordered_json& answer) {
    auto it = answer.find("code");
    if (it == answer.end()) throw std::runtime_error("answer lacks \"code\"");
    // Strict about the kind: "0" as text and 0.0 are both refused.
    if (!it->is_number_integer()) throw std::runtime_error("answer \"code\" is not an integer");
    return it->get<long long>();
}

// Returns a reference into `j`, so the parsed answer must outlive it.
const ordered_json& Member(const ordered_json& j, const char* name, const char* where) {
    auto it = j.find(name);
    if (it == j.end()) throw std::runtime_error(std::string(where) + " lacks \"" + name + "\"");
    return *it;
}

bool FlagOf(const ordered_json& v, const char* what) {
    if (!v.is_boolean()) throw std::runtime_error(std::string(what) + " is not a bool");
    return v.get<bool>();
}

std::string MessageOf(const ordered_json& answer) {
    auto it = answer.find("msg");
    if (it == answer.end() || it->is_null()) return {};
    // A message that is not text is passed on as its JSON form, so 5 becomes "5".
    return it->is_string() ? it->get<std::string>() : it->dump();
}

Outcome Notice(const ordered_json& answer) {
    if (CodeOf(answer) != 0) return {false, kError};
    const ordered_json& data = Member(answer, "data", "answer");
    if (!data.is_object()) throw std::runtime_error("answer \"data\" is not an object");
    auto content = data.find("placardContent");
    // The end test must come first, as the later ones dereference the iterator. Missing, null and
    // "" all count as no notice.
    const bool empty = content == data.end() || content->is_null() ||
                       (content->is_string() && content->get_ref<const std::string&>().empty());
    if (empty) return {false, kError};
    // ordered_json keeps the members in the order the service sent them.
    return {true, data.dump()};
}

Outcome SurveyFlag(const ordered_json& answer) {
    if (CodeOf(answer) != 0) return {false, kError};
    const ordered_json& data = Member(answer, "data", "answer");
    if (!data.is_object()) throw std::runtime_error("answer \"data\" is not an object");
    return {FlagOf(Member(data, "survey", "answer \"data\""), "answer \"data.survey\""), kState};
}

}  // namespace

Outcome MergeSdkHttpAnswer::Read(Rule rule, const std::string& answerText) {
    const ordered_json answer = ParseAnswer(answerText);
    switch (rule) {
        case Rule::Notice: return Notice(answer);
        case Rule::DataFlag:
            // The code is checked before "data", so a refusal without data is not taken for a
            // malformed answer.
            if (CodeOf(answer) != 0) return {false, kError};
            return {FlagOf(Member(answer, "data", "answer"), "answer \"data\""), kState};
        case Rule::SurveyFlag: return SurveyFlag(answer);
        case Rule::WholeAnswer:
            if (CodeOf(answer) != 0) return {false, kError};
            // Hands over the original text, not a re-serialised copy.
            return {true, answerText};
        // The message is passed on for refusals too, so the scripts can show the reason.
        case Rule::Message: return {CodeOf(answer) == 0, MessageOf(answer)};
    }
    throw std::logic_error("unknown answer rule");
}
