// The journal's file format: what Encode writes Decode reads back as it was, and bytes that are
// not a whole, sound journal are refused with a reason, never read past their end.
#include "journal/journal_codec.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

namespace pawvane {
namespace {

// Checks the journal codec from both sides: a sound journal must survive Encode and Decode
// unchanged, and damaged or impossible bytes must yield no journal. SampleJournal() is the common
// start and keeps the rules Decode checks, so a refusal can be traced to the one thing a test
// changed. WithChecksum() renews the sum after an edit, which lets a changed body get past the
// checksum to the rule under test. The edits rely on the layout: four magic bytes, the version at
// byte 4, the checksum in the last eight bytes.
RunJournal SampleJournal() {
    RunJournal j;
    j.sessionSeed = 0x0123456789abcdefull;
    j.build = "v1.0.8";
    j.files = {{"catData", 0x1111, true}, {"Levels/1003", 0x2222, true}, {"Levels/1045", 0, false}};
    j.profile.playerId = "p-42";
    j.profile.relay = {3, 0, -1, -1};
    j.profile.catLevels = {1, 4, 0, 9};
    j.profile.map = 2000;
    j.profile.userLevel = 7;
    j.profile.bestScore = 123456;
    j.profile.isNext = true;
    j.profile.currentHP = 61.5f;
    j.profile.currentScore = 99.25f;
    j.profile.avoidTotal = 17;
    // All four differ from the 60, 0, 100 and false that a version 1 journal reads with, so
    // controls lost on the way would show.
    j.controls = {90, 20, 140, true};
    j.clock = {12.5, 13.25, 12.48, 750, 0.015, 1, {7, 8, 9, 10}};
    j.input.keysHeld = 1u << static_cast<unsigned>(KeyCode::Return);
    j.input.mousePosition = {360.5f, 400};
    j.input.touches = {{3, {100, 200}, {-1.5f, 0}, TouchPhase::Stationary}};
    j.input.queued = {{InputEventKind::TouchEnd, KeyCode::Count, false, 3, {100, 200}}};
    for (int i = 0; i < 500; ++i)
        j.AddFrame(1.0 / 60);
    // With the 500 equal frames this makes 502, numbered 0 to 501. The last stretch of equal
    // frames holds a single one.
    j.AddFrame(0.05);
    j.AddFrame(1.0 / 60);
    // Frame numbers never fall from one event to the next, and several events may share a frame.
    // The last ones are in frame 501, the highest the sample has.
    j.events = {
        {0,
         JournalEventType::Input,
         {InputEventKind::TouchBegin, KeyCode::Count, true, 3, {360, 400}}},
        {1,
         JournalEventType::Input,
         {InputEventKind::TouchMove, KeyCode::Count, false, 3, {480, 400}}},
        {1, JournalEventType::Input, {InputEventKind::Key, KeyCode::Escape, true, 0, {}}},
        {2, JournalEventType::ApplicationPause, {}},
        {9, JournalEventType::ApplicationResume, {}},
        {501,
         JournalEventType::Input,
         {InputEventKind::MouseMove, KeyCode::Count, false, 0, {0.1f, -3e7f}}},
        {501,
         JournalEventType::Input,
         {InputEventKind::MouseMove, KeyCode::Count, false, 0, {5, 2}}},
        {501,
         JournalEventType::Input,
         {InputEventKind::MouseMove, KeyCode::Count, false, 0, {-0.0f, 2}}},
    };
    j.claim = {4321, 56, 2, 8.4, 0xfeedfacecafebeefull};
    return j;
}

// Overwrites the last eight bytes with the FNV-1a sum of the bytes before them, lowest byte first:
// a sum ending in 0xef puts 0xef at size - 8. Needs at least eight bytes, and changes its own
// copy, not the caller's vector.
std::vector<uint8_t> WithChecksum(std::vector<uint8_t> bytes) {
    const uint64_t sum = Fnv1a64(std::span(bytes).first(bytes.size() - 8));
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<size_t>(i)] = static_cast<uint8_t>(sum >> (8 * i));
    return bytes;
}

TEST(JournalCodec, WhatIsEncodedDecodesAsItWas) {
    const RunJournal j = SampleJournal();
    const std::vector<uint8_t> bytes = Encode(j);
    const DecodedJournal d = Decode(bytes);
    ASSERT_TRUE(d.journal) << d.error;
    const RunJournal& r = *d.journal;
    EXPECT_EQ(r.sessionSeed, j.sessionSeed);
    EXPECT_EQ(r.build, j.build);
    EXPECT_EQ(r.files, j.files);
    EXPECT_EQ(r.profile, j.profile);
    EXPECT_EQ(r.controls, j.controls);
    EXPECT_EQ(r.clock, j.clock);
    EXPECT_EQ(r.input.keysHeld, j.input.keysHeld);
    EXPECT_EQ(r.input.mousePosition, j.input.mousePosition);
    ASSERT_EQ(r.input.touches.size(), 1u);
    EXPECT_EQ(r.input.touches[0].deltaPosition, j.input.touches[0].deltaPosition);
    EXPECT_EQ(r.input.touches[0].phase, TouchPhase::Stationary);
    ASSERT_EQ(r.input.queued.size(), 1u);
    EXPECT_EQ(r.input.queued[0].kind, InputEventKind::TouchEnd);
    EXPECT_EQ(r.frames, j.frames);
    EXPECT_EQ(r.FrameCount(), 502u);
    EXPECT_EQ(r.events, j.events);
    // -0 and 0 compare equal, so the comparison of the events above cannot tell them apart; the
    // sign bit can.
    EXPECT_TRUE(std::signbit(r.events.back().input.position.x)) << "-0 comes back as -0";
    EXPECT_EQ(r.claim, j.claim);
    // Encoding the result again covers fields not compared one by one, such as the finger number
    // of the held touch.
    EXPECT_EQ(Encode(r), bytes);
}

// A version 1 journal has no controls: it reads with those every run had then, and is written
// again as version 2 with them.
TEST(JournalCodec, AVersionOneJournalReadsWithTheControlsOfItsDay) {
    std::ifstream in(std::filesystem::path(PAWVANE_JOURNAL_TEST_DATA) / "golden-seed5.pvj",
                     std::ios::binary);
    // An iterator does not convert to a byte, so the braces pick the range constructor; the empty
    // pair is the end-of-stream iterator.
    const std::vector<uint8_t> v1{std::istreambuf_iterator<char>(in), {}};
    ASSERT_GT(v1.size(), 5u);
    ASSERT_EQ(v1[4], 1) << "the golden journal is of version 1";
    const DecodedJournal d = Decode(v1);
    ASSERT_TRUE(d.journal) << d.error;
    EXPECT_EQ(d.journal->controls, (RunControls{60, 0, 100, false}));

    const std::vector<uint8_t> v2 = Encode(*d.journal);
    EXPECT_EQ(v2[4], 2);
    const DecodedJournal again = Decode(v2);
    ASSERT_TRUE(again.journal) << again.error;
    EXPECT_EQ(again.journal->controls, d.journal->controls);
    EXPECT_EQ(again.journal->events, d.journal->events);
    EXPECT_EQ(again.journal->claim, d.journal->claim);
}

TEST(JournalCodec, EqualFramesAndWholePositionMovesTakeAFewBytes) {
    RunJournal j = SampleJournal();
    const size_t base = Encode(j).size();
    // The sample ends on one frame of 1/60 s, so these lengthen that stretch from 1 to 24001
    // frames. They also provide the frames 502 to 1501 that the events below fall in.
    for (int i = 0; i < 24000; ++i) // 400 s more at 60 frames per second
        j.AddFrame(1.0 / 60);
    EXPECT_LE(Encode(j).size(), base + 2) << "a run of equal frames is one count";
    // x runs from 360 to 366 and starts over: 502 % 7 is 5, so the first moves are at 365, 366 and
    // 360. Neighbouring moves differ by 1 or 6, always in whole steps.
    for (uint32_t f = 502; f < 1502; ++f)
        j.events.push_back({f,
                            JournalEventType::Input,
                            {InputEventKind::TouchMove,
                             KeyCode::Count,
                             false,
                             3,
                             {360.0f + static_cast<float>(f % 7), 400}}});
    // The head with its frame step, the finger, x and y: a byte each (the first move after the
    // last event's fractional position costs its bits once).
    EXPECT_LE(Encode(j).size(), base + 2 + 1000 * 4 + 10);
}

TEST(JournalCodec, EveryCutOfAJournalIsRefusedAsTruncatedOrDamaged) {
    const std::vector<uint8_t> bytes = Encode(SampleJournal());
    for (size_t n = 0; n < bytes.size(); ++n) {
        const DecodedJournal d = Decode(std::span(bytes).first(n));
        EXPECT_FALSE(d.journal) << n;
        EXPECT_FALSE(d.error.empty()) << n;
    }
}

TEST(JournalCodec, EveryChangedByteIsRefusedByTheChecksum) {
    const std::vector<uint8_t> bytes = Encode(SampleJournal());
    // The loop also reaches the last eight bytes, where the body is sound and the stored sum is
    // wrong. Flipping one bit changes a byte whatever its value.
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::vector<uint8_t> bad = bytes;
        bad[i] ^= 0x20;
        const DecodedJournal d = Decode(bad);
        ASSERT_FALSE(d.journal) << i;
    }
}

// Bodies that pass the checksum but break a rule of the format: each is refused for its reason.
TEST(JournalCodec, SoundChecksumsOverUnsoundBodiesAreRefusedWithTheirReason) {
    const std::vector<uint8_t> good = Encode(SampleJournal());
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    std::vector<uint8_t> version = good;
    version[4] = 3;
    std::vector<uint8_t> magic = good;
    magic[0] = 'X';
    std::vector<uint8_t> trailing = good;
    // Goes in before the checksum, so that the extra byte belongs to the body; at the very end it
    // would shift the sum instead.
    trailing.insert(trailing.end() - 8, 0);
    std::vector<uint8_t> badName = good;
    const std::string build = "v1.0.8";
    // The build text stands in the journal as plain bytes. Replacing its first character keeps the
    // length right, so only the rule for names is broken.
    auto at = std::search(badName.begin(), badName.end(), build.begin(), build.end());
    ASSERT_NE(at, badName.end());
    *at = '\n';
    // This one gets no valid checksum: being one byte over the limit has to be reported before the
    // sum is. The right magic rules out that other reason.
    std::vector<uint8_t> huge(kJournalMaxBytes + 1, 0);
    std::memcpy(huge.data(), "PVRJ", 4);
    const Case cases[] = {
        {"another version", WithChecksum(version), "format version 3"},
        {"another magic", WithChecksum(magic), "does not start as a run journal"},
        {"bytes after the end", WithChecksum(trailing), "bytes after its end"},
        {"a name with a line break", WithChecksum(badName), "character names do not have"},
        {"larger than any run", huge, "larger than any run"},
    };
    for (const Case& c : cases) {
        const DecodedJournal d = Decode(c.bytes);
        EXPECT_FALSE(d.journal) << c.name;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.name << ": " << d.error;
    }
}

// Field values a sound journal never holds, written by Encode itself and then refused.
TEST(JournalCodec, ValuesNoRunHoldsAreRefused) {
    struct Case {
        const char* name;
        void (*edit)(RunJournal&);
        const char* reason;
    };
    // The sample's last frame is 501, so an event in frame 502 is one too late. 3e38 is still a
    // finite float but far above the largest int, so the finite check alone would let it through.
    const Case cases[] = {
        {"a frame of NaN seconds", [](RunJournal& j) { j.frames[0].seconds = std::nan(""); },
         "not finite"},
        {"a frame of an hour", [](RunJournal& j) { j.frames[0].seconds = 3600; }, "out of range"},
        {"an empty random state",
         [](RunJournal& j) {
             j.clock.random = {0, 0, 0, 0};
         },
         "random state"},
        {"an event after the last frame", [](RunJournal& j) { j.events.back().frame = 502; },
         "after the last frame"},
        {"an infinite hit point count", [](RunJournal& j) { j.profile.currentHP = INFINITY; },
         "not finite"},
        {"a negative clock", [](RunJournal& j) { j.clock.time = -1; }, "negative"},
        {"a carried score past every int", [](RunJournal& j) { j.profile.currentScore = 3e38f; },
         "carried values"},
        {"a swipe distance no player can choose",
         [](RunJournal& j) { j.controls.swipeDistance = 61; }, "controls"},
        {"a negative dead zone", [](RunJournal& j) { j.controls.deadZone = -10; }, "controls"},
        {"buttons at a size not offered", [](RunJournal& j) { j.controls.buttonSize = 1000; },
         "controls"},
    };
    for (const Case& c : cases) {
        RunJournal j = SampleJournal();
        c.edit(j);
        // Encode writes the edited value with a matching checksum, so the refusal has to come from
        // the value checks in Decode.
        const DecodedJournal d = Decode(Encode(j));
        EXPECT_FALSE(d.journal) << c.name;
        EXPECT_NE(d.error.find(c.reason), std::string::npos) << c.name << ": " << d.error;
    }
}

} // namespace
} // namespace pawvane
