// The content packer: bundles by declaration, compiled scripts, manifests and clear errors.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <map>

#include <lua.hpp>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include "framework/assets/AssetsPathMapping.h"
#include "framework/assets/Manifest.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/TextAsset.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"
#include "tools/larkmoor-pack/PackError.h"

namespace {

namespace fs = std::filesystem;

class ContentPackerTest : public lktest::EngineTest {
protected:
    // The packer's own output is read unsigned unless a test signs it.
    ContentPackerTest() { content_.signKey.clear(); }
    std::shared_ptr<engine::AssetBundle> Open(const std::string& name) {
        return engine::AssetBundle::LoadFromFile(content_.BundleFile(name).string(), content_.OffsetOf(name));
    }
    AssetBundles::Manifest Installed() {
        AssetBundles::Manifest m("localupdate");
        m.LoadFromAssetbundle(lktest::ReadFile(content_.out() / "localupdate.json"));
        return m;
    }
    std::string PackFailure() {
        try {
            content_.Pack();
        } catch (const LarkmoorPack::PackError& e) {
            return e.what();
        }
        return "no error";
    }
    lktest::PackedContent content_;
};

TEST_F(ContentPackerTest, FilesGoToTheDeepestDeclaredFolderOrABundleOfTheirOwn) {
    content_.Declare(R"({"bundles": {"UI": [], "UI/Prefabs/View": ["UI"]}})")
        .Add("UI/Atlas/icons.png", "png")
        .Add("UI/Prefabs/View/A.prefab", R"({"name": "A"})")
        .Add("UI/Prefabs/View/Sub/B.prefab", R"({"name": "B"})")
        .Add("Config/My Table.json", "{}")
        .Add(".hidden/secret.txt", "no")
        .Add("UI/.DS_Store", "no");
    auto report = content_.Pack();
    EXPECT_EQ(report.assetCount, 4u);
    AssetBundles::AssetsPathMapping map;
    auto mapBundle = Open(map.AssetbundleName());
    ASSERT_TRUE(mapBundle);
    map.Initialize(engine::AssetAs<engine::TextAsset>(mapBundle->LoadAsset(map.AssetName()))->text());
    EXPECT_EQ(map.GetAllAssetNames("ui.ab"), (std::vector<std::string>{"UI/Atlas/icons.png"}));
    EXPECT_EQ(map.GetAllAssetNames("ui/prefabs/view.ab"),
              (std::vector<std::string>{"UI/Prefabs/View/A.prefab", "UI/Prefabs/View/Sub/B.prefab"}));
    EXPECT_EQ(map.GetAssetBundleName("Config/My Table.json"), "config/mytable_json.ab");
    EXPECT_EQ(map.Count(), 4u);
    auto view = Open("ui/prefabs/view.ab");
    ASSERT_TRUE(view);
    EXPECT_EQ(view->GetAllAssetNames(), (std::vector<std::string>{"Assets/AssetsPackage/UI/Prefabs/View/A.prefab",
                                                                  "Assets/AssetsPackage/UI/Prefabs/View/Sub/B.prefab"}));
    EXPECT_EQ(lktest::ReadFile(content_.out() / "version.bytes"), "1.0.0\n1.0.0\n1");
}

TEST_F(ContentPackerTest, DependenciesAreTheCompleteSetAndMayNameAFile) {
    content_.Declare(R"({"bundles": {"A": ["B"], "B": ["C/shared.png"], "D": ["A", "B"]}})")
        .Add("A/a.txt", "a")
        .Add("B/b.txt", "b")
        .Add("C/shared.png", "c")
        .Add("D/d.txt", "d");
    content_.Pack();
    auto m = Installed();
    EXPECT_EQ(m.GetAllDependencies("a.ab"), (std::vector<std::string>{"b.ab", "c/shared_png.ab"}));
    EXPECT_EQ(m.GetAllDependencies("b.ab"), (std::vector<std::string>{"c/shared_png.ab"}));
    EXPECT_EQ(m.GetAllDependencies("d.ab"), (std::vector<std::string>{"a.ab", "b.ab", "c/shared_png.ab"}));
    EXPECT_TRUE(m.GetAllDependencies("c/shared_png.ab").empty());
}

TEST_F(ContentPackerTest, MetaTravelsWithItsAssetAndIsNotInTheMap) {
    content_.Add("Sprites/a.png", "png").Add("Sprites/a.png.meta.json", R"({"sprite": {}})").Add("Sprites/lonely.meta.json", "{}");
    content_.Pack();
    auto b = Open("sprites/a_png.ab");
    ASSERT_TRUE(b);
    EXPECT_FALSE(b->Contains("Assets/AssetsPackage/Sprites/a.png.meta.json"));
    EXPECT_EQ(b->GetAllAssetNames(), (std::vector<std::string>{"Assets/AssetsPackage/Sprites/a.png"}));
    EXPECT_FALSE(fs::exists(content_.BundleFile("sprites/a_png_meta_json.ab")));
    EXPECT_TRUE(fs::exists(content_.BundleFile("sprites/lonely_meta_json.ab")));
}

TEST_F(ContentPackerTest, LuaScriptsAreCompiledIntoTheScriptBundle) {
    content_.Add("Lua/Common/Main.lua", "local M = {}\nfunction M.answer() return 6 * 7 end\nreturn M\n");
    content_.Pack();
    auto lua = Open("lua.ab");
    ASSERT_TRUE(lua);
    auto chunk = engine::AssetAs<engine::TextAsset>(
        lua->LoadAsset("Assets/AssetsPackage/Lua/LuaScriptsJit_x64/Common/Main.lua.bytes"));
    ASSERT_TRUE(chunk);
    EXPECT_EQ(chunk->bytes().substr(0, 3), "\x1bLJ");
    lua_State* L = luaL_newstate();
    ASSERT_EQ(luaL_loadbuffer(L, chunk->bytes().data(), chunk->bytes().size(), "Common.Main"), 0);
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    lua_getfield(L, -1, "answer");
    ASSERT_EQ(lua_pcall(L, 0, 1, 0), 0);
    EXPECT_EQ(lua_tointeger(L, -1), 42);
    lua_close(L);
}

TEST_F(ContentPackerTest, ALuaSyntaxErrorNamesTheFileAndLine) {
    content_.Add("Lua/Broken.lua", "local x = 1\nlocal = 2\n");
    std::string error = PackFailure();
    EXPECT_NE(error.find("Lua/Broken.lua"), std::string::npos) << error;
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
}

// Every file of a folder by its relative path.
std::map<std::string, std::string> FilesUnder(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).generic_string()] = lktest::ReadFile(e.path());
    return files;
}

TEST_F(ContentPackerTest, SameContentPacksToTheSameBytes) {
    // Keyed constant tables are where compiled scripts used to differ from one pack to the next.
    content_.Declare(R"({"bundles": {"A": []}})").Add("A/a.txt", "a").Add("A/b.png", "b").Add("Lua/M.lua", "return 1");
    content_.Add("Lua/T.lua", "return {alpha = 1, beta = 'b', gamma = true, delta = 4.5, eps = {}, [7] = 'x', 1, 2}");
    content_.Pack();
    auto first = lktest::ReadFile(content_.out() / "localupdate.json");
    auto firstFiles = FilesUnder(content_.out());
    for (int i = 0; i < 5; ++i) {
        content_.Pack();
        EXPECT_EQ(lktest::ReadFile(content_.out() / "localupdate.json"), first);
        EXPECT_TRUE(FilesUnder(content_.out()) == firstFiles) << "pack " << i + 2 << " wrote other bytes";
    }
    content_.Add("A/a.txt", "changed");
    content_.Pack();
    auto m = Installed();
    AssetBundles::Manifest before("before");
    before.LoadFromAssetbundle(first);
    // Only the bundle whose content changed gets a new hash (the map did not change).
    EXPECT_EQ(before.CompareTo(m), (std::vector<std::string>{"a.ab"}));
}

// The shipped sample content, packed twice into two folders: every bundle, manifest and the
// version file are the same bytes, so clients never download a bundle that did not change.
TEST_F(ContentPackerTest, TheSampleContentPacksToTheSameBytesTwice) {
    lktest::TempFolder a, b;
    const fs::path sample = fs::path(LK_SOURCE_DIR) / "content";
    LarkmoorPack::ContentPacker::Pack({sample, a.path() / "AssetBundles"});
    LarkmoorPack::ContentPacker::Pack({sample, b.path() / "AssetBundles"});
    auto first = FilesUnder(a.path()), second = FilesUnder(b.path());
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.size(), second.size());
    for (auto& [path, bytes] : first) EXPECT_TRUE(second[path] == bytes) << path << " differs";
}

// The signature of `bytes` checked with the development public key.
bool SignedByDevelopmentKey(const std::string& bytes, const std::string& signature) {
    const fs::path pub = fs::path(LK_SOURCE_DIR) / "keys/development-content-signing.pub.pem";
    std::unique_ptr<FILE, decltype(&std::fclose)> in(std::fopen(pub.c_str(), "rb"), std::fclose);
    if (!in) return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(PEM_read_PUBKEY(in.get(), nullptr, nullptr, nullptr),
                                                           EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    return key && ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
           EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                            reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) == 1;
}

std::string Sha256Hex(const std::string& bytes) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_sha256(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < n; ++i) out += std::string{hex[d[i] >> 4], hex[d[i] & 15]};
    return out;
}

TEST_F(ContentPackerTest, ASigningKeyAddsTheSha256OfEveryBundleAndSignaturesBesideManifestsAndVersion) {
    content_.Declare(R"({"bundles": {"A": []}})").Add("A/a.txt", "a").Add("Lua/M.lua", "return 1");
    LarkmoorPack::PackOptions o;
    o.contentDir = content_.content();
    o.outDir = content_.out();
    o.signKey = fs::path(LK_SOURCE_DIR) / "keys/development-content-signing.key.pem";
    LarkmoorPack::ContentPacker::Pack(o);
    auto m = nlohmann::json::parse(lktest::ReadFile(content_.out() / "commonupdate.json"));
    ASSERT_EQ(m.size(), 3u);
    for (auto& [name, record] : m.items()) {
        EXPECT_EQ(record["m_Sha256"], Sha256Hex(lktest::ReadFile(content_.out() / name))) << name;
        EXPECT_EQ(record.size(), 6u) << "the members of unsigned records stay as they are";
    }
    for (const char* file : {"localupdate.json", "commonupdate.json", "version.bytes"}) {
        const std::string sig = lktest::ReadFile(content_.out() / (std::string(file) + ".sig"));
        EXPECT_EQ(sig.size(), 64u) << file;
        EXPECT_TRUE(SignedByDevelopmentKey(lktest::ReadFile(content_.out() / file), sig)) << file;
        EXPECT_FALSE(SignedByDevelopmentKey(lktest::ReadFile(content_.out() / file) + " ", sig)) << file;
    }
    // A reader that knows nothing of the new member reads the records as before.
    AssetBundles::Manifest read("commonupdate");
    read.LoadFromAssetbundle(lktest::ReadFile(content_.out() / "commonupdate.json"));
    EXPECT_EQ(read.GetAssetBundle("a.ab").m_Sha256, m["a.ab"]["m_Sha256"]);

    // Packed again without a key: no SHA-256 members and no signatures that no longer match.
    content_.Pack();
    m = nlohmann::json::parse(lktest::ReadFile(content_.out() / "commonupdate.json"));
    for (auto& [name, record] : m.items()) EXPECT_FALSE(record.contains("m_Sha256")) << name;
    for (const char* file : {"localupdate.json", "commonupdate.json", "version.bytes"})
        EXPECT_FALSE(fs::exists(content_.out() / (std::string(file) + ".sig"))) << file;
}

TEST_F(ContentPackerTest, AKeyThatCannotSignFailsThePackBeforeAnythingIsWritten) {
    content_.Add("A/a.txt", "a");
    lktest::TempFolder keys;
    lktest::WriteFile(keys / "garbage.pem", "-----BEGIN PRIVATE KEY-----\nnot a key\n-----END PRIVATE KEY-----\n");
    // An RSA key in PEM: a real key, of the wrong kind.
    {
        std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> rsa(EVP_RSA_gen(1024), EVP_PKEY_free);
        ASSERT_TRUE(rsa);
        std::unique_ptr<FILE, decltype(&std::fclose)> out(std::fopen((keys / "rsa.pem").c_str(), "wb"), std::fclose);
        ASSERT_EQ(PEM_write_PrivateKey(out.get(), rsa.get(), nullptr, nullptr, 0, nullptr, nullptr), 1);
    }
    struct Case {
        const char* file;
        const char* says;
    } cases[] = {{"missing.pem", "cannot read the signing key"},
                 {"garbage.pem", "is not a PEM private key"},
                 {"rsa.pem", "is not an Ed25519 key"}};
    for (auto& c : cases) {
        LarkmoorPack::PackOptions o;
        o.contentDir = content_.content();
        o.outDir = content_.out();
        o.signKey = keys / c.file;
        std::string error;
        try {
            LarkmoorPack::ContentPacker::Pack(o);
        } catch (const LarkmoorPack::PackError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.says), std::string::npos) << c.file << ": " << error;
        EXPECT_FALSE(fs::exists(content_.out() / "version.bytes")) << c.file;
    }
}

TEST_F(ContentPackerTest, DeclarationMistakesAreClearErrors) {
    content_.Add("A/a.txt", "a").Add("B/b.txt", "b");
    content_.Declare(R"({"bundles": {"A": ["B"], "B": ["A"]}})");
    EXPECT_NE(PackFailure().find("dependency cycle"), std::string::npos);
    content_.Declare(R"({"bundles": {"A": ["Nowhere"]}})");
    EXPECT_NE(PackFailure().find("\"Nowhere\" of \"A\" is neither an entry nor a content file"), std::string::npos);
    content_.Declare(R"({"bundles": {"A": ["Empty"], "Empty": []}})");
    EXPECT_NE(PackFailure().find("holds no files"), std::string::npos);
    content_.Declare(R"({"bundles": {"A": ["A/a.txt"]}})");
    EXPECT_NE(PackFailure().find("depends on its own bundle"), std::string::npos);
    content_.Declare(R"({"bundles": {"../A": []}})");
    EXPECT_NE(PackFailure().find("not a relative folder"), std::string::npos);
    content_.Declare("{ nope");
    EXPECT_NE(PackFailure().find("not valid JSON"), std::string::npos);
}

TEST_F(ContentPackerTest, ContentThatCannotBeMappedIsRefused) {
    content_.Add("UI/a,b.png", "x");
    EXPECT_NE(PackFailure().find("UI/a,b.png"), std::string::npos);
    fs::remove(content_.content() / "UI/a,b.png");
    content_.Add("UI/a b.png", "1").Add("UI/ab.png", "2");
    EXPECT_NE(PackFailure().find("both give the bundle name ui/ab_png.ab"), std::string::npos);
    fs::remove(content_.content() / "UI/a b.png");
    fs::remove(content_.content() / "AssetBundles/version.bytes");
    EXPECT_NE(PackFailure().find("version file not found"), std::string::npos);
}

struct Run {
    int status;
    std::string output;
};

Run RunPacker(const std::string& args) {
    fs::path exe = fs::read_symlink("/proc/self/exe").parent_path() / "larkmoor-pack";
    std::string cmd = exe.string() + " " + args + " 2>&1";
    Run r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST_F(ContentPackerTest, CommandLineHelpUsageAndErrors) {
    auto help = RunPacker("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("usage: larkmoor-pack"), std::string::npos);
    auto usage = RunPacker("--content");
    EXPECT_EQ(usage.status, 2);
    EXPECT_NE(usage.output.find("--content needs a value"), std::string::npos);
    EXPECT_EQ(RunPacker("--bogus").status, 2);
    auto missing = RunPacker("--content " + (content_.root() / "nowhere").string() + " --out " + content_.out().string());
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.output.find("larkmoor-pack: error: content folder not found"), std::string::npos);
    content_.Add("A/a.txt", "a");
    auto ok = RunPacker("--content " + content_.content().string() + " --out " + content_.out().string());
    EXPECT_EQ(ok.status, 0) << ok.output;
    EXPECT_TRUE(fs::exists(content_.BundleFile("a/a_txt.ab")));
    auto inside = RunPacker("--content " + content_.content().string() + " --out " + (content_.content() / "x").string());
    EXPECT_EQ(inside.status, 1);
    EXPECT_NE(inside.output.find("inside the content folder"), std::string::npos);
}

}  // namespace
