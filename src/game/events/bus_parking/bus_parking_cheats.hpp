#pragma once

#include "engine/core/component.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

/// Times a bus-parking run for a developer; it stops as the bus parks in its final bay.
class StopWatchAnalysis : public Component {
public:
    float val = 0;
    bool srt = false;
    Ref<ui::Text> timerText;

private:
    void onEnable() override;
    void onUpdate() override;
};

} // namespace kb
