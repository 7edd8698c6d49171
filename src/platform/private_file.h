// Small owner-only files of the data folder (the preference store's key, the device identifier).
//
// A file is created all or nothing: the bytes go to a fresh temporary file (O_EXCL, mode 0600)
// that is synced and then linked into place, so a crash leaves either no file or the whole file,
// and two processes creating it at once end up sharing the first one. It is never overwritten by
// creation; ReplacePrivateFile is the explicit (still atomic) replacement.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace pawvane {

// A file that cannot be read or made. `code` is the system's error number, or 0 when the file
// itself is wrong (not a regular file, larger than expected).
class PrivateFileError : public std::runtime_error {
public:
    PrivateFileError(const std::string& what, int err) : std::runtime_error(what), code(err) {}
    int code;
};

struct PrivateFileContents {
    std::string bytes;
    mode_t mode = 0; // permission bits only (st_mode & 07777)
};

// Reads the whole file. nullopt when it does not exist; throws PrivateFileError when it is not a
// regular file, is larger than `maxBytes`, or cannot be read. Symbolic links are not followed.
std::optional<PrivateFileContents> ReadPrivateFile(const std::filesystem::path& path,
                                                   size_t maxBytes);

// Creates `path` holding `bytes`, mode 0600. Returns false (and leaves it alone) when `path`
// already exists. Throws std::runtime_error on any other failure.
bool CreatePrivateFile(const std::filesystem::path& path, std::string_view bytes);

// Atomically replaces (or creates) `path` with `bytes`, mode 0600. Throws on failure.
void ReplacePrivateFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace pawvane
