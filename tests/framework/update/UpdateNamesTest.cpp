/*
 * Checks the text rules behind update names: which strings pass as a resource version or a map
 * name, how a resume file is named, and how version text splits into lines. The tests call
 * UpdateNames directly on literal input, so they need no engine, disk or server.
 */
#include "framework/update/UpdateNames.h"

#include <gtest/gtest.h>

namespace {

struct VersionCase {
    const char* text;
    bool ok;
};

TEST(UpdateNamesTest, AResourceVersionIsThreeDecimalPartsOfUpToNineDigits) {
    const VersionCase cases[] = {
        {"1.4.2", true},          {" 1.4.2\r\n", true},   {"0.0.0", true},       {"123456789.1.1", true},
        {"1234567890.1.1", false}, {"1.4", false},         {"1.4.2.0", false},    {"1.4.x", false},
        {"../1.4.2", false},       {"1.4.2/..", false},    {"1..2", false},       {"", false},
        {"-1.4.2", false},         {"+1.4.2", false},      {"1. 4.2", false},     {"1.4.2a", false},
    };
    // The quotes in the message make stray spaces and line ends visible when a row fails.
    for (const auto& c : cases) EXPECT_EQ(UpdateNames::IsResourceVersion(c.text), c.ok) << '"' << c.text << '"';
}

TEST(UpdateNamesTest, AMapNameIsLettersDigitsUnderscoreAndDash) {
    for (const char* ok : {"forest", "Map_01", "snow-hill", "a"}) EXPECT_TRUE(UpdateNames::IsMapName(ok)) << ok;
    for (const char* bad : {"", "../x", "a/b", "a b", "a.b", "a?b", "a\\b", "é"}) EXPECT_FALSE(UpdateNames::IsMapName(bad)) << bad;
    // The letter a is allowed, so 65 of them can be refused only for their number.
    EXPECT_FALSE(UpdateNames::IsMapName(std::string(65, 'a')));
}

TEST(UpdateNamesTest, TheResumeFileIsNamedByVersionAndKind) {
    EXPECT_EQ(UpdateNames::ResumeFileName("1.4.2", "common"), "1.4.2commonprogress.txt");
    EXPECT_EQ(UpdateNames::ResumeFileName("1.4.2", "map"), "1.4.2mapprogress.txt");
}

TEST(UpdateNamesTest, VersionLinesAreTrimmedWithoutCarriageReturns) {
    // The blank first line is dropped, so 2.0 lands at index 0. FileVersionLines below keeps such
    // a line, and 1.1.0 stays at index 1.
    EXPECT_EQ(UpdateNames::VersionLines("\n 2.0\r\n1.1.0\r\n7 \n\n"), (std::vector<std::string>{"2.0", "1.1.0", "7"}));
    EXPECT_TRUE(UpdateNames::VersionLines(" \r\n ").empty());
    // A device's own file keeps its first line even when it is empty.
    EXPECT_EQ(UpdateNames::FileVersionLines("\n1.1.0\r\n7"), (std::vector<std::string>{"", "1.1.0", "7"}));
}

}  // namespace
