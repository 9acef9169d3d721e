/*
 * Paints the car through the material slots of its body and doors. findSlots has to run first: it
 * records which indices hold the default colour and decal materials, and the setters work from
 * those records. A colour tints the default materials themselves, while a decal replaces the
 * material in its slots, so the defaults must be back before a colour goes on. Material lists are
 * edited in place and show only once they are passed back through the car's setters.
 */
#include "engine/core/log.hpp"
#include "engine/render/material.hpp"
#include "game/data/constants.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_keys.hpp"

// The body's paint: colours, the spectrum colour, decals and police decals, which share the slots of the car's
// default materials.
namespace kb {
namespace {

using Slots = std::vector<MeshMatIndex>;
constexpr std::string_view kInstanceSuffix = " (Instance)";

// Matches by name, so a separate copy of a default still counts. Each slot keeps the default
// rather than the material found, which is what putDefaults later puts back. One default may fill
// several slots: default A against the list A, B, A gives slots 0 and 2.
Slots slotsOf(const MaterialList& materials, const MaterialList& defaults) {
    Slots slots;
    for (const MaterialPtr& wanted : defaults) {
        if (!wanted) continue;
        for (int index = 0; index < std::ssize(materials); ++index) {
            const MaterialPtr& there = materials[static_cast<std::size_t>(index)];
            if (there && there->name == wanted->name) slots.push_back({wanted, index});
        }
    }
    return slots;
}

// The slots were recorded earlier, so the index is checked against a list that may since have
// become shorter.
void put(MaterialList& materials, const Slots& slots, const MaterialPtr& material) {
    for (const MeshMatIndex& slot : slots)
        if (slot.index < std::ssize(materials)) materials[static_cast<std::size_t>(slot.index)] = material;
}

void putDefaults(MaterialList& materials, const Slots& slots) {
    for (const MeshMatIndex& slot : slots)
        if (slot.index < std::ssize(materials)) materials[static_cast<std::size_t>(slot.index)] = slot.m;
}

/// As a colour of 8 bits a channel holds it.
Color as32Bit(Color color) {
    // Clamping comes before rounding, so 1.4 becomes 1. A channel of 0.5 gives 127.5, rounds to
    // 128 and comes back as about 0.502.
    const auto channel = [](float value) { return std::round(std::clamp(value, 0.0f, 1.0f) * 255) / 255; };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

bool hasName(const MaterialList& materials, std::string_view name) {
    return std::ranges::any_of(materials,
                               [&](const MaterialPtr& material) { return material && material->name == name; });
}

bool isDefaultBus(const Cars& car) { return car.carName == ZivGameConstants::defaultBus; }

/// A car without doors of their own is painted on the body only.
void assignDoors(Cars& car) {
    // Passing a list back to its own setter is what makes the edits in it show.
    if (!car.DoorLeftMaterials().empty()) car.setDoorLeftMaterials(car.DoorLeftMaterials());
    if (!car.DoorRightMaterials().empty()) car.setDoorRightMaterials(car.DoorRightMaterials());
}

} // namespace

// Must run while the default materials are mounted: a slot already covered by a decal of another
// name would not be found. CarScript() is dereferenced untested, so the car has to exist by then.
void CarCustomisation::findSlots() {
    Cars& car = *CarScript();
    _bodyColorMatIndices = slotsOf(car.BodyMaterials(), _defaultColorMaterials);
    _bodyDecalMatIndices = slotsOf(car.BodyMaterials(), _defaultDecalMaterials);
    _doorLeftColorMatIndices = slotsOf(car.DoorLeftMaterials(), _defaultColorMaterials);
    _doorLeftDecalMatIndices = slotsOf(car.DoorLeftMaterials(), _defaultDecalMaterials);
    _doorRightColorMatIndices = slotsOf(car.DoorRightMaterials(), _defaultColorMaterials);
    _doorRightDecalMatIndices = slotsOf(car.DoorRightMaterials(), _defaultDecalMaterials);
}

// Only the decal slots need putting back, because paintSlots tints the default materials and
// replaces none.
void CarCustomisation::ResetDecalMaterials() {
    Cars* car = CarScript();
    if (!car) return;
    putDefaults(car->BodyMaterials(), _bodyDecalMatIndices);
    car->setBodyMaterials(car->BodyMaterials());
    // The default bus's stop sign shows with the body's next assignment.
    if (isDefaultBus(*car) && !car->BodyMaterials().empty()) car->BodyMaterials().back() = car->DefaultStopSignMaterial;
    putDefaults(car->DoorLeftMaterials(), _doorLeftDecalMatIndices);
    putDefaults(car->DoorRightMaterials(), _doorRightDecalMatIndices);
    assignDoors(*car);
}

// Puts back the same slots as ResetDecalMaterials but leaves the default bus's stop sign alone.
void CarCustomisation::ResePolicetDecalMaterials() {
    Cars* car = CarScript();
    if (!car) return;
    putDefaults(car->BodyMaterials(), _bodyDecalMatIndices);
    putDefaults(car->DoorLeftMaterials(), _doorLeftDecalMatIndices);
    putDefaults(car->DoorRightMaterials(), _doorRightDecalMatIndices);
    assignPaint();
}

// CarScript() must not be null here; the callers test it first.
void CarCustomisation::assignPaint() {
    Cars& car = *CarScript();
    car.setBodyMaterials(car.BodyMaterials());
    assignDoors(car);
}

// Colours the recorded default materials, so the result shows only where those are mounted. A
// material may have either property or both, and TrySetColor skips one that is absent.
void CarCustomisation::paintSlots(Color color) {
    for (const Slots* slots : {&_bodyColorMatIndices, &_doorLeftColorMatIndices, &_doorRightColorMatIndices})
        for (const MeshMatIndex& slot : *slots) {
            if (!slot.m) continue;
            TrySetColor(*slot.m, "_Tint", color);
            TrySetColor(*slot.m, "_Color", color);
        }
    assignPaint();
}

// The palette's last entry belongs to the spectrum: with 8 entries, 0 to 6 are fixed colours and 7
// is read from the store just before use. A negative number, or one past the end, only takes the
// decals off. An empty palette makes spectrum -1, so nothing is indexed.
void CarCustomisation::SetColorMaterial(int number) {
    ResetDecalMaterials();
    if (number < 0 || !CarScript()) return;
    const int spectrum = static_cast<int>(_BodyColorPalletes.size()) - 1;
    if (number > spectrum) return;
    if (number == spectrum)
        _BodyColorPalletes.back() =
            as32Bit(customisationKeys::readColor(customisationKeys::spectrumColorKey(CarScript()->carName), kClear));
    paintSlots(_BodyColorPalletes[static_cast<std::size_t>(number)]);
}

// Numbers below the spectrum's are refused, so the fixed colours cannot be overwritten. The decals
// have come off by then in any case.
void CarCustomisation::SetColorMaterial(int number, Color color) {
    ResetDecalMaterials();
    if (number < colorSpectrumNumber() || number >= std::ssize(_BodyColorPalletes) || !CarScript()) return;
    _BodyColorPalletes[static_cast<std::size_t>(number)] = as32Bit(color);
    paintSlots(_BodyColorPalletes[static_cast<std::size_t>(number)]);
    // The store gets the colour as passed, while the palette holds it rounded; reading it back
    // rounds it again.
    customisationKeys::writeColor(customisationKeys::spectrumColorKey(CarScript()->carName), color);
}

// A locked spectrum can be tried on: the car is painted and the colour stored, but the selection
// moves only once the spectrum is unlocked.
void CarCustomisation::ColorChangeInSpectrum(Color color) {
    SetColorMaterial(colorSpectrumNumber(), color);
    if (isOptionUnlocked(colorSpectrumNumber(), CustomiseOptions::COLORS)) selectedColorNumber = colorSpectrumNumber();
}

// The police lights go out whatever the number is. A negative number takes the decal off and
// brings the saved colour back if the car takes colours; one past the end is logged and leaves the
// mounted materials as they are.
void CarCustomisation::SetDecalMaterial(int number) {
    Cars* car = CarScript();
    if (!car) return;
    car->SetPoliceLightsActive(false);
    if (number < 0) {
        ResetDecalMaterials();
        if (isColor()) SetColorMaterial(_colorNumber());
        return;
    }
    if (number >= std::ssize(_decalMaterials)) return Log::error("{} has no decal {}", car->carName, number);
    // A police decal also covers the bus's last body material, so an ordinary one has to give the
    // stop sign back. This precedes the decal, which therefore wins if the last material is also a
    // decal slot.
    if (isDefaultBus(*car) && !car->BodyMaterials().empty()) car->BodyMaterials().back() = car->DefaultStopSignMaterial;
    const MaterialPtr& decal = _decalMaterials[static_cast<std::size_t>(number)];
    put(car->BodyMaterials(), _bodyDecalMatIndices, decal);
    put(car->DoorLeftMaterials(), _doorLeftDecalMatIndices, decal);
    put(car->DoorRightMaterials(), _doorRightDecalMatIndices, decal);
    assignPaint();
}

void CarCustomisation::SetPoliceDecalMaterial(int number) {
    Cars* car = CarScript();
    if (!car) return;
    // Only the materials go back to their defaults here; ApplyPoliceCarMod also sees to the lights
    // and the colour.
    if (number < 0) return ResetDecalMaterials();
    if (number >= std::ssize(_policeDecalMaterials))
        return Log::error("{} has no police decal {}", car->carName, number);
    const MaterialPtr& decal = _policeDecalMaterials[static_cast<std::size_t>(number)];
    put(car->BodyMaterials(), _bodyDecalMatIndices, decal);
    car->setBodyMaterials(car->BodyMaterials());
    if (isDefaultBus(*car) && !car->BodyMaterials().empty()) car->BodyMaterials().back() = decal;
    put(car->DoorLeftMaterials(), _doorLeftDecalMatIndices, decal);
    put(car->DoorRightMaterials(), _doorRightDecalMatIndices, decal);
    assignDoors(*car);
    car->SetPoliceLightsActive(true);
    policeDecalApplied.raise(number);
}

void CarCustomisation::ApplyPoliceCarMod(int number, bool /*isForPreview*/) {
    if (number >= 0) {
        policeDecalApplied.raise(number);
        return SetPoliceDecalMaterial(number);
    }
    // The defaults return before the colour does, since the colour is laid on those materials.
    ResetDecalMaterials();
    if (CarScript()) CarScript()->SetPoliceLightsActive(false);
    if (isColor()) SetColorMaterial(_colorNumber());
}

void CarCustomisation::PreviewPoliceDecalOnGarage(int number) {
    SetPoliceDecalMaterial(number);
    if (CarScript()) CarScript()->SetPoliceLightsActive(true);
}

// The car's material switches ask these.

bool CarCustomisation::isDefaultColorMaterial(const std::string& name) const {
    return hasName(_defaultColorMaterials, name);
}
bool CarCustomisation::isDecalMaterial(const std::string& name) const { return hasName(_decalMaterials, name); }
bool CarCustomisation::isPoliceDecalMaterial(const std::string& name) const {
    return hasName(_policeDecalMaterials, name);
}

// Works on a copy of the list and clones each material it colours, so whatever else uses the
// originals keeps its look. Here "_Tint" is tried only when "_Color" is absent, whereas paintSlots
// sets both.
MaterialList CarCustomisation::applyBodyColor(const MaterialList& materials) const {
    const int number = _colorNumber();
    if (materials.empty() || number >= std::ssize(_BodyColorPalletes)) return materials;
    const Color color = _BodyColorPalletes[static_cast<std::size_t>(number)];
    MaterialList painted = materials;
    for (MaterialPtr& material : painted) {
        if (!material) continue;
        std::string_view name = material->name;
        // An instance carries the suffix in its name, so "Paint (Instance)" is compared as
        // "Paint".
        if (name.ends_with(kInstanceSuffix)) name.remove_suffix(kInstanceSuffix.size());
        if (!isDefaultColorMaterial(std::string(name))) continue;
        material = material->clone();
        if (!TrySetColor(*material, "_Color", color)) TrySetColor(*material, "_Tint", color);
    }
    return painted;
}

// The result tells whether the property exists, which lets applyBodyColor fall back to another
// one.
bool CarCustomisation::TrySetColor(Material& material, std::string_view property, Color color) {
    if (!material.hasProperty(property)) return false;
    material.setColor(property, color);
    return true;
}

} // namespace kb
