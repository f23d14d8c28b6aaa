/*
 * Builds a bundle in memory: filler bytes derived from the bundle's name, followed by a zip
 * archive. Zip sorts its own copy of the entries, hands each to libzip through AddEntry, closes
 * the archive and lets ReadAll fetch the result from the in-memory source. libzip reads the
 * entries' bytes when the archive is closed, so they must stay alive and unchanged until then.
 */
#include "tools/larkmoor-pack/BundleArchiveWriter.h"

#include <algorithm>
#include <memory>

#include <zip.h>

#include "tools/larkmoor-pack/ContentDigest.h"
#include "tools/larkmoor-pack/PackError.h"

namespace LarkmoorPack {

namespace {

// 1 January 2020, 00:00, in the archive's own date form.
const zip_uint16_t kDosDate = ((2020 - 1980) << 9) | (1 << 5) | 1;
const zip_uint16_t kDosTime = 0;

// The comparison is case-sensitive, so "a.PNG" is still deflated.
bool AlreadyCompressed(const std::string& name) {
    for (const char* ext : {".png", ".jpg", ".jpeg", ".ogg", ".mp3"}) {
        std::string e = ext;
        if (name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0) return true;
    }
    return false;
}

std::string ZipFail(const std::string& what, zip_t* za) {
    return what + ": " + (za ? zip_strerror(za) : "unknown");
}

void AddEntry(zip_t* za, const ArchiveEntry& e) {
    // The final 0 leaves the bytes with the caller: libzip neither copies nor frees them.
    zip_source_t* src = zip_source_buffer(za, e.bytes.data(), e.bytes.size(), 0);
    if (!src) throw PackError(ZipFail("cannot add " + e.name, za));
    zip_int64_t idx = zip_file_add(za, e.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (idx < 0) {
        // A successful add hands the source to the archive; after a failure it is still ours to
        // free.
        zip_source_free(src);
        throw PackError(ZipFail("cannot add " + e.name, za));
    }
    auto i = static_cast<zip_uint64_t>(idx);
    zip_set_file_compression(za, i, AlreadyCompressed(e.name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    zip_file_set_dostime(za, i, kDosTime, kDosDate, 0);
}

std::string ReadAll(zip_source_t* out) {
    if (zip_source_open(out) != 0) throw PackError("cannot read the written archive");
    zip_source_seek(out, 0, SEEK_END);
    zip_int64_t size = zip_source_tell(out);
    zip_source_seek(out, 0, SEEK_SET);
    // A failed tell gives -1: nothing is read, got stays 0, and the comparison below throws.
    std::string bytes(static_cast<size_t>(size > 0 ? size : 0), '\0');
    zip_int64_t got = bytes.empty() ? 0 : zip_source_read(out, bytes.data(), bytes.size());
    zip_source_close(out);
    if (got != size) throw PackError("cannot read the written archive");
    return bytes;
}

}  // namespace

std::string BundleArchiveWriter::Zip(std::vector<ArchiveEntry> entries) {
    std::sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.name < b.name; });
    zip_error_t err;
    zip_error_init(&err);
    zip_source_t* out = zip_source_buffer_create(nullptr, 0, 0, &err);
    if (!out) throw PackError(std::string("cannot create an archive: ") + zip_error_strerror(&err));
    zip_error_fini(&err);
    // Closing or discarding the archive drops one reference, so a second is held to read the
    // source afterwards.
    zip_source_keep(out);
    std::unique_ptr<zip_source_t, decltype(&zip_source_free)> keep(out, zip_source_free);
    zip_t* za = zip_open_from_source(out, ZIP_TRUNCATE, &err);
    if (!za) throw PackError("cannot create an archive");
    try {
        // By reference, since a copy's bytes would be gone before zip_close reads them.
        for (auto& e : entries) AddEntry(za, e);
    } catch (...) {
        zip_discard(za);
        throw;
    }
    if (zip_close(za) != 0) {
        // The message is taken from za, so it is built before the discard. A failed close leaves
        // the archive open.
        std::string why = ZipFail("cannot write the archive", za);
        zip_discard(za);
        throw PackError(why);
    }
    // An archive without entries is not written at all; give the empty archive's bytes.
    if (entries.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    return ReadAll(out);
}

std::string BundleArchiveWriter::Write(std::vector<ArchiveEntry> entries, uint32_t leadingBytes,
                                       const std::string& bundleName) {
    std::string file;
    file.reserve(leadingBytes);
    // Filler that varies with the name rather than a run of zeros.
    uint32_t x = ContentDigest::Crc32(bundleName) | 1u;
    // The unsigned arithmetic wraps, and the top byte of each step is used. From x = 1 the first
    // step gives 1015568748, so the byte is 60.
    for (uint32_t i = 0; i < leadingBytes; ++i) {
        x = x * 1664525u + 1013904223u;
        file += static_cast<char>(x >> 24);
    }
    return file + Zip(std::move(entries));
}

}  // namespace LarkmoorPack
