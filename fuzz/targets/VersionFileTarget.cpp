// The version file, as the update reads the server's and the device's copies, and the version
// comparisons made from its lines.
#include <cctype>

#include "framework/assets/BuildUtils.h"
#include "framework/update/UpdateNames.h"
#include "fuzz/FuzzTargets.h"
#include "fuzz/targets/Common.h"
#include "platform/core/StringUtil.h"

namespace lkfuzz {

namespace {
// A reference written apart from the code under test: three parts of one to nine digits with dots
// between. "1.2.30" passes, "1..2" fails at the second dot with no digits counted, and "1.2."
// fails at the end for the same reason.
bool LooksLikeResourceVersion(const std::string& v) {
    int parts = 1, digits = 0;
    for (char c : v) {
        if (c == '.') {
            if (digits == 0) return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            // Nine digits always fit a signed 32-bit integer; ten may not.
            if (++digits > 9) return false;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}
}  // namespace

void VersionFile(std::string_view input) {
    QuietLog();
    const std::string text(input);
    const auto server = UpdateNames::VersionLines(text);
    const auto device = UpdateNames::FileVersionLines(text);
    // An empty text and one of carriage returns alone are exempt, as both searches find nothing. A
    // single newline is not.
    if (text.find_first_not_of('\r') != std::string::npos) LK_FUZZ_CHECK(!device.empty(), "a text has a first line");
    for (const auto& line : server) LK_FUZZ_CHECK(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos, line);
    for (const auto& line : device) LK_FUZZ_CHECK(line.find('\r') == std::string::npos && line.find('\n') == std::string::npos, line);

    std::vector<std::string> versions;
    for (const auto& line : server) {
        const bool ok = UpdateNames::IsResourceVersion(line);
        // The line is trimmed for the reference only, so IsResourceVersion has to accept the
        // surrounding space that Trim removes.
        LK_FUZZ_CHECK(ok == LooksLikeResourceVersion(engine::text::Trim(line)), line);
        if (ok) {
            versions.push_back(line);
            const std::string resume = UpdateNames::ResumeFileName(line, BuildUtils::downProgressName);
            // The result must stay a single file name, unable to lead into another folder.
            LK_FUZZ_CHECK(resume.find('/') == std::string::npos && resume.find("..") == std::string::npos, resume);
        }
    }
    // Whatever the texts, the comparisons are a strict order: never both newer and older, never
    // newer both ways, never newer than itself.
    for (size_t i = 0; i < server.size() && i < 4; ++i)
        for (size_t j = 0; j < server.size() && j < 4; ++j) {
            // The pairs come from any of the first four lines, versions or not, and include i ==
            // j, so each is also compared with itself.
            const auto& a = server[i];
            const auto& b = server[j];
            const bool newer = BuildUtils::CheckIsNewVersion(a, b);
            const bool older = BuildUtils::CheckIsOldVersion(a, b);
            LK_FUZZ_CHECK(!(newer && older), a + " / " + b);
            LK_FUZZ_CHECK(newer == BuildUtils::CheckIsOldVersion(b, a), a + " / " + b);
            if (a == b) LK_FUZZ_CHECK(!newer && !older, a);
        }
}

}  // namespace lkfuzz
