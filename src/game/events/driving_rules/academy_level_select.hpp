#pragma once

#include "engine/core/object.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/fwd.hpp"
#include "game/level_ui/event_level_button.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

class ScrollSnapRect;

/// One level's button in the academy's list, named "Level_<n>", with its rule's sign as its picture.
class DrivingRulesLevelUI : public EventLevelButton {
public:
private:
    void startLevel(int level) override;
    bool hidesEmptyPicture() const override { return true; }
};

/// The academy's levels, on pages of ten, with a welcome on the first visit. Opened alone by
/// `LoadDrivingRulesScene`, from the home, the level list's garage, the academy's marker or a level.
class DrivingRulesLevelSelect : public Component {
public:
    static constexpr auto kSceneName = "DrivingRulesLevelSelect";
    static inline Ref<DrivingRulesLevelSelect> instance;

    Ref<Object> welcomePopup;
    Ref<Object> backButton;
    Ref<Object> closeButon;
    std::vector<Ref<Object>> Pages;
    Ref<ScrollSnapRect> LevelContainer;
    Ref<Object> noInternetPopup;
    std::vector<Ref<DrivingRulesLevelUI>> levels;
    int numberOfLevelsPerPage = 10;
    /// The picture of a rule's icon, as the level data names it.
    std::function<TexturePtr(const std::string&)> ruleIcon;

    int MaxLevels = 1;
    int LevelsPlayed = 1;
    int levelPageCount = 0;

    void StartLevel(int levelNo);
    void SettingsBtn();
    void Close();
    void BackButton();
    void LaterFtueScreen();
    void LestPlayFtueScreen();
    void LogGarageTapEvent() { LogArrowTapEvent("garage"); }
    void LogArrowTapEvent(const std::string& buttonName);

    /// "event_level_selection_screen": shown, or a tap on that button.
    static void LogSelection(const std::string& buttonName, const std::string& source);

private:
    void onAwake() override;
    void onStart() override;
    void onDestroy() override;

    void SetDrivingLevelsData();
    void EnableUICalled();
    void SetPosition();
    void LogFtueEvent(const std::string& buttonName) const;
    /// Leaves for the home or free drive.
    void leave();
};

} // namespace kb
