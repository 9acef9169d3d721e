#pragma once

#include "game/data/car_properties.hpp"
#include "game/garage/cameras/upsell_showcase.hpp"

#include <span>
#include <string_view>

namespace kb {

/// What differs between the options that a level end offers to put on the player's car.
struct CustomisationUpsellKind {
    UpsellOption upsell;
    CustomiseOptions kind;
    /// Offers the kind's spectrum alone, rather than its palette.
    bool spectrum;
    /// The tab of the palette that opens.
    int optionToggle;
    /// A title is drawn from these; the first-use decal offer has its own.
    std::span<const std::string_view> titles;
    std::string_view appliedKey;
    /// "color", "decal"... as the first-use events name the button.
    std::string_view buttonName;
    /// What the palette's options are made from: the garage's tiles of the kind.
    std::string_view optionTemplate;
};

/// Colours and neons number their spectrum after their four fixed options.
inline constexpr int kSpectrumNumber = 4;
/// The title of the first-use decal offer.
inline constexpr std::string_view kFirstUseDecalTitle = "Upsell.Decal.FirstTitle";
/// The apply line: "Apply this" in the first-use form, "Apply these" otherwise; then "on your car" or "on your bus".
std::span<const std::string_view> applyThisKeys();
std::span<const std::string_view> applyTheseKeys();
std::string_view onYourKey(bool bus);

/// The row of an option; a value outside the table reads as `Color`.
const CustomisationUpsellKind& customisationUpsellKind(UpsellOption upsell);

/// Whether the record's car still has an option of the row's kind that the player lacks: its spectrum alone for a
/// spectrum row, else any option that its price list holds. A car without that price list has none.
bool hasPendingItem(const _DynamicCarProperties& car, const CustomisationUpsellKind& row);
/// The option that the palette points to: the spectrum when not owned, or else the first of the four fixed options
/// that is not owned; -1 for none.
int pendingItemNumber(const _DynamicCarProperties& car, const CustomisationUpsellKind& row);

} // namespace kb
