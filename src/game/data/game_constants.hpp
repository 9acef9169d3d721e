/*
 * Gathers state that many parts of the game share, in three lifetimes. The `Saved` constants name
 * a key and a default, and their values outlast a session. The static inline fields live as long
 * as the process and start again from the values written here. The remaining fields belong to the
 * component that `constants` refers to, so they need a live instance, while the statics can be
 * used without one.
 */
#pragma once

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/data/saved.hpp"

#include <memory>

namespace kb {

// A forward declaration is enough, because a shared_ptr member may point to an incomplete type.
struct SceneOperation;

/// The older global state, which the in-level code and the cameras still share.
class GameConstants : public Component {
public:
    enum class Scenes { MAIN_MENU, LEVEL_SELECT, CAR_SELECT, MODE_SELECT, FREE, INTRO };
    enum class Modes {
        Licence_test,
        Parking_garage,
        Car_test,
        City_test,
        Snow,
        Rain,
        Road_Signs,
        Free,
        New_City1,
        New_City2,
        New_City3
    };
    enum class Scenario { Night, Day, open, None };

    // Claimed in onAwake, so it refers to nothing before the component has awoken.
    static inline Ref<GameConstants> constants;

    // Constexpr applies to the key and the default, not to the saved amount, which can still
    // change while the game runs.
    static constexpr Saved<int> collectedStars{"coll stars", 0};
    static constexpr Saved<int> OfferwallStars{"offerwall stars", 0};
    /// The chosen camera view.
    static constexpr Saved<int> camCounter{"cam", 0};
    static constexpr Saved<int> tempCamCounter{"tempcam", 0};
    // Its default matches that of the static `rewardedStars` below, but the two are separate:
    // writing one leaves the other as it was. The same holds for the respawn and self-destruct
    // times.
    static constexpr Saved<int> RewardedStars{"rewardedStars", 5};
    static constexpr Saved<std::string> feedbackstring{"feedbacktext", "LIKE THE GAME?\nTELL US MORE!"};
    static constexpr Saved<int> StarsRespawnTime{"starRespawn", 5};
    static constexpr Saved<int> StarSelfDestructTime{"starSelfDestruct", 15};
    static constexpr Saved<int> instructor{"instructor", -1};
    static constexpr Saved<bool> dynamic_rateus{"dynamic_rateus", true};
    static constexpr Saved<bool> isBannerOnFromBack{"BannerOnBack", true};
    static constexpr Saved<bool> ShowNewxCarBlip{"ShowNewxCarBlip", false};
    static constexpr Saved<bool> ShowNewChapterBlip{"ShowNewChapterBlip", true};
    /// The old no-damage pack; not `ZivGameConstants::ComboPurchased`.
    static constexpr Saved<bool> ComboPurchased{"Combo", false};

    static constexpr auto AppId = "org.kerbside.game";
    static constexpr auto newCarAvailable = "You have unlocked a new car!";
    static constexpr auto newChapterAvailabel = "You have unlocked a new chapter!";

    // Counts from 0 in each process; nothing in this class saves it.
    static inline int gamesPlayed = 0;
    static inline int gameplayCount = 0;
    static inline int InterstitFreq = 3;
    static inline int money = 0;
    static inline int themeNumber = 0;
    static inline int totalStars = 0;
    static inline int carCounterOverride = 0;
    static inline int dynamic_ads = 0;
    static inline int dynamicRateUs = 0;
    static inline int citydamage = 0;
    /// Road rules broken.
    static inline int signaldemage = 0;
    static inline int popupNumber = 0;
    static inline int restartCount = 0;
    static inline int maxRestartForNextEnable = 1;
    static inline int starRespawnTime = 5;
    static inline int starSelfDestructTime = 15;
    static inline int rewardedStars = 5;
    // Holds 1 only until onAwake replaces it with the saved sensitivity, whose own default is 3.
    static inline float tiltSensitivity = 1;
    static inline bool isIntroStarted = false;
    static inline bool isURLOpened = false;
    static inline bool isBadgeClcked = false;
    // Stored once in onAwake and false until then. A later call of IsAndroidPhone measures again
    // but leaves this field alone.
    static inline bool isAndroidPhone = false;
    static inline bool showtick = false;
    static inline bool comingFromCarUnlockPopUp = false;
    static inline bool isRestoring = false;
    static inline bool homeFromLevelEnd = false;
    static inline bool isReviveOn = false;
    static inline bool lowEnd = true;
    static inline bool highEnd = true;
    static inline std::string fromScreen;
    static inline std::string curentmode;
    static inline std::string feedback_string;
    static inline std::string currentNotificationText;
    /// The screen's sides and diagonal, in inches.
    static inline float screenWidth = 0;
    static inline float screenHeight = 0;
    // Stays 0 until IsAndroidPhone has run.
    static inline double androidDevSize = 0;

    Scenes currentScene = Scenes::MAIN_MENU;
    Modes currentMode = Modes::Licence_test;
    Scenario currentScenario = Scenario::Night;
    std::string _currentMode;
    // Shared ownership keeps the operation alive for as long as this field or another holder
    // refers to it.
    std::shared_ptr<SceneOperation> loadLevl;
    int isReviveOnFromServer = 1;
    int isBannerFromServer = 1;
    bool isIPhone4 = false;
    bool authenticated = false;
    /// True while the game is in the background.
    bool externalLinkclicked = false;
    bool restoredItem = false;

    // The car and the camera, kept across a seamless scene switch.
    bool keepPlayerStats = false;
    // Plain values rather than references to scene objects, so they stay valid when the old scene
    // is gone.
    Vec3 playerPos;
    Vec3 playerRot;
    Vec3 playerVelocity;
    Vec3 cameraPos;
    Vec3 cameraRot;

    /// Measures the screen anew; a phone's diagonal is at most 6 inches.
    static bool IsAndroidPhone();
    static std::string androidDevType();
    static bool isNetConnected();
    static void ShowRateUsPopUp();
    // Only stores the text, so a second call before it is read replaces the first.
    static void ShowNotification(const std::string& text) { currentNotificationText = text; }
    static void ShowNotificationChapter(const std::string& text) { ShowNotification(text); }
    // Takes effect only after onStart, which sets the mark back to false.
    void playerAuthenticated() { authenticated = true; }

private:
    void onAwake() override;
    // Clears the mark so that a component enabled again doesn't still count as in the background.
    void onEnable() override { externalLinkclicked = false; }
    void onStart() override;
    void onApplicationFocus(bool focused) override { externalLinkclicked = !focused; }
};

} // namespace kb
