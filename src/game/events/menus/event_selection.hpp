#pragma once

#include "engine/core/object.hpp"

#include <string>

namespace kb {

/// The panel of the two programmes of events that the player enters from outside a level: the seasonal event and the
/// combo event. The same panel stands in the home, the level list, the garage and a level, and hands the choice to
/// whichever of them is up. The combo event needs the safari map first: while the panel downloads it, back does
/// nothing, and the download's dialogs are the way out.
class SpecialEventSelectionScreen : public Component {
public:
    static inline bool isUiActive = false;
    /// A safari map download that the panel started is under way: from its start to whatever ends it.
    static inline bool isDownloadingMap = false;
    /// The last panel shown; it stays after the panel hides.
    static inline Ref<Object> screenObject;
    static Ref<Object> getCurrentObject() { return screenObject; }

    /// Shown when the seasonal event is over.
    Ref<Object> completedEvent;

    void OpenSeasonalEvent(const std::string& source);
    void OpenComboEventSelect();
    void ButtonBack();
    void OpenCompletedEvent() { setActiveIfAny(completedEvent, true); }

private:
    void onAwake() override;
    void onEnable() override;
    void onDisable() override;
    /// The safari map on the device and a safari vehicle chosen, then the combo event of the host.
    void checkSafariThenOpenCombo();
    static void chooseSafariVehicle(bool afterDownload);
};

} // namespace kb
