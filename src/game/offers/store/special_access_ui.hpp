#pragma once

#include "engine/core/object.hpp"

namespace kb {

/// Shows one of two objects by whether the all-access pass is owned: a video button, say, or a button that gives the
/// same without one.
class SpecialAccessUIToggle : public Component {
public:
    /// While the pass is not owned.
    Ref<Object> obj1;
    /// While it is.
    Ref<Object> obj2;

private:
    void onEnable() override;
};

} // namespace kb
