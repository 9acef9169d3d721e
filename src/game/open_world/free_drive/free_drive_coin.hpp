#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

class Animator;
class AudioSource;

/// The HUD's floater that shows what a pick-up in free drive has just paid: "+25 COINS".
class FreeDriveCoin : public Component {
public:
    static constexpr auto kTrigger = "FreeDriveCoinTake";
    /// The first floater to be shown; later ones stay quiet while it lasts.
    static inline Ref<FreeDriveCoin> instance;

    /// Shows, lifts and fades `shown`.
    Ref<Animator> myAnimator;
    Ref<ui::Text> myText;
    /// The text and the coin beside it, hidden until the floater plays.
    Ref<Object> shown;
    /// The chime of a pick-up.
    Ref<AudioSource> takeSound;

    /// Fills the text with `FreeDrive_Coin_Collection` and plays the floater.
    void PlayCoinAnimation();

private:
    void onStart() override;
};

} // namespace kb
