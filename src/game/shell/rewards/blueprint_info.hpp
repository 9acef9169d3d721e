#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// Reports the showing and closing of the popup that explains rare blueprints.
class RbpInfoPopup : public Component {
public:
    /// An empty name reports the showing.
    static void RBPInfoPopup(const std::string& buttonName);
    void Close();

private:
    void onEnable() override { RBPInfoPopup({}); }
};

/// Opens that popup over any screen.
class RbpHudPopupHandler : public Component {
public:
    static inline Ref<RbpHudPopupHandler> instance;

    Ref<ui::Canvas> canvas;
    Ref<Object> rbpPopup;
    Ref<RbpInfoPopup> rbpInfo;
    std::string source = "chapter_select_rbpHud_button";

    void ShowPopup(const std::string& openedFrom);
    void closePopup();
    bool isUiActive() const;

private:
    void onAwake() override;
};

} // namespace kb
