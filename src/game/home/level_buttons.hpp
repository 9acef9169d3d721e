#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"
#include "engine/ui/pointer.hpp"

namespace kb {

/// A level's button in the level list. Its object is named for the level: "Level_7".
class LevelStatusCityDriving : public Component {
public:
    Ref<ui::StarRow> star;
    Ref<Object> LockImg;
    Ref<ui::Text> LevelNo;
    /// The level's time of day; hidden when it has no picture.
    Ref<ui::Image> EnvironmentImg;
    Ref<Object> levelHighlighter;

    /// 0 if the name has none.
    int CurrentLevelNumber() const;
    void Unlock();
    void Lock();
    void HighlightLevel() { levelHighlighter->setActive(true); }
    void RemoveLevelHighlighter() { levelHighlighter->setActive(false); }

private:
    void onStart() override;
};

/// On the cover of a locked level's button, which itself takes no taps: a tap shakes the button and sounds the lock.
class LockedLevelTap : public Component, public ui::PointerHandler {
public:
    static constexpr std::string_view kSound = "Sound/Locked";

    void onPointerTap(const ui::Pointer& pointer) override;
};

/// The button of a challenge level, which is ticked rather than starred.
class LevelStatusChallenge : public Component {
public:
    int CurrentLevelNumber = 1;
    Ref<Object> LockImg;
    Ref<Object> LevelNo;
    Ref<Object> LevelCheck;

    void Unlock() { show(true); }
    void Lock() { show(false); }

private:
    void onStart() override;
    void show(bool unlocked);
};

} // namespace kb
