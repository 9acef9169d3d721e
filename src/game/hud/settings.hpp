#pragma once

#include "engine/core/event.hpp"
#include "game/hud/options_screen.hpp"

namespace kb {

/// The scene "Settings", which lies over whichever screen opened it.
class Settings : public OptionsScreen {
public:
    static constexpr auto kSceneName = "Settings";
    static inline Ref<Settings> settings;
    /// The screen closed, back to the named scene under it, which may draw its words again.
    static inline Event<const std::string&> closedOver;

    /// One of these four shows.
    Ref<Object> controlsPanel;
    Ref<Object> soundPanel;
    Ref<Object> tutorialsPanel;
    Ref<Object> sharePanel;
    Ref<Object> selectInstructorPanel;
    Ref<Object> languageSelectionPanel;
    Ref<Object> NoInternetPopup;
    /// A developer's switch for the revive; optional.
    Ref<ui::Image> switchButton;
    /// Opens the developer panel; shown in a developer run only, with the row of the developer's controls.
    Ref<Object> devPanelButton;
    Ref<Object> debugRow;

    bool isLanguageSelection = false;

    void ShowControlsPanel();
    void ShowSoundPanel() { showOnly(soundPanel); }
    void ShowTutorials();
    void ShowSharePanel() { showOnly(sharePanel); }
    void ShowInstructorSelect(bool show) { selectInstructorPanel->setActive(show); }
    void ShowLanguageSelection();
    void GoBack();

    void MuteMusic();
    /// Switches all sound off, or on.
    void ShowAudioPanel();
    void ChangeAudioVolume(float volume);

    void OpenPrivacyPolicy();
    void OnGameCenter();
    void MoreGames();
    void OnFacebook() { shareOnTheWeb("FB"); }
    void OnTwitter() { shareOnTheWeb("Tweet"); }
    void WhatsappShare();
    void AllowUserConsent();
    void RevokeUserConscent();

    // For a developer's controls.
    void OpenDevPanel();
    void AddRemoveCoins(int val);
    void deleteData();
    void SetStuntLevelTarget(int value);
    void SetSchoolLevelWinBusStarTarget(int value);
    void SwitchRevive();

private:
    void onAwake() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;
    void reportTap(const std::string& button) const override;
    void reportSlider(Slider slider, const std::string& button) const override;

    void showOnly(const Ref<Object>& panel);
    /// Shows the no-internet popup if not.
    bool requireNetwork();
    void shareOnTheWeb(std::string_view feed);
};

} // namespace kb
