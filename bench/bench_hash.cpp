// MD5 and CRC-32 of a 64 MiB file through GameUtility (streamed from disk in 1 MiB pieces) against
// the same file read in the same pieces straight into OpenSSL and zlib, in alternating rounds:
// the ratio is what the utility's own path costs over the bare reads and algorithm.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "bench/BenchCompare.h"
#include "framework/utility/GameUtility.h"
#include "platform/crypto/Digest.h"

namespace {

constexpr size_t kSize = 64u << 20;

struct Fixture {
    std::vector<unsigned char> bytes;
    std::filesystem::path file;
    Fixture() : bytes(kSize) {
        std::mt19937 rng(20240601);
        for (auto& b : bytes) b = static_cast<unsigned char>(rng());
        file = std::filesystem::temp_directory_path() / ("lk-bench-hash-" + std::to_string(::getpid()) + ".bin");
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), kSize);
    }
    ~Fixture() { std::filesystem::remove(file); }
};

Fixture& Data() {
    static Fixture f;
    return f;
}

// The anchors read the same file in the same 1 MiB pieces, so both sides pay for the reads.
template <typename Update>
void ReadPieces(const std::string& path, Update&& update) {
    std::vector<unsigned char> piece(1u << 20);
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    for (size_t n; (n = std::fread(piece.data(), 1, piece.size(), f)) > 0;) update(piece.data(), n);
    std::fclose(f);
}

std::string BareMD5(const std::string& path) {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_md5(), nullptr);
    ReadPieces(path, [&](const unsigned char* p, size_t n) { EVP_DigestUpdate(ctx, p, n); });
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_DigestFinal_ex(ctx, md, &len);
    EVP_MD_CTX_free(ctx);
    return std::string(reinterpret_cast<char*>(md), len);
}

uLong BareCrc32(const std::string& path) {
    uLong crc = crc32_z(0L, Z_NULL, 0);
    ReadPieces(path, [&](const unsigned char* p, size_t n) { crc = crc32_z(crc, p, n); });
    return crc;
}

void BM_MD5OfFile(benchmark::State& state) {
    const std::string path = Data().file.string();
    lkbench::Compare(
        state, "hash: MD5 of a 64 MiB file (GameUtility)", "fread in 1 MiB pieces + OpenSSL MD5", 0.0,
        [&] { benchmark::DoNotOptimize(GameUtility::MD5File(path)); }, [&] { benchmark::DoNotOptimize(BareMD5(path)); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize * 2);
}

void BM_CRC32OfFile(benchmark::State& state) {
    const std::string path = Data().file.string();
    lkbench::Compare(
        state, "hash: CRC-32 of a 64 MiB file (GameUtility)", "fread in 1 MiB pieces + zlib crc32", 0.0,
        [&] { benchmark::DoNotOptimize(GameUtility::CRC32File(path)); }, [&] { benchmark::DoNotOptimize(BareCrc32(path)); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize * 2);
}

// SHA-256 as the client computes it for signed records (the platform digest, in pieces of the
// file reader) against OpenSSL's own SHA-256 fed by read() in 1 MiB pieces.
std::string BareSha256(const std::string& path) {
    std::vector<unsigned char> buf(1 << 20);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
    for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) EVP_DigestUpdate(ctx, buf.data(), static_cast<size_t>(n));
    EVP_DigestFinal_ex(ctx, md, &len);
    EVP_MD_CTX_free(ctx);
    ::close(fd);
    return std::string(reinterpret_cast<char*>(md), len);
}

void BM_Sha256OfFile(benchmark::State& state) {
    const std::string path = Data().file.string();
    lkbench::Compare(
        state, "hash: SHA-256 of a 64 MiB file (platform digest)", "read() in 1 MiB pieces + OpenSSL SHA-256", 0.9,
        [&] { benchmark::DoNotOptimize(engine::crypto::Digest::OfFile(engine::crypto::HashAlgorithm::Sha256, path)); },
        [&] { benchmark::DoNotOptimize(BareSha256(path)); });
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize * 2);
}

BENCHMARK(BM_MD5OfFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CRC32OfFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sha256OfFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
