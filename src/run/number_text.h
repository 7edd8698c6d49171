// Number formats of the run's labels, written into a caller's buffer so that a running frame
// does not allocate once the buffer has room.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pawvane {

class Engine;

// "{0}": plain decimal.
void FormatPlain(std::string& out, int64_t value);
// "N0": grouped thousands in the current language, no decimals (rounded, as the format rounds).
void FormatGrouped(Engine& engine, std::string& out, double value);
// "+ {0}" with the given number text: the floating gain notice.
void FormatGain(std::string& out, std::string_view number);

} // namespace pawvane
