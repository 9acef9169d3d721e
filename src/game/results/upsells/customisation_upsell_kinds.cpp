/*
 * Holds the fixed table of what the level end can offer for a car, and works out from the car's
 * record which option of a kind the player still lacks. A lookup by offer gives a row, and that
 * row then steers both ownership questions: a spectrum row asks about one number, while a palette
 * row walks the numbers upwards. The table never changes, and ownership is asked of
 * customisationKeys on each call, so a purchase shows in the next answer without any refresh here.
 */
#include "game/results/upsells/customisation_upsell_kinds.hpp"

#include "game/garage/customisation/customisation_keys.hpp"
#include "game/garage/customisation/option_kinds.hpp"

#include <array>

namespace kb {
namespace {

using namespace std::string_view_literals;
using Kind = CustomiseOptions;

// The rows below keep spans over these arrays rather than copies, so the arrays must live as long
// as the table does; at namespace scope they last for the whole run.
constexpr std::array kColorTitles{"Upsell.Color.Title1"sv, "Upsell.Color.Title2"sv};
constexpr std::array kColorSpectrumTitles{"Upsell.ColorSpectrum.Title1"sv, "Upsell.ColorSpectrum.Title2"sv};
constexpr std::array kDecalTitles{"Upsell.Decal.Title1"sv, "Upsell.Decal.Title2"sv};
constexpr std::array kNeonTitles{"Upsell.Neon.Title1"sv, "Upsell.Neon.Title2"sv};
constexpr std::array kNeonSpectrumTitles{"Upsell.NeonSpectrum.Title1"sv, "Upsell.NeonSpectrum.Title2"sv};
constexpr std::array kRimTitles{"Upsell.Rim.Title1"sv};
constexpr std::array kSpoilerTitles{"Upsell.Spoiler.Title1"sv};
constexpr std::array kApplyThis{"Upsell.ApplyThis1"sv, "Upsell.ApplyThis2"sv};
constexpr std::array kApplyThese{"Upsell.ApplyThese1"sv, "Upsell.ApplyThese2"sv};

// Color must stay the first row, because the lookup falls back to the front of the table for a
// value that no row has.
const std::array kRows{
    CustomisationUpsellKind{UpsellOption::Color, Kind::COLORS, false, 0, kColorTitles, "Upsell.Color.Applied", "color",
                            "CustomisationUI/PaintOption"},
    CustomisationUpsellKind{UpsellOption::Color_Spectrum, Kind::COLORS, true, 0, kColorSpectrumTitles,
                            "Upsell.Color.Applied", "color_spectrum", "CustomisationUI/PaintOption"},
    CustomisationUpsellKind{UpsellOption::Decal, Kind::DECALS, false, 1, kDecalTitles, "Upsell.Decal.Applied", "decal",
                            "CustomisationUI/DecalsOption"},
    CustomisationUpsellKind{UpsellOption::Neon, Kind::NEONS, false, 2, kNeonTitles, "Upsell.Neon.Applied", "neon",
                            "CustomisationUI/NeonOption"},
    CustomisationUpsellKind{UpsellOption::Neon_Spectrum, Kind::NEONS, true, 2, kNeonSpectrumTitles,
                            "Upsell.Neon.Applied", "neon_spectrum", "CustomisationUI/NeonOption"},
    CustomisationUpsellKind{UpsellOption::Rim, Kind::RIMS, false, 3, kRimTitles, "Upsell.Rim.Applied", "rim",
                            "CustomisationUI/RimsOption"},
    CustomisationUpsellKind{UpsellOption::Spoiler, Kind::SPOILERS, false, 4, kSpoilerTitles, "Upsell.Spoiler.Applied",
                            "spoiler", "CustomisationUI/SpoilersOption"},
};

// Colour 0 counts as owned without a key being looked up, so a colour offer can start at 1 at the
// earliest.
bool owned(const _DynamicCarProperties& car, Kind kind, int number) {
    if (kind == Kind::COLORS && number == 0) return true;
    return customisationKeys::unlocked(car._CarName, kind, number);
}

// Gives a pointer into the record itself, valid only while that record lives, or null when the
// kind has no row among the option kinds.
const PriceList* pricesOf(const _DynamicCarProperties& car, Kind kind) {
    const OptionKind* row = optionKind(kind);
    return row ? &(car.*(row->prices)) : nullptr;
}

} // namespace

std::span<const std::string_view> applyThisKeys() { return kApplyThis; }
std::span<const std::string_view> applyTheseKeys() { return kApplyThese; }
std::string_view onYourKey(bool bus) { return bus ? "Upsell.OnYourBus" : "Upsell.OnYourCar"; }

const CustomisationUpsellKind& customisationUpsellKind(UpsellOption upsell) {
    for (const CustomisationUpsellKind& row : kRows) {
        if (row.upsell == upsell) return row;
    }
    return kRows.front();
}

bool hasPendingItem(const _DynamicCarProperties& car, const CustomisationUpsellKind& row) {
    const PriceList* prices = pricesOf(car, row.kind);
    if (!prices || prices->empty()) return false;
    // The price list only has to be non-empty here; its length does not matter to a spectrum row.
    if (row.spectrum) return !owned(car, row.kind, kSpectrumNumber);
    for (int number = 0; number < static_cast<int>(prices->size()); ++number) {
        if (!owned(car, row.kind, number)) return true;
    }
    return false;
}

int pendingItemNumber(const _DynamicCarProperties& car, const CustomisationUpsellKind& row) {
    if (row.spectrum) return owned(car, row.kind, kSpectrumNumber) ? -1 : kSpectrumNumber;
    // Stops before number 4, the spectrum, which has rows of its own. With colour 1 owned and
    // colour 2 not, 0 and 1 are passed over and the answer is 2.
    for (int number = 0; number < kSpectrumNumber; ++number) {
        if (!owned(car, row.kind, number)) return number;
    }
    return -1;
}

} // namespace kb
