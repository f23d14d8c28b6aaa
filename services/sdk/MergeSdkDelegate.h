#pragma once
// The callback shapes of the channel SDK bridge: the raw answer text; a result code and text;
// a success flag and text.
#include <functional>
#include <string>

using OnMergeSdkDelegate = std::function<void(const std::string& msg)>;
using OnMergeSdkDelegate2 = std::function<void(int code, const std::string& msg)>;
using OnMergeSdkDelegate3 = std::function<void(bool success, const std::string& msg)>;
