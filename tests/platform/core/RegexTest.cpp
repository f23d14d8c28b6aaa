/*
 * Exercises the regex wrapper: search results with their offsets and groups, the option flags,
 * UTF-8 subjects, and the errors for bad patterns and costly matches. The tests share no state;
 * each builds its own Regex.
 */
#include "platform/core/Regex.h"

#include <gtest/gtest.h>

using engine::Regex;
using engine::RegexError;
using engine::RegexOptions;

namespace {

TEST(RegexTest, FindsLeftmostMatchWithGroups) {
    Regex re("(\\d+)-(x)?(\\d+)");
    auto m = re.Search("ab 12-34 56-78");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->start, 3u);
    // The end is one past the match: "12-34" starts at 3 and is 5 long, giving 8, so it can serve
    // as the start of the next search.
    EXPECT_EQ(m->end, 8u);
    EXPECT_EQ(m->groups[1], "12");
    // The optional group took no part in the match, which is kept apart from matching an empty
    // string.
    EXPECT_FALSE(m->groups[2].has_value());
    EXPECT_EQ(m->groups[3], "34");
    auto next = re.Search("ab 12-34 56-78", m->end);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->groups[0], "56-78");
    EXPECT_FALSE(re.Search("none"));
}

TEST(RegexTest, OptionsChangeLinesAndDots) {
    EXPECT_FALSE(Regex("^b").IsMatch("a\nb"));
    RegexOptions ml;
    ml.multiline = true;
    EXPECT_TRUE(Regex("^b", ml).IsMatch("a\nb"));
    EXPECT_FALSE(Regex("a.b").IsMatch("a\nb"));
    RegexOptions sl;
    sl.singleline = true;
    EXPECT_TRUE(Regex("a.b", sl).IsMatch("a\nb"));
    RegexOptions ic;
    ic.ignoreCase = true;
    EXPECT_TRUE(Regex("ABC", ic).IsMatch("xabcx"));
}

TEST(RegexTest, WorksOnUtf8AndToleratesBrokenBytes) {
    auto m = Regex("\\w+").Search("  \xE4\xB8\xAD\xE6\x96\x87 ");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->groups[0], "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_TRUE(Regex("ok").IsMatch("\xFF\xFE ok"));
}

TEST(RegexTest, BadPatternThrowsWithTheReason) {
    try {
        Regex bad("(a");
        FAIL();
    } catch (const RegexError& e) {
        EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos);
    }
}

TEST(RegexTest, RunawayBacktrackingHitsTheMatchLimit) {
    // Nested repeats can split 30 letters in about 2^29 ways, and each fails at the "!".
    std::string subject(30, 'a');
    subject += "!";
    Regex evil("(a+)+$");
    EXPECT_THROW(evil.Search(subject), RegexError);
    RegexOptions tight;
    tight.matchLimit = 50;
    std::string plain = std::string(200, 'a') + "xy";
    EXPECT_THROW(Regex("(a|b)*x\\d", tight).Search(plain), RegexError);
    EXPECT_FALSE(Regex("(a|b)*x\\d").IsMatch(plain));  // the same work stays under the default limit
}

}  // namespace
