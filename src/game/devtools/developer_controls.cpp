/*
 * A developer run brings back the listed controls through a zero-delay call, not in `onStart`
 * itself.
 */
#include "game/devtools/developer_controls.hpp"

#include "engine/core/object.hpp"
#include "engine/input/input.hpp"

namespace kb {

void ShowInDeveloperRun::onStart() {
    if (!Input::developerKeys()) return;
    invoke("ShowAgain", 0, [this] {
        for (const Ref<Object>& control : controls) setActiveIfAny(control, true);
    });
}

} // namespace kb
