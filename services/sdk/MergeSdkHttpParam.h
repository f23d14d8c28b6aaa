#pragma once
// The scripts' description of one SDK HTTP request: where it goes, the player's token and the
// further header values the request needs, read from their JSON parameter text.
#include <string>
#include <vector>

#include "platform/net/HttpRequest.h"

class MergeSdkHttpParam {
public:
    // Throws std::runtime_error when the text is not a JSON object or lacks "url", "token" or
    // one of `headerNames`.
    static MergeSdkHttpParam Parse(const std::string& paramText, const std::vector<std::string>& headerNames);
    // The parameter text as it may be logged: the token member left out. Text that is not a JSON
    // object cannot be told apart from the token, so none of it is logged.
    static std::string LoggedText(const std::string& paramText);

    std::string url;
    std::string token;
    // In the order the request names them.
    engine::net::HttpHeaders headers;
};
