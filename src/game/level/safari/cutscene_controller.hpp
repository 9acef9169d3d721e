#pragma once

#include "engine/core/object.hpp"

#include <functional>

namespace kb {

class Animator;

/// Plays a cut-scene in place of the car's cameras, and gives them back when it ends or is skipped.
class CutsceneController : public Component {
public:
    /// The cut-scene's cameras and actors.
    Ref<Object> cutsceneGroup;
    /// Plays `directorState`, which lasts `duration` seconds.
    Ref<Animator> director;
    std::string directorState = "Cutscene";
    float duration = 0;
    std::function<void()> onComplete;
    /// The main camera, remembered while the cut-scene plays.
    Ref<Object> mainCam;

    void PlayCutscene();
    void SkipCutscene();
    bool isPlaying() const { return playing_; }

private:
    Routine play();
    Routine completeAfterDuration();
    void complete();

    RoutineHandle playRoutine_;
    RoutineHandle durationRoutine_;
    bool playing_ = false;
};

} // namespace kb
