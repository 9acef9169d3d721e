#pragma once

#include "game/hud/options_screen.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ways_out.hpp"
#include "kits/tween/tween.hpp"

namespace kb {

/// The scene "Pause", which freezes the level under it until the player resumes, restarts or quits.
class Pause : public OptionsScreen {
public:
    static constexpr auto kSceneName = "Pause";
    static inline Ref<Pause> pause;
    static inline bool inPause = false;

    Ref<ui::CanvasGroup> pausePanel;
    /// Slides in from the right.
    Ref<ui::Element> buttonPanel;
    /// The header, the controls and the sound take turns in one place.
    Ref<Object> header;
    Ref<Object> controlPanel;
    Ref<Object> soundPanel;
    /// The store's packs.
    Ref<Object> storePanel;
    Ref<ui::Text> chapterName;
    Ref<ui::Text> levelName;
    Ref<Object> restartButton;
    Ref<Object> reallyWantToQuitPanel;
    Ref<Object> reallyWantToRestartPanel;
    Ref<Object> noInternetPanel;
    /// Shown in a chapter's lessons.
    Ref<Object> BackToOpenWorld;
    /// In the city's free drive, the way to the safari park; on the park, the way back to the city; each asks first.
    Ref<Object> exploreSafariButton;
    Ref<Object> exploreCityButton;
    /// In an event on the safari park, the way back to the park's free drive, which gives the event up.
    Ref<Object> backToSafariButton;
    Ref<Object> safariQuestion;
    Ref<Object> cityQuestion;

    void Resume();
    /// For what ends elsewhere over the pause, a video among them: the level resumes, unless the store still stands
    /// over the pause. Then it stays paused, and silent, for the player to resume once back here.
    void ResumeUnlessCovered();
    void ShowPausePanel(bool toShow);
    void UpdateContentName();
    void ShowControlsPanel();
    void ShowSoundPanel();
    void ShowStorePanel();
    void OpenSettings();

    /// These three ask first; `Yes` and `No` answer.
    void Home();
    void LevelSelect();
    void Garage();
    void Yes();
    void No();

    /// Gives the lesson up for the open world, or for its entry pass while it is locked.
    void ConfirmOpenWorldSwitch();

    /// Gives the safari park's event up for the park's free drive, by day.
    void BackToSafari();
    void ExploreSafari();
    void ExploreSafariYes();
    void ExploreSafariNo();
    void ExploreCity();
    void ExploreCityYes();
    void ExploreCityNo();

    void Restart();
    void RestartYes();
    void RestartNo();

private:
    /// Gives up the running event for free drive on the map, as its row reports it.
    void leaveEventForMap();

    void onAwake() override;
    void onEnable() override;
    void onStart() override;
    void onDisable() override { setActiveIfAny(topCanvas, true); }
    void onDestroy() override;
    void reportTap(const std::string& button) const override;
    void reportSlider(Slider slider, const std::string& button) const override;

    Routine enter();
    void goBack();
    Routine resumeNextFrame();
    void showOnly(const Ref<Object>& panel);
    void askToQuit(Way target, const std::string& button);
    /// What this screen gives the steps of its ways out.
    ExitContext exitContext() const;
    /// Gives the sound back, however far its fade has got.
    void restoreSound();

    GameManager::AllGameStates prevGameState = GameManager::AllGameStates::INGAME;
    Ref<Object> topCanvas;
    Way quitTarget_ = Way::LevelList;
    Tween fade_;
    bool leaving_ = false;
};

} // namespace kb
