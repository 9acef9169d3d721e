/*
 * Builds the names under which a car's customisation is saved, and the handles that read and write
 * the values there. A handle carries the value to give when nothing is saved, and for the video
 * counters also when to write to disk. The spelling of a key is a contract with saves that already
 * exist: change a letter and the old value reads as absent.
 */
#include "game/garage/customisation/customisation_keys.hpp"

#include "engine/core/strings.hpp"
#include "game/data/constants.hpp"
#include "game/garage/customisation/option_kinds.hpp"

#include <fmt/format.h>

namespace kb::customisationKeys {
namespace {

constexpr int kNone = -1;
// The r, g, b and a that writeColor stores, in that order.
constexpr std::size_t kChannels = 4;

} // namespace

SavedAt<bool> unlockFlag(const std::string& catalogueName, CustomiseOptions kind, int number) {
    // Lower-cased for the unlock flags; the other keys take the name as it is given.
    const std::string car = toLower(catalogueName);
    if (kind == CustomiseOptions::COLORS)
        return SavedAt<bool>{car + ZivGameConstants::KEY_ISCOLORUNLOCKED + std::to_string(number)};
    // A kind without a row is filed as "SPECTRUM": catalogue name "Van" and number 4 give
    // "van_SPECTRUM_4".
    const OptionKind* row = optionKind(kind);
    return SavedAt<bool>{fmt::format("{}_{}_{}", car, row ? row->unlockName : "SPECTRUM", number)};
}

bool unlocked(const std::string& catalogueName, CustomiseOptions kind, int number) {
    return unlockFlag(catalogueName, kind, number);
}

SavedAt<int> lastDecal(const std::string& catalogueName) {
    return SavedAt<int>{catalogueName + "Last Decal Number", kNone};
}
SavedAt<int> neon(const std::string& catalogueName) { return SavedAt<int>{catalogueName + "Neon Number", kNone}; }
SavedAt<int> lastNeon(const std::string& catalogueName) {
    return SavedAt<int>{catalogueName + "Last Neon Number", kNone};
}
SavedAt<int> rim(const std::string& car) { return SavedAt<int>{car + "Rim Number", kNone}; }
SavedAt<int> spoiler(const std::string& car) { return SavedAt<int>{car + "Spoiler Number", kNone}; }
SavedAt<int> policeDecal(const std::string& car) { return SavedAt<int>{car + "PoliceDecal Number", kNone}; }

std::string spoilerColorKey(const std::string& car) { return car + "Spoiler Color"; }
std::string spectrumColorKey(const std::string& car) { return "ColorCodeOf5thMat_" + car; }
std::string neonSpectrumColorKey(const std::string& car) { return "NeonColorCodeOf5thMat_" + car; }

Color readColor(const std::string& key, Color whenAbsent) {
    const FloatList channels = store::read<FloatList>(key, {});
    // A list of another length, including the empty one of an absent key, yields the fallback, so
    // the indexing below stays in range.
    if (channels.size() != kChannels) return whenAbsent;
    return {channels[0], channels[1], channels[2], channels[3]};
}

void writeColor(const std::string& key, Color color) {
    store::write<FloatList>(key, {color.r, color.g, color.b, color.a}, Flush::Now);
}

SavedAt<int> videosLeft(std::string_view kind, int number, const std::string& catalogueName, int whenAbsent) {
    // Despite the key's wording the value is what is left to watch, so callers pass the full price
    // as the absent value. "Rim", 2 and "Van" give "VideoWatchedForRim_2_ForCar_Van".
    return SavedAt<int>{fmt::format("VideoWatchedFor{}_{}_ForCar_{}", kind, number, catalogueName), whenAbsent,
                        Flush::Later};
}

SavedAt<int> neonSpectrumVideosLeft(const std::string& assetName, int whenAbsent) {
    return SavedAt<int>{"NeonSpecVideoWatchedFor_" + assetName, whenAbsent, Flush::Later};
}

std::string adFillKey(const std::string& catalogueName, std::string_view kind, int number) {
    return fmt::format("{}_{}_{}_AdFill", catalogueName, kind, number);
}

// Same shape as adFillKey's result for "Neon" and 4.
std::string neonSpectrumAdFillKey(const std::string& catalogueName) { return catalogueName + "_Neon_4_AdFill"; }

} // namespace kb::customisationKeys
