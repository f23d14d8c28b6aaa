// Bundles that a forger, a half-finished download or a bad disk made: refused with a clear error,
// never sized by their own fields, never read as wrong bytes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/assets/AssetBundle.h"
#include "platform/assets/TextAsset.h"
#include "platform/assets/Texture2D.h"
#include "tests/support/EngineTest.h"
#include "tests/support/PackedContent.h"

namespace {

using engine::AssetBundle;
using engine::Texture2D;

void Put16(std::string& s, uint32_t v) {
    s += static_cast<char>(v & 0xff);
    s += static_cast<char>((v >> 8) & 0xff);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v & 0xffff);
    Put16(s, v >> 16);
}
void Put32Be(std::string& s, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
}

struct ForgedEntry {
    std::string name;
    std::string data;          // the bytes actually present
    uint16_t method = 0;       // 0 stored, 8 deflated
    uint32_t declaredStored;   // compressed size in the headers
    uint32_t declaredSize;     // uncompressed size in the headers
};

// A one-entry zip archive written field by field, so its headers may lie.
std::string ForgedZip(const ForgedEntry& e) {
    std::string zip;
    Put32(zip, 0x04034b50);
    Put16(zip, 20);
    Put16(zip, 0);
    Put16(zip, e.method);
    Put32(zip, 0);  // time and date
    Put32(zip, 0);  // CRC
    Put32(zip, e.declaredStored);
    Put32(zip, e.declaredSize);
    Put16(zip, static_cast<uint32_t>(e.name.size()));
    Put16(zip, 0);
    zip += e.name + e.data;
    const auto directory = static_cast<uint32_t>(zip.size());
    Put32(zip, 0x02014b50);
    Put16(zip, 20);
    Put16(zip, 20);
    Put16(zip, 0);
    Put16(zip, e.method);
    Put32(zip, 0);
    Put32(zip, 0);
    Put32(zip, e.declaredStored);
    Put32(zip, e.declaredSize);
    Put16(zip, static_cast<uint32_t>(e.name.size()));
    for (int i = 0; i < 4; ++i) Put16(zip, 0);  // extra, comment, disk, internal attributes
    Put32(zip, 0);
    Put32(zip, 0);  // the local header's offset
    zip += e.name;
    const auto directorySize = static_cast<uint32_t>(zip.size()) - directory;
    Put32(zip, 0x06054b50);
    Put32(zip, 0);
    Put16(zip, 1);
    Put16(zip, 1);
    Put32(zip, directorySize);
    Put32(zip, directory);
    Put16(zip, 0);
    return zip;
}

// A PNG signature and header chunk declaring `width` x `height`, followed by a token of data.
std::string PngDeclaring(uint32_t width, uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    Put32Be(png, 13);
    png += "IHDR";
    Put32Be(png, width);
    Put32Be(png, height);
    png += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA
    Put32Be(png, 0);                                 // CRC (not checked by the decoder)
    Put32Be(png, 2);
    png += "IDAT";
    png += std::string("\x78\x9c", 2);
    Put32Be(png, 0);
    return png;
}

TEST(DamagedArchive, EntriesDeclaringMoreThanTheArchiveHoldsAreRefusedAtOpen) {
    const std::string data(2000, 'x');
    const ForgedEntry cases[] = {
        {"Assets/huge.bytes", data, 0, 0xF0000000u, 0xF0000000u},  // stored, claims 3.75 GB on disk
        {"Assets/huge.bytes", data, 8, 2000, 0xF0000000u},         // deflated, 2000 bytes claiming 3.75 GB
        {"Assets/huge.bytes", data, 0, 2000, 3000},                // stored, but unpacks larger
    };
    for (const auto& c : cases) {
        std::string zip = ForgedZip(c);
        ASSERT_LT(zip.size(), 8192u);
        std::string error;
        EXPECT_FALSE(AssetBundle::LoadFromMemory(zip, 0, &error));
        EXPECT_NE(error.find("entry Assets/huge.bytes declares"), std::string::npos) << error;
    }
    // Told the truth, the same archive opens and reads.
    std::string error;
    auto honest = AssetBundle::LoadFromMemory(ForgedZip({"Assets/huge.bytes", data, 0, 2000, 2000}), 0, &error);
    ASSERT_TRUE(honest) << error;
    EXPECT_TRUE(honest->Contains("Assets/huge.bytes"));
}

TEST(DamagedArchive, PicturesDeclaringHugeSidesAreRefusedBeforeDecoding) {
    // Sides past the limit whose pixels would still fit in memory (the decoder refuses only more
    // than a gigabyte of them).
    for (auto [w, h] : {std::pair<uint32_t, uint32_t>{20000, 10000}, {16385, 1}, {1, 20000}}) {
        std::string error;
        EXPECT_FALSE(Texture2D::Decode(PngDeclaring(w, h), &error));
        EXPECT_EQ(error, "the picture declares " + std::to_string(w) + "x" + std::to_string(h) +
                             " pixels, more than 16384 on a side");
    }
    // The limit is a setting.
    const int saved = Texture2D::MaxImageSide();
    Texture2D::SetMaxImageSide(100);
    std::string error;
    EXPECT_FALSE(Texture2D::Decode(PngDeclaring(101, 1), &error));
    EXPECT_EQ(error, "the picture declares 101x1 pixels, more than 100 on a side");
    Texture2D::SetMaxImageSide(saved);
}

TEST(DamagedArchive, AJpegWhoseHuffmanTableHoldsTooManyCodesIsRefused) {
    // Start of image, then one table whose sixteen code counts add up to 510 (at most 256 exist).
    std::string jpg("\xFF\xD8\xFF\xC4\x00\x13\x00", 7);
    jpg += std::string("\xFF\xFF", 2) + std::string(14, '\0');
    jpg += std::string(510, '\x01');
    jpg += std::string("\xFF\xD9", 2);
    std::string error;
    EXPECT_FALSE(Texture2D::Decode(jpg, &error));
    EXPECT_EQ(error, "the picture's Huffman table declares more than 256 codes");
}

// A scan may name a Huffman table that the file never defined; the decoder then reads the table
// from memory it never wrote. Whatever the heap held before, the picture decodes the same.
TEST(DamagedArchive, AJpegUsingAHuffmanTableItNeverDefinedDecodesTheSameWhateverTheHeapHeld) {
    std::ifstream in(std::string(LK_SOURCE_DIR) + "/fuzz/corpus/bundle/crash-jpeg-undefined-huffman-table", std::ios::binary);
    const std::string jpg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(jpg.empty());
    std::vector<std::string> outcomes;
    for (unsigned char fill : {0x00, 0xFF, 0x00, 0xFF}) {
        {
            // Freed blocks of known bytes, for the decoder's own allocations to reuse.
            std::vector<std::unique_ptr<char[]>> blocks;
            for (size_t size = 1024; size <= 96 * 1024; size += 1024) {
                blocks.emplace_back(new char[size]);
                std::memset(blocks.back().get(), fill, size);
            }
        }
        std::string error;
        auto tex = Texture2D::Decode(jpg, &error);
        std::string outcome = tex ? std::to_string(tex->width()) + "x" + std::to_string(tex->height()) + ":" : "refused:" + error;
        if (tex) outcome.append(tex->pixels().begin(), tex->pixels().end());
        outcomes.push_back(outcome);
    }
    for (size_t i = 1; i < outcomes.size(); ++i) EXPECT_TRUE(outcomes[i] == outcomes[0]) << "decode " << i << " differs";
}

class DamagedBundleTest : public lktest::EngineTest {};

TEST_F(DamagedBundleTest, APictureInABundleDeclaringHugeSidesIsLoggedAndGivesNothing) {
    lktest::PackedContent content;
    content.Declare(R"({"bundles": {"Art": []}})").Add("Art/forged.png", PngDeclaring(30000, 8000));
    content.Pack();
    auto bundle = AssetBundle::LoadFromFile(content.BundleFile("art.ab").string(), content.OffsetOf("art.ab"));
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset("Assets/AssetsPackage/Art/forged.png"));
    EXPECT_TRUE(log().Contains("the picture declares 30000x8000 pixels, more than 16384 on a side"));
}

TEST_F(DamagedBundleTest, OneDamagedByteInAnEntryIsAnErrorNamingBundleAndEntry) {
    std::mt19937 rng(11);
    std::string noise(50000, '\0');
    for (auto& c : noise) c = static_cast<char>(rng());
    lktest::PackedContent content;
    content.Declare(R"({"bundles": {"Texts": []}})").Add("Texts/noise.bytes", noise).Add("Texts/hello.txt", "hello");
    content.Pack();
    const auto path = content.BundleFile("texts.ab");
    const uint32_t offset = content.OffsetOf("texts.ab");
    std::string file = lktest::ReadFile(path);
    // The entry's bytes follow its local header: 30 bytes, the name, the extra field.
    const std::string name = "Assets/AssetsPackage/Texts/noise.bytes";
    size_t header = file.find("PK\x03\x04", offset);
    while (header != std::string::npos && file.compare(header + 30, name.size(), name) != 0)
        header = file.find("PK\x03\x04", header + 4);
    ASSERT_NE(header, std::string::npos);
    auto le16 = [&](size_t at) { return static_cast<uint8_t>(file[at]) | static_cast<uint8_t>(file[at + 1]) << 8; };
    const size_t data = header + 30 + le16(header + 26) + le16(header + 28);
    file[data + 25000] = static_cast<char>(file[data + 25000] ^ 0x01);
    lktest::WriteFile(path, file);

    auto bundle = AssetBundle::LoadFromFile(path.string(), offset);
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->LoadAsset(name));
    EXPECT_TRUE(log().Contains("AssetBundle " + path.string() + ": " + name + " cannot be loaded as TextAsset: entry " +
                               name + " is damaged"));
    // The untouched entry still reads.
    auto hello = engine::AssetAs<engine::TextAsset>(bundle->LoadAsset("Assets/AssetsPackage/Texts/hello.txt"));
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->text(), "hello");
}

}  // namespace
