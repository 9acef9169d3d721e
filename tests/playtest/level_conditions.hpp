#pragma once

#include "playtest/condition.hpp"

namespace kb::playtest {

/// "MEASURE is|above|below NUMBER", about the car that is being driven; or "near OBJECT", within 5 m of it from above.
Condition carCondition(Words& words);
/// The running level's player car has that id.
Condition drivingCondition(const std::string& car);
/// "OBJECT at OBJECT": seen from above, the first one's nose points at the second, give or take 30 degrees.
Condition pointingCondition(Words& words);
/// A source is playing that clip.
Condition soundCondition(const std::string& clipName);
/// A particle system on an object of that name, or below one, is switched on, emitting, and has particles in the air.
Condition emittingCondition(const std::string& objectName);

} // namespace kb::playtest
