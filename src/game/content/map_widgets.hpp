#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// An invitation to download a map. As a notification it keeps out of sight while the store is open.
class DownloadMapButton : public Component {
public:
    Ref<ui::Text> infoText;
    Ref<ui::Text> titleText;
    Ref<ui::Button> downloadMapButton;
    Ref<ui::CanvasGroup> canvasGroup;
    bool isNotification = false;

    void SetInfo(std::string text);
    void SetTitle(std::string titleToShow);
    /// Asks for the advert banner after `time` seconds.
    void Enablebanner(float time);
    void HideNotificationEvent();

    // A scene may bind its buttons to these; the map's own screens do the work, so they do nothing.
    void DownloadMap() {}
    void OnDownloadComplete() {}
    void GotoMap() {}
    void UnlockNewMapCar(const std::string& /*carName*/) {}
    void EnableAnimator(bool /*flag*/) {}

private:
    void onUpdate() override;
};

/// The garage's invitation, on the safari bus's banner: its button is bound to `DownloadMap`.
class DownloadMapButtonGarage final : public DownloadMapButton {
private:
    void onAwake() override;
};

/// Offers the safari map's download, or once that is done the way there.
class MapTogglePanel : public Component {
public:
    Ref<ui::Button> downloadMapButton;
    Ref<ui::Button> washingtonButton;

    // A scene may bind its buttons to these; they do nothing.
    void DownloadMap() {}
    void OnDownloadComplete() {}
    void UnlockNewMapCar(const std::string& /*carName*/) {}
    void LoadLA() {}
    void LoadWashington() {}
    void InitMapToggle() {}

private:
    void onAwake() override;
    void onEnable() override;
};

/// Holds a scene's map notifications; nothing reads them.
class MapNotificationHandler final : public Component {};

/// The scene's map downloader, for others to find.
class MapDownloader final : public Component {
public:
    static inline Ref<MapDownloader> instance;

private:
    void onStart() override { instance = this; }
};

} // namespace kb
