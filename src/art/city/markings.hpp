#pragma once

#include <string_view>

#include "art/city/model.hpp"

// Paint on the road, at the builder's origin and in its current colour, for traffic that drives towards +z.
namespace kb::art {

inline constexpr Color kRoadPaint = Color::hex(0xF2F2EC);
inline constexpr Color kYellowPaint = Color::hex(0xF7C948);
/// How far paint lies above the road.
inline constexpr float kPaintLift = 0.012f;

void addPaint(MeshBuilder& b, const Rect& plan);
void addStopLine(MeshBuilder& b, float width);
/// A row of teeth that point at the driver.
void addGiveWayLine(MeshBuilder& b, float width);
void addZebraStripes(MeshBuilder& b, float roadWidth, float depth);
/// About 5 m long, with a head for each way that the lane may go.
void addLaneArrow(MeshBuilder& b, bool left, bool straight, bool right);
/// Tall letters, of which there are those of STOP, BUS and SLOW.
void addRoadWord(MeshBuilder& b, std::string_view word);

} // namespace kb::art
