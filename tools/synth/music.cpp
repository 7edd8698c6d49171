#include "music.h"

#include "composer.h"

#include <stdexcept>
#include <string>

namespace pawvane::synth {

namespace {

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};
constexpr std::array<int, 7> kDorian = {0, 2, 3, 5, 7, 9, 10};
constexpr std::array<int, 7> kLydian = {0, 2, 4, 6, 7, 9, 11};

// The lobby: a cosy room with a cat asleep on the sofa. Slow, swung, electric-piano bells.
SongStyle Lobby() {
    SongStyle s;
    s.bpm = 92;
    s.bassRoot = 36; // C
    s.leadRoot = 72;
    s.scale = kMajor;
    s.verse = {0, 5, 3, 4};  // I vi IV V
    s.bridge = {3, 2, 1, 4}; // IV iii ii V
    s.lead = Instrument::Bell;
    s.leadGain = 0.55f;
    s.motif = "x-----x-x---x---";
    s.answer = "x---x-------x---";
    s.bridgeMotif = "x-x---x-x-------";
    s.bridgeAnswer = "x-----x-----x---";
    s.cadence = "x---x-----------";
    s.bass = "R-------5-----b-";
    s.kick = "x.........x.....";
    s.snare = "........o.......";
    s.fill = "........o.....o.";
    s.hat = "..x...x...x...x.";
    s.hatVoice = Instrument::Shaker;
    s.drumGain = 0.7f;
    s.swing = 0.35f;
    s.echoBeats = 0.75f;
    s.echoMix = 0.3f;
    s.seed = 11;
    return s;
}

// Forest by day: a cheerful trot through the trees.
SongStyle Forest() {
    SongStyle s;
    s.bpm = 126;
    s.bassRoot = 43; // G
    s.leadRoot = 67;
    s.scale = kMajor;
    s.verse = {0, 4, 5, 3};  // I V vi IV
    s.bridge = {3, 4, 5, 4}; // IV V vi V
    s.lead = Instrument::Lead;
    s.motif = "x---x---x-x-x---";
    s.answer = "x-x-x---x---x---";
    s.bridgeMotif = "x-x-x-x-x---x-x-";
    s.bridgeAnswer = "x---x-x-x-------";
    s.cadence = "x-x-x-----------";
    s.bass = "R.R.5.R.R.R.5.O.";
    s.seed = 23;
    return s;
}

// Forest at night: the same woods, hushed; an owl-soft flute in E minor.
SongStyle ForestNight() {
    SongStyle s;
    s.bpm = 100;
    s.bassRoot = 40; // E
    s.leadRoot = 64;
    s.scale = kMinor;
    s.verse = {0, 5, 2, 6};  // i VI III VII
    s.bridge = {3, 0, 5, 4}; // iv i VI v
    s.lead = Instrument::SoftLead;
    s.leadGain = 0.55f;
    s.motif = "x-----x-x-------";
    s.answer = "x---x---x---x---";
    s.bridgeMotif = "x---x-x-x-------";
    s.bridgeAnswer = "x-----x-x---x---";
    s.cadence = "x-------x-------";
    s.bass = "R-------R---5---";
    s.kick = "x.........x.....";
    s.snare = "........x.......";
    s.fill = "........x.....o.";
    s.hat = "..x...x...x...x.";
    s.drumGain = 0.75f;
    s.echoBeats = 0.75f;
    s.echoMix = 0.35f;
    s.seed = 37;
    return s;
}

// Block town: bright, busy streets; a funky plucked lead over sixteenth hats.
SongStyle Block() {
    SongStyle s;
    s.bpm = 132;
    s.bassRoot = 38; // D
    s.leadRoot = 62;
    s.scale = kDorian;
    s.verse = {0, 3, 0, 6};  // i IV i VII
    s.bridge = {2, 3, 4, 6}; // III IV v VII
    s.lead = Instrument::Pluck;
    s.leadGain = 0.55f;
    s.motif = "x-x.x-x.x-x-x---";
    s.answer = "x--x--x-x---x---";
    s.bridgeMotif = "x-xx-xx-x-x-x---";
    s.bridgeAnswer = "x--x--x-x-------";
    s.cadence = "x--x--x---------";
    s.bass = "R..R..O.R..5..b.";
    s.kick = "x..x..x...x..x..";
    s.snare = "....x.......x..o";
    s.fill = "....x.......x.xx";
    s.hat = "xoxoxoxoxoxoxoxo";
    s.echoBeats = 0.5f;
    s.echoMix = 0.2f;
    s.seed = 41;
    return s;
}

// Block at night: neon and empty streets, a little wistful, still moving.
SongStyle BlockNight() {
    SongStyle s;
    s.bpm = 116;
    s.bassRoot = 35; // B
    s.leadRoot = 59 + 12;
    s.scale = kMinor;
    s.verse = {0, 5, 3, 4};  // i VI iv v
    s.bridge = {5, 6, 2, 4}; // VI VII III v
    s.lead = Instrument::Lead;
    s.leadGain = 0.45f;
    s.motif = "x---x-x-x---x---";
    s.answer = "x-----x-x-------";
    s.bridgeMotif = "x-x-x---x-x-x---";
    s.bridgeAnswer = "x---x---x-------";
    s.cadence = "x---x-----------";
    s.bass = "R...R.R.R...5.R.";
    s.kick = "x.......x.x.....";
    s.snare = "....x.......x...";
    s.fill = "....x.......x.oo";
    s.hat = "x.x.x.x.x.x.x.x.";
    s.echoBeats = 0.75f;
    s.echoMix = 0.35f;
    s.seed = 53;
    return s;
}

// Cloud: floating above it all; a lydian shimmer of bells and arpeggios.
SongStyle Cloud() {
    SongStyle s;
    s.bpm = 108;
    s.bassRoot = 41; // F
    s.leadRoot = 65;
    s.scale = kLydian;
    s.verse = {0, 1, 0, 4};  // I II I V
    s.bridge = {5, 1, 3, 4}; // vi II iv V
    s.lead = Instrument::SoftLead;
    s.leadGain = 0.5f;
    s.motif = "x-----x-x---x---";
    s.answer = "x---x---x-------";
    s.bridgeMotif = "x-x-x-----x-x---";
    s.bridgeAnswer = "x-------x---x---";
    s.cadence = "x---x-----------";
    s.bass = "R-------5-------";
    s.kick = "x.......x.......";
    s.snare = "....o.......o...";
    s.fill = "....o.......o.o.";
    s.hat = "..x...x...x...x.";
    s.hatVoice = Instrument::Shaker;
    s.drumGain = 0.7f;
    s.arpeggio = true;
    s.echoMix = 0.35f;
    s.seed = 67;
    return s;
}

// Spring: blossoms and bees; bouncy and quick in A major.
SongStyle Spring() {
    SongStyle s;
    s.bpm = 140;
    s.bassRoot = 45; // A
    s.leadRoot = 69;
    s.scale = kMajor;
    s.verse = {0, 2, 3, 4};  // I iii IV V
    s.bridge = {3, 4, 2, 5}; // IV V iii vi
    s.lead = Instrument::Lead;
    s.motif = "x-x-x-x-x---x---";
    s.answer = "x---x-x-x-x-x---";
    s.bridgeMotif = "x-xx-xx-x---x---";
    s.bridgeAnswer = "x-x-x-x-x-------";
    s.cadence = "x-x-x-----------";
    s.bass = "R.O.R.O.5.O.5.b.";
    s.snare = "....x..o....x...";
    s.fill = "....x..o....xoxx";
    s.hat = "x.xxx.xxx.xxx.xx";
    s.swing = 0.15f;
    s.echoBeats = 0.5f;
    s.seed = 79;
    return s;
}

} // namespace

AudioBuffer RenderMusic(int number) {
    switch (number) {
    case 0:
        return RenderSong(ComposeSong(Lobby()));
    case 1:
        return RenderSong(ComposeSong(Forest()));
    case 2:
        return RenderSong(ComposeSong(ForestNight()));
    case 3:
        return RenderSong(ComposeSong(Block()));
    case 4:
        return RenderSong(ComposeSong(BlockNight()));
    case 5:
        return RenderSong(ComposeSong(Cloud()));
    case 6:
        return RenderSong(ComposeSong(Spring()));
    }
    throw std::out_of_range("no music number " + std::to_string(number));
}

} // namespace pawvane::synth
