#pragma once

#include "engine/core/event.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/caption.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// Covers the loading of a map, across scenes, until its bar is full and the map has been there for a moment.
class MapLoadingPanel final : public Component {
public:
    static constexpr auto ResourcePath = "UI/Panels/MapLoadingPanel";

    /// Makes it if there is none.
    static MapLoadingPanel& Instance();
    static bool isActive() { return static_cast<bool>(instance_); }

    Ref<Object> panel;
    Ref<ui::Text> titleText;
    Ref<ui::Text> messageText;
    Ref<ui::ProgressBar> loadingBar;
    std::vector<Ref<ui::Text>> percentageTexts;
    std::vector<Ref<Object>> hideableElements;
    /// Seconds.
    float loadingAnimationDuration = 3;
    Event<> onClosed;

    void Show(bool toShow, bool hideElements, ui::Caption title, ui::Caption message);
    /// Says that the map has loaded.
    void TryDispose();
    /// Goes at once, for a load that has failed: `onClosed` is not raised.
    void Abandon();

private:
    void onAwake() override;
    void showProgress(float progress);
    Routine disposeAfterPause();
    void Dispose();

    static inline Ref<MapLoadingPanel> instance_;
    bool isLoadingCompleted_ = false;
    bool isReadyToDispose_ = false;
};

} // namespace kb
