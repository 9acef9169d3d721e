/*
 * Turns tunes written as text into samples. `perform` steps through the form with a `Performance`,
 * which parses chords, grooves and melodies into strokes and mixes a sound for each into one of
 * two buses, `hall_` with reverb and `dry_` without. Strokes are placed from `barStart_`, which
 * `playMelody` leaves alone and `playBacking` moves on, so a section's melodies have to come
 * before its backing. `finish` joins the buses and closes the loop. `phrase` shares the parser but
 * mixes straight into one buffer.
 */
#include "art/sound/tune.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>

namespace kb::art::synth {
namespace {

constexpr int kStepsPerBar = 8;
constexpr int kOctave = 12;
constexpr int kLowestBassNote = 36;
constexpr int kLowestChordNote = 55;
// Room after the last bar for releases and reverb to ring out. `finish` folds it onto the start;
// without it `mix` would drop what crosses the end.
constexpr float kTailSeconds = 3;
constexpr float kPeak = 0.5f;

/// The balance of the band.
namespace level {
constexpr float kLead = 0.5f;
constexpr float kDoubling = 0.1f;
constexpr float kChord = 0.13f;
constexpr float kArpeggio = 0.2f;
constexpr float kPad = 0.06f;
constexpr float kBass = 0.36f;
constexpr float kKick = 0.42f;
constexpr float kSnare = 0.26f;
constexpr float kShaker = 0.14f;
constexpr float kOffBeat = 0.82f;
constexpr float kLightStroke = 0.5f;
constexpr float kReverb = 0.3f;
} // namespace level

using Steps = std::vector<std::string_view>;

/// A step that sounds, with the steps that hold it.
struct Stroke {
    std::string_view symbol;
    int step;
    int length;
};

struct Chord {
    int root;                   ///< semitones above C
    std::vector<int> intervals; ///< semitones above the root
};

[[noreturn]] void reject(std::string_view what, std::string_view text) {
    throw std::invalid_argument(std::string(what) + ": " + std::string(text));
}

// Bar lines separate words just as spaces do, so their positions aren't checked. After the last
// word `end` can be npos, which `substr` clamps and the next search turns into the end of the
// loop.
Steps words(std::string_view text) {
    constexpr std::string_view kSeparators = " |";
    Steps result;
    for (size_t start = text.find_first_not_of(kSeparators); start != text.npos;) {
        const size_t end = text.find_first_of(kSeparators, start);
        result.push_back(text.substr(start, end - start));
        start = text.find_first_not_of(kSeparators, end);
    }
    return result;
}

Steps characters(std::string_view pattern) {
    Steps result;
    for (size_t i = 0; i < pattern.size(); ++i) result.push_back(pattern.substr(i, 1));
    return result;
}

// A hold lengthens the latest stroke, while a rest only uses up its step: "C5 - . E5" gives C5 at
// step 0 with length 2 and E5 at step 3 with length 1.
std::vector<Stroke> strokesOf(const Steps& steps) {
    std::vector<Stroke> strokes;
    for (int i = 0; i < int(steps.size()); ++i) {
        if (steps[i] == "-" && !strokes.empty()) {
            ++strokes.back().length;
        } else if (steps[i] != ".") {
            strokes.push_back({steps[i], i, 1});
        }
    }
    return strokes;
}

/// Takes a letter, with its sharp or flat, off the front of `text` and gives its semitones above C.
int takePitchClass(std::string_view& text) {
    // A letter's position is its number of semitones, with dots for the black keys: `Bb` gives 11
    // - 1 = 10, and `Cb` gives -1.
    constexpr std::string_view kKeyboard = "C.D.EF.G.A.B";
    const size_t key = kKeyboard.find(text.front());
    if (key == kKeyboard.npos) reject("not a note", text);
    text.remove_prefix(1);
    const int accidental = text.starts_with('#') ? 1 : text.starts_with('b') ? -1 : 0;
    if (accidental != 0) text.remove_prefix(1);
    return int(key) + accidental;
}

// Gives a MIDI number, so A4 is 9 + 12 * 5 = 69. Exactly one digit must follow the pitch.
int parseNote(std::string_view text) {
    const int pitchClass = takePitchClass(text);
    if (text.size() != 1 || text[0] < '0' || text[0] > '8') reject("not an octave", text);
    return pitchClass + kOctave * (text[0] - '0' + 1);
}

Chord parseChord(std::string_view text, int transpose) {
    static const std::map<std::string_view, std::vector<int>> kQualities{
        {"", {0, 4, 7}}, {"m", {0, 3, 7}}, {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}}, {"maj7", {0, 4, 7, 11}}};
    const int root = takePitchClass(text) + transpose;
    const auto quality = kQualities.find(text);
    if (quality == kQualities.end()) reject("not a kind of chord", text);
    return {root, quality->second};
}

// `%` can be negative here, so adding an octave and taking it again brings the offset into 0..11.
// For pitch class 0 and lowest 55, -55 % 12 is -7, which becomes 5 and gives 60.
int firstAtOrAbove(int pitchClass, int lowest) {
    return lowest + ((pitchClass - lowest) % kOctave + kOctave) % kOctave;
}

/// Keeping every chord inside one octave makes its voices move by small steps. The bass has the
/// root, so a seventh chord leaves it out: next to the seventh it would grate.
std::vector<int> voicing(const Chord& chord) {
    constexpr size_t kVoices = 3;
    std::vector<int> notes;
    for (int interval : std::span(chord.intervals).last(kVoices)) {
        notes.push_back(firstAtOrAbove(chord.root + interval, kLowestChordNote));
    }
    // The digits in a chord groove count from the lowest note. C major arrives here as 60, 64, 55
    // and leaves as 55, 60, 64.
    std::ranges::sort(notes);
    return notes;
}

int bassNote(const Chord& chord, char degree) {
    const int root = firstAtOrAbove(chord.root, kLowestBassNote);
    switch (degree) {
    case '3': return root + chord.intervals[1];
    case '5': return root + chord.intervals[2];
    case '8': return root + kOctave;
    default: return root;
    }
}

// An eighth note is half a beat, so 100 beats per minute give 0.3 s.
float stepSecondsOf(const Tune& tune) { return 30 / tune.beatsPerMinute; }

int barCount(const Section& section) { return int(words(section.chords).size()); }

/// A tune being played, bar by bar. Bass and kick stay out of the reverb, which would muddy them.
class Performance {
public:
    // `dry_` copies the silent `hall_`, so it has to be declared after it. The tune is held by
    // reference and must outlive the performance.
    explicit Performance(const Tune& tune)
        : tune_(tune), hall_(silence(lengthInSeconds(tune) + kTailSeconds)), dry_(hall_) {}

    void playMelody(const Section& section, Instrument instrument, float gain) {
        const Steps steps = words(section.melody);
        // Rests and holds count as steps: four bars need 32. A longer melody would run into the
        // next section.
        if (int(steps.size()) != barCount(section) * kStepsPerBar) reject("bars don't add up in", tune_.name);
        for (const Stroke& stroke : strokesOf(steps)) {
            play(hall_, instrument, parseNote(stroke.symbol) + tune_.transpose, stroke, gain);
        }
    }

    /// Accompanies the section and moves on to the end of it.
    void playBacking(const Section& section, bool isFull) {
        for (std::string_view symbol : words(section.chords)) {
            const Chord chord = parseChord(symbol, tune_.transpose);
            playChord(chord, isFull);
            for (const Stroke& stroke : strokesOf(characters(tune_.groove.bass))) {
                play(dry_, Instrument::Bass, bassNote(chord, stroke.symbol[0]), stroke, level::kBass);
            }
            playDrum(dry_, kick_, tune_.groove.kick, level::kKick);
            playDrum(hall_, shaker_, tune_.groove.shaker, level::kShaker);
            playDrum(hall_, snare_, tune_.groove.snare, level::kSnare * (isFull ? 1 : level::kLightStroke));
            // Comes last, because `secondsAt` places this bar's strokes from it.
            barStart_ += kStepsPerBar;
        }
    }

    // Moves both buses out, so it can run only once. Normalising follows the fold, since adding
    // the tail to the opening can raise the peak.
    Samples finish() {
        mix(dry_, reverberated(std::move(hall_), level::kReverb));
        return normalised(foldedIntoLoop(std::move(dry_), lengthInSeconds(tune_)), kPeak);
    }

private:
    void playChord(const Chord& chord, bool withPad) {
        std::vector<int> notes = voicing(chord);
        if (withPad) {
            for (int pitch : notes) play(hall_, Instrument::Pad, pitch, {"", 0, kStepsPerBar}, level::kPad);
        }
        for (const Stroke& stroke : strokesOf(characters(tune_.groove.chords))) {
            if (stroke.symbol == "x") {
                for (int pitch : notes) play(hall_, tune_.accompaniment, pitch, stroke, level::kChord);
                continue;
            }
            // Digits past the top note start again an octave higher: with 55, 60, 64, a '4' is
            // voice 3, so the lowest note plus 12, which is 67.
            const int voice = stroke.symbol[0] - '1';
            const int pitch = notes[voice % notes.size()] + kOctave * int(voice / notes.size());
            play(hall_, tune_.accompaniment, pitch, stroke, level::kArpeggio);
        }
    }

    void playDrum(Samples& bus, const Samples& drum, std::string_view pattern, float gain) {
        for (const Stroke& stroke : strokesOf(characters(pattern))) {
            mix(bus, drum, secondsAt(stroke.step), gain * (stroke.symbol == "o" ? level::kLightStroke : 1));
        }
    }

    void play(Samples& bus, Instrument instrument, int pitch, const Stroke& stroke, float gain) {
        constexpr float kLegato = 0.9f;
        // A new key gets an empty entry, which means not rendered yet. Gain stays out of the key
        // because `mix` applies it, and tempo because it is fixed for the performance.
        Samples& sound = notes_[{instrument, pitch, stroke.length}];
        if (sound.empty()) {
            sound = note(timbreOf(instrument), noteHz(pitch), float(stroke.length) * stepSecondsOf(tune_) * kLegato);
        }
        mix(bus, sound, secondsAt(stroke.step), gain * (stroke.step % 2 == 0 ? 1 : level::kOffBeat));
    }

    // At 100 beats per minute with a swing of 0.2, step 3 of the second bar falls at (8 + 3 + 0.2)
    // * 0.3 = 3.36 s.
    float secondsAt(int step) const {
        return (float(barStart_ + step) + (step % 2 == 0 ? 0 : tune_.groove.swing)) * stepSecondsOf(tune_);
    }

    const Tune& tune_;
    Samples hall_;
    Samples dry_;
    const Samples kick_ = kickDrum();
    const Samples snare_ = brushedSnare();
    const Samples shaker_ = shaker();
    std::map<std::tuple<Instrument, int, int>, Samples> notes_; ///< by instrument, pitch and steps held
    int barStart_ = 0;                                          ///< in steps
};

} // namespace

// Has to match the order in `perform`, which plays the verse twice: it sets both the size of the
// buses and the point where the loop is folded.
float lengthInSeconds(const Tune& tune) {
    return float((2 * barCount(tune.verse) + barCount(tune.bridge)) * kStepsPerBar) * stepSecondsOf(tune);
}

Samples perform(const Tune& tune) {
    Performance performance(tune);
    performance.playMelody(tune.verse, tune.lead, level::kLead);
    performance.playBacking(tune.verse, false);
    performance.playMelody(tune.verse, tune.secondVoice, level::kLead);
    performance.playBacking(tune.verse, true);
    performance.playMelody(tune.bridge, tune.lead, level::kLead);
    performance.playMelody(tune.bridge, Instrument::Clarinet, level::kDoubling);
    performance.playBacking(tune.bridge, true);
    return performance.finish();
}

// Plays notes as written, without transposition, swing or a gap between them. What rings past
// `seconds` is dropped by `mix`.
Samples phrase(Instrument instrument, std::string_view melody, float stepSeconds, float seconds) {
    Samples samples = silence(seconds);
    for (const Stroke& stroke : strokesOf(words(melody))) {
        const float held = float(stroke.length) * stepSeconds;
        mix(samples, note(timbreOf(instrument), noteHz(parseNote(stroke.symbol)), held),
            float(stroke.step) * stepSeconds);
    }
    return samples;
}

} // namespace kb::art::synth
