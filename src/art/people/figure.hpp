#pragma once

#include "art/people/look.hpp"
#include "engine/render/fwd.hpp"

namespace kb::art {

/// A body's measurements, in metres. Heads are large, so that faces read at a distance.
struct Proportions {
    float leg;
    float torso;
    float shoulders; ///< half the width, as are the next two
    float waist;
    float hips;
    float depth; ///< as a share of the width
    float arm;
    float limb; ///< a leg's radius
    float head; ///< radius

    // The joints, on the right-hand side, each from the one before it.
    Vec3 hipJoint() const { return {0.5f * hips, 0, 0}; }
    Vec3 knee() const { return {0, -0.48f * leg, 0}; }
    Vec3 shoulderJoint() const { return {shoulders - 0.1f * limb, 0.8f * torso, 0}; }
    Vec3 elbow() const { return {0, -0.48f * arm, 0}; }
    Vec3 wrist() const { return {0, -0.52f * arm, 0}; }
    Vec3 neck() const { return {0, torso, 0}; }
    Vec3 headCentre() const { return {0, 0.98f * head, 0.04f * head}; }
};

const Proportions& proportionsOf(Physique physique);

/// How wide the upper arm is at the elbow, its thinner end, in metres.
float upperArmWidth(const Proportions& size);

/// A person's meshes, each around its own joint and coloured by its vertices. At `Detail::Crowd`
/// the head, the bag, shins and forearms are part of the mesh above them, and null here.
struct Figure {
    Physique physique;
    /// A `Top::Vest` seen from near is slot 0, in white, so that a texture can pattern it; the rest is then slot 1.
    MeshPtr torso;
    MeshPtr head;
    MeshPtr upperArm;
    MeshPtr forearm;
    MeshPtr thigh;
    MeshPtr shin;
    MeshPtr backpack; ///< in white, to be coloured by its material
};

Figure makeFigure(const Look& look, Detail detail);

/// A figure of `Detail::Near` as it is drawn from afar: parted at the same joints, in the faces of `Detail::Crowd`,
/// with the same slots in each part.
Figure makeDistantFigure(const Look& look);

/// The metres, as through the driving camera's lens of 55 degrees, from which a figure of `Detail::Near` is drawn in
/// its distant form: where its upper arm is two pixels across in a picture 720 pixels high. A wider lens, as the
/// bus's of 65, sees it as though from further off.
float distantFormFrom(Physique physique);

} // namespace kb::art
