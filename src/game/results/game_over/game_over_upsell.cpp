/*
 * Turns the item chosen for the level end's right panel into visible objects. optionFor separates
 * customisation items from the rest, and ShowUpsell uses its answer to pick either the shared
 * customisation panel or the item's own entry in upsellItems.
 */
#include "game/results/game_over/game_over_upsell.hpp"

namespace kb {

std::optional<UpsellOption> GameOverUpsell::optionFor(GameOverItem item, bool isSpectrum) {
    switch (item) {
    // The spectrum flag matters for colour and neon alone; a decal gives Decal whether it is true
    // or false.
    case GameOverItem::ColorCustomisation: return isSpectrum ? UpsellOption::Color_Spectrum : UpsellOption::Color;
    case GameOverItem::DecalCustomisation: return UpsellOption::Decal;
    case GameOverItem::NeonCustomisation: return isSpectrum ? UpsellOption::Neon_Spectrum : UpsellOption::Neon;
    case GameOverItem::RimCustomisation: return UpsellOption::Rim;
    case GameOverItem::SpoilerCustomisation: return UpsellOption::Spoiler;
    default: return std::nullopt;
    }
}

void GameOverUpsell::ShowUpsell(GameOverItem item, bool isOnboarding, bool isSpectrum) {
    upsell = item;
    setActiveIfAny(upsellParent, true);
    setActiveIfAny(splitPanel, false);
    // One item at a time: one shown after another, as a tester's buttons do, takes its place.
    const auto index = static_cast<std::size_t>(item);
    for (std::size_t other = 0; other < upsellItems.size(); ++other)
        if (other != index) setActiveIfAny(upsellItems[other], false);
    const auto option = optionFor(item, isSpectrum);
    // This panel is no entry of upsellItems, so the loop above cannot hide it.
    if (!option) setActiveIfAny(customisationPanel, false);
    const bool framed = option || item == GameOverItem::TestDrive;
    setActiveIfAny(frame, framed);
    if (option) {
        setActiveIfAny(customisationPanel, true);
        setActiveIfAny(garageSetup, true);
        if (customisationUpsellHandler) customisationUpsellHandler->Show(*option, isOnboarding);
        return;
    }
    // Keeps an item value beyond the array from indexing past its end.
    if (index >= upsellItems.size()) return;
    if (item == GameOverItem::TestDrive) setActiveIfAny(garageSetup, true);
    setActiveIfAny(upsellItems[index], true);
}

} // namespace kb
