#include "platform/core/StringUtil.h"
#include "tests/support/EngineTest.h"

using engine::text::Format;

namespace {

class FormatTest : public lktest::EngineTest {
protected:
    int Warnings() { return log().Count(engine::LogType::Warning); }
};

TEST_F(FormatTest, WellFormedTexts) {
    struct Row {
        const char* fmt;
        std::vector<std::string> args;
        const char* out;
    };
    // A positive width pads on the left, a negative one on the right, and a text longer than the
    // width is never cut.
    for (const Row& r : {
             Row{"{0}% {1}", {"50", "2MB"}, "50% 2MB"},
             Row{"{1}{0}{1}", {"a", "b"}, "bab"},
             Row{"{{0}} is {0}", {"x"}, "{0} is x"},
             Row{"}}{{", {}, "}{"},
             Row{"[{0,5}]", {"ab"}, "[   ab]"},
             Row{"[{0,-5}]", {"ab"}, "[ab   ]"},
             Row{"[{0,1}]", {"abc"}, "[abc]"},
             Row{"{0:F1}", {"2.25"}, "2.25"},  // arguments are texts: a format text changes nothing
             Row{"{0 }", {"a"}, "a"},
             Row{"{0}", {"{1}"}, "{1}"},  // an argument is never read as a format
             Row{"", {}, ""},
         }) {
        EXPECT_EQ(Format(r.fmt, r.args), r.out) << r.fmt;
    }
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(FormatTest, MalformedTextsComeBackUnformattedWithAWarning) {
    // Only one argument is passed, so {1} fails for its index, not its syntax.
    for (const char* fmt : {"{0", "{", "}", "a } b {0}", "{x}", "{-1}", "{1}", "{ 0}", "{0,}", "{0,100001}", "{0:a{b}",
                            "{9999999}", "{0}{"}) {
        int before = Warnings();
        EXPECT_EQ(Format(fmt, {"arg"}), fmt);
        EXPECT_EQ(Warnings(), before + 1) << fmt;
    }
    EXPECT_TRUE(log().Contains("Format: malformed format text"));
}

TEST_F(FormatTest, AlignmentIsBounded) {
    // The limit is inclusive: width 10000 still pads, 10001 makes the text malformed.
    EXPECT_EQ(Format("{0,10000}", {"a"}).size(), 10000u);
    EXPECT_EQ(Format("{0,10001}", {"a"}), "{0,10001}");
}

}  // namespace
