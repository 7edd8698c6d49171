/*
 * Finds a helper executable by climbing from the running program's own folder, which Linux reports
 * through /proc, towards the root; the nearest match wins.
 */
#include "worker_program.h"

#include <filesystem>
#include <unistd.h>

namespace pawvane::server {

std::string FindWorkerProgram(std::string_view name) {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    // The root itself is not searched: from /opt/app/bin the climb ends at /opt.
    for (std::filesystem::path dir = exe.parent_path(); !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path()) {
        for (const auto& candidate : {dir / name, dir / "server" / name}) {
            if (std::filesystem::is_regular_file(candidate, ec) &&
                access(candidate.c_str(), X_OK) == 0) {
                return candidate.string();
            }
        }
    }
    return {};
}

} // namespace pawvane::server
