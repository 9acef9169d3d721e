// Amounts as the player sees them: in words, and counting up.

#include "engine/core/log.hpp"
#include "game/data/formatting.hpp"
#include "game/data/score_manager.hpp"
#include "kits/localisation/localisation.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

std::string ZivGameConstants::GiveMeTheLocaliseCoinTextAccordingToPara(int coinValues) {
    const float millions = static_cast<float>(coinValues) / 1e6f;
    // 1,500,000 coins become 1.5 under the millions key, while 999,999 stays below 1 and is
    // written out in full by NumericFormat.
    if (millions >= 1) return Localisation::format("Store.AmountMillionCoins.Text", millions);
    return Localisation::format("Store.AmountCoins.Text", NumericFormat(coinValues));
}

std::string ZivGameConstants::GetTheLocaliseTextOfRemainingVideoAds(int adValueLocal, bool fullCapital) {
    // Zero takes the singular key, as one does; only two or more take the plural. The capitalised
    // form is a separate key made with the suffix, so both forms need an entry for singular and
    // plural.
    const std::string key = adValueLocal > 1 ? "Text.Videos" : "Text.Video";
    return Localisation::format(fullCapital ? key : key + ".CapitalizedCase", adValueLocal);
}

void ScoreManager::CounterTextAnimation(int startValue, int endValue, float duration, Ref<ui::Text> text) {
    if (text)
        tween::count(*text, startValue, endValue, duration);
    else
        Log::error("Text component is null.");
}

} // namespace kb
