#include "platform/assets/ZipArchiveReader.h"

#include <stdexcept>

#include <zip.h>

namespace engine {

namespace {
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
        index_.emplace(s, i);
        names_.push_back(std::move(s));
    }
}

ZipArchiveReader::~ZipArchiveReader() {
    if (archive_) zip_discard(archive_);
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
    return out;
}

}  // namespace engine
