#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// On a group of the city's signs and barriers that only lessons use: in free drive the group is hidden as it is
/// first shown.
class freeDriveRoadsignsDisable : public Component {
    void onStart() override;
};

} // namespace kb
