#include "game/results/game_over/game_over_upsell.hpp"

namespace kb {

std::optional<UpsellOption> GameOverUpsell::optionFor(GameOverItem item, bool isSpectrum) {
    switch (item) {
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
    if (const auto option = optionFor(item, isSpectrum)) {
        setActiveIfAny(customisationPanel, true);
        setActiveIfAny(garageSetup, true);
        if (customisationUpsellHandler) customisationUpsellHandler->Show(*option, isOnboarding);
        return;
    }
    const auto index = static_cast<std::size_t>(item);
    if (index >= upsellItems.size()) return;
    if (item == GameOverItem::TestDrive)
        setActiveIfAny(garageSetup, true);
    else
        setActiveIfAny(frame, false);
    setActiveIfAny(upsellItems[index], true);
}

} // namespace kb
