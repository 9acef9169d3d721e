#pragma once

#include "engine/core/component.hpp"
#include "kits/dialogs/dialog.hpp"

namespace kb {

/// Tells the player that their progress can't be saved, once each time that saving stops, and takes the
/// notice down as soon as a save succeeds again. A lesson being driven is not interrupted: the notice waits
/// for its end. It lasts for the whole run.
class UnsavedProgressNotice : public Component {
public:
    static inline Ref<UnsavedProgressNotice> instance;
    static constexpr std::string_view kDialog = "UnsavedProgressPopup";

private:
    void onAwake() override;
    void onStart() override;
    void onUpdate() override;
    void savingFailed(bool failing);

    bool due_ = false;
    Ref<Dialog> dialog_;
};

/// Says that the saved game could not be read and was kept aside. Shown before the new game begins.
inline constexpr std::string_view kLostSaveDialog = "LostSavePopup";

/// Shows that dialog when the saved game was lost at this start, once in the run. False when there is
/// nothing to tell; otherwise `read` runs when the player closes it.
bool tellOfLostSave(std::function<void()> read);

} // namespace kb
