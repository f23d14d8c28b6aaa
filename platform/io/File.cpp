/*
 * Reads, replaces, appends to and moves whole files through POSIX descriptors held by Fd.
 * WriteAtomic and CopyAtomic differ only in the function that fills the temporary file;
 * ReplaceThroughTemp does the rest: create, fill, sync, close, rename, then sync the folder. The
 * temporary name carries the writer's process id, which RemoveStaleTemporaries later reads back to
 * tell leftovers from files still being written. Failures surface as exceptions, and Fd closes the
 * descriptor on the way out.
 */
#include "platform/io/File.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace fs = std::filesystem;

namespace engine::io {

namespace {

constexpr size_t kChunk = 1 << 20;

// Reads errno, so it has to follow the failed call before anything else can change it.
[[noreturn]] void ThrowErrno(const std::string& step) { throw std::system_error(errno, std::generic_category(), step); }

// Sole owner of a descriptor, with -1 meaning none. The destructor ignores a close error; writers
// call Close where such an error must be reported.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& o) noexcept : fd_(o.fd_) { o.fd_ = -1; }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    void Close() {
        // Ownership is given up before closing. If close fails and throws, the destructor then
        // finds -1 and does not close the number again, which another thread may have been given
        // meanwhile.
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) ThrowErrno("close");
    }

private:
    int fd_;
};

std::mutex& HookMutex() {
    static std::mutex m;
    return m;
}
// The shared hook; hold HookMutex while reading or setting it.
File::FaultHook& Hook() {
    static File::FaultHook hook;
    return hook;
}
void RunFaultHook(const std::string& stage) {
    // The hook is copied under the lock and run outside it, so it may throw or install another
    // hook without a deadlock.
    File::FaultHook hook;
    {
        std::lock_guard<std::mutex> lock(HookMutex());
        hook = Hook();
    }
    if (hook) hook(stage);
}

Fd OpenForReading(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) ThrowErrno("open");
    // Opening a folder read-only succeeds on POSIX, so the type is checked here rather than left
    // to fail at the first read.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) ThrowErrno("stat");
    if (S_ISDIR(st.st_mode)) throw std::system_error(EISDIR, std::generic_category(), "read");
    return fd;
}

// write may take fewer bytes than offered: if 600 of 1000 are taken, the loop goes on with 400
// from p + 600. An interrupted call is simply repeated.
void WriteAll(int fd, const uint8_t* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("write");
        }
        p += w;
        n -= static_cast<size_t>(w);
    }
}

// A symbolic link at the target is written through, as a plain write would, not replaced.
fs::path ResolveTarget(const std::string& path) {
    fs::path target(path);
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(target, ec))) return fs::weakly_canonical(target);
    return target;
}

const std::string kTempMark = ".tmp-";

// ".<target name>.tmp-<pid>-<counter>": the writer's process id lets a later run tell its own
// files from those of a process that is gone.
fs::path TempBeside(const fs::path& target) {
    // The counter keeps names apart between threads of this process, and the process id between
    // processes. The file sits in the target's own folder because rename cannot cross file
    // systems.
    static std::atomic<unsigned> counter{0};
    fs::path dir = target.parent_path();
    std::string name = "." + target.filename().string() + kTempMark + std::to_string(::getpid()) + "-" +
                       std::to_string(counter.fetch_add(1));
    return dir.empty() ? fs::path(name) : dir / name;
}

bool AllDigits(const std::string& s) {
    // Ten digits at most, so std::stoll in WriterOfTemp cannot overflow.
    return !s.empty() && s.size() <= 10 && s.find_first_not_of("0123456789") == std::string::npos;
}

// The writer's process id when `name` is a temporary file of ReplaceThroughTemp, else 0.
long long WriterOfTemp(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    // Searches from the end because the target's own name may contain the mark. For
    // ".save.dat.tmp-4711-3" the mark is at 9, the rest is "4711-3" and the result is 4711. A mark
    // before index 2 would leave no target name.
    size_t mark = name.rfind(kTempMark);
    if (mark == std::string::npos || mark < 2) return 0;
    std::string rest = name.substr(mark + kTempMark.size());
    size_t dash = rest.find('-');
    if (dash == std::string::npos || !AllDigits(rest.substr(0, dash)) || !AllDigits(rest.substr(dash + 1))) return 0;
    return std::stoll(rest.substr(0, dash));
}

bool ProcessRuns(long long pid) {
    if (pid == static_cast<long long>(::getpid())) return true;
    // kill gives 0 and negative ids a group meaning, and larger values would not survive the cast
    // to a 32-bit pid_t.
    if (pid <= 0 || pid > 0x7fffffff) return false;
    // Signal 0 only tests for existence; EPERM means the process exists but belongs to someone
    // else. A reused id also counts as running, so such a leftover is kept.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

void SyncFolder(const fs::path& target) {
    fs::path dir = target.parent_path();
    Fd fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // The rename is done; a folder that cannot be synced only weakens durability after a power cut.
    if (fd.get() >= 0) ::fsync(fd.get());
}

// Creates the temporary file, lets `fill` write it, syncs it and renames it over `target`.
void ReplaceThroughTemp(const fs::path& target, const std::function<void(int fd)>& fill) {
    fs::path temp = TempBeside(target);
    // O_EXCL refuses a name that already exists instead of writing into another writer's file.
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (fd.get() < 0) ThrowErrno("create temporary file");
    try {
        fill(fd.get());
        // Data must reach the disk before the rename, or a power cut could leave the target's name
        // on incomplete content. Close also comes first, so its error still leaves the old target
        // in place.
        if (::fsync(fd.get()) != 0) ThrowErrno("flush");
        fd.Close();
        RunFaultHook("before-rename");
        if (::rename(temp.c_str(), target.c_str()) != 0) ThrowErrno("rename");
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    SyncFolder(target);
}

}  // namespace

// The buffer is reused, so `sink` must copy what it wants to keep. An empty file ends without a
// call to it.
void File::ReadChunks(const std::string& path, const std::function<void(const uint8_t*, size_t)>& sink) {
    Fd fd = OpenForReading(path);
    std::vector<uint8_t> buf(kChunk);
    for (;;) {
        ssize_t r = ::read(fd.get(), buf.data(), buf.size());
        if (r < 0) {
            if (errno == EINTR) continue;
            ThrowErrno("read");
        }
        if (r == 0) return;
        sink(buf.data(), static_cast<size_t>(r));
    }
}

std::vector<uint8_t> File::ReadAllBytes(const std::string& path) {
    std::vector<uint8_t> out;
    ReadChunks(path, [&](const uint8_t* p, size_t n) { out.insert(out.end(), p, p + n); });
    return out;
}

std::string File::ReadAllText(const std::string& path) {
    std::string out;
    ReadChunks(path, [&](const uint8_t* p, size_t n) { out.append(reinterpret_cast<const char*>(p), n); });
    return out;
}

void File::WriteAtomic(const std::string& path, const void* data, size_t size) {
    ReplaceThroughTemp(ResolveTarget(path), [&](int fd) { WriteAll(fd, static_cast<const uint8_t*>(data), size); });
}

void File::AppendDurable(const std::string& path, const void* data, size_t size) {
    fs::path target = ResolveTarget(path);
    Fd fd(::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666));
    if (fd.get() < 0) ThrowErrno("open for appending");
    struct stat st {};
    // An existing empty file also counts as fresh, which costs just one extra folder sync.
    const bool fresh = ::fstat(fd.get(), &st) == 0 && st.st_size == 0;
    WriteAll(fd.get(), static_cast<const uint8_t*>(data), size);
    if (::fdatasync(fd.get()) != 0) ThrowErrno("flush");
    fd.Close();
    // A file that was just created exists only once its folder entry is on disk too.
    if (fresh) SyncFolder(target);
}

void File::CopyAtomic(const std::string& from, const std::string& to) {
    // The source is opened first, so a missing one fails before a temporary file is made.
    Fd in = OpenForReading(from);
    ReplaceThroughTemp(ResolveTarget(to), [&](int out) {
        std::vector<uint8_t> buf(kChunk);
        for (;;) {
            ssize_t r = ::read(in.get(), buf.data(), buf.size());
            if (r < 0) {
                if (errno == EINTR) continue;
                ThrowErrno("read");
            }
            if (r == 0) return;
            WriteAll(out, buf.data(), static_cast<size_t>(r));
        }
    });
}

void File::MoveReplacing(const std::string& from, const std::string& to) {
    struct stat st {};
    if (::lstat(from.c_str(), &st) != 0) ThrowErrno("stat");
    if (S_ISDIR(st.st_mode)) throw std::system_error(EISDIR, std::generic_category(), "move");
    if (::rename(from.c_str(), to.c_str()) == 0) return;
    if (errno != EXDEV) ThrowErrno("rename");
    CopyAtomic(from, to);
    // By now the copy is in place: if this throws, both files exist.
    if (::unlink(from.c_str()) != 0) ThrowErrno("remove source after copy");
}

size_t File::RemoveStaleTemporaries(const std::string& folder) {
    size_t removed = 0;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return 0;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        long long writer = WriterOfTemp(it->path().filename().string());
        if (writer == 0 || ProcessRuns(writer)) continue;
        // A separate error code, so that one file that cannot be removed does not end the walk,
        // which stops when `ec` is set.
        std::error_code gone;
        if (fs::remove(it->path(), gone)) ++removed;
    }
    return removed;
}

void File::SetFaultHookForTests(FaultHook hook) {
    std::lock_guard<std::mutex> lock(HookMutex());
    Hook() = std::move(hook);
}

}  // namespace engine::io
