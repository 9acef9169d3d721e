/*
 * Holds the measurements and colours of seven kinds of animal and makes a design for any kind and
 * variant. `kKinds` lists the figures, one maker function for each kind adds the body's shape to
 * them, and `designOf` picks the maker by index and then varies size, coat and mane. The index is
 * the link between them all: the table, the makers' `kKinds[n]` and the list in `designOf` must
 * keep the same order.
 */
#include "art/animals/animal_designs.hpp"

#include <array>

namespace kb::art {
namespace {

// Species, walk, run, swim, swims, half the collider's size, and wariness.
constexpr std::array kKinds{
    AnimalFigures{"zebra", 1.5f, 9, 0, false, 0.35f, 2.1f, 1.2f, 22},
    AnimalFigures{"giraffe", 1.6f, 7, 0, false, 0.45f, 5, 1.3f, 26},
    AnimalFigures{"elephant", 1.3f, 4.5f, 0, false, 0.9f, 3.2f, 2.2f, 16},
    AnimalFigures{"lion", 1.3f, 8, 0, false, 0.3f, 1.4f, 1.1f, 14},
    AnimalFigures{"rhino", 1.2f, 6, 0, false, 0.6f, 1.7f, 1.8f, 16},
    AnimalFigures{"hippo", 1.0f, 4, 1.2f, true, 0.7f, 1.5f, 1.9f, 14},
    AnimalFigures{"antelope", 1.4f, 10, 0, false, 0.25f, 1.6f, 0.8f, 28},
};

// The one kind that sets the rounding, girth, haunches, leg taper and the depths of neck and head.
// The others leave these at their defaults, and so have straight legs and round necks.
AnimalDesign zebra() {
    // Designated initialisers must follow the order of the fields in `AnimalDesign`. A field left
    // out takes its default from the header, or zero if it has none, so a new kind must give every
    // measure that has no default.
    AnimalDesign d{.figures = kKinds[0],
                   .coat = Color::hex(0xF4F1E8),
                   .belly = Color::hex(0xF4F1E8),
                   .dark = Color::hex(0x1E1B1A),
                   .hoof = Color::hex(0x2A2522),
                   .marking = Coat::Stripes,
                   .length = 1.9f,
                   .halfHeight = 0.38f,
                   .halfWidth = 0.3f,
                   .bodyHeight = 1.1f,
                   .slope = 0.06f,
                   .waist = 0.16f,
                   .rounding = 1,
                   .girth = 0.14f,
                   .haunches = 0.2f,
                   .legRadius = 0.085f,
                   .footRadius = 0.06f,
                   .legTaper = 1,
                   .neckLength = 0.85f,
                   .neckPitch = 48,
                   .neckRadius = 0.17f,
                   .neckDepth = 1.35f,
                   .headLength = 0.62f,
                   .headRadius = 0.14f,
                   .muzzle = 0.62f,
                   .headDown = 38,
                   .headDepth = 1.25f,
                   .earSize = 0.17f,
                   .tailLength = 0.7f};
    d.mane = true;
    return d;
}

// The body's centre is 2 m up and half its height is 0.42 m, so the underside is about 1.58 m from
// the ground before the slope and waist shape it. The waist is left at its default of 0.1.
AnimalDesign giraffe() {
    AnimalDesign d{.figures = kKinds[1],
                   .coat = Color::hex(0xE9C27A),
                   .belly = Color::hex(0xF1DCAE),
                   .dark = Color::hex(0x8A4B22),
                   .hoof = Color::hex(0x3A2A20),
                   .marking = Coat::Patches,
                   .length = 1.9f,
                   .halfHeight = 0.42f,
                   .halfWidth = 0.32f,
                   .bodyHeight = 2.0f,
                   .slope = 0.3f,
                   .legRadius = 0.08f,
                   .footRadius = 0.065f,
                   .neckLength = 2.1f,
                   .neckPitch = 62,
                   .neckRadius = 0.17f,
                   .headLength = 0.6f,
                   .headRadius = 0.13f,
                   .muzzle = 0.7f,
                   .headDown = 14,
                   .earSize = 0.14f,
                   .tailLength = 0.9f};
    d.ossicones = true;
    d.walkSwing = 18;
    d.runSwing = 30;
    return d;
}

// The coat's marking is not set, so it stays `Plain`, as for all the kinds below.
AnimalDesign elephant() {
    AnimalDesign d{.figures = kKinds[2],
                   .coat = Color::hex(0x8F8A86),
                   .belly = Color::hex(0x7E7975),
                   .dark = Color::hex(0x5E5956),
                   .hoof = Color::hex(0xBDB3A6),
                   .length = 3.3f,
                   .halfHeight = 0.95f,
                   .halfWidth = 0.85f,
                   .bodyHeight = 2.1f,
                   .slope = 0.12f,
                   .waist = 0.04f,
                   .legRadius = 0.3f,
                   .footRadius = 0.32f,
                   .neckLength = 0.45f,
                   .neckPitch = 10,
                   .neckRadius = 0.6f,
                   .headLength = 0.95f,
                   .headRadius = 0.6f,
                   .muzzle = 0.55f,
                   .headDown = 20,
                   .earSize = 0.95f,
                   .tailLength = 1.0f};
    d.trunk = true;
    d.walkSwing = 16;
    // The smallest swing at a run of all the kinds, against a default of 38 degrees.
    d.runSwing = 24;
    return d;
}

// Sets no swings, so the legs move by the defaults, 20 degrees at a walk and 38 at a run.
AnimalDesign lion() {
    AnimalDesign d{.figures = kKinds[3],
                   .coat = Color::hex(0xD5A35A),
                   .belly = Color::hex(0xEBCB92),
                   .dark = Color::hex(0x6B3F1D),
                   .hoof = Color::hex(0xC9924D),
                   .length = 1.7f,
                   .halfHeight = 0.32f,
                   .halfWidth = 0.26f,
                   .bodyHeight = 0.85f,
                   .slope = 0.04f,
                   .waist = 0.22f,
                   .legRadius = 0.1f,
                   .footRadius = 0.1f,
                   .neckLength = 0.35f,
                   .neckPitch = 25,
                   .neckRadius = 0.2f,
                   .headLength = 0.45f,
                   .headRadius = 0.2f,
                   .muzzle = 0.65f,
                   .headDown = 8,
                   .earSize = 0.08f,
                   .tailLength = 0.9f};
    // Only the starting value: `designOf` takes the ruff away again for odd variants.
    d.lionMane = true;
    return d;
}

// The only kind whose neck has a negative pitch.
AnimalDesign rhino() {
    AnimalDesign d{.figures = kKinds[4],
                   .coat = Color::hex(0x9C958E),
                   .belly = Color::hex(0x8A837C),
                   .dark = Color::hex(0x5F5852),
                   .hoof = Color::hex(0x57504A),
                   .length = 2.8f,
                   .halfHeight = 0.6f,
                   .halfWidth = 0.55f,
                   .bodyHeight = 1.15f,
                   .slope = 0.08f,
                   .waist = 0.05f,
                   .legRadius = 0.18f,
                   .footRadius = 0.2f,
                   .neckLength = 0.4f,
                   .neckPitch = -5,
                   .neckRadius = 0.45f,
                   .headLength = 0.85f,
                   .headRadius = 0.3f,
                   .muzzle = 0.75f,
                   .headDown = 22,
                   .earSize = 0.15f,
                   .tailLength = 0.45f};
    d.noseHorns = true;
    d.walkSwing = 16;
    d.runSwing = 28;
    return d;
}

// The only body wider than it is high, and the lowest slung: its underside is 0.95 - 0.62 = 0.33 m
// up. The waist is set to 0 because leaving it out would give 0.1, and the slope is left at 0, so
// shoulders and hips are level.
AnimalDesign hippo() {
    AnimalDesign d{.figures = kKinds[5],
                   .coat = Color::hex(0x7D6C78),
                   .belly = Color::hex(0xC8939A),
                   .dark = Color::hex(0x4E4350),
                   .hoof = Color::hex(0x4E4350),
                   .length = 3.0f,
                   .halfHeight = 0.62f,
                   .halfWidth = 0.7f,
                   .bodyHeight = 0.95f,
                   .waist = 0,
                   .legRadius = 0.2f,
                   .footRadius = 0.22f,
                   .neckLength = 0.35f,
                   .neckPitch = 0,
                   .neckRadius = 0.5f,
                   .headLength = 0.95f,
                   .headRadius = 0.42f,
                   .muzzle = 1.05f,
                   .headDown = 6,
                   .earSize = 0.08f,
                   .tailLength = 0.3f};
    d.eyesOnTop = true;
    d.walkSwing = 15;
    d.runSwing = 26;
    return d;
}

AnimalDesign antelope() {
    AnimalDesign d{.figures = kKinds[6],
                   .coat = Color::hex(0xC07A3C),
                   .belly = Color::hex(0xF3E9DA),
                   .dark = Color::hex(0x2B1E16),
                   .hoof = Color::hex(0x2B1E16),
                   .length = 1.2f,
                   .halfHeight = 0.25f,
                   .halfWidth = 0.17f,
                   .bodyHeight = 0.8f,
                   .slope = 0.05f,
                   .waist = 0.18f,
                   .legRadius = 0.045f,
                   .footRadius = 0.03f,
                   .neckLength = 0.45f,
                   .neckPitch = 55,
                   .neckRadius = 0.09f,
                   .headLength = 0.32f,
                   .headRadius = 0.08f,
                   .muzzle = 0.6f,
                   .headDown = 30,
                   .earSize = 0.12f,
                   .tailLength = 0.25f};
    d.lyreHorns = true;
    // The widest swing of all the kinds; the walk keeps the default.
    d.runSwing = 44;
    return d;
}

} // namespace

// The span looks into a constant table that lasts as long as the program, so callers may keep it.
// A position in it is the `kind` that `designOf` takes.
std::span<const AnimalFigures> animalKinds() { return kKinds; }

// The name must match exactly; an unknown one gives null, which the caller has to check. The
// pointer is into `kKinds`, so its distance from the start of `animalKinds()` is the kind's index.
const AnimalFigures* findAnimalKind(std::string_view species) {
    for (const AnimalFigures& kind : kKinds)
        if (kind.species == species) return &kind;
    return nullptr;
}

// Neither argument is checked: `kind` must be 0 to 6 and `variant` must not be negative, as both
// lead to array indices. The same pair gives the same design each time, and the differences repeat
// after 12 variants, since they depend on the remainders by 4, 3 and 2.
AnimalDesign designOf(int kind, int variant) {
    constexpr AnimalDesign (*kMakers[])() = {zebra, giraffe, elephant, lion, rhino, hippo, antelope};
    AnimalDesign design = kMakers[kind]();
    // Some a little bigger, some a little darker; every other lion a lioness, and the young are smaller.
    const float sizes[] = {1, 0.94f, 1.05f, 0.72f};
    // Variant 3 gives 0.72, so a young zebra is 1.9 * 0.72 = 1.368 m long with its body's centre
    // 0.792 m up. Body height and leg thickness shrink together with the rest, which keeps the
    // proportions. Angles, shares such as the waist, and `figures` with its speeds and collider
    // keep the kind's own values.
    const float size = sizes[variant % 4];
    for (float* measure : {&design.length, &design.halfHeight, &design.halfWidth, &design.bodyHeight, &design.legRadius,
                           &design.footRadius, &design.neckLength, &design.neckRadius, &design.headLength,
                           &design.headRadius, &design.earSize, &design.tailLength})
        *measure *= size;
    // Variants 1, 4, 7 and so on; only the coat changes, not the belly, markings or hooves.
    if (variant % 3 == 1) design.coat = design.coat.shaded(0.92f);
    // Sizes 0.94 and 0.72 fall on odd variants, so a lion with a ruff is always of size 1 or 1.05
    // and the young never have one. Variant 7, for example, is small, darker and without a ruff.
    if (design.lionMane && variant % 2 == 1) design.lionMane = false;
    return design;
}

} // namespace kb::art
