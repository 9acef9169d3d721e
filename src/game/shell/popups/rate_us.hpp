#pragma once

#include "game/data/saved.hpp"
#include "game/shell/popups/popup.hpp"

#include <chrono>

namespace kb {

/// When the player is asked to rate the game: at a few wins of a run, three times a day at most, and
/// never again once they have gone to the store.
namespace RateUs {

inline constexpr Saved<int> ReviewPromptCount{"ReviewPromptCount", 0, Flush::Later};
/// Unix seconds, as text.
inline constexpr Saved<std::string> ReviewPromptTime{"LastPromptDate", "", Flush::Later};
/// 0 while the player may be asked.
inline constexpr Saved<int> Status{"ReviewStatus", 0};
inline constexpr Saved<float> ReviewVersion{"ReviewVersion", 0};

void Init();
void LevelWon();
inline void SpecialLevelWon() { LevelWon(); }
bool CanReviewGame();
/// Until the day's count of prompts starts afresh.
std::chrono::seconds GetRemainingTime();
void ReviewPrompted();
void ReviewCompleted();

} // namespace RateUs

/// Asks for a rating. Made by `PopupManager::GetPopup(RateUsPopup::kName)`.
class RateUsPopup : public Popup {
public:
    static constexpr std::string_view kName = "RateUsPopup";

    /// For the opener, to go on once the popup has gone.
    std::function<void()> OnRateUsClosed;

    void Show() override;
    void Close() override;
    void RateGame();
    void Later();
    void TriggerPopupTapEvent(const std::string& buttonName);

private:
    void leave();

    bool showing_ = false;
};

} // namespace kb
