/*
 * Skims /proc/self/status key by key, skipping the rest of other lines, and divides VmRSS's kB by
 * 1024; 0 if absent.
 */
#include "resident_size.h"

#include <fstream>
#include <string>

namespace pawvane::bench {

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

} // namespace pawvane::bench
