// MD5 and CRC-32 of a 64 MiB file through GameUtility (streamed from disk in 1 MiB pieces) against
// OpenSSL's and zlib's own speed on the same bytes already in memory. The figure to read is the
// bytes/second ratio of each pair: how much the file path costs over the bare algorithm.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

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

void BM_GameUtilityMD5File(benchmark::State& state) {
    const std::string path = Data().file.string();
    for (auto _ : state) benchmark::DoNotOptimize(GameUtility::MD5File(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void BM_OpenSSLMD5Buffer(benchmark::State& state) {
    const auto& bytes = Data().bytes;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    for (auto _ : state) {
        EVP_Digest(bytes.data(), bytes.size(), md, &len, EVP_md5(), nullptr);
        benchmark::DoNotOptimize(md);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void BM_GameUtilityCRC32File(benchmark::State& state) {
    const std::string path = Data().file.string();
    for (auto _ : state) benchmark::DoNotOptimize(GameUtility::CRC32File(path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void BM_ZlibCrc32Buffer(benchmark::State& state) {
    const auto& bytes = Data().bytes;
    for (auto _ : state) benchmark::DoNotOptimize(crc32_z(0L, bytes.data(), bytes.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

// SHA-256 as the client computes it for signed records (the platform digest, in pieces of the
// file reader) against OpenSSL's own SHA-256 fed by read() in 1 MiB pieces.
void BM_DigestSha256File(benchmark::State& state) {
    const std::string path = Data().file.string();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::crypto::Digest::OfFile(engine::crypto::HashAlgorithm::Sha256, path));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

void BM_OpenSSLSha256Read(benchmark::State& state) {
    const std::string path = Data().file.string();
    std::vector<unsigned char> buf(1 << 20);
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    for (auto _ : state) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr);
        for (ssize_t n; (n = ::read(fd, buf.data(), buf.size())) > 0;) EVP_DigestUpdate(ctx, buf.data(), static_cast<size_t>(n));
        EVP_DigestFinal_ex(ctx, md, &len);
        EVP_MD_CTX_free(ctx);
        ::close(fd);
        benchmark::DoNotOptimize(md);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kSize);
}

BENCHMARK(BM_GameUtilityMD5File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSSLMD5Buffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameUtilityCRC32File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZlibCrc32Buffer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DigestSha256File)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenSSLSha256Read)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
