#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/open_world/bonus_levels/bonus_level_data.hpp"

#include <map>
#include <string>
#include <vector>

namespace kb {

class SpecialEventMarkerIdentifier;

/// A developer's button that starts one level of an event through the event's own loader, so that it runs and pays
/// as one that the player started.
class SpecialEventCheat : public Component {
public:
    enum class typeOfEvent { FUN = 0, BUSPARKING = 1, COPBUST = 2 };

    typeOfEvent eventType = typeOfEvent::BUSPARKING;
    /// The kind that it starts, by the name that the kind is registered under; its section gives it.
    std::string kind;
    int eventId = 0;
    int specialEventIndex = 0;
    Ref<ui::Text> buttonText;

    /// Names the button "LEVEL <id>".
    void SetButtonText();
    void start();

private:
    void onEnable() override;
    /// The popup that holds it opens and closes many times; its button starts the event once a tap.
    bool listening_ = false;
};

/// Moves the player's car from one event marker of the map to the next, for a developer to look at each.
class SpecialeventSkipMarkerCheat : public Component {
public:
    /// Above the point it lands on, so that the car drops onto the road.
    static constexpr float kDropHeight = 5;

    std::vector<Ref<SpecialEventMarkerIdentifier>> specialEventMarkers;
    int currentMarker = 0;

    void NextMarker();
    void PreviousMarker();

private:
    void onStart() override;
    void placeCarAt(int index) const;
};

/// A developer's button that starts one bonus level as the level list does.
class CheatBonusButton : public Component {
public:
    MapConfig mapConfig = MapConfig::City1;
    LightMode lightMode = LightMode::Day;
    std::string levelToLoad;
    Ref<ui::Text> levelNameText;
    BonusLevelData bonusLevelData;

    void FillLevelData(MapConfig citySceneToLoad, LightMode lightSceneToLoad, const std::string& level,
                       const std::string& levelName, const BonusLevelData& data);
    void LoadBonusLevel();
};

/// Lists the bonus levels of the chapter in play, a button each; empty in free drive.
class BonusLevelCheatPanel : public Component {
public:
    /// Holds a `CheatBonusButton`.
    std::string levelCheatButtonPrefab;
    Ref<Object> buttonContainer;

    void ShowBonusLevelButtons();

private:
    void onEnable() override;
};

/// The developer controls of the HUD's strip: the events' cheat popups, the marker skip and the running event's
/// own cheats.
class HudCheats : public Component {
public:
    Ref<Object> specialEventCheatPopUp;
    Ref<Object> schoolTripEventCheatPopup;
    Ref<Object> premiumTripEventCheatPopup;
    /// The cheats of each kind of event, by the name that the kind is registered under; shown by
    /// `enableCheatsForModes` while one of that kind runs.
    std::map<std::string, Ref<Object>, std::less<>> kindCheats;

    void OpenSpecialLevelCheat();
    void OpenSchoolTripeEevent();
    void OpenPremiumTripeEevent();
    void NextMarker();
    void PreviousMarker();
    void enableCheatsForModes();
};

} // namespace kb
