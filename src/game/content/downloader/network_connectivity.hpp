#pragma once

#include "engine/core/routine.hpp"
#include "platform/device.hpp"

namespace kb::content::NetworkConnectivity {

/// Ends when the device has a network, whether or not the server answers. To cancel it, stop its routine.
inline WaitUntil WaitForInternet() {
    return until([] { return platform::device().online(); });
}

inline WaitUntil waitForLossOfInternet() {
    return until([] { return !platform::device().online(); });
}

} // namespace kb::content::NetworkConnectivity
