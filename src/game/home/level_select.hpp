#pragma once

#include "engine/core/object.hpp"

namespace kb {

class ScrollSnapRect;

/// The current chapter's levels, on pages of ten. It must start before its scroller, which opens on
/// the page that it chooses.
class LevelSelect : public Component {
public:
    static constexpr auto kSceneName = "LevelSelect";
    static constexpr int kLevelsPerPage = 10;

    static inline Ref<LevelSelect> instance;

    /// Each holds ten buttons; those that the chapter has no level for are removed.
    std::vector<Ref<Object>> Pages;
    Ref<ScrollSnapRect> LevelScroller;
    Ref<Object> noInternetPopup;
    /// Says that the level could not be loaded, and offers to try again.
    Ref<Object> loadFailedPopup;
    /// The seasonal event's intro.
    Ref<Object> seasonalInrroPopup;

    void StartLevel(int levelNo);
    /// By the second number in a name: "Level_2_5" starts level 5, and "Level_12" nothing.
    void StartNamedLevel(const std::string& name);
    void RetryLevel();
    void SeasonalEventLetsGo();
    /// The seasonal event opened from a list of events, reported; showing its intro is the caller's.
    void OpenSeasonalEvent(const std::string& source);
    void BackButton();
    void SettingsBtn();

private:
    void onAwake() override;
    void onStart() override;

    void ShowChapterLevels();
    void SetSpecialIcon();
    void FocusLastUnlockedLevel();
    void startIfAllowed(int levelNo);
    Routine StartSceneCo(int levelno);

    bool starting_ = false;
};

} // namespace kb
