/*
 * Holds the music as constant data: grooves, which are one-bar patterns for the rhythm section,
 * and tunes, which choose instruments, tempo, transposition and groove and carry a verse and a
 * bridge. Each section pairs eight chords with eight bars of melody. Each bar has eight steps, as
 * many as a groove string has characters, so one pattern spans one bar under one chord. Keep those
 * counts when editing, so that melody, chords and rhythm go on covering the same stretch. A groove
 * can serve several tunes, and a change to it is heard in all of them.
 */
#include "art/sound/songbook.hpp"

#include "art/sound/sounds.hpp"

namespace kb::art::synth {
namespace {

using enum Instrument;

// clang-format off
//                          bass        chords      kick        snare       shaker      swing
constexpr Groove kStroll  {"1-.15-5.", "..x-..x.", "x...x...", "..x...x.", "xoxoxoxo", 0.12f};
// Counting steps from 0, the bass has its notes on 0, 2, 4 and 6 and the chords theirs on 1, 3, 5
// and 7, so the two take turns and never strike together. The shaker's pattern is that of
// `kStroll` turned round, with its x on the odd steps. No swing is given here, so `Groove`'s own
// default applies. Only "Track_1" uses this pattern.
constexpr Groove kBounce  {"1.1.5.8.", ".x.x.x.x", "x...x..o", "..x...x.", "oxoxoxox"};
// The parts lock together in pairs. Bass and kick share steps 0, 3, 4 and 7, while chords and
// snare share steps 0, 3 and 6, which split the bar into 3 + 3 + 2. If you move a mark in one
// part, move it in its partner too, or the pair comes apart. Only "Track_2" uses this pattern.
constexpr Groove kBossa   {"1--55--1", "x-.x-.x.", "x..ox..o", "o..o..o.", "xoxoxoxo"};
// This has the largest swing in the table, 0.3 against 0.12 and 0.08. Bass and chords strike
// together on the even steps, the kick marks 0 and 4, and the snare answers on 2 and 6. The shaker
// alone has marks on odd steps, 3 and 7, and it leaves out 1 and 5. Only "Track_3" uses this
// pattern.
constexpr Groove kShuffle {"1-3-5-3-", "x.x.x.x.", "o...o...", "..x...x.", "x.xox.xo", 0.3f};
// The chord part is written in digits here, not in x marks as in the other grooves: 1 2 3 4 3 2 3
// 2, one for each step, rising and then rocking back. The bass moves on steps 0, 5 and 6, and the
// kick joins it on 0 and 5. It serves the two slowest tunes, "Track_4" at 88 beats per minute and
// the evening music at 84, both with a guitar as accompaniment.
constexpr Groove kBallad  {"1----15-", "12343232", "x....o..", "....o...", "o.o.o.o."};
// Bass notes and the shaker's x marks share steps 0, 3 and 6, a 3 + 3 + 2 split of the bar, and
// the snare picks out the last two of them. The chords cut across that on the odd steps and meet
// the bass only on step 3. It serves "Track_5" at 116 beats per minute and the park tune at 98, so
// a change has to work at both speeds.
constexpr Groove kCalypso {"1-.3-.5.", ".x-x.x-x", "x...x...", "...x..x.", "xooxooxo"};
// The chords strike just twice, on steps 0 and 3, each time together with the bass and the kick,
// which leaves the second half of the bar open. The swing is slight, 0.08. It serves "Track_6" and
// the first of the driving tunes, both with an electric piano as accompaniment.
constexpr Groove kCruise  {"1--1-.5-", "x--x---.", "x..o.o..", "..o...x.", "xoxoxoxo", 0.08f};
// clang-format on

constexpr Tune kTunes[] = {
    // Off to school: a rising call, answered downwards.
    {.name = sounds::kMenuMusic,
     .beatsPerMinute = 104,
     .transpose = 0,
     .lead = Marimba,
     .secondVoice = Flute,
     .accompaniment = ElectricPiano,
     .groove = kStroll,
     .verse = {"C G Am F C G F G",
               "E5 - G5 - C6 - G5 . | D5 - G5 - B5 - G5 . | C5 - E5 - A5 - G5 E5 | F5 - - - A5 - . . | "
               "E5 - G5 - C6 - G5 . | B5 - A5 G5 D5 - . . | A5 - G5 F5 C5 - D5 E5 | D5 - - - - - . ."},
     .bridge = {"F G Em Am Dm G7 C C",
                "A5 - - G5 F5 - A5 - | G5 - - E5 D5 - . . | G5 - - A5 B5 - G5 - | E5 - - D5 C5 - . . | "
                "D5 E5 F5 - A5 - F5 - | G5 - F5 - D5 - B4 - | C5 - - - E5 - G5 - | C5 - - - . . . ."}},
    // Skipping along.
    {.name = "Track_1",
     .beatsPerMinute = 112,
     .transpose = 2,
     .lead = Guitar,
     .secondVoice = Glockenspiel,
     .accompaniment = Guitar,
     .groove = kBounce,
     .verse = {"C Am F G C Am Dm G",
               "G4 . C5 D5 E5 - C5 . | E5 . E5 D5 C5 - A4 . | A4 . C5 D5 F5 - E5 C5 | D5 - - - . . G4 . | "
               "G4 . C5 D5 E5 - G5 . | A5 . G5 E5 C5 - E5 . | F5 - E5 D5 A4 - C5 - | B4 - D5 - - - . ."},
     .bridge = {"F C Dm Am F C G7 C",
                "F5 - F5 G5 A5 - F5 - | E5 - E5 F5 G5 - E5 - | D5 - D5 E5 F5 - D5 - | C5 - - - E5 - . . | "
                "A5 - A5 G5 F5 - A5 - | G5 - E5 - C5 - E5 - | D5 - F5 - D5 - B4 - | C5 - - - - - . ."}},
    // A seaside bossa.
    {.name = "Track_2",
     .beatsPerMinute = 96,
     .transpose = -2,
     .lead = Vibraphone,
     .secondVoice = Flute,
     .accompaniment = ElectricPiano,
     .groove = kBossa,
     .verse = {"Cmaj7 Am7 Dm7 G7 Em7 Am7 Dm7 G7",
               "E5 - - G5 - - B5 - | A5 - - - G5 - E5 - | F5 - - A5 - - C6 - | B5 - - - G5 - . . | "
               "G5 - - B5 - - G5 - | E5 - - G5 - - E5 - | F5 - E5 D5 - - C5 - | D5 - - - - - . ."},
     .bridge = {"Fmaj7 Em7 Dm7 Cmaj7 Fmaj7 Em7 G7 C",
                ". A5 - G5 A5 - C6 - | B5 - - G5 - - . . | . F5 - E5 F5 - A5 - | G5 - - E5 - - . . | "
                ". A5 - G5 A5 - C6 - | B5 - - G5 - - E5 - | F5 - - D5 - - B4 - | C5 - - - - - . ."}},
    // A whistling stroll, round the circle of fifths.
    {.name = "Track_3",
     .beatsPerMinute = 108,
     .transpose = -3,
     .lead = Clarinet,
     .secondVoice = Marimba,
     .accompaniment = Guitar,
     .groove = kShuffle,
     .verse = {"C A7 Dm G7 C A7 D7 G7",
               "E5 - G5 E5 C5 - . . | C#5 - E5 G5 A5 - . . | F5 - A5 F5 D5 - . . | B4 - D5 F5 G5 - . . | "
               "E5 G5 C6 - G5 - E5 - | A5 - G5 - E5 - C#5 - | D5 - F#5 - A5 - F#5 - | G5 - - - . . . ."},
     .bridge = {"F F C C Dm G7 C G7",
                "A5 - A5 G5 F5 - C5 - | F5 G5 A5 - - - . . | G5 - G5 F5 E5 - C5 - | E5 F5 G5 - - - . . | "
                "F5 - A5 - D5 - F5 - | D5 - G5 - B4 - D5 - | C5 - E5 - G5 - E5 - | D5 - - - . . . ."}},
    // Morning light, over a falling bass.
    {.name = "Track_4",
     .beatsPerMinute = 88,
     .transpose = 3,
     .lead = ElectricPiano,
     .secondVoice = Vibraphone,
     .accompaniment = Guitar,
     .groove = kBallad,
     .verse = {"C G Am Em F C F G",
               "E5 - - - D5 - C5 - | D5 - - - B4 - G4 - | C5 - - - B4 - A4 - | B4 - - - G4 - . . | "
               "A4 - C5 - F5 - - E5 | E5 - C5 - G4 - . . | A4 - C5 - F5 - E5 C5 | D5 - - - - - . ."},
     .bridge = {"Am Em F C Dm Am G C",
                "E5 - A5 - - - G5 E5 | G5 - - - E5 - . . | C5 - F5 - - - E5 C5 | E5 - - - C5 - . . | "
                "D5 - F5 - A5 - - G5 | E5 - - - C5 - E5 - | D5 - - - B4 - D5 - | C5 - - - - - . ."}},
    // Market day.
    {.name = "Track_5",
     .beatsPerMinute = 116,
     .transpose = 0,
     .lead = Marimba,
     .secondVoice = Guitar,
     .accompaniment = ElectricPiano,
     .groove = kCalypso,
     .verse = {"C F G C C F G C",
               "G5 . E5 G5 . E5 C5 . | A5 . F5 A5 . F5 C5 . | B4 . D5 G5 . F5 D5 . | E5 - - C5 - - . . | "
               "G5 . E5 G5 . C6 G5 . | A5 . F5 A5 . C6 A5 . | G5 . G5 F5 . D5 B4 . | C5 - - - . . . ."},
     .bridge = {"F C G Am F C G7 C",
                "A5 - - A5 - - G5 F5 | G5 - - E5 - - . . | D5 - - G5 - - F5 D5 | E5 - - C5 - - . . | "
                "A5 - - C6 - - A5 F5 | G5 - - E5 - - C5 . | D5 . F5 D5 . B4 D5 . | C5 - - - . . . ."}},
    // The open road, starting in the minor.
    {.name = "Track_6",
     .beatsPerMinute = 100,
     .transpose = -1,
     .lead = Guitar,
     .secondVoice = Flute,
     .accompaniment = ElectricPiano,
     .groove = kCruise,
     .verse = {"Am F C G Am F C G",
               "A4 - C5 E5 - - D5 C5 | C5 - A4 - - - . . | G4 - C5 E5 - - D5 C5 | D5 - B4 - - - . . | "
               "A4 - C5 E5 - - G5 - | A5 - - G5 F5 - C5 - | E5 - - D5 C5 - E5 - | D5 - - - - - . ."},
     .bridge = {"F G C Am F G Em Am",
                "A5 - - - F5 - A5 - | G5 - - - D5 - G5 - | E5 - G5 - E5 - D5 - | C5 - - - . . E5 G5 | "
                "A5 - - - C6 - A5 - | B5 - - - G5 - D5 - | E5 - G5 - E5 - B4 - | A4 - - - - - . ."}},
    // Home time.
    {.name = "Track_7",
     .beatsPerMinute = 110,
     .transpose = -4,
     .lead = Glockenspiel,
     .secondVoice = Clarinet,
     .accompaniment = Marimba,
     .groove = kStroll,
     .verse = {"C Em F G C Em Dm G",
               "C5 E5 G5 - G5 - E5 - | B5 - G5 - E5 - . . | F5 A5 C6 - A5 - F5 - | G5 - - - D5 - . . | "
               "C5 E5 G5 - C6 - G5 - | B5 - A5 G5 E5 - G5 - | F5 - A5 - F5 E5 D5 - | D5 - - - G5 - . ."},
     .bridge = {"Am F C G Am F G7 C",
                "A5 - E5 - A5 - C6 - | A5 - - G5 F5 - . . | G5 - E5 - G5 - C6 - | B5 - - A5 G5 - . . | "
                "A5 - C6 - A5 - E5 - | F5 - A5 - C6 - A5 - | G5 - F5 - D5 - G5 - | C5 - - - - - . ."}},
    // Driving music leaves long gaps, so that the engine and the instructor can be heard.
    {.name = sounds::kMapMusic[0],
     .beatsPerMinute = 92,
     .transpose = 0,
     .lead = ElectricPiano,
     .secondVoice = Guitar,
     .accompaniment = ElectricPiano,
     .groove = kCruise,
     .verse = {"Cmaj7 Fmaj7 Cmaj7 Fmaj7 Am7 Em7 Fmaj7 G",
               "E5 - G5 - - - . . | . . A5 G5 E5 - C5 - | E5 - D5 - - - . . | . . . . A4 - C5 - | "
               "E5 - G5 - - - . . | . . B5 A5 G5 - E5 - | A5 - - - E5 - C5 - | D5 - - - - - . ."},
     .bridge = {"Dm7 Em7 Fmaj7 G Am7 Fmaj7 G C",
                "F5 - - - A5 - . . | G5 - - - B5 - . . | A5 - - - C6 - A5 - | G5 - - - - - . . | "
                "E5 - - - G5 - . . | A5 - - - E5 - C5 - | D5 - - - B4 - D5 - | C5 - - - - - . ."}},
    // Evening streets.
    {.name = sounds::kMapMusic[1],
     .beatsPerMinute = 84,
     .transpose = -3,
     .lead = Vibraphone,
     .secondVoice = ElectricPiano,
     .accompaniment = Guitar,
     .groove = kBallad,
     .verse = {"Fmaj7 Em7 Dm7 Cmaj7 Fmaj7 Em7 Am7 G",
               "A5 - - - E5 - - - | G5 - - - D5 - . . | F5 - - - C5 - D5 - | E5 - - - - - . . | "
               "A5 - - - C6 - A5 - | G5 - - - E5 - . . | E5 - G5 - E5 - C5 - | D5 - - - - - . ."},
     .bridge = {"Am7 Dm7 G7 Cmaj7 Fmaj7 Dm7 G7 C",
                "C5 - E5 - G5 - - - | F5 - - - - - . . | B4 - D5 - F5 - - - | E5 - - - - - . . | "
                "A4 - C5 - E5 - - - | D5 - F5 - A5 - - - | G5 - - - D5 - B4 - | C5 - - - - - . ."}},
    // Out in the park: a marimba over a lilting calypso.
    {.name = sounds::kParkMusic,
     .beatsPerMinute = 98,
     .transpose = -1,
     .lead = Marimba,
     .secondVoice = Flute,
     .accompaniment = Guitar,
     .groove = kCalypso,
     .verse = {"C F G C Am F G C",
               "G4 - C5 - E5 - D5 C5 | A4 - C5 - F5 - E5 . | D5 - G5 - B5 - A5 G5 | E5 - - - C5 - . . | "
               "A4 - C5 - E5 - A5 - | F5 - E5 - C5 - A4 . | B4 - D5 - G5 - F5 D5 | C5 - - - - - . ."},
     .bridge = {"Am Em F C Dm G Em Am",
                "E5 - - A5 - - E5 - | G5 - - E5 - - B4 - | A5 - - F5 - - C5 - | E5 - - - G5 - . . | "
                "F5 - - D5 - - A4 - | B4 - D5 - G5 - B5 - | G5 - E5 - B4 - E5 - | A4 - - - - - . ."}},
};

} // namespace

// The span points straight into the constant table, which lives as long as the program.
// `registerSounds` depends on that, because its clips keep references to the tunes and perform
// them later. Build the table at run time or return a temporary, and those references would
// dangle. The order of the entries carries no meaning there, since each tune is registered under
// its own name.
std::span<const Tune> songbook() { return kTunes; }

} // namespace kb::art::synth
