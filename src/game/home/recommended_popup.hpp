#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "game/events/core/menus/drill_down_menu.hpp"

#include <string>
#include <vector>

namespace kb {

/// The home's popup of recommended content: one of the recommended sets, in turn, in the mode menu's slots.
class RecommondedPopupHandler : public Component {
public:
    static inline bool isUIActive = false;
    /// Closes the popup that is up; the back key raises it over the arrival popups.
    static inline Event<> ClosePopup;

    DrillDownMenuType type = DrillDownMenuType::RECOMMENDED_CONTENT;
    std::vector<Ref<DrillDownSlot>> slotList;
    Ref<Object> popup;
    std::vector<std::string> thumbnailPostions;

    void Show();
    /// Stays while an event's intro that a slot opened is up.
    void Close();
    /// The close button: reports the legacy close only when asked.
    void Close(bool logevent);
    void SlotClicked(bool closePopup);
    void SlotIndexClicked(int index);

private:
    void onAwake() override;
    void hide();
    void report(const std::string& buttonName) const;
    Routine hideSoon();
};

} // namespace kb
