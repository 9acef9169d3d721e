#pragma once

#include "engine/core/object.hpp"

namespace kb {

class ChapterUnlockByLevelPopUpController;

/// The level-end screen's popups: the chapter that finished levels have earned, as the screen starts; the back
/// key closes its no-internet popup; and the cadence of asking for a rating.
class GameOverPopup : public Component {
public:
    static inline Ref<GameOverPopup> _instance;

    Ref<ChapterUnlockByLevelPopUpController> ChapterUnlockByLevelPopUp;
    /// The screen's no-internet popup.
    Ref<Object> noInternetPopup;

    /// Opens the chapter-unlocked popup when a chapter is due and the screen follows the general flow.
    void CheckifNeedToShowAnyPopup();
    /// True every third call: false, false, true, ...
    static bool ShouldShowRateUsPopup();
    /// The store's own rating prompt, when the store grants one.
    static void ShowGoogleInAppReviewPopup();

private:
    void onAwake() override;
    void onStart() override { CheckifNeedToShowAnyPopup(); }
    void onDestroy() override;
};

} // namespace kb
