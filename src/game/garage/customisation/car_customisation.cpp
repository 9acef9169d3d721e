/*
 * Decides which options a car can offer, whether each is unlocked and what it costs, and reads and
 * writes the player's saved choices. Waking copies the car's catalogue record and cuts the option
 * lists to fit it; starting then puts the saved options on the car and loads them into the
 * selected numbers. That order matters, because the getters of the saved numbers check them
 * against the lists as cut. The setters write straight to the saved keys, and those for paint and
 * decals also switch the paint mode. Kinds are looked up in a shared table whose rows point at the
 * record's price list and at the selected number to use.
 */
#include "game/garage/customisation/car_customisation.hpp"

#include "engine/core/log.hpp"
#include "engine/core/strings.hpp"
#include "game/data/ad_state.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/run_state.hpp"
#include "game/data/saved_keys.hpp"
#include "game/garage/customisation/car_customisation_helper.hpp"
#include "game/garage/customisation/customisation_keys.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/customisation/option_kinds.hpp"
#include "game/garage/garage_links.hpp"
#include "game/services/analytics/analytics_event.hpp"

namespace kb {
namespace {

using Kind = CustomiseOptions;
constexpr int kNone = -1;

/// The number, if the car has that many options, or else none.
int ifOffered(int number, std::size_t count) {
    // A saved number can outlive the list it was picked from, so it is checked on reading and not
    // trusted as an index. With 5 options, 4 stays 4, while 5 and -1 both come back as -1.
    return number >= 0 && number < static_cast<int>(count) ? number : kNone;
}

/// Keeps as many options as the record prices and every list has an entry for, saying so if they differ.
template <class... Lists>
void keepPricedOnly(bool offered, std::size_t prices, const std::string& car, std::string_view what, Lists&... lists) {
    // The shortest of the prices and the lists decides. With 10 prices, 8 materials and 9 icons
    // the count is 8, and both lists are cut to 8, so an index that is good for one is good for
    // the other. The count is never above a list's size, so the resize can only shrink.
    const std::size_t count = std::min({prices, lists.size()...});
    // A kind that the car doesn't offer may well lack prices, so a mismatch there is not logged,
    // but its lists are cut all the same.
    if (offered && ((prices != count) || ... || (lists.size() != count)))
        Log::error("{}: {} without a price, a material or an icon are left out", car, what);
    (lists.resize(count), ...);
}

} // namespace

void CarCustomisation::onAwake() {
    instance = this;
    if (CarScript() && CarDynamicData::carDynamicData)
        thisCar = CarDynamicData::carDynamicData->GetCarProperties(CarScript()->carName);
    // Has to come after the record is copied, since the prices in `thisCar` decide how much of
    // each list stays.
    dropOptionsTheCatalogueLacks();
}

/// Every option needs its price, and its material, preset or icon: one that lacks any of them is not offered.
void CarCustomisation::dropOptionsTheCatalogueLacks() {
    const std::string& car = CarScript() ? CarScript()->carName : object().name();
    const auto offers = [this](Kind kind) { return includes(_modes, kind); };
    // Decals keep their materials and icons in two parallel lists, which must stay equally long. A
    // rim, spoiler or neon preset carries its own icon, so one list is enough for each of those.
    keepPricedOnly(offers(Kind::DECALS), thisCar._DecalsPricing.size(), car, "decals", _decalMaterials, _decalIcons);
    keepPricedOnly(offers(Kind::POLICE_DECAL), thisCar._PoliceDecalPricing.size(), car, "police decals",
                   _policeDecalMaterials, _policeDecalIcons);
    keepPricedOnly(offers(Kind::RIMS), thisCar._RimPricing.size(), car, "rims", _rimObjects);
    keepPricedOnly(offers(Kind::SPOILERS), thisCar._SpoilerPricing.size(), car, "spoilers", _spoilerObjects);
    keepPricedOnly(offers(Kind::NEONS), thisCar._NeonPricing.size(), car, "neon lights", neonPreset);
    // The last body colour is reserved for the spectrum, whose number is the palette's size. With
    // 6 palette colours and only 5 body colours, the palette is cut to 4: numbers 0 to 3 are
    // colours and 4 is the spectrum. An empty body list is handled apart, because its unsigned
    // size less one would wrap round to a huge number.
    if (!_ColorPalletes.empty() && _BodyColorPalletes.size() < _ColorPalletes.size() + 1) {
        Log::error("{}: the colours to paint lack one for each colour of the palette and one for the spectrum", car);
        _ColorPalletes.resize(_BodyColorPalletes.empty() ? 0 : _BodyColorPalletes.size() - 1);
    }
}

void CarCustomisation::onStart() {
    ZivGameConstants::RvCount = ZivGameConstants::InterstiatialRvCount = 0;
    if (CustomisationPanel::instance) CustomisationPanel::instance->ShowCustomiseOptions();
    // A car that offers nothing stops here, so the shared current numbers below keep what they
    // had.
    if (_modes == CustomiseOptions{}) return;
    if (CarScript()) {
        findSlots();
        ApplyCustomOptions();
    }
    for (const Kind kind : {Kind::COLORS, Kind::DECALS, Kind::RIMS, Kind::SPOILERS, Kind::NEONS, Kind::POLICE_DECAL})
        selectSavedChoice(kind);
    using namespace ZivGameConstants;
    // These are copies taken once, at the start. The setters of the saved numbers below don't
    // refresh them.
    currentCarDecalNumber = _decalNumber();
    currentCarNeonNumber = _neonNumber();
    currentCarRimNumber = _rimNumber();
    currentCarSpoilerNumber = _spoilerNumber();
    currentCarColorNumber = _colorNumber();
    currentCarPoliceDecalNumber = _policeDecalNumber();
}

// Subscribing by enabled state is what lets one unlock reach every enabled car. It must stay
// paired with the unsubscribe in `onDisable`, or the event would go on calling a disabled car.
void CarCustomisation::onEnable() { OnOptionUnlocked.subscribe(this, &CarCustomisation::SetOption); }

void CarCustomisation::onDisable() {
    OnOptionUnlocked.unsubscribe(this);
    endLevelEndPreviews();
}

void CarCustomisation::onDestroy() {
    endLevelEndPreviews();
    StopNeonBlink();
}

void CarCustomisation::endLevelEndPreviews() {
    // Called on both disabling and destroying, so it can run twice for one car. It works on
    // `instance`, which is the last car made and not necessarily the one going away. The decal and
    // the neon are checked separately, as either upsell can be up.
    if (!links::isLevelEndScreenUp() || !instance) return;
    if (links::isDecalUpsellUp()) instance->CheckIfDecalNumberChanged();
    if (links::isNeonUpsellUp()) instance->CheckIfNeonNumberChanged();
}

// Queries.

Cars* CarCustomisation::CarScript() const {
    // Looked up on first use and then kept. A failed lookup isn't remembered, so the next call
    // tries again; callers must still expect null.
    if (!carScript_) carScript_ = object().get<Cars>();
    return carScript_.get();
}

VehicleControl* CarCustomisation::CarControlScript() const {
    if (!carControlScript_) carControlScript_ = object().get<VehicleControl>();
    return carControlScript_.get();
}

bool CarCustomisation::isColor() const { return includes(_modes, Kind::COLORS); }
bool CarCustomisation::isPoliceDecal() const { return includes(_modes, Kind::POLICE_DECAL); }
bool CarCustomisation::IsCurrentCarUnlocked() const { return keys::carOwned(thisCar._CarName); }

bool CarCustomisation::isAnyCustomisationApplied() const {
    // Colour 0 is the factory paint and doesn't count, whereas option 0 of the other kinds does.
    // The saved numbers alone decide: a saved decal counts even while the paint mode is `COLOR`.
    return isDecalApplied() || isNeonApplied() || isRimApplied() || isSpoilerApplied() || isColorApplied() ||
           isPoliceDecalApplied();
}

bool CarCustomisation::isOptionUnlocked(int number, CustomiseOptions kind) const {
    if (kind == Kind::COLORS && number == 0) return true;
    return customisationKeys::unlocked(thisCar._CarName, kind, number);
}

PriceList CarCustomisation::GetCustomOptionPricings(CustomiseOptions kind) const {
    const OptionKind* row = optionKind(kind);
    // The row holds a pointer to a member of the record, so the same line serves each kind in the
    // table. The list is returned by value, and changing it doesn't touch `thisCar`.
    return row ? thisCar.*row->prices : PriceList(4);
}

bool CarCustomisation::IsAllOptionsUnlocked(CustomiseOptions kind) const {
    // Without this check, a kind missing from the table would be judged by the four placeholder
    // prices that `GetCustomOptionPricings` returns for it.
    if (!optionKind(kind)) return false;
    const PriceList prices = GetCustomOptionPricings(kind);
    for (int number = 0; number < std::ssize(prices); ++number)
        if (!isOptionUnlocked(number, kind)) return false;
    return true;
}

// The pricing panel once read a counter here that nothing wrote, so that the videos it showed never went down: it
// reads the count that the video unlocks keep.
int CarCustomisation::GetVideoCountRequired(CustomiseOptions kind, int number, int whenAbsent) const {
    // The neon spectrum's count is kept under the asset name of the car that the panel shows,
    // unlike the other counts, which go by this car's `_CarName`. Reading it under the wrong name
    // would miss the count and give `whenAbsent`.
    if (kind == Kind::NEONS && number == neonSpectrumNumber()) {
        const _DynamicCarProperties& shown =
            CustomisationPanel::instance ? CustomisationPanel::instance->CurrentCar() : thisCar;
        return customisationKeys::neonSpectrumVideosLeft(shown._CarAssetName, whenAbsent);
    }
    const OptionKind* row = optionKind(kind);
    return row ? customisationKeys::videosLeft(row->videoName, number, thisCar._CarName, whenAbsent) : whenAbsent;
}

std::string CarCustomisation::GetShortStringFromTheCustomOption(CustomiseOptions kind) {
    switch (kind) {
    case Kind::COLORS: return "co";
    case Kind::DECALS: return "de";
    case Kind::RIMS: return "ri";
    case Kind::SPOILERS: return "sp";
    case Kind::NEONS: return "ne";
    default: return "z";
    }
}

namespace {
// Returns a copy, or an empty value when the number is out of range. With 6 neon presets, asking
// for the icon of 6, the spectrum, therefore gives an empty sprite and doesn't read past the end.
template <class List> auto entryOf(const List& list, int number) {
    return number >= 0 && number < std::ssize(list) ? list[static_cast<std::size_t>(number)]
                                                    : typename List::value_type{};
}
} // namespace

ui::Sprite CarCustomisation::GetDecalIcon(int number) const { return entryOf(_decalIcons, number); }
ui::Sprite CarCustomisation::GetPoliceDecalIcon(int number) const { return entryOf(_policeDecalIcons, number); }
ui::Sprite CarCustomisation::GetNeonIcon(int number) const { return entryOf(neonPreset, number).neonIcon; }
ui::Sprite CarCustomisation::GetRimIcon(int number) const { return entryOf(_rimObjects, number).icon; }
ui::Sprite CarCustomisation::GetSpoilerIcon(int number) const { return entryOf(_spoilerObjects, number).icon; }

std::optional<CustomOptionPricing> CarCustomisation::priceOf(const _DynamicCarProperties& record, CustomiseOptions kind,
                                                             int number) const {
    // The spectrums come first because their numbers lie one past the ordinary options and their
    // prices are fields of their own. With a palette of 8, numbers 0 to 7 are looked up in the
    // price list and 8 gives the spectrum's price. The number is judged by this car's lists, while
    // the price comes from the record passed in.
    if (kind == Kind::COLORS && number == colorSpectrumNumber()) return record._ColorSpectrumPricing;
    if (kind == Kind::NEONS && number == neonSpectrumNumber()) return record._NeonSpectrumPricing;
    const OptionKind* row = optionKind(kind);
    if (!row || number < 0 || number >= std::ssize(record.*row->prices)) return std::nullopt;
    return (record.*row->prices)[static_cast<std::size_t>(number)];
}

// The saved choices. The car's name keys most of them, and its catalogue name the rest.

CarPaintMode CarCustomisation::_currentPaintMode() const {
    const SavedAt<int> mode = keys::paintMode(CarScript() ? CarScript()->carName : "");
    // Reading the mode can also write it. A car with nothing saved that offers decals but no
    // colours starts in `DECAL`, or in `POLICE_DECAL` if it offers those, as the second test
    // overrides the first.
    if (!mode.exists()) {
        if (includes(_modes, Kind::DECALS) && !includes(_modes, Kind::COLORS)) mode = int(CarPaintMode::DECAL);
        if (includes(_modes, Kind::POLICE_DECAL) && !includes(_modes, Kind::COLORS))
            mode = int(CarPaintMode::POLICE_DECAL);
    }
    const int saved = mode;
    // A stored number outside the range of modes is read as `COLOR`, so the cast never makes a
    // mode that doesn't exist.
    return saved >= 0 && saved <= int(CarPaintMode::POLICE_DECAL) ? CarPaintMode(saved) : CarPaintMode::COLOR;
}

void CarCustomisation::_currentPaintMode(CarPaintMode mode) {
    const SavedAt<int> saved = keys::paintMode(CarScript() ? CarScript()->carName : "");
    // The old mode must be read before the new one is saved at the end, as only a real change back
    // to `COLOR` needs the decal taken off. Saving `COLOR` over `COLOR` leaves the materials
    // alone.
    if (mode == CarPaintMode::COLOR && saved.get() != int(CarPaintMode::COLOR)) {
        ResetDecalMaterials();
        if (isColor()) SetColorMaterial(_colorNumber());
    }
    saved = int(mode);
}

int CarCustomisation::_colorNumber() const {
    const int saved = keys::appliedColor(CarScript() ? CarScript()->carName : "");
    // The upper bound is included because the spectrum is a valid choice: with 8 palette colours,
    // 8 is kept and 9 becomes 0. The fallback is 0 and not -1, since a car always has some paint.
    return saved >= 0 && saved <= colorSpectrumNumber() ? saved : 0;
}

void CarCustomisation::_colorNumber(int number) {
    if (number >= 0) _currentPaintMode(CarPaintMode::COLOR);
    keys::appliedColor(CarScript() ? CarScript()->carName : "") = number;
}

int CarCustomisation::_decalNumber() const {
    return CarScript() ? ifOffered(keys::appliedDecal(CarScript()->carName), _decalMaterials.size()) : kNone;
}

void CarCustomisation::_decalNumber(int number) {
    // Only a real decal switches the mode. Saving -1 clears the decal but leaves the paint mode as
    // it was.
    if (number >= 0) _currentPaintMode(CarPaintMode::DECAL);
    if (CarScript()) keys::appliedDecal(CarScript()->carName) = number;
}

int CarCustomisation::_lastDecalNumber() const {
    return CarScript() ? ifOffered(customisationKeys::lastDecal(thisCar._CarName), _decalMaterials.size()) : kNone;
}

void CarCustomisation::_lastDecalNumber(int number) {
    if (number >= 0 && instance) instance->_currentPaintMode(CarPaintMode::DECAL);
    if (CarScript()) customisationKeys::lastDecal(thisCar._CarName) = number;
}

int CarCustomisation::_neonNumber() const {
    // The extra one lets the neon spectrum through: with 6 presets, 0 to 5 are presets, 6 is the
    // spectrum and 7 reads as none. Rims, spoilers and decals have no spectrum, so their checks
    // use the plain list size.
    return ifOffered(customisationKeys::neon(thisCar._CarName), neonPreset.size() + 1);
}

void CarCustomisation::_neonNumber(int number) { customisationKeys::neon(thisCar._CarName) = number; }

int CarCustomisation::_lastNeonNumber() const {
    return ifOffered(customisationKeys::lastNeon(thisCar._CarName), neonPreset.size() + 1);
}

void CarCustomisation::_lastNeonNumber(int number) { customisationKeys::lastNeon(thisCar._CarName) = number; }

int CarCustomisation::_rimNumber() const {
    return CarScript() ? ifOffered(customisationKeys::rim(CarScript()->carName), _rimObjects.size()) : kNone;
}

void CarCustomisation::_rimNumber(int number) {
    if (CarScript()) customisationKeys::rim(CarScript()->carName) = number;
}

int CarCustomisation::_spoilerNumber() const {
    return ifOffered(customisationKeys::spoiler(CarScript() ? CarScript()->carName : ""), _spoilerObjects.size());
}

void CarCustomisation::_spoilerNumber(int number) {
    customisationKeys::spoiler(CarScript() ? CarScript()->carName : "") = number;
}

int CarCustomisation::_policeDecalNumber() const {
    return ifOffered(customisationKeys::policeDecal(CarScript() ? CarScript()->carName : ""),
                     _policeDecalMaterials.size());
}

void CarCustomisation::_policeDecalNumber(int number) {
    if (number >= 0) _currentPaintMode(CarPaintMode::POLICE_DECAL);
    customisationKeys::policeDecal(CarScript() ? CarScript()->carName : "") = number;
}

Color CarCustomisation::_spoilerColor() const {
    return customisationKeys::readColor(customisationKeys::spoilerColorKey(CarScript() ? CarScript()->carName : ""),
                                        {1, 0, 0, 1});
}

void CarCustomisation::_spoilerColor(Color color) {
    customisationKeys::writeColor(customisationKeys::spoilerColorKey(CarScript() ? CarScript()->carName : ""), color);
}

int CarCustomisation::savedNumber(CustomiseOptions kind) const {
    switch (kind) {
    case Kind::COLORS: return _colorNumber();
    case Kind::DECALS: return _decalNumber();
    case Kind::RIMS: return _rimNumber();
    case Kind::SPOILERS: return _spoilerNumber();
    case Kind::NEONS: return _neonNumber();
    case Kind::POLICE_DECAL: return _policeDecalNumber();
    default: return kNone;
    }
}

// Keeping what was picked once saved the option left over from before: after a locked preview it put option 0 on the
// car without payment, and after the kind was cleared it put the cleared option back.
void CarCustomisation::selectSavedChoice(CustomiseOptions kind) {
    // `savedNumber` goes through the checked getters, so the selected number is one that the car
    // has, or none. A kind without a row is left alone.
    if (const OptionKind* row = optionKind(kind)) this->*row->selected = savedNumber(kind);
}

// Prices.

// A number past the kind's prices, such as a spectrum's, has no price to show, so the price popup is hidden.
void CarCustomisation::SetupPricing(CustomiseOptions kind, int number) {
    CustomisationPanel* panel = CustomisationPanel::instance.get();
    if (!panel) return;
    const PriceList prices = GetCustomOptionPricings(kind);
    if (number < 0 || number >= std::ssize(prices)) return panel->HidePricingPanel();
    const bool locked = !isOptionUnlocked(number, kind);
    panel->SetupPricingPanel(kind, number, prices[static_cast<std::size_t>(number)], locked && IsCurrentCarUnlocked());
    panel->showGarageCustomisationPriceOptions(number, kind);
}

void CarCustomisation::CarSelectAnalyticsEvent() const {
    AnalyticsEvent event("car_select");
    // Each number is sent one higher than it is saved, so that none becomes 0: rim 4 goes out as 5
    // and -1 as 0. The factory colour, saved as 0, goes out as 1.
    const bool decal = _currentPaintMode() != CarPaintMode::COLOR;
    const std::string paint = decal ? "decals" : "color";
    event.add("items", paint).add(paint, (decal ? _decalNumber() : _colorNumber()) + 1);
    if (includes(_modes, Kind::RIMS)) event.add("rims", _rimNumber() + 1);
    if (includes(_modes, Kind::SPOILERS)) event.add("spoilers", _spoilerNumber() + 1);
    if (includes(_modes, Kind::NEONS)) event.add("neons", _neonNumber() + 1);
    event.leavePending();
}

TexturePtr CarCustomisation::reflectionMap(bool inGarage) const {
    const CarCustomisationHelper* helper = CarCustomisationHelper::Instance();
    // The maps belong to a helper shared by the cars, so without one there is no map to give and
    // the result is empty.
    if (!helper) return {};
    return inGarage ? helper->garageCommonCubeMap : helper->gameplayCommonCubeMap;
}

} // namespace kb
