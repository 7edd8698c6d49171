#include "private_file.h"

#include "sodium_init.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

#include <sodium.h>

namespace pawvane {
namespace {

PrivateFileError FileError(const char* what, const std::filesystem::path& path, int err) {
    return PrivateFileError(std::string(what) + " " + path.string() + ": " + std::strerror(err),
                            err);
}

// Closes the descriptor on every path out of a function.
class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    ~FdGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int get() const { return fd_; }
    // Closes now and reports whether the close succeeded (a failed close can mean lost data).
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

void SyncDirectory(const std::filesystem::path& dir) {
    FdGuard fd(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // Best effort: some file systems refuse fsync on a directory; the rename itself is atomic.
    if (fd.get() >= 0) ::fsync(fd.get());
}

// Writes `bytes` to a new uniquely named temporary file beside `path`, synced and closed.
std::filesystem::path WriteTemporary(const std::filesystem::path& path, std::string_view bytes) {
    EnsureSodium();
    unsigned char salt[8];
    randombytes_buf(salt, sizeof salt);
    char hex[sizeof salt * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, salt, sizeof salt);
    std::filesystem::path temp = path;
    temp += std::string(".") + hex + ".tmp";

    FdGuard fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (fd.get() < 0) throw FileError("cannot create", temp, errno);
    auto fail = [&](const char* what) {
        const int err = errno;
        ::unlink(temp.c_str());
        return FileError(what, temp, err);
    };
    // The umask may only take bits away, but say it plainly anyway.
    if (::fchmod(fd.get(), 0600) != 0) throw fail("cannot set the mode of");
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw fail("cannot write");
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0) throw fail("cannot sync");
    if (!fd.Close()) throw fail("cannot close");
    return temp;
}

} // namespace

std::optional<PrivateFileContents> ReadPrivateFile(const std::filesystem::path& path,
                                                   size_t maxBytes) {
    FdGuard fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (fd.get() < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError("cannot open", path, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw FileError("cannot stat", path, errno);
    if (!S_ISREG(st.st_mode)) throw PrivateFileError(path.string() + " is not a regular file", 0);
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        throw PrivateFileError(path.string() + " is larger than expected", 0);

    PrivateFileContents out;
    out.mode = st.st_mode & 07777;
    out.bytes.resize(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < out.bytes.size()) {
        const ssize_t n = ::read(fd.get(), out.bytes.data() + done, out.bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError("cannot read", path, errno);
        if (n == 0) break; // shrank while we read: report what is there
        done += static_cast<size_t>(n);
    }
    out.bytes.resize(done);
    return out;
}

bool CreatePrivateFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = WriteTemporary(path, bytes);
    // link() never replaces an existing file, unlike rename(): whoever links first wins.
    int result = ::link(temp.c_str(), path.c_str());
    int err = errno;
    if (result != 0 && (err == EPERM || err == EOPNOTSUPP || err == ENOSYS)) {
        // A file system without hard links: fall back to a rename that refuses to replace.
        result = ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE);
        err = errno;
    }
    ::unlink(temp.c_str());
    if (result != 0) {
        if (err == EEXIST) return false;
        throw FileError("cannot create", path, err);
    }
    SyncDirectory(path.parent_path());
    return true;
}

void ReplacePrivateFile(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path temp = WriteTemporary(path, bytes);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw FileError("cannot replace", path, err);
    }
    SyncDirectory(path.parent_path());
}

} // namespace pawvane
