#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/data/game_enums.hpp"
#include "game/services/ads/ads_type.hpp"

#include <optional>

namespace kb {

class ChapterConfig;
struct ChapterEntry;

/// Says whether the current chapter may be played and, when it may not, how to unlock it.
class ChapterUnlockPopup : public Component {
public:
    static inline Ref<ChapterUnlockPopup> instance;
    /// Coins or videos have just unlocked a chapter.
    static inline Event<> chapterUnlocked;

    Ref<Object> PopUp;
    Ref<Object> Title;
    Ref<ui::Text> Message;
    Ref<ui::Text> ChapterName;
    Ref<ui::Image> ChapterImage;
    /// The line about a lesson's pay, and its figures.
    Ref<Object> payLine;
    Ref<ui::Text> uptoValue;
    Ref<Object> vehicleLine;
    Ref<ui::Text> vehicleName;

    /// The three ways to unlock, shown while it is locked.
    Ref<Object> offers;
    Ref<ui::ProgressBar> levelsBar;
    Ref<ui::Text> levelsText;
    Ref<ui::Text> priceText;
    Ref<ui::Text> videosText;
    Ref<Object> continueButton;
    Ref<Object> congratulations;
    Ref<Object> DriveNowButton;

    /// When it answers false the popup is up: with the offers, or with congratulations if the last video
    /// has just been watched.
    bool isCurrentChapterUnlocked();
    /// Also dresses the popup for the open world.
    bool isFreeDriveUnlocked();

    // 0 for a mode that videos don't unlock.
    static int GetChapterUnlockVideoCount(GameMode mode);
    /// The videos still to watch.
    static int GetChapterUnlockVideoCounter(GameMode mode);
    static void SetChapterUnlockVideoCounter(GameMode mode, int value);
    static void GAFreeDriveVideoCountEvent();

    // The buttons.
    void UnlockNowbyCoins();
    /// Opens a chapter that has levels left.
    void ContinuePlay();
    void DriveNow();
    void Later();
    void WatchVideoFreeDriveUnlock();

private:
    void onAwake() override;

    void describe(const ChapterEntry& chapter, bool unlocked);
    void showButtons(bool unlocked);
    void ShowLockedPopup(const ChapterEntry& chapter);
    void ShowCongratsPopup();
    void showShortfall(int price);
};

/// The unlock popup's video button: each video watched counts towards the current chapter.
class UnlockChaptersByRewardVideo : public Component {
public:
    /// The mode whose videos it counts; the current one unless set.
    std::optional<GameMode> chapter;

    void CheckForUnlock();
    /// Counts a video watched towards the current chapter, here or in the not-enough-coins popup.
    void VideoWatched(AdsType watched);
    void UnlockAfterVideoWatched();

private:
    const ChapterEntry* counted() const;
};

} // namespace kb
