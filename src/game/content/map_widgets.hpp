#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// An invitation to download a map. As a notification it keeps out of sight while the store is open.
class DownloadMapButton : public Component {
public:
    Ref<ui::Text> infoText;
    Ref<ui::Text> titleText;
    Ref<ui::CanvasGroup> canvasGroup;
    bool isNotification = false;

    void SetInfo(std::string text);
    void SetTitle(std::string titleToShow);
    /// Asks for the advert banner after `time` seconds.
    void Enablebanner(float time);
    void HideNotificationEvent();

private:
    void onUpdate() override;
};

/// Offers the safari map's download, or once that is done the way there.
class MapTogglePanel : public Component {
public:
    Ref<Object> downloadMapButton;
    Ref<Object> washingtonButton;

private:
    void onEnable() override;
};

} // namespace kb
