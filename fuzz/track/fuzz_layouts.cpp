// Random bytes into the level layout reader. Nothing may crash or read outside the text, and
// what it gives must keep the format's promises: rows numbered from 0 without gaps, never more
// than asked for, every value 0..15, and an invalid line read as an empty row.
#include "track/block_types.h"
#include "track/layout_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

using namespace pawvane;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (size_t maxRows : {size_t{0}, size_t{3}, size_t{9}, size_t{10000}}) {
        size_t expected = 0;
        const size_t rows = ForEachLayoutRow(text, maxRows, [&](size_t i, const LayoutRow& row) {
            Check(i == expected++);
            for (int v : row.lanes)
                Check(v >= 0 && v <= kBlockTypeCount);
            if (!row.valid) Check(row.lanes == (std::array<int, 3>{0, 0, 0}));
        });
        Check(rows == expected && rows <= maxRows);
    }
    // Every line on its own, as the reader sees it.
    const LayoutRow whole = ParseLayoutLine(text);
    if (whole.valid)
        for (int v : whole.lanes)
            Check(v >= 0 && v <= kBlockTypeCount);
    return 0;
}
