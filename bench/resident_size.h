// The resident size of this process (VmRSS), for benchmarks that report memory.
#pragma once

namespace pawvane::bench {

double ResidentMegabytes();

} // namespace pawvane::bench
