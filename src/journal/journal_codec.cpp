/*
 * Packs a RunJournal into one block of bytes and unpacks it again, refusing whatever does not fit
 * the format. Encode sends every section through one Writer: mark, version, seed, build, files,
 * profile, controls, clock, input state, frame runs, events, claim, and last a checksum over all
 * that came before. Decode checks size, mark, checksum and version first, then reads the sections
 * in the same order through one Reader, which remembers its first failure so that the result is
 * judged once at the end. The bytes carry no field names, so each Put function and its Get partner
 * must agree on order and width. Positions and event frames are written as differences from the
 * previous one, so both sides must also update that running state at the same steps.
 */
#include "journal_codec.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

namespace pawvane {
namespace {

constexpr uint8_t kMagic[4] = {'P', 'V', 'R', 'J'};
constexpr size_t kChecksumBytes = 8;
// A whole number this small is exact in a float, so a position made of them is written as the
// difference from the last one (a byte or two) rather than as its 32 bits.
constexpr float kWholeLimit = 1 << 23;
// Event heads: the low four bits are the input kind, or one of these; bit 4 is `down`.
constexpr uint8_t kHeadPause = 7;
// GetEvents compares a head with this and kHeadPause before treating it as an input kind, so an
// input kind that took the value 7 or 8 would be read back as a pause or a resume.
constexpr uint8_t kHeadResume = 8;
constexpr uint8_t kHeadKindMask = 0x0f;
constexpr uint8_t kHeadDown = 0x10;
// Bits 5 to 7: the frame step + 1 when it is below 7 (most events come a frame or none after
// the last); 0 when it follows the head as a varint.
constexpr unsigned kHeadStepShift = 5;
constexpr uint32_t kHeadStepsPacked = 7;
constexpr float kMaxCarriedPoints = 1e6f; // health and skill points
constexpr float kMaxCarriedScore = 2e9f;  // below the largest int

// -0 is kept as its bits: a difference would bring it back as +0.
bool IsWhole(float v) {
    // The sign test turns away every negative value, not only -0, so -3 travels as bits just as
    // 2.5 does. NaN and the infinities already fail the first comparison.
    return std::fabs(v) < kWholeLimit && std::nearbyint(v) == v && !std::signbit(v);
}

// Interleaves the signs so that small numbers of either sign stay short as varints: 0, -1, 1, -2
// become 0, 1, 2, 3, and -64 to 63 fit in one byte. The arithmetic shift gives all ones for a
// negative value, which flips the doubled bits.
uint64_t ZigZag(int64_t v) {
    return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63);
}
int64_t UnZigZag(uint64_t u) {
    // The low bit is the sign: 3 gives 1 xor -1, which is -2.
    return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
}

bool HasPosition(InputEventKind kind) {
    return kind != InputEventKind::Key;
}
bool IsTouch(InputEventKind kind) {
    // Relies on the touch kinds standing side by side in InputEventKind, from TouchBegin to
    // TouchCancel.
    return kind >= InputEventKind::TouchBegin && kind <= InputEventKind::TouchCancel;
}

// [SECTION] writing ------------------------------------------------------------------------------

class Writer {
public:
    std::vector<uint8_t> out;

    void Byte(uint8_t b) { out.push_back(b); }
    // Seven bits a byte, lowest first, with the top bit set while more follow. 300 becomes 0xAC
    // 0x02; the cast drops the bits above the low eight, which the next rounds write.
    void Varint(uint64_t v) {
        while (v >= 0x80) {
            out.push_back(static_cast<uint8_t>(v | 0x80));
            v >>= 7;
        }
        out.push_back(static_cast<uint8_t>(v));
    }
    void Signed(int64_t v) { Varint(ZigZag(v)); }
    // Lowest byte first, built by shifts, so the bytes are the same whatever the machine's byte
    // order.
    void Fixed64(uint64_t v) {
        for (int i = 0; i < 8; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void Fixed32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    // The exact bit pattern is kept, so a decoded time equals the recorded one to the last bit.
    void F64(double v) { Fixed64(std::bit_cast<uint64_t>(v)); }
    void F32(float v) { Fixed32(std::bit_cast<uint32_t>(v)); }
    // Nothing is checked here: a text longer than kJournalMaxText, or with characters outside
    // those Reader's Text accepts, gives a journal that Decode refuses.
    void Text(const std::string& s) {
        Varint(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
    // A coordinate, as the difference from the last one when both are whole, else its bits.
    void Coordinate(float v, float& last) {
        // The lowest bit tells the reader which form follows: 0 for a difference, 1 for raw bits.
        // Going from 100 to 103 gives the difference 3, zigzag 6, shifted 12, a single byte. Raw
        // bits make a 33-bit number, up to five bytes.
        if (IsWhole(v) && IsWhole(last))
            Varint(ZigZag(static_cast<int64_t>(v) - static_cast<int64_t>(last)) << 1);
        else
            Varint(static_cast<uint64_t>(std::bit_cast<uint32_t>(v)) << 1 | 1);
        // Updated after either form, because the reader's copy moves in the same way; a skipped
        // update would shift every later difference.
        last = v;
    }
    void Position(Vector2 p, Vector2& last) {
        Coordinate(p.x, last.x);
        Coordinate(p.y, last.y);
    }
    // An event's head: its kind, `down`, and, in the events section, the frame step from the
    // last event — in the head's top bits when it is small, else as a varint after it.
    void Head(uint8_t head, bool down, std::optional<uint32_t> step = {}) {
        // A step of 3 with kind 2 and down set gives (3 + 1) << 5 | 0x10 | 2 = 0x92. A step of 7
        // or more leaves the top bits 0 and follows as a varint. Without a step, as for queued
        // events, the top bits are 0 and nothing follows.
        const bool packed = step && *step < kHeadStepsPacked;
        Byte(static_cast<uint8_t>(head | (down ? kHeadDown : 0) |
                                  (packed ? (*step + 1) << kHeadStepShift : 0)));
        if (step && !packed) Varint(*step);
    }
    void Input(const InputEvent& e, std::optional<uint32_t> step, Vector2& last) {
        Head(static_cast<uint8_t>(e.kind), e.down, step);
        // Key byte, finger and position are present only for the kinds that use them; Reader's
        // Input asks the same questions in the same order.
        if (e.kind == InputEventKind::Key) Byte(static_cast<uint8_t>(e.key));
        if (IsTouch(e.kind)) Signed(e.fingerId);
        if (HasPosition(e.kind)) Position(e.position, last);
    }
};

// [SECTION] reading ------------------------------------------------------------------------------

// Every read checks what is left; the first failure is kept and every later read fails too, so
// the decoder can read a whole section and look once.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    size_t left() const { return bytes_.size() - at_; }
    // Keeps the first reason, since later failures are mostly its consequences. Callers use it in
    // a comma expression to record the failure and return a harmless value at once.
    bool Fail(const std::string& why) {
        if (error_.empty()) error_ = why;
        return false;
    }

    uint8_t Byte() {
        // After any failure this gives 0 without moving on, so loops that go on reading end
        // normally and never touch bytes past the end.
        if (!ok() || left() < 1) return Truncated(), 0;
        return bytes_[at_++];
    }
    uint64_t Varint() {
        uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const uint8_t b = Byte();
            if (!ok()) return 0;
            // The tenth byte lands at bit 63, where only one bit is left: anything above 1 would
            // either lose bits or ask for an eleventh byte.
            if (shift == 63 && b > 1) return Fail("a number is too large"), 0;
            v |= static_cast<uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail("a number is too large"), 0;
    }
    int64_t Signed() { return UnZigZag(Varint()); }
    int Int() {
        const int64_t v = Signed();
        if (v < INT32_MIN || v > INT32_MAX) return Fail("a number is out of range"), 0;
        return static_cast<int>(v);
    }
    uint64_t Fixed64() {
        uint64_t v = 0;
        for (int i = 0; i < 8; ++i)
            v |= static_cast<uint64_t>(Byte()) << (8 * i);
        return v;
    }
    uint32_t Fixed32() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(Byte()) << (8 * i);
        return v;
    }
    double F64() { return Finite(std::bit_cast<double>(Fixed64())); }
    float F32() { return Finite(std::bit_cast<float>(Fixed32())); }
    // A name or a mark: letters, digits and "_-./" only, so that it prints as it is.
    std::string Text() {
        const uint64_t n = Varint();
        if (!ok()) return {};
        if (n > kJournalMaxText) return Fail("a name is too long"), std::string{};
        // Compared with what is left before the string is built, so a false length can neither
        // read past the end nor ask for memory the file does not justify.
        if (n > left()) return Truncated(), std::string{};
        std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
        at_ += n;
        // strchr also finds the terminating zero of its list, so a zero byte has to be refused by
        // its own test. The cast to unsigned char is needed because isalnum is undefined for
        // negative values.
        for (char c : s)
            if (c == '\0' ||
                (!std::isalnum(static_cast<unsigned char>(c)) && !std::strchr("_-./", c)))
                return Fail("a name holds a character names do not have"), std::string{};
        return s;
    }
    // A count of things of at least one byte each, at most `max`.
    size_t Count(size_t max, const char* what) {
        // The result goes straight into resize. Since each thing takes at least one byte, a count
        // above the bytes left cannot be true, and a short file cannot make the decoder allocate a
        // huge list.
        const uint64_t n = Varint();
        if (!ok()) return 0;
        if (n > max) return Fail(std::string("too many ") + what), 0;
        if (n > left()) return Truncated(), 0;
        return static_cast<size_t>(n);
    }
    float Coordinate(float& last) {
        const uint64_t v = Varint();
        if (!ok()) return 0;
        if (v & 1) {
            // The raw form holds 32 bits above the tag; more would be cut off silently by the cast
            // below.
            if (v >> 1 > UINT32_MAX) return Fail("a position is out of range"), 0;
            last = Finite(std::bit_cast<float>(static_cast<uint32_t>(v >> 1)));
            return last;
        }
        // The writer uses a difference only when the last coordinate was whole, so one that
        // follows a fraction or a negative value cannot come from it.
        if (!IsWhole(last)) return Fail("a position is out of range"), 0;
        // The shift leaves at most 63 bits, so the difference is at most 2^62 in size and adding a
        // last value below 2^23 cannot overflow.
        const int64_t next = static_cast<int64_t>(last) + UnZigZag(v >> 1);
        if (next <= -static_cast<int64_t>(kWholeLimit) || next >= static_cast<int64_t>(kWholeLimit))
            return Fail("a position is out of range"), 0;
        last = static_cast<float>(next);
        return last;
    }
    Vector2 Position(Vector2& last) {
        const float x = Coordinate(last.x);
        const float y = Coordinate(last.y);
        return {x, y};
    }
    // An input event after its head byte.
    InputEvent Input(uint8_t head, Vector2& last) {
        InputEvent e;
        // GetEvents strips the step bits before calling, while GetInputState passes the raw byte;
        // a queued event with step bits set is therefore refused here.
        if (head & ~(kHeadKindMask | kHeadDown)) return Fail("an event is of an unknown kind"), e;
        const uint8_t kind = head & kHeadKindMask;
        if (kind >= static_cast<uint8_t>(InputEventKind::Count))
            return Fail("an event is of an unknown kind"), e;
        e.kind = static_cast<InputEventKind>(kind);
        e.down = (head & kHeadDown) != 0;
        if (e.kind == InputEventKind::Key) {
            // Checked before the cast, so no KeyCode outside the enumeration reaches the run's
            // input.
            const uint8_t key = Byte();
            if (key >= static_cast<uint8_t>(KeyCode::Count)) return Fail("a key is unknown"), e;
            e.key = static_cast<KeyCode>(key);
        }
        if (IsTouch(e.kind)) e.fingerId = Int();
        if (HasPosition(e.kind)) e.position = Position(last);
        return e;
    }

private:
    void Truncated() { Fail("it ends too early (truncated)"); }
    template <class T> T Finite(T v) {
        // Records the failure and hands back 0, so the range checks and casts that follow never
        // meet a NaN or an infinity.
        if (!std::isfinite(v)) Fail("a number is not finite");
        return std::isfinite(v) ? v : T{};
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    std::string error_;
};

// [SECTION] the sections -------------------------------------------------------------------------

void PutProfile(Writer& w, const RunProfile& p) {
    // A field added, removed or moved here must change in GetProfile too, and needs a new format
    // version if older journals are to stay readable. The relay goes without a count, as both
    // sides loop over the container's own size; the levels vary in number and carry one.
    w.Text(p.playerId);
    for (int cat : p.relay)
        w.Signed(cat);
    w.Varint(p.catLevels.size());
    for (int level : p.catLevels)
        w.Signed(level);
    w.Signed(p.map);
    w.Signed(p.userLevel);
    w.Signed(p.bestScore);
    // Bit 0 is tutorialDone and bit 1 is isNext, so both set gives 3, the largest value GetProfile
    // accepts.
    w.Byte(static_cast<uint8_t>((p.tutorialDone ? 1 : 0) | (p.isNext ? 2 : 0)));
    w.Signed(p.currentRelayCnt);
    w.Signed(p.currentCoin);
    w.F32(p.currentHP);
    w.F32(p.currentSP);
    w.F32(p.currentScore);
    w.Signed(p.currentKeyValue);
    w.Signed(p.currentSkillCnt);
    w.Signed(p.avoidTotal);
    w.Signed(p.destroyObsTotal);
}

RunProfile GetProfile(Reader& r) {
    RunProfile p;
    p.playerId = r.Text();
    for (int& cat : p.relay)
        cat = r.Int();
    p.catLevels.resize(r.Count(kJournalMaxCats, "cats"));
    for (int& level : p.catLevels)
        level = r.Int();
    p.map = r.Int();
    p.userLevel = r.Int();
    p.bestScore = r.Int();
    const uint8_t flags = r.Byte();
    if (flags > 3) r.Fail("the profile's flags are unknown");
    p.tutorialDone = (flags & 1) != 0;
    p.isNext = (flags & 2) != 0;
    p.currentRelayCnt = r.Int();
    p.currentCoin = r.Int();
    // Health and skill points may have either sign within their limit, while the score may not be
    // negative; the test at the end of the function covers all three.
    p.currentHP = r.F32();
    p.currentSP = r.F32();
    p.currentScore = r.F32();
    p.currentKeyValue = r.Int();
    p.currentSkillCnt = r.Int();
    p.avoidTotal = r.Int();
    p.destroyObsTotal = r.Int();
    // The run turns them into whole numbers: beyond these no run carries them, and a float out
    // of an int's range has no whole number to become.
    if (!(std::fabs(p.currentHP) <= kMaxCarriedPoints &&
          std::fabs(p.currentSP) <= kMaxCarriedPoints && p.currentScore >= 0 &&
          p.currentScore <= kMaxCarriedScore))
        r.Fail("the carried values are out of range");
    return p;
}

void PutControls(Writer& w, const RunControls& c) {
    w.Varint(static_cast<uint64_t>(c.swipeDistance));
    w.Varint(static_cast<uint64_t>(c.deadZone));
    w.Varint(static_cast<uint64_t>(c.buttonSize));
    w.Byte(c.leftHanded ? 1 : 0);
}

RunControls GetControls(Reader& r) {
    RunControls c;
    // Capped before narrowing: without it 2^32 + 5 would wrap to 5 and could pass as a valid
    // choice. The cap leaves it at the largest int for Valid to judge.
    c.swipeDistance = static_cast<int>(std::min<uint64_t>(r.Varint(), INT32_MAX));
    c.deadZone = static_cast<int>(std::min<uint64_t>(r.Varint(), INT32_MAX));
    c.buttonSize = static_cast<int>(std::min<uint64_t>(r.Varint(), INT32_MAX));
    const uint8_t leftHanded = r.Byte();
    c.leftHanded = leftHanded == 1;
    if (!r.ok()) return c;
    // Only the choices a player can make: a replay could not set another value anyway.
    if (leftHanded > 1 || !c.Valid()) r.Fail("the controls are none a player can choose");
    return c;
}

void PutClock(Writer& w, const JournalClock& c) {
    w.F64(c.time);
    w.F64(c.unscaledTime);
    w.F64(c.fixedTime);
    w.Signed(c.frameCount);
    w.F64(c.fixedAccumulator);
    w.F32(c.timeScale);
    // The state words use a fixed width, since they are spread over all 32 bits and a varint would
    // often need five bytes.
    for (uint32_t s : c.random)
        w.Fixed32(s);
}

JournalClock GetClock(Reader& r) {
    JournalClock c;
    c.time = r.F64();
    c.unscaledTime = r.F64();
    c.fixedTime = r.F64();
    c.frameCount = r.Signed();
    c.fixedAccumulator = r.F64();
    c.timeScale = r.F32();
    for (uint32_t& s : c.random)
        s = r.Fixed32();
    if (!r.ok()) return c;
    if (c.time < 0 || c.unscaledTime < 0 || c.fixedTime < 0 || c.frameCount < 0)
        r.Fail("the clock is negative");
    if (c.fixedAccumulator < 0 || c.fixedAccumulator > 1) r.Fail("the clock is out of range");
    if (c.timeScale < 0 || c.timeScale > 100) r.Fail("the time scale is out of range");
    if ((c.random[0] | c.random[1] | c.random[2] | c.random[3]) == 0)
        r.Fail("the random state is empty");
    return c;
}

void PutInputState(Writer& w, const Input::State& s) {
    w.Varint(s.keysHeld);
    w.Byte(s.mouseHeld ? 1 : 0);
    // One running position passes through the mouse, then each touch's position and delta, then
    // the queued events. With a touch at x 500 and a delta of 4, the delta goes as -496.
    // Reordering these writes changes the meaning of all that follow.
    Vector2 last{};
    w.Position(s.mousePosition, last);
    w.Varint(s.touches.size());
    for (const Touch& t : s.touches) {
        w.Signed(t.fingerId);
        w.Position(t.position, last);
        w.Position(t.deltaPosition, last);
        w.Byte(static_cast<uint8_t>(t.phase));
    }
    w.Varint(s.queued.size());
    for (const InputEvent& e : s.queued)
        w.Input(e, std::nullopt, last);
}

Input::State GetInputState(Reader& r) {
    Input::State s;
    const uint64_t keys = r.Varint();
    // Tested on the full 64 bits before narrowing; only bits below KeyCode::Count may be set, one
    // for each key.
    if (keys >> static_cast<unsigned>(KeyCode::Count)) r.Fail("a held key is unknown");
    s.keysHeld = static_cast<uint32_t>(keys);
    const uint8_t mouse = r.Byte();
    if (mouse > 1) r.Fail("the mouse button is neither up nor down");
    s.mouseHeld = mouse == 1;
    Vector2 last{};
    s.mousePosition = r.Position(last);
    s.touches.resize(r.Count(kJournalMaxTouches, "touches"));
    for (Touch& t : s.touches) {
        t.fingerId = r.Int();
        t.position = r.Position(last);
        t.deltaPosition = r.Position(last);
        const uint8_t phase = r.Byte();
        // Canceled has to stay the last TouchPhase, as it serves as the upper limit here.
        if (phase > static_cast<uint8_t>(TouchPhase::Canceled)) r.Fail("a touch phase is unknown");
        t.phase = static_cast<TouchPhase>(phase);
    }
    s.queued.resize(r.Count(kJournalMaxQueued, "queued events"));
    // The head byte is read first and the rest of the event depends on it. After a failure Byte
    // gives 0 and the remaining rounds do no harm.
    for (InputEvent& e : s.queued)
        e = r.Input(r.Byte(), last);
    return s;
}

void PutEvents(Writer& w, const std::vector<JournalEvent>& events) {
    w.Varint(events.size());
    uint32_t frame = 0;
    Vector2 last{};
    for (const JournalEvent& e : events) {
        // Events must be in frame order, as an earlier frame would wrap round to a huge step.
        // Frames 10, 10, 25 give steps 10, 0, 15: the 0 is packed in the head, the other two
        // follow theirs as varints.
        const uint32_t step = e.frame - frame;
        frame = e.frame;
        switch (e.type) {
        case JournalEventType::Input:
            w.Input(e.input, step, last);
            break;
        case JournalEventType::ApplicationPause:
            w.Head(kHeadPause, false, step);
            break;
        case JournalEventType::ApplicationResume:
            w.Head(kHeadResume, false, step);
            break;
        }
    }
}

std::vector<JournalEvent> GetEvents(Reader& r, uint64_t frames) {
    std::vector<JournalEvent> events(r.Count(kJournalMaxEvents, "events"));
    uint64_t frame = 0;
    Vector2 last{};
    for (JournalEvent& e : events) {
        const uint8_t byte = r.Byte();
        const uint8_t packed = byte >> kHeadStepShift;
        // Top bits of 1 to 7 mean a step of 0 to 6; 0 means the step is in the varint that
        // follows, which must be read before the rest of the event.
        frame += packed ? packed - 1u : r.Varint();
        if (!r.ok()) break;
        // Frames count from 0, so with 100 frames the last one an event may name is 99.
        if (frame >= frames) {
            r.Fail("an event comes after the last frame");
            break;
        }
        e.frame = static_cast<uint32_t>(frame);
        const uint8_t head = byte & ((1u << kHeadStepShift) - 1);
        if (head == kHeadPause) {
            e.type = JournalEventType::ApplicationPause;
        } else if (head == kHeadResume) {
            e.type = JournalEventType::ApplicationResume;
        } else {
            // This branch leaves e.type as the vector made it, so the format counts on Input being
            // the initial type of a JournalEvent.
            e.input = r.Input(head, last);
        }
    }
    return events;
}

} // namespace

// [SECTION] the journal --------------------------------------------------------------------------

uint64_t Fnv1a64(std::span<const uint8_t> bytes, uint64_t hash) {
    // FNV-1a: xor first, then multiply; the other order is a different hash. Passing an earlier
    // result as `hash` continues it over further bytes. Encode's checksum uses this, so a change
    // here makes existing journals unreadable.
    for (uint8_t b : bytes) {
        hash ^= b;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

uint64_t FileTextHash(std::string_view text) {
    // Hashes the bytes as they stand, so the same text with other line ends gives another mark.
    return Fnv1a64({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

std::vector<uint8_t> Encode(const RunJournal& j) {
    Writer w;
    // Only an estimate to save reallocations: a frame run takes 8 bytes for its time and 1 or 2
    // for a count below 16384. The vector still grows if events need more.
    w.out.reserve(1024 + 10 * j.frames.size() + 8 * j.events.size());
    w.out.insert(w.out.end(), std::begin(kMagic), std::end(kMagic));
    w.Varint(kJournalVersion);
    w.Fixed64(j.sessionSeed);
    w.Text(j.build);
    w.Varint(j.files.size());
    for (const FileMark& f : j.files) {
        w.Text(f.name);
        w.Byte(f.present ? 1 : 0);
        // An absent file has no hash in the bytes at all, and Decode skips the read on the same
        // flag.
        if (f.present) w.Fixed64(f.hash);
    }
    PutProfile(w, j.profile);
    PutControls(w, j.controls);
    PutClock(w, j.clock);
    PutInputState(w, j.input);
    w.Varint(j.frames.size());
    // Frames of equal length share one entry: 600 frames of the same time take 10 bytes, two for
    // the count and eight for the time.
    for (const FrameRun& f : j.frames) {
        w.Varint(f.count);
        w.F64(f.seconds);
    }
    PutEvents(w, j.events);
    w.Signed(j.claim.score);
    w.Signed(j.claim.gold);
    w.Signed(j.claim.keys);
    w.F64(j.claim.gameSeconds);
    w.Fixed64(j.claim.stateHash);
    w.Byte(j.claim.finished ? 1 : 0);
    // The hash is worked out before Fixed64 appends anything, so it covers everything from the
    // mark to the claim's flag and not itself. Whatever is written must go above this line.
    w.Fixed64(Fnv1a64(w.out));
    // A member of a local object is not moved on return by itself; without std::move the whole
    // buffer would be copied.
    return std::move(w.out);
}

DecodedJournal Decode(std::span<const uint8_t> bytes) {
    const auto refuse = [](const std::string& why) {
        // A refusal has no journal and a reason; success, at the end, has a journal and an empty
        // reason.
        return DecodedJournal{std::nullopt, "not a run journal we can replay: " + why};
    };
    if (bytes.size() > kJournalMaxBytes) return refuse("it is larger than any run's journal");
    // At least 12 bytes are needed, 4 of mark and 8 of checksum; with fewer, the size subtraction
    // below would wrap.
    if (bytes.size() < sizeof kMagic + kChecksumBytes ||
        std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        return refuse("it does not start as a run journal does");
    const std::span<const uint8_t> body = bytes.first(bytes.size() - kChecksumBytes);
    Reader tail(bytes.last(kChecksumBytes));
    // Tested before any field is read, so a damaged file is reported as damaged and not by
    // whichever field happened to break.
    if (tail.Fixed64() != Fnv1a64(body)) return refuse("it is damaged (its checksum is wrong)");

    Reader r(body.subspan(sizeof kMagic));
    const uint64_t version = r.Varint();
    // Returns at once because the layout of an unknown version cannot be followed. If the version
    // itself could not be read, the Reader already holds that error and it is reported at the end.
    if (r.ok() && (version < kJournalFirstVersion || version > kJournalVersion))
        return refuse("it is of format version " + std::to_string(version) + ", this build reads " +
                      std::to_string(kJournalFirstVersion) + " to " +
                      std::to_string(kJournalVersion));
    RunJournal j;
    j.sessionSeed = r.Fixed64();
    j.build = r.Text();
    j.files.resize(r.Count(kJournalMaxFiles, "files"));
    for (FileMark& f : j.files) {
        f.name = r.Text();
        const uint8_t present = r.Byte();
        if (present > 1) r.Fail("a file mark is unknown");
        f.present = present == 1;
        if (f.present) f.hash = r.Fixed64();
    }
    j.profile = GetProfile(r);
    // Version 1 has no controls section, so such a journal keeps the RunControls defaults; reading
    // one there would take the clock's bytes for controls.
    if (version >= 2) j.controls = GetControls(r);
    j.clock = GetClock(r);
    j.input = GetInputState(r);
    j.frames.resize(r.Count(kJournalMaxFrames, "frame runs"));
    uint64_t frames = 0;
    for (FrameRun& f : j.frames) {
        const uint64_t count = r.Varint();
        f.seconds = r.F64();
        // Needed before the count is tested: a failed read gives 0, and the loop should stop on it
        // instead of walking the remaining runs.
        if (!r.ok()) break;
        if (count == 0 || count > UINT32_MAX) {
            r.Fail("a run of frames is empty or too long");
            break;
        }
        f.count = static_cast<uint32_t>(count);
        // Summed in 64 bits from counts of at most 32, and the loop ends as soon as the limit is
        // passed, so the sum cannot wrap.
        frames += count;
        if (frames > kJournalMaxFrames) {
            r.Fail("it has more frames than a run can have");
            break;
        }
        if (f.seconds < 0 || f.seconds > kJournalMaxFrameSeconds) {
            r.Fail("a frame's time is out of range");
            break;
        }
    }
    // Needs the total of the runs above to bound the event frames. If that loop stopped on a
    // failure, Count gives 0 here and the list stays empty.
    j.events = GetEvents(r, frames);
    j.claim.score = r.Int();
    j.claim.gold = r.Int();
    j.claim.keys = r.Int();
    j.claim.gameSeconds = r.F64();
    j.claim.stateHash = r.Fixed64();
    const uint8_t finished = r.Byte();
    if (finished > 1) r.Fail("the claim's flag is unknown");
    j.claim.finished = finished == 1;
    // Leftover bytes mean that the writer and this reader disagree on the layout even though the
    // checksum fits.
    if (r.ok() && r.left() != 0) r.Fail("it has bytes after its end");
    // The one place where failures from all the sections are looked at; until here `j` may be
    // partly filled and must not be handed out.
    if (!r.ok()) return refuse(r.error());
    return {std::move(j), {}};
}

} // namespace pawvane
