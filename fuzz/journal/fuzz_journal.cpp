// Random bytes into the run journal's decoder, as they come and with their checksum made right
// (so that the fuzzer reaches past it into every section). Nothing may crash or read outside
// the bytes; what is accepted must write a journal that reads back as the same (a version 1
// journal as version 2), its controls must be choices a replay can set, and its input state must
// be one the engine's input takes.
#include "journal/journal_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

using namespace pawvane;

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

void DecodeAndCheck(std::span<const uint8_t> bytes) {
    const DecodedJournal d = Decode(bytes);
    Check(d.journal.has_value() == d.error.empty());
    if (!d.journal) return;
    Check(d.journal->controls.Valid());
    // What was read writes a journal that reads back to the same (the bytes may differ from the
    // input's only where it spelled a number longer than needed).
    const std::vector<uint8_t> again = Encode(*d.journal);
    const DecodedJournal back = Decode(again);
    Check(back.journal.has_value());
    Check(Encode(*back.journal) == again);
    Input input;
    input.SetState(d.journal->input);
    input.BeginFrame();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodeAndCheck({data, size});
    if (size < 8) return 0;
    std::vector<uint8_t> sealed(data, data + size);
    const uint64_t sum = Fnv1a64(std::span(sealed).first(size - 8));
    for (size_t i = 0; i < 8; ++i)
        sealed[size - 8 + i] = static_cast<uint8_t>(sum >> (8 * i));
    DecodeAndCheck(sealed);
    return 0;
}
