#pragma once

#include "art/city/model.hpp"
#include "art/city/signs.hpp"

// Things that stand in the street, in the slots of `cityMaterials()`. Each is shared, stands on the origin and faces
// +z.
namespace kb::art {

/// A sign on its pole, with its plate of `kSignPlate` metres square at `kSignPlateCentre`.
const MeshPtr& signPostMesh(Sign sign);
inline constexpr float kSignPlate = 1.35f;
inline constexpr Vec3 kSignPlateCentre{0, 2.95f, -0.07f};

/// The lamp's arm reaches out over the road, to `kLampHead`.
const MeshPtr& lampPostMesh();
inline constexpr Vec3 kLampHead{0, 7.2f, 2.3f};
/// The lit lens, about the lamp's head.
const MeshPtr& lampLensMesh();

const MeshPtr& litterBinMesh();
const MeshPtr& hydrantMesh();
const MeshPtr& coneMesh();
/// A striped trestle, `kBarrierWidth` across.
const MeshPtr& barrierMesh();
inline constexpr float kBarrierWidth = 2.4f;

/// A pole on the right-hand kerb with a head on it, and another hung over the road; all lamps dark.
const MeshPtr& trafficLightMesh();
/// The red (0), amber (1) or green (2) lamps of both heads, in one slot for an unlit material.
const MeshPtr& trafficLampMesh(int lamp);

/// A level crossing's post, and its boom, which reaches along +x from its hinge.
const MeshPtr& crossingPostMesh();
MeshPtr crossingBoomMesh(float length);
inline constexpr Vec3 kBoomHinge{0, 1.1f, -0.35f};
/// Three carriages, centred.
const MeshPtr& trainMesh();
inline constexpr Vec3 kTrainSize{2.9f, 4, 46};

const Model& bench();
const Model& busShelter();
const Model& cafeTable();
const Model& snowman();

} // namespace kb::art
