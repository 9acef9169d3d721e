#pragma once

#include <functional>

namespace kb::scenes {

/// Defines "CarUpsell/Popup/CarUpsellCanvas": three cards of cars on offer, and the congratulations of a buy.
void defineCarUpsellPopup();

/// Opens the offer of three cars over the screen when enough levels have passed and three qualify; `onClosed`
/// runs once it has closed. Answers whether it opened.
bool openCarUpsellPopup(std::function<void()> onClosed);

} // namespace kb::scenes
