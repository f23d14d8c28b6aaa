// Names shared with the packer, the leading-byte rule and version comparisons.
#include <gtest/gtest.h>

#include "framework/assets/BuildUtils.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"

namespace {

// Checks the naming constants, the rule for the bytes placed in front of a bundle archive, and the
// version comparisons. The offset test packs real bundles and looks for the archive at the
// computed position, so it fails if packer and client disagree.
class BuildUtilsTest : public lktest::EngineTest {};

TEST_F(BuildUtilsTest, ManifestNames) {
    EXPECT_EQ(BuildUtils::ManifestBundleName(), "commonupdate");
    EXPECT_EQ(BuildUtils::LocalManifestBundleName + BuildUtils::ManifestSuffix, "localupdate.json");
    EXPECT_EQ(BuildUtils::CommonStr + BuildUtils::ComMapManifest, "commonupdate");
}

TEST_F(BuildUtilsTest, LeadingBytesOfAPackedBundleFollowTheOffsetRule) {
    lktest::PackedContent content;
    content.Add("Texts/a.txt", "a").Add("UI/b.txt", "b").Declare(R"({"bundles": {"Texts": [], "UI": []}})");
    content.Pack();
    for (auto name : {"texts.ab", "ui.ab", "assetsresmap_bytes.ab"}) {
        uint32_t offset = BuildUtils::GetPassWordOffest(name);
        EXPECT_EQ(offset, BuildUtils::GetPassWordOffest(name));
        // The offset lies between 8 and 63, so the first four bytes of the file are always leading
        // bytes and never the zip signature.
        EXPECT_GE(offset, 8u);
        EXPECT_LT(offset, 64u);
        std::string file = lktest::ReadFile(content.BundleFile(name));
        // The archive's first local header starts exactly after the leading bytes.
        EXPECT_EQ(file.substr(offset, 4), std::string("PK\x03\x04", 4)) << name;
        EXPECT_NE(file.substr(0, 4), std::string("PK\x03\x04", 4)) << name;
    }
}

struct VersionCase {
    std::string source, target;
    bool isNew, isOld;
};

TEST_F(BuildUtilsTest, VersionComparisons) {
    // isNew means the target is newer than the source. Parts compare as numbers: 1.10.0 is above
    // 1.9.0, although text order says the opposite. "1.2" has too few parts, so both answers are
    // false.
    const VersionCase cases[] = {
        {"1.2.0", "1.1.9", false, true},  {"1.2.5", "1.3.0", true, false}, {"1.2.5", "1.2.5", false, false},
        {"1.9.9", "2.0.0", true, false},  {"1.10.0", "1.9.0", false, true}, {"1.2", "1.3.0", false, false},
        {"1.2.0.7", "1.2.1", true, false},
    };
    for (auto& c : cases) {
        EXPECT_EQ(BuildUtils::CheckIsNewVersion(c.source, c.target), c.isNew) << c.source << " -> " << c.target;
        EXPECT_EQ(BuildUtils::CheckIsOldVersion(c.source, c.target), c.isOld) << c.source << " -> " << c.target;
    }
    EXPECT_TRUE(log().Contains("sourceVersion1.2.0targetVersion1.1.9"));
}

TEST_F(BuildUtilsTest, AVersionPartThatIsNotANumberIsReportedAndGivesFalse) {
    // The second part alone would decide, 2 against 3, yet the unreadable third part makes the
    // answer false.
    EXPECT_FALSE(BuildUtils::CheckIsNewVersion("1.2.x", "1.3.0"));
    EXPECT_TRUE(log().Contains("parse version error. clientversion: 1.2.x serverversion: 1.3.0\n"));
}

}  // namespace
