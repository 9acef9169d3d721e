#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "game/events/core/menus/drill_down.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kb {

/// A thumbnail's place in a menu: the content that it stands for, and for which menu it was filled. A tap opens the
/// content the way the scene it is in allows.
class DrillDownSlot : public Component {
public:
    DrillDownMenuType drillMenuType = DrillDownMenuType::NONE;
    SPECIAL_EVENT_TYPE type = SPECIAL_EVENT_TYPE::NONE;
    SPECIAL_EVENT_SUB_TYPE subType = SPECIAL_EVENT_SUB_TYPE::NONE;
    /// The button of the thumbnail placed in the slot.
    Ref<ui::Button> btn;
    /// True asks the slot's owner to close.
    std::function<void(bool closePopup)> ButtonClickedAction;
    std::function<void(int index)> SlotIndexClicked;

    /// Forgets the owner's callbacks and leaves `OnClicked` as the button's only handler.
    void ResetListners();
    void OnClicked();

private:
    void HandleRecommondedPopupAction();
    void HandleOpenWorldPopupAction();
    void HandleBusParkingPopupAction();
    void HandleSafariContentPopupAction();
    void HandleFunLevelsContentAction();
    /// An event's intro, which closes its caller through the slot's callback once the event starts.
    void openIntro(const std::string& source);
    /// The intro of the slot's kind, where the kind is offered by the slot's menu type.
    void openModeMenuIntro();
};

/// Places a fresh copy of the thumbnail's template ("DrillDown/<name>") in each slot, in order; a slot whose content
/// has no template yet stays hidden. Gives the names shown, in slot order.
std::vector<std::string> fillDrillDownSlots(const std::vector<Ref<DrillDownSlot>>& slots, DrillDownMenuType type,
                                            const std::vector<TumbnailData>& thumbnails);

/// "SELECT MODE": the thumbnails of one kind of content, from which the player picks what to play next. Each type's
/// thumbnails show reversed at one opening and in order at the next.
class DrillDownMenu : public Component {
public:
    static constexpr auto kThumbnailTemplates = "DrillDown/";
    static inline Ref<DrillDownMenu> instance;
    /// The source of the last opening.
    static inline std::string source;
    /// The reports' name of the last type opened.
    static inline std::string menuType;

    DrillDownMenuType type = DrillDownMenuType::RECOMMENDED_CONTENT;
    std::vector<Ref<DrillDownSlot>> slotList;
    Ref<Object> UIObject;
    /// The menu's card, which steps aside while an intro that a slot opened stands over it.
    Ref<Object> card;
    Ref<ui::Text> titleText;
    std::vector<std::string> thumbnailPostions;

    static bool isUiActive();

    void SetDrillDownMenuType(DrillDownMenuType type, const std::string& source);
    void BackButtonClicked(bool logevent);
    void SlotClicked(bool closePopup);
    void SlotIndexClicked(int index);
    void DrillDownMenuEnable(bool enable);
    std::string GetSourceForTapEvent() const { return menuType + "_" + source; }

private:
    void onAwake() override;
    void onUpdate() override;
    void onDestroy() override;
    void report(const std::string& buttonName) const;
};

} // namespace kb
