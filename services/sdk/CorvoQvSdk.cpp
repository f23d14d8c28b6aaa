#include "services/sdk/CorvoQvSdk.h"

#include <limits>

namespace Sdk::CorvoQv {

namespace {
const char* const kDefaultArea = "default";
const char* const kDefaultLanguage = "zh_Hans";
}  // namespace

// Without the SDK these are the shipped answers; with it they come from the Java side's
// config bridge, which is added together with the rest of the facade.

std::string CorvoQvSdk::Area() { return kDefaultArea; }

std::string CorvoQvSdk::GetSystemLanguage() { return kDefaultLanguage; }

// Without the SDK there is no figure to compare with, so space never runs out.
std::int64_t CorvoQvSdk::FreeSpace() { return std::numeric_limits<std::int64_t>::max(); }

}  // namespace Sdk::CorvoQv
