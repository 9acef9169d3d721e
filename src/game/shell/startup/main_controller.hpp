#pragma once

#include "engine/core/component.hpp"
#include "game/data/saved.hpp"

namespace kb {

/// Wins towards the rating prompt; they count within one start only.
inline constexpr Saved<int> ReviewLevelWins{"ReviewLevelWins", 0, Flush::Later};

/// Runs with every load of "Intro": picks the graphics quality, counts the start, and sets up a new
/// installation or brings an older save up to date.
class MainController : public Component {
public:
    /// The developers' frame-rate display; optional.
    Ref<Object> fpsScreen;

    /// 1 to 3, from the memory sizes in MB.
    static int qualityLevelFor(bool multithreadedRendering, int systemMemory, int graphicsMemory);
    /// Draws at quality 1 to 3 from the next frame on.
    static void applyQualityLevel(int level);

private:
    void onAwake() override;
    void onStart() override;
};

} // namespace kb
