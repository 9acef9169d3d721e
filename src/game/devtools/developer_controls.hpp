#pragma once

#include "engine/core/component.hpp"

#include <vector>

namespace kb {

/// Shows a screen's developer controls again in the frame after the screen has hidden them, as it does at every
/// start. It sits on an object that stays active, since a control may hide its own object.
class ShowInDeveloperRun : public Component {
public:
    std::vector<Ref<Object>> controls;

private:
    void onStart() override;
};

} // namespace kb
