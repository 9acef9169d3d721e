#pragma once

#include "engine/ui/node.hpp"

namespace kb {
class RefundPopup;
}

namespace kb::scenes {

/// The garage's popups that are made from templates: its welcome gift, the invitation to customise, the shuffle,
/// the new level of a stat, and the two nudges.
void defineGaragePopups();

/// The refund of removed cars, hidden until it has coins to pay.
ui::Node refundDialog(RefundPopup& popup);

} // namespace kb::scenes
