#include "platform/assets/ZipArchiveReader.h"

#include <algorithm>
#include <stdexcept>

#include <zip.h>
#include <zlib.h>

namespace engine {

namespace {
// Deflate cannot expand a byte of input into more than about 1032 bytes of output.
constexpr zip_uint64_t kMaxDeflateRatio = 1032;

std::string ZipError(zip_error_t* e) {
    std::string s = zip_error_strerror(e);
    zip_error_fini(e);
    return s;
}
}  // namespace

ZipArchiveReader::ZipArchiveReader(std::string bytes) : bytes_(std::move(bytes)) {
    zip_error_t err;
    zip_error_init(&err);
    // The buffer stays owned here (freep = 0) and outlives the archive handle.
    zip_source_t* src = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &err);
    if (!src) throw std::runtime_error(ZipError(&err));
    archive_ = zip_open_from_source(src, ZIP_RDONLY, &err);
    if (!archive_) {
        zip_source_free(src);
        throw std::runtime_error(ZipError(&err));
    }
    zip_error_fini(&err);
    zip_int64_t n = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* name = zip_get_name(archive_, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
        if (!name) continue;
        std::string s = name;
        if (s.empty() || s.back() == '/') continue;
        CheckDeclaredSizes(s, static_cast<zip_uint64_t>(i));
        index_.emplace(s, i);
        names_.push_back(std::move(s));
    }
}

ZipArchiveReader::~ZipArchiveReader() {
    if (archive_) zip_discard(archive_);
}

// Sizes come from the archive's own directory; an entry that claims more than the archive's bytes
// can hold is forged or damaged, and is refused before anything is sized by it.
void ZipArchiveReader::CheckDeclaredSizes(const std::string& name, std::uint64_t idx) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, idx, 0, &st) != 0) {
        std::string reason = zip_strerror(archive_);
        zip_discard(archive_);
        archive_ = nullptr;
        throw std::runtime_error("cannot read entry " + name + ": " + reason);
    }
    const zip_uint64_t have = bytes_.size();
    std::string bad;
    if ((st.valid & ZIP_STAT_COMP_SIZE) && st.comp_size > have)
        bad = "declares " + std::to_string(st.comp_size) + " stored bytes";
    else if ((st.valid & ZIP_STAT_SIZE) && (st.valid & ZIP_STAT_COMP_SIZE) &&
             st.size > (st.valid & ZIP_STAT_COMP_METHOD && st.comp_method == ZIP_CM_STORE
                            ? st.comp_size
                            : st.comp_size * kMaxDeflateRatio + 64))
        bad = "declares " + std::to_string(st.size) + " bytes from " + std::to_string(st.comp_size) + " stored";
    if (bad.empty()) return;
    zip_discard(archive_);
    archive_ = nullptr;
    throw std::runtime_error("entry " + name + " " + bad + ", more than an archive of " + std::to_string(have) +
                             " bytes can hold");
}

std::string ZipArchiveReader::Read(const std::string& name) const {
    auto it = index_.find(name);
    if (it == index_.end()) throw std::runtime_error("no entry " + name);
    auto idx = static_cast<zip_uint64_t>(it->second);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_, idx, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        throw std::runtime_error("cannot read entry " + name + ": " + zip_strerror(archive_));
    zip_file_t* f = zip_fopen_index(archive_, idx, 0);
    if (!f) throw std::runtime_error("cannot open entry " + name + ": " + zip_strerror(archive_));
    std::string out(static_cast<size_t>(st.size), '\0');
    zip_int64_t got = out.empty() ? 0 : zip_fread(f, out.data(), out.size());
    std::string reason = got < 0 ? zip_file_strerror(f) : "";
    zip_fclose(f);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size)
        throw std::runtime_error("entry " + name + " is damaged" + (reason.empty() ? "" : ": " + reason));
    // libzip checks the CRC only when a read runs into the entry's end, which a read of exactly the
    // declared size never does.
    if (st.valid & ZIP_STAT_CRC) {
        uLong crc = crc32(0L, Z_NULL, 0);
        for (size_t at = 0; at < out.size();) {
            const uInt n = static_cast<uInt>(std::min<size_t>(out.size() - at, 1u << 30));
            crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + at), n);
            at += n;
        }
        if (crc != st.crc) throw std::runtime_error("entry " + name + " is damaged: its CRC does not match");
    }
    return out;
}

}  // namespace engine
