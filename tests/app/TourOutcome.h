#pragma once
// What a run of the sample game's tour must end with: every step passed (status 0), or only
// steps whose service this client lacks failed (status 4), and no script failed.
#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace lktest {

// The tour's outcome in a run's log text (its log lines, or the job's closing lines on standard
// error, which name the same counts and failed steps): the final count must be there, every
// failed step must be one whose service is not in this client, no script may have failed, and
// the status must say which (0: all passed, 4: some not built).
inline void ExpectTourOutcome(int status, const std::string& log) {
    std::smatch m;
    ASSERT_TRUE(std::regex_search(log, m, std::regex(R"((\d+) of (\d+) steps passed)"))) << log;
    const bool all = m[1] == m[2];
    EXPECT_EQ(status, all ? 0 : 4);
    std::regex failed(R"(step \d+ \([^)]*\) FAILED: (.*))");
    for (auto it = std::sregex_iterator(log.begin(), log.end(), failed); it != std::sregex_iterator(); ++it)
        EXPECT_EQ((*it)[1].str().rfind("not built: ", 0), 0u) << (*it)[0].str();
    EXPECT_EQ(log.find("larkmoor: a script failed"), std::string::npos) << log;
}

}  // namespace lktest
