#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/saved.hpp"

namespace kb {

class ChapterConfig;

/// The pages that lie over a level until the player sets off. Passing the last one starts the level.
class InGameHUD : public Component {
public:
    static constexpr Saved<bool> tutorialCompleted{"tutorialCompleted", false};
    /// The controls page has been shown.
    static constexpr Saved<bool> controlsSelected{"ControlsSelected", false};

    static inline Ref<InGameHUD> instance;

    /// Starts before the HUD, which marks the player as no longer new.
    InGameHUD() { executionOrder = -1; }

    /// The intro first. One with "Controls" in its name is shown only once.
    std::vector<Ref<Object>> allPages;
    int pageCounter = 0;
    bool isTutorial = false;
    Ref<ui::Text> levelIntroText;
    Ref<ui::Text> levelNumberText;
    /// Beside the number: the chapter's name, or what an event's level teaches.
    Ref<ui::Text> academyIntroTitle;
    /// The sign of the rule that an academy level teaches; hidden elsewhere.
    Ref<ui::Image> academyIntroImage;
    ChapterConfig* ChapterConfigData = nullptr;

    // The controls page; all optional.
    Ref<ui::Button> LHC;
    Ref<ui::Button> RHC;
    Ref<ui::Button> okButton;
    Ref<Object> Manual_on;
    Ref<Object> Manual_off;

    bool isAnyPageActive() const;
    void NextPage();
    void LaterButtonClicked();
    void SelectLHC() { selectHand(true); }
    void SelectRHC() { selectHand(false); }
    void MaultransmissionBtn();
    /// Ends a tutorial panel for good.
    void StartGame();
    void ShowTutorial();
    /// Play begins: the level is being played, with its mixer and music.
    void startLevel();

protected:
    void onAwake() override;
    void onStart() override;
    virtual void SetupIntro();

    void showIntroTexts(int levelNumber);
    /// A new player's first level is driven left-hand.
    void presetHandForNewPlayer(int levelNumber);

private:
    Routine DisableOrbitalInput();
    bool turnPage();
    void leaveLastPage();
    void selectHand(bool left);
    void applyChoices();
    void showChoices();
};

/// Assigns the links by which the in-level UI reaches the intro.
void linkHud();

} // namespace kb
