#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/data/saved.hpp"
#include "game/shell/popups/popup.hpp"

#include <chrono>
#include <functional>

namespace kb {

/// When the all-access pass is offered by itself at a level's end: at the 3rd, 6th and 9th counted level end of a
/// launch, three times at most until 24 hours after the latest prompt; never offline, never once it is owned.
namespace SpecialAccess {

inline constexpr Saved<int> PromptCount{"SpecialAccess_PromptCount", 0, Flush::Later};
/// Starts again at 0 with every launch.
inline constexpr Saved<int> LevelWins{"SpecialAccess_LevelWins", 0, Flush::Later};
/// Unix seconds, UTC, as text; empty before the first prompt.
inline constexpr Saved<std::string> PromptTime{"SpecialAccess_LastPromptDate", "", Flush::Later};

void LevelWon();
bool CanShowPopup();
void PopupShown();
/// Until the prompt count starts again; zero or less once it may.
std::chrono::milliseconds GetRemainingTime();

} // namespace SpecialAccess

/// The popup that sells the all-access pass.
class SpecialAccessIAPPopup : public Popup {
public:
    static constexpr std::string_view kPhone = "SpecialAccessIAPUpsellPopup";
    static constexpr std::string_view kTablet = "SpecialAccessIAPUpsellPopupTablet";

    Event<> OnPopupClosed;
    Ref<Object> button;

    void Show() override;
    void Close() override;
    void Later();
    void Buy();
    void TriggerPopupTapEvent(const std::string& buttonName);

private:
    void onAwake() override;
    void report(const std::string& action, const std::string& buttonName = {});
    void closeWithoutEvent();
};

/// Hides itself once the all-access pass is owned.
class SpecialAccessButton : public Component {
private:
    void onStart() override;
    void onEnable() override;
    void onDisable() override;
    void hideIfOwned();
};

namespace ZivGameConstants {
/// Opens the pass's popup over the canvas, for phones or for tablets; `onClose` runs as it closes. False if there
/// is no such popup.
bool ShowSpecialAccessIAPUpsellPopup(Object& canvas, std::function<void()> onClose);
} // namespace ZivGameConstants

} // namespace kb
