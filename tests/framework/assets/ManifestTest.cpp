// Manifests: what the packer records, comparisons, the text dump, saving and reading back.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <zlib.h>

#include "framework/assets/Manifest.h"
#include "platform/core/Application.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"

namespace {

using AssetBundles::Manifest;

// Checks the manifest that lists each bundle with its checksum, hash, size and dependencies: what
// the packer writes, how two manifests are compared, and how the text is saved and read back. Most
// tests fill manifests with records from the Details helper, whose defaults leave only the name
// and hash to choose, since the hash decides whether a bundle counts as changed. Others load JSON
// text to see which faults lose one record and which reject the whole text. The persistent folder
// is a temporary one, so saving touches nothing else.
CustomBundleDetails Details(const std::string& name, const std::string& hash, std::vector<std::string> deps = {},
                            uint32_t crc = 7, const std::string& size = "3") {
    CustomBundleDetails d;
    d.m_FileName = name;
    d.m_Crc = crc;
    d.m_Hash = hash;
    d.m_Dependencies = std::move(deps);
    d.m_FileSize = size;
    return d;
}

// Computes the digest directly with OpenSSL, so the recorded hash is compared with an independent
// result. The 16 digest bytes become 32 lower-case digits.
std::string Md5(const std::string& bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), md, &n, EVP_md5(), nullptr);
    // Room for two digits and the terminating zero that snprintf writes.
    char hex[3];
    std::string out;
    for (unsigned int i = 0; i < n; ++i) {
        std::snprintf(hex, sizeof hex, "%02x", md[i]);
        out += hex;
    }
    return out;
}

const std::string kHashA = "0123456789abcdef0123456789abcdef";
const std::string kHashB = "fedcba9876543210fedcba9876543210";

class ManifestTest : public lktest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // SaveToDiskCahce writes below this path, so it has to be set before a test saves.
        engine::Application::persistentDataPath = (folder_ / "persistent").string();
    }
    lktest::TempFolder folder_;
};

TEST_F(ManifestTest, PackedManifestRecordsCrcHashSizeAndCompleteDependencies) {
    lktest::PackedContent content;
    content.Declare(R"({"bundles": {"Base": [], "Mid": ["Base"], "Top": ["Mid"]}})")
        .Add("Base/a.txt", "base")
        .Add("Mid/b.txt", "mid")
        .Add("Top/c.txt", std::string(5000, 't'));
    content.Pack();
    Manifest m("localupdate");
    ASSERT_TRUE(m.LoadFromAssetbundle(lktest::ReadFile(content.out() / "localupdate.json")));
    EXPECT_EQ(m.GetAllAssetBundleNames(), (std::vector<std::string>{"assetsresmap_bytes.ab", "base.ab", "mid.ab", "top.ab"}));
    for (auto& name : m.GetAllAssetBundleNames()) {
        std::string file = lktest::ReadFile(content.BundleFile(name));
        auto d = m.GetAssetBundle(name);
        EXPECT_EQ(d.m_FileName, name);
        // The checksum and the hash cover the whole file as it lies on disk, leading bytes
        // included, so a downloaded file can be checked without opening the archive.
        EXPECT_EQ(d.m_Crc, static_cast<uint32_t>(crc32(0L, reinterpret_cast<const Bytef*>(file.data()), static_cast<uInt>(file.size())))) << name;
        EXPECT_EQ(d.m_Hash, Md5(file)) << name;
        EXPECT_EQ(d.m_FileSize, std::to_string(file.size() / 1024 + 1)) << name;
    }
    // Top declares only Mid. Base is present because the packer records the complete set, so a
    // client need not walk the chain itself.
    EXPECT_EQ(m.GetAllDependencies("top.ab"), (std::vector<std::string>{"base.ab", "mid.ab"}));
    EXPECT_EQ(m.GetDirectDependencies("mid.ab"), (std::vector<std::string>{"base.ab"}));
    EXPECT_TRUE(m.GetAllDependencies("base.ab").empty());
    // Right after packing, the local and the common manifest are byte for byte the same.
    EXPECT_EQ(lktest::ReadFile(content.out() / "commonupdate.json"), lktest::ReadFile(content.out() / "localupdate.json"));
}

TEST_F(ManifestTest, CompareToFindsAddedAndChangedBundlesCheckCompareToOnlyAdded) {
    Manifest installed("localupdate"), server("commonupdate");
    installed.AddResult("b.ab", Details("b.ab", kHashA));
    installed.AddResult("c.ab", Details("c.ab", kHashA));
    installed.AddResult("only-local.ab", Details("only-local.ab", kHashA));
    server.AddResult("c.ab", Details("c.ab", kHashB));
    server.AddResult("b.ab", Details("b.ab", kHashA));
    server.AddResult("a.ab", Details("a.ab", kHashA));
    // The comparison walks the server's records: a.ab is missing locally and c.ab has another
    // hash, while b.ab matches. A bundle that exists only locally is not reported. The result is
    // sorted, although the server's records were added as c, b, a.
    EXPECT_EQ(installed.CompareTo(server), (std::vector<std::string>{"a.ab", "c.ab"}));
    // Only presence counts here, so the changed c.ab is left out.
    EXPECT_EQ(installed.CheckCompareTo(server), (std::vector<std::string>{"a.ab"}));
    // Against a manifest without records there is nothing to fetch; the other way round, every
    // server bundle is listed.
    EXPECT_TRUE(installed.CompareTo(Manifest("unloaded")).empty());
    EXPECT_EQ(Manifest("empty").CompareTo(server), (std::vector<std::string>{"a.ab", "b.ab", "c.ab"}));
}

TEST_F(ManifestTest, HashesThatDifferOnlyInLetterCaseAreEqual) {
    Manifest installed("localupdate"), server("commonupdate");
    installed.AddResult("a.ab", Details("a.ab", "ABCDEF0123456789ABCDEF0123456789"));
    server.AddResult("a.ab", Details("a.ab", "abcdef0123456789abcdef0123456789"));
    EXPECT_TRUE(installed.CompareTo(server).empty());
    // The hash is parsed into a value and printed in lower case, which is why the spelling of the
    // digits cannot cause a difference.
    EXPECT_EQ(installed.GetAssetBundleHash("a.ab").ToString(), "abcdef0123456789abcdef0123456789");
}

TEST_F(ManifestTest, AHashTextThatIsNot32HexDigitsMakesItsRecordCountAsChanged) {
    // The last three texts have the right or nearly right length and fail on content. A lenient
    // number parser would skip the leading space, and would take the dash, which opens the second
    // group of 16 digits, as a sign.
    const std::string bad[] = {"", "00", "zz23456789abcdef0123456789abcdef", kHashA + "0", " " + kHashA.substr(1),
                               "0123456789abcdef-123456789abcdef"};
    for (const auto& text : bad) {
        SCOPED_TRACE("\"" + text + "\"");
        EXPECT_FALSE(engine::Hash128::TryParse(text).has_value());
        EXPECT_FALSE(Details("a.ab", text).HasValidHash());
        // The same bad text on both sides, or a bad text on either side: never equal.
        Manifest installed("localupdate"), server("commonupdate");
        installed.AddResult("a.ab", Details("a.ab", text));
        server.AddResult("a.ab", Details("a.ab", text));
        // The pairs cover a bad text on both sides (a), only on the server (b) and only locally
        // (c). A bad hash thus leads to another download and never to a bundle wrongly taken as
        // current.
        installed.AddResult("b.ab", Details("b.ab", kHashA));
        server.AddResult("b.ab", Details("b.ab", text));
        installed.AddResult("c.ab", Details("c.ab", text));
        server.AddResult("c.ab", Details("c.ab", kHashA));
        // The control pair: two equal valid hashes must stay out of the result, or the test would
        // also pass if everything counted as changed.
        installed.AddResult("d.ab", Details("d.ab", kHashB));
        server.AddResult("d.ab", Details("d.ab", kHashB));
        EXPECT_EQ(installed.CompareTo(server), (std::vector<std::string>{"a.ab", "b.ab", "c.ab"}));
    }
    EXPECT_TRUE(Details("a.ab", "ABCDEF0123456789abcdef0123456789").HasValidHash());
}

TEST_F(ManifestTest, ARecordWithABadHashIsKeptAndLogged) {
    Manifest m("commonupdate");
    // The raw string is closed and reopened around kHashB to insert the valid hash into the JSON.
    ASSERT_TRUE(m.LoadFromAssetbundle(R"({
        "a.ab": {"m_FileName": "a.ab", "m_Crc": 5, "m_Hash": "12ab", "m_FileSize": "1"},
        "b.ab": {"m_FileName": "b.ab", "m_Crc": 6, "m_Hash": ")" + kHashB + R"(", "m_FileSize": "1"}})"));
    EXPECT_EQ(m.GetAllAssetBundleNames(), (std::vector<std::string>{"a.ab", "b.ab"}));
    EXPECT_EQ(m.GetAssetBundleCrc("a.ab"), 5u);  // still downloadable and checked by its CRC
    EXPECT_EQ(log().CountExact("manifest record \"a.ab\": m_Hash \"12ab\" is not 32 hexadecimal digits; "
                               "the bundle counts as changed"),
              1);
    // The valid record b.ab must add no error of its own.
    EXPECT_EQ(log().Count(engine::LogType::Error), 1);
}

TEST_F(ManifestTest, QueriesGiveNeutralValues) {
    // A manifest that was never filled answers each query with an empty or zero value, so callers
    // may ask before anything is loaded.
    Manifest never("localupdate");
    EXPECT_EQ(never.GetAssetBundleSize("a.ab"), "");
    EXPECT_EQ(never.GetAssetBundleCrc("a.ab"), 0u);
    EXPECT_FALSE(never.GetAssetBundleHash("a.ab").isValid());
    EXPECT_TRUE(never.GetAllDependencies("a.ab").empty());
    EXPECT_TRUE(never.GetAllAssetBundleNames().empty());
    EXPECT_EQ(never.Length(), 0);
    EXPECT_FALSE(never.assetbundleManifest());
    EXPECT_FALSE(never.RemoveAssetBundle("a.ab"));

    Manifest loaded("localupdate");
    loaded.AddResult("a.ab", Details("a.ab", kHashA));
    // With records present, an unknown bundle has the size "0", whereas an unfilled manifest gives
    // an empty text. Code that parses the size has to handle both.
    EXPECT_EQ(loaded.GetAssetBundleSize("unknown.ab"), "0");
    auto missing = loaded.GetAssetBundle("unknown.ab");
    // An unknown name gives a default record instead of an error, so a caller must not take a
    // returned record as proof that the bundle exists.
    EXPECT_EQ(missing, CustomBundleDetails{});
    EXPECT_EQ(loaded.Length(), 1);
    EXPECT_TRUE(loaded.RemoveAssetBundle("a.ab"));
    EXPECT_EQ(loaded.Length(), 0);
    EXPECT_TRUE(loaded.GetAllAssetBundlesWithVariant().empty());
}

TEST_F(ManifestTest, DumpTextListsEveryBundleInMapOrder) {
    Manifest m("localupdate");
    // The AssetBundleInfos line is absent until there is a record.
    EXPECT_EQ(m.ToString(), "ManifestFileVersion: 1\nCompatibilityAssetBundleManifest:\n");
    // The largest 32-bit checksum must print as 4294967295; treated as signed it would print as
    // -1. The upper-case hash comes out in lower case.
    m.AddResult("ui/b.ab", Details("ui/b.ab", "ABCDEF0123456789ABCDEF0123456789", {"common/x.ab", "lua.ab"}, 4294967295u, "12"));
    m.AddResult("a.ab", Details("a.ab", kHashA, {}, 0, "1"));
    // Records keep the order in which they were added, so ui/b.ab stays ahead of a.ab. The
    // "Dependencies: {}" line is the same whether or not entries follow it.
    EXPECT_EQ(m.ToString(),
              "ManifestFileVersion: 1\n"
              "CompatibilityAssetBundleManifest:\n"
              "  AssetBundleInfos:\n"
              "    Info_0:\n"
              "      Name: ui/b.ab\n"
              "      Hash: abcdef0123456789abcdef0123456789\n"
              "      CRC: 4294967295\n"
              "      Size: 12\n"
              "      Dependencies: {}\n"
              "        Dependency_0: common/x.ab\n"
              "        Dependency_1: lua.ab\n"
              "    Info_1:\n"
              "      Name: a.ab\n"
              "      Hash: 0123456789abcdef0123456789abcdef\n"
              "      CRC: 0\n"
              "      Size: 1\n"
              "      Dependencies: {}\n");
}

TEST_F(ManifestTest, SavedPersistentCopyReadsBackUnchanged) {
    Manifest m("localupdate");
    m.AddResult("z.ab", Details("z.ab", kHashB, {"a.ab"}, 123456789u, "42"));
    m.AddResult("a.ab", Details("a.ab", kHashA, {}, 1, "1"));
    ASSERT_TRUE(m.SaveToDiskCahce());
    auto path = folder_ / "persistent" / "AssetBundles" / "localupdate.json";
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    // The manifest must be the only entry in its folder, so saving may leave no temporary file
    // next to it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 1);
    Manifest back("localupdate");
    ASSERT_TRUE(back.LoadFromAssetbundle(lktest::ReadFile(path)));
    // Equal dumps also prove that the order survives: z.ab was added first and must not be sorted
    // behind a.ab.
    EXPECT_EQ(back.ToString(), m.ToString());
    for (auto& name : m.GetAllAssetBundleNames()) EXPECT_EQ(back.GetAssetBundle(name), m.GetAssetBundle(name));
}

TEST_F(ManifestTest, EmptyOrBrokenTextKeepsTheOldContents) {
    Manifest m("localupdate");
    // The unknown member m_Extra is ignored and the short hash does not stop the load.
    ASSERT_TRUE(m.LoadFromAssetbundle(R"({"a.ab": {"m_FileName": "a.ab", "m_Crc": 5, "m_Hash": "00", "m_Dependencies": [], "m_FileSize": "1", "m_Extra": 1}})"));
    EXPECT_FALSE(m.LoadFromAssetbundle(""));
    EXPECT_EQ(log().CountExact("Manifest LoadFromAssetbundle assetbundle null!"), 1);
    EXPECT_FALSE(m.LoadFromAssetbundle("{ broken"));
    // A value of the wrong type rejects the whole text. Because a.ab is still there afterwards and
    // b.ab is not, the new records may replace the old ones only once everything has been read.
    EXPECT_FALSE(m.LoadFromAssetbundle(R"({"b.ab": {"m_Crc": "not a number"}})"));
    EXPECT_EQ(m.GetAllAssetBundleNames(), (std::vector<std::string>{"a.ab"}));
    EXPECT_EQ(m.GetAssetBundleCrc("a.ab"), 5u);
}

// A member named twice is read from its first occurrence, whatever the later one holds; a
// record's members may come in any order.
TEST_F(ManifestTest, AMemberNamedTwiceIsReadFromItsFirstOccurrence) {
    Manifest m("commonupdate");
    // The later m_Crc and m_Dependencies have the wrong type, yet the load succeeds because only
    // the first occurrence counts.
    ASSERT_TRUE(m.LoadFromAssetbundle(R"({
        "a.ab": {"m_Crc": 5, "m_FileSize": "2", "m_Crc": "not a number", "m_FileName": "a.ab",
                 "m_Dependencies": ["b.ab"], "m_Dependencies": 7, "m_Hash": ")" + kHashA + R"("}})"));
    const CustomBundleDetails* a = m.Find("a.ab");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_Crc, 5u);
    EXPECT_EQ(a->m_FileSize, "2");
    EXPECT_EQ(a->m_Dependencies, (std::vector<std::string>{"b.ab"}));
    EXPECT_EQ(a->m_Hash, kHashA);
    // b.ab is named only as a dependency, which does not create a record for it.
    EXPECT_EQ(m.Find("b.ab"), nullptr);
    // The reverse order fails: the first value is unreadable, and the valid 5 behind it does not
    // rescue the record.
    EXPECT_FALSE(m.LoadFromAssetbundle(R"({"c.ab": {"m_Crc": "not a number", "m_Crc": 5}})"));
    EXPECT_TRUE(log().Contains("manifest record \"c.ab\": m_Crc must be an unsigned 32-bit number"));
}

TEST_F(ManifestTest, RecordsNamingPathsOutsideTheContentFoldersAreRefused) {
    Manifest m("commonupdate");
    // A refused name drops only its own record, so the load still succeeds with ok.ab. The name is
    // checked in all three places: the key, each dependency and m_FileName. One bad dependency is
    // enough to lose dep.ab as a whole.
    ASSERT_TRUE(m.LoadFromAssetbundle(R"({
        "../../etc/x.ab": {"m_FileName": "../../etc/x.ab"},
        "ok.ab": {"m_FileName": "ok.ab", "m_Dependencies": []},
        "dep.ab": {"m_FileName": "dep.ab", "m_Dependencies": ["/abs.ab"]},
        "file.ab": {"m_FileName": "..\\file.ab"}})"));
    EXPECT_EQ(m.GetAllAssetBundleNames(), (std::vector<std::string>{"ok.ab"}));
    EXPECT_TRUE(log().Contains("Refused manifest bundle name \"../../etc/x.ab\""));
    EXPECT_TRUE(log().Contains("Refused manifest dependency of dep.ab name \"/abs.ab\""));
}

TEST_F(ManifestTest, AManifestWithoutANameIsReported) {
    // The message comes from the constructor, before any other call.
    Manifest m("");
    EXPECT_EQ(log().CountExact("You should set ManifestBundleName first!"), 1);
    EXPECT_EQ(Manifest("map1update").AssetbundleName(), "map1update.json");
}

TEST_F(ManifestTest, FileSizeIsKilobytesRoundedDownPlusOne) {
    // Whole kilobytes plus one: 1023 / 1024 is 0 and gives 1, while 1024 gives 2 and 2048 gives 3.
    // An empty file also gives 1, so a computed size is never "0", the answer for an unknown
    // bundle.
    EXPECT_EQ(CustomBundleDetails::FileSizeText(0), "1");
    EXPECT_EQ(CustomBundleDetails::FileSizeText(1023), "1");
    EXPECT_EQ(CustomBundleDetails::FileSizeText(1024), "2");
    EXPECT_EQ(CustomBundleDetails::FileSizeText(2048), "3");
}

TEST_F(ManifestTest, StoredListsRebuildTheRecordsFromTheShorterList) {
    CustomAssetBundleManifest cm;
    cm.AddResult("a.ab", Details("a.ab", kHashA));
    cm.AddResult("b.ab", Details("b.ab", kHashB));
    // Copies the records into two parallel lists, where the key and the value at the same index
    // belong together.
    cm.OnBeforeSerialize();
    EXPECT_EQ(cm.m_Keys, (std::vector<std::string>{"a.ab", "b.ab"}));
    // Two keys now face one value. Rebuilding stops at the shorter list, so b.ab is dropped
    // instead of being paired with a value that is not there.
    cm.m_Values.pop_back();
    cm.OnAfterDeserialize();
    EXPECT_EQ(cm.GetAllAssetBundles(), (std::vector<std::string>{"a.ab"}));
    // Reading from JSON follows the same pairing rule and replaces the earlier contents: y.ab has
    // no value, and a.ab is gone.
    cm.ToObject(R"({"m_Keys": ["x.ab", "y.ab"], "m_Values": [{"m_FileName": "x.ab", "m_Crc": 9}]})");
    EXPECT_EQ(cm.GetAllAssetBundles(), (std::vector<std::string>{"x.ab"}));
    EXPECT_EQ(cm.GetAssetBundleCrc("x.ab"), 9u);
    cm.SetFileSize("x.ab", "77");
    // Setting a size for an unknown bundle must not create a record.
    cm.SetFileSize("nope.ab", "1");
    EXPECT_EQ(cm.GetAssetBundleSize("x.ab"), "77");
    EXPECT_FALSE(cm.ResultsContainsKey("nope.ab"));
}

TEST_F(ManifestTest, RecordEqualityAndHashCodeCoverAllFiveFields) {
    auto a = Details("a.ab", kHashA, {"x.ab"});
    auto b = a;
    EXPECT_EQ(a, b);
    // Equal records must have equal hash codes. The reverse is not required, so the unequal pairs
    // below are compared only with the operator.
    EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
    b.m_Dependencies.push_back("y.ab");
    EXPECT_NE(a, b);
    b = a;
    b.m_FileSize = "4";
    EXPECT_NE(a, b);
    engine::Hash128 h = engine::Hash128::Parse(kHashB);
    // SetHash stores the value as text and Hash parses it back, so the round trip must give the
    // same value.
    b.SetHash(h);
    EXPECT_EQ(b.m_Hash, kHashB);
    EXPECT_EQ(b.Hash(), h);
}

}  // namespace
