/*
 * Turns a press or drag along a palette picture into a paint or neon colour on the garage's car,
 * and shows and reports what that spectrum costs. A pointer event becomes a point local to the
 * picture, the handle moves there, the place is saved under the car's name, and the pixel under
 * the handle goes to the car's CarCustomisation. The picker's steps share `cars_`, which
 * shownCar() refreshes, so the methods that start from outside call it before the key is built.
 * The slider and the popup work from their own copy of the car's properties, taken when they open.
 */
#include "game/garage/customisation/spectrum.hpp"

#include "engine/core/math.hpp"
#include "engine/core/strings.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/image.hpp"
#include "game/data/analytics_labels.hpp"
#include "game/data/named_enum.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved.hpp"
#include "game/data/saved_keys.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/customisation/option_button.hpp"
#include "game/garage/customisation/price_options.hpp"
#include "game/garage/garage_links.hpp"
#include "game/garage/screen/base_garage.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/vehicle/cars.hpp"

namespace kb {
namespace {

using Kind = CustomiseOptions;
using namespace ZivGameConstants;

// No value means that nothing was saved, while a saved list of the wrong length gives {0, 0}.
// onEnable() treats the two differently: the first may paint the car from the palette's middle,
// the second just places the handle.
std::optional<Vec2> readVector(const std::string& key) {
    if (!store::has(key)) return std::nullopt;
    const FloatList values = store::read<FloatList>(key, {});
    // A key that can't be read stands at the middle.
    return values.size() == 2 ? Vec2{values[0], values[1]} : Vec2{0};
}

std::string chapterName() { return toLower(GetCurrentChapterName()); }
// Level 0 is reported as 1, so 0 and 1 look the same in the reports.
int levelShown() { return currentLevelNo == 0 ? 1 : currentLevelNo; }

/// How the spectrums' reports name the car.
AnalyticsEvent& aboutTheCar(AnalyticsEvent& event, const _DynamicCarProperties& car) {
    // The event is handed back so that the caller can go on chaining, as OpenPopup() does with
    // "item_type".
    return event.add("content_name", chapterName())
        .add("level", levelShown())
        .add("item_category", toLower(nameOf(car._CarCategory)))
        .add("item_name", car._CarName)
        .add("item_no", car._CarNumbInGarage);
}

} // namespace

// The picker.

Cars* ColorPicker::shownCar() {
    // Without a garage or a car this returns early and `cars_` keeps its last value, so callers
    // must test the answer and not `cars_`.
    const BaseGarage* garage = BaseGarage::_inst.get();
    Object* car = garage ? garage->CurrentVisibleCar() : nullptr;
    if (!car) return nullptr;
    cars_ = car->get<Cars>();
    return cars_.get();
}

// Local points run from -half to +half around the middle: a picture 300 wide has x from -150 to
// 150.
Vec2 ColorPicker::halfSize() const { return object().require<ui::Element>().size() / 2.0f; }

// The suffix keeps the paint place and the neon place of one car apart. `cars_` has to be current
// here, or the place is filed under another car's name.
std::string ColorPicker::positionKey() const { return (cars_ ? cars_->carName : "") + (forNeon ? "_Neon" : "_Color"); }

// The height is taken from `defaultPosition`, never from the finger, so the palette row that
// pickAtHandle() reads does not change with a drag.
void ColorPicker::placeHandle(float x) {
    if (pickerObj) pickerObj->setLocalPosition({x, defaultPosition.y, 0});
}

// OnEnter() has to come first, because OnClick() ignores a point while `isDraggable_` is false,
// and a touch may land without an enter event before it.
void ColorPicker::onPointerDown(const ui::Pointer& pointer) {
    OnEnter();
    held_ = true;
    OnClick(pointer.position);
}

void ColorPicker::OnClick(Vec2 screenPoint) {
    // shownCar() is more than a test: it sets the `cars_` that positionKey() and the pick below
    // rely on.
    if (!isDraggable_ || !shownCar()) return;
    pos = object().require<ui::Element>().screenToLocal(screenPoint);
    // A finger at x = 190 on a picture 300 wide is held at 150, the right end. The height stays as
    // it came, since the handle does not follow it.
    pos.x = std::clamp(pos.x, -halfSize().x, halfSize().x);
    placeHandle(pos.x);
    // Drags come through here too, so the place is written at each step of a drag and not just
    // when the finger lifts.
    store::write<FloatList>(positionKey(), {pos.x, pos.y}, Flush::Now);
    pickAtHandle();
}

// Saves `pos` but picks from the handle's own place. On a car with nothing saved this stores the
// default place, after which onEnable() finds a saved place and no longer paints the palette's
// middle.
void ColorPicker::SetCurrentPostionColor() {
    if (!shownCar()) return;
    store::write<FloatList>(positionKey(), {pos.x, pos.y}, Flush::Now);
    pickAtHandle();
}

void ColorPicker::pickAtHandle() {
    const auto* image = object().get<ui::Image>();
    const TexturePtr palette = image ? image->sprite.texture : nullptr;
    if (!palette || !pickerObj) return;
    const Vec2 half = halfSize();
    const Vec2 handle(pickerObj->localPosition());
    const int width = palette->width(), height = palette->height();
    // Maps the handle from -half..half to a pixel column. With a palette 256 wide and half.x =
    // 150, a handle at 75 gives 256 * 225 / 300 = 192. The right end gives 256, one past the last
    // column, which the clamp brings back to 255.
    const int x = std::clamp(roundToInt(width * (handle.x + half.x) / (2 * half.x)), 0, width - 1);
    const int y = std::clamp(roundToInt(height * (handle.y + half.y) / (2 * half.y)), 0, height - 1);
    // The row is turned over because local height and image rows count in opposite directions: in
    // a palette 64 high, y = 0 reads row 63.
    pickedColor = toColor(palette->image().at(x, height - 1 - y));
    customisationKeys::writeColor((cars_ ? cars_->carName : "") + "_color_selected", pickedColor);
    ChangedTheColorIfPossible();
}

// Ignores the handle and does not look the car up again, so `cars_` must have been set before, as
// onEnable() does.
void ColorPicker::setColorOnUnlocked() {
    const auto* image = object().get<ui::Image>();
    const TexturePtr palette = image ? image->sprite.texture : nullptr;
    if (!palette) return;
    pickedColor = toColor(palette->image().at(palette->width() / 2, palette->height() / 2));
    customisationKeys::writeColor((cars_ ? cars_->carName : "") + "_color_selected", pickedColor);
    ChangedTheColorIfPossible();
}

// Goes to the customisation on the picker's own car and not to the shared instance. A car without
// one is left as it is, though the callers have stored the colour by then.
void ColorPicker::ChangedTheColorIfPossible() {
    CarCustomisation* custom = cars_ ? cars_->object().get<CarCustomisation>() : nullptr;
    if (!custom) return;
    forNeon ? custom->ColorChangeInNeonSpectrum(pickedColor) : custom->ColorChangeInSpectrum(pickedColor);
}

// Opening the panel puts the handle where the car's colour was picked.
void ColorPicker::onEnable() {
    if (!shownCar()) return;
    const std::optional<Vec2> saved = readVector(positionKey());
    if (!saved) {
        // No place is written here, so a car whose handle is never moved comes through this branch
        // at each opening. The neon picker places its handle and leaves the car's lights alone.
        pos = defaultPosition;
        placeHandle(defaultPosition.x);
        if (!forNeon) setColorOnUnlocked();
        return;
    }
    // With a saved place just the handle moves; the car is not painted again.
    pos = *saved;
    placeHandle(saved->x);
}

void ColorPicker::SetDefaultColor() {
    if (!shownCar()) return;
    const std::optional<Vec2> saved = readVector(positionKey());
    // The handle must be back at its saved place before the palette is read, since the colour
    // under it is handed to readColor() along with the key.
    if (saved) placeHandle(saved->x);
    const auto* image = object().get<ui::Image>();
    const TexturePtr palette = image ? image->sprite.texture : nullptr;
    Color underHandle = pickedColor;
    if (palette && pickerObj) {
        const Vec2 half = halfSize();
        const Vec2 handle(pickerObj->localPosition());
        const int x =
            std::clamp(roundToInt(palette->width() * (handle.x + half.x) / (2 * half.x)), 0, palette->width() - 1);
        underHandle = toColor(palette->image().at(x, palette->height() / 2));
    }
    if (!saved) {
        pickedColor = underHandle;
        placeHandle(defaultPosition.x);
    } else {
        pickedColor =
            customisationKeys::readColor(customisationKeys::spectrumColorKey(cars_->object().name()), underHandle);
    }
    ChangedTheColorIfPossible();
}

// The slider.

void SpectrumSlider::onEnable() {
    // The copy is taken before report() and UpdateUi(), which both read `currentCar`.
    if (CarCustomisation::instance) currentCar = CarCustomisation::instance->thisCar;
    report("shown");
    UpdateUi();
    // The event is static and outlives any one slider, so this must stay paired with the
    // unsubscribe in onDisable().
    updateUIForPurcahse.subscribe(this, &SpectrumSlider::UpdateUi);
}

void SpectrumSlider::onDisable() {
    report("close");
    updateUIForPurcahse.unsubscribe(this);
}

void SpectrumSlider::UpdateUi() {
    GarageCustPriceOptions::showSpectrumPrice(currentCar, type, badge.get(), priceOptionsInfoPanelsSpectrum.get());
}

void SpectrumSlider::report(const std::string& action) const {
    const CarCustomisation* custom = CarCustomisation::instance.get();
    // The spectrum's number comes from the customisation, so without one nothing is sent.
    if (!custom) return;
    AnalyticsEvent event("display_spectrum_slider");
    event.add("content_name", chapterName())
        .add("level", levelShown())
        .action(action)
        .add("item_category", toLower(nameOf(currentCar._CarCategory)))
        .add("item_name", currentCar._CarName)
        .add("item_no", currentCar._CarNumbInGarage);
    if (type == Kind::NEONS)
        event.add("neon_no", custom->neonSpectrumNumber()).add("item_type", "neons");
    else
        event.add("color_no", custom->colorSpectrumNumber()).add("item_type", "colors");
    event.source(links::isLevelEndScreenUp() ? "levelend" : "catalogue").send();
}

// The offer.

bool SpectrumPopup::isOpen() const { return popup && popup->activeSelf(); }

void SpectrumPopup::OpenPopup() {
    // The car comes first: the texts, the background and both reports below read `currCar`.
    if (CustomisationPanel::instance) currCar = CustomisationPanel::instance->CurrentCar();
    setActiveIfAny(popup, true);
    updateTexts();
    updatePopup();
    AnalyticsEvent select("select_customization");
    aboutTheCar(select, currCar)
        .add("item_type", forNeon ? "neons" : "colors")
        .add(forNeon ? "neon_no" : "color_no", 5)
        .source("catalogue")
        .add("state", "locked")
        .send();
    report("shown");
}

void SpectrumPopup::Close() {
    // A second Close() sends no second "close" report. A missing `popup` counts as closed.
    if (!isOpen()) return;
    report("close");
    setActiveIfAny(popup, false);
}

void SpectrumPopup::updateTexts() {
    const CustomOptionPricing spectrum = forNeon ? currCar._NeonSpectrumPricing : currCar._ColorSpectrumPricing;
    const CarCustomisation* custom = CarCustomisation::instance.get();
    const Kind kind = forNeon ? Kind::NEONS : Kind::COLORS;
    const int number = custom ? (forNeon ? custom->neonSpectrumNumber() : custom->colorSpectrumNumber()) : 0;
    // Without a customisation to ask, the full price in videos is shown: a spectrum of 3 videos
    // shows 3.
    const int left = custom ? custom->GetVideoCountRequired(kind, number, spectrum.VideoAds) : spectrum.VideoAds;
    if (price) price->show(spectrum, left);
    // A price of 500 coins and 0 videos hides the word, as there is nothing to choose between.
    setActiveIfAny(ORText, spectrum.VideoAds != 0 && spectrum.Coins != 0);
}

void SpectrumPopup::updatePopup() {
    // Looks for "bus" anywhere in the lowered type name, so a name such as "MiniBus" would count.
    // One background is switched on and the other off.
    const bool bus = toLower(nameOf(currCar._CarType)).find("bus") != std::string::npos;
    setActiveIfAny(BusBG, bus);
    setActiveIfAny(CarBG, !bus);
}

void SpectrumPopup::report(const std::string& action) const {
    const CustomOptionPricing spectrum = forNeon ? currCar._NeonSpectrumPricing : currCar._ColorSpectrumPricing;
    const CarCustomisation* custom = CarCustomisation::instance.get();
    AnalyticsEvent event("display_customization_popup");
    aboutTheCar(event, currCar).add("item_type", forNeon ? "neons" : "colors");
    if (forNeon)
        event.add("neon_no", 5);
    else
        event.add("color_no", custom ? custom->colorSpectrumNumber() : 0);
    event.add("count_coins", spectrum.Coins)
        .add("count_video", spectrum.VideoAds)
        .action(action)
        .source(BaseGarage::_inst ? "catalogue" : "levelend")
        .send();
}

} // namespace kb
