#pragma once
// Reads a JSON answer of the SDK's HTTP services ({"code": int, 0 = success, "msg": text,
// "data": per request}) into what the scripts' callback gets.
#include <string>

class MergeSdkHttpAnswer {
public:
    // How a request turns its answer into the callback's (success, text).
    enum class Rule {
        Notice,       // code 0 and data.placardContent set: (true, data as JSON text)
        DataFlag,     // code 0: (data as bool, "state")
        SurveyFlag,   // code 0: (data.survey as bool, "state")
        WholeAnswer,  // code 0: (true, the answer text)
        Message,      // (code == 0, msg)
    };

    struct Outcome {
        bool success = false;
        std::string text;
    };

    // Throws std::runtime_error (or a JSON exception) for text that is not a JSON object, a
    // missing or non-integer "code", or data of the wrong kind.
    static Outcome Read(Rule rule, const std::string& answerText);
};
