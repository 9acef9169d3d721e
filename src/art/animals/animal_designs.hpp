#pragma once

#include "art/animals/animals.hpp"
#include "engine/core/color.hpp"

namespace kb::art {

/// How a coat is marked: in bands round the body, in patches, or plain over a paler belly.
enum class Coat { Plain, Stripes, Patches };

/// The measurements of a kind of animal, in metres and degrees. The body is a loaf along z about its centre,
/// `bodyHeight` above the ground; its legs reach the ground from under its four corners.
struct AnimalDesign {
    AnimalFigures figures;
    Color coat, belly, dark, hoof;
    Coat marking = Coat::Plain;
    float length, halfHeight, halfWidth, bodyHeight;
    /// How much higher the shoulders stand than the hips.
    float slope = 0;
    /// How far the belly is drawn up in the middle, as a share of the body's height.
    float waist = 0.1f;
    /// How the body rounds off towards its chest and rump: the power of its sections' sizes along it, 0.5 a loaf
    /// that is nearly as deep at its ends as in its middle, more a barrel that rounds off sooner.
    float rounding = 0.5f;
    /// How much deeper the body is at its girth, behind the forelegs, and wider over its haunches, as shares of its
    /// height and width: a horse's barrel rather than an even tube.
    float girth = 0, haunches = 0;
    float legRadius, footRadius;
    /// How far the legs taper, 0 a straight post to 1 a thigh that merges into the body, flattened sideways, down to
    /// a slim shank over the hoof.
    float legTaper = 0;
    float neckLength, neckPitch, neckRadius;
    /// How much deeper than wide the neck is at its foot, and the head at its jaw: 1 round.
    float neckDepth = 1;
    float headLength, headRadius, muzzle, headDown;
    float headDepth = 1;
    float earSize;
    float tailLength;
    bool mane = false;     ///< a brush of hair along the neck
    bool lionMane = false; ///< a ruff about the head
    bool trunk = false;    ///< and tusks and great ears
    bool noseHorns = false;
    bool lyreHorns = false;
    bool ossicones = false;
    bool eyesOnTop = false; ///< to see above the water
    /// Degrees that the legs swing each way at a walk and a run.
    float walkSwing = 20, runSwing = 38;
};

/// The design of one of `animalKinds()`, by its index there, with the variant's differences.
AnimalDesign designOf(int kind, int variant);

} // namespace kb::art
