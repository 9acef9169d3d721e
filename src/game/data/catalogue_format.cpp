/*
 * Converts the car catalogue between its JSON text and `_DynamicCarProperties`. Tables pair each
 * plain key with the field that it fills, and `forEachField` walks them for `readCar` and for
 * `write`, so a row serves both directions; the overloads of `read` and `write` pick the
 * conversion from the field's type. The stats, type, category and customisation flags are handled
 * by hand on both sides. Reading stops at the first value it refuses by throwing, and nothing here
 * catches that. Writing builds an ordered document, so keys come out in the order of the tables.
 */
#include "game/data/catalogue_format.hpp"

#include "engine/core/strings.hpp"
#include "game/data/documents.hpp"
#include "game/data/tuned_ranges.hpp"

#include <nlohmann/json.hpp>

#include <map>

namespace kb {
namespace {

using Car = _DynamicCarProperties;
using Written = nlohmann::ordered_json;

/// A key of a car object and the field that it fills.
template <class T> struct Field {
    const char* key;
    // Applied as `car.*member`; its type also selects the overload of `read` or `write`.
    T Car::*member;
    /// The key is written only for a car that offers this kind of customisation.
    std::optional<CustomiseOptions> kind;
    /// What a number may be.
    std::optional<Range<int>> range;
};

constexpr Field<std::string> kTexts[] = {
    {"Name", &Car::_CarName}, {"DName", &Car::_DisplayName}, {"A_name", &Car::_CarAssetName}};

// A row without a range, such as `No`, takes any number that fits an int. The `{}` leaves the kind
// unset, so these keys are written for every car.
constexpr Field<int> kInts[] = {
    {"No", &Car::_CarNumbInGarage},
    {"Coin_Val", &Car::_CoinValue, {}, tuned::kAmount},
    {"BP_Val", &Car::_BluePrintsValue, {}, tuned::kAmount},
    {"Ad_Val", &Car::_AdsValue, {}, tuned::kVideos},
    {"Key_Val", &Car::_KeysValue, {}, tuned::kAmount},
    {"TDAds_Val", &Car::_TestDriveAdsValue, {}, tuned::kVideos},
};

constexpr Field<bool> kFlags[] = {
    {"IsEvR", &Car::isEventReward},      {"IsU", &Car::_IsCarUnlocked},  {"U_Coin", &Car::_UnlockByCoin},
    {"U_BP", &Car::_UnlockByBluePrints}, {"U_Ad", &Car::_UnlockByAds},   {"U_Key", &Car::_UnlockByKeys},
    {"IsTD", &Car::_IsTestDrive},        {"IsAB", &Car::_IsAssetBundle},
};

constexpr Field<float> kFloats[] = {{"Cam_Mrgn", &Car::_GarageCamMargin}, {"Hgt_Off", &Car::_heightOffset}};

constexpr Field<std::vector<Color>> kPalettes[] = {{"ColorPal", &Car::_ColorPallette, CustomiseOptions::COLORS}};

constexpr Field<CustomOptionPricing> kPrices[] = {
    {"ColorSpecPrc", &Car::_ColorSpectrumPricing, CustomiseOptions::SPECTRUM},
    {"NeonSpecPrc", &Car::_NeonSpectrumPricing, CustomiseOptions::NEONS},
};

constexpr Field<PriceList> kPriceLists[] = {
    {"ColorPrc", &Car::_ColorPallettePricing, CustomiseOptions::COLORS},
    {"DecalPrc", &Car::_DecalsPricing, CustomiseOptions::DECALS},
    {"PoliceDecalPrc", &Car::_PoliceDecalPricing, CustomiseOptions::POLICE_DECAL},
    {"RimPrc", &Car::_RimPricing, CustomiseOptions::RIMS},
    {"SplrPrc", &Car::_SpoilerPricing, CustomiseOptions::SPOILERS},
    {"NeonPrc", &Car::_NeonPricing, CustomiseOptions::NEONS},
};

constexpr Field<IAPUpsellData> kOffers[] = {{"IAP", &Car::IAPUpsellData}};

// The tables differ in field type, so `visit` has to be generic. Their order here is the order in
// which `write` puts out the keys.
void forEachField(const auto& visit) {
    const auto visitAll = [&](const auto&... tables) { (std::ranges::for_each(tables, visit), ...); };
    visitAll(kTexts, kInts, kFlags, kFloats, kPalettes, kPrices, kPriceLists, kOffers);
}

/// A number that the game cannot use makes the whole catalogue fail to load, so that the shipped one is read.
int within(const Json& at, int number, Range<int> range) {
    if (!range.holds(number)) at.fail(fmt::format("expected a number from {} to {}", range.least, range.most));
    return number;
}

// Cuts before it checks: where the least is 0, a value of -0.5 becomes 0 and passes.
int readWithin(const Json& value, Range<int> range) { return within(value, truncatedInt(value), range); }

void read(const Json& value, std::string& text) { text = value.isText() ? value.asText() : ""; }
void read(const Json& value, int& number) { number = truncatedInt(value); }
// Cut to a whole number first, so 0.5 reads as false and -1 as true.
void read(const Json& value, bool& flag) { flag = truncatedInt(value) != 0; }
void read(const Json& value, float& number) { number = value.asFloat(); }
void read(const Json& value, Color& color) { color = hexToColor(value); }

// Other keys are passed over, and an amount whose key is absent keeps its default.
void read(const Json& value, CustomOptionPricing& price) {
    if (!value.isObject()) value.fail("expected an object");
    for (const auto& [key, amount] : value.fields()) {
        if (key == "V") price.VideoAds = readWithin(amount, tuned::kVideos);
        if (key == "C") price.Coins = readWithin(amount, tuned::kAmount);
    }
}

void read(const Json& value, IAPUpsellData& offer) {
    // Not a table: no offer, rather than no catalogue.
    if (!value.isObject()) return;
    for (const auto& [key, entry] : value.fields()) {
        if (key == "S") offer.strikedId = entry.isText() ? entry.asText() : "";
        // A share off that leaves nothing to pay, or adds to the price, is not offered.
        if (key == "D") {
            const int off = truncatedInt(entry);
            // 30 stays 30 and 99.9 is cut to 99, while 100, 0 and -5 all become 0.
            offer.discountValue = off > 0 && off < 100 ? off : 0;
        }
        // A kind of offer the game does not know is offered plainly.
        if (key == "T") {
            const int type = truncatedInt(entry);
            offer.typeOfIap = type == 1 || type == 2 ? static_cast<TypeOfIAP>(type) : TypeOfIAP::NORMAL;
        }
    }
}

// Appends in the document's order. Each item starts from its defaults and is then filled in place
// by the overload for its type.
template <class T> void read(const Json& value, std::vector<T>& list) {
    if (!value.isArray()) value.fail("expected a list");
    for (const Json& item : value.items()) read(item, list.emplace_back());
}

// Works in double so that the float's own error stays out of the text: 0.35f is about 0.349999994,
// which times 100 rounds to 35, and 35 / 100 is written as 0.35.
double rounded(float value, double stepsPerUnit) { return std::nearbyint(value * stepsPerUnit) / stepsPerUnit; }

// An empty text becomes null, which `read` turns back into an empty text.
Written write(const std::string& text) { return text.empty() ? Written() : Written(text); }
// Flags come here too: a bool promotes to int in preference to converting to float, so true is
// written as 1.
Written write(int number) { return number; }
Written write(float number) { return rounded(number, 100); }
Written write(const Color& color) { return color.toHex(true); }
Written write(const CustomOptionPricing& price) { return {{"V", price.VideoAds}, {"C", price.Coins}}; }
Written write(const IAPUpsellData& offer) {
    return {{"T", static_cast<int>(offer.typeOfIap)}, {"S", offer.strikedId}, {"D", offer.discountValue}};
}

template <class T> Written write(const std::vector<T>& list) {
    Written items = Written::array();
    for (const T& item : list) items.push_back(write(item));
    return items;
}

Written write(const UpgradableStat& stat) {
    Written object = {{"isUpgradable", write(stat.isUpgradable)}, {"defaultValue", stat.defaultValue}};
    if (!stat.isUpgradable) return object;
    object["currentLevel"] = stat.currentLevel;
    object["maxLevel"] = stat.maxLevel;
    object["upgradeCosts"] = write(stat.upgradeCosts);
    object["valuesPerLevel"] = write(stat.valuesPerLevel);
    return object;
}

Written write(const Car& car) {
    Written object;
    forEachField([&](const auto& field) {
        if (!field.kind || includes(car._CustomiseOption, *field.kind)) object[field.key] = write(car.*field.member);
    });
    // The table walk has already put both keys in, so they can only be dropped after it.
    if (!car.isEventReward) object.erase("IsEvR");
    if (car.IAPUpsellData == IAPUpsellData{}) object.erase("IAP");
    // `readCar` does not look at this key; it takes the speed from `SpdStat`.
    object["Spd"] = car._Speed();
    object["HlthStat"] = write(*car._HealthStat);
    object["SpdStat"] = write(*car._SpeedStat);
    object["Typ"] = nameOf(car._CarType);
    object["Catgry"] = nameOf(car._CarCategory);
    object["Cust_Op"] = static_cast<int>(car._CustomiseOption);
    return object;
}

Json asDocument(const Written& value) { return Json::parse(value.dump(), "car catalogue"); }

/// The stat as read, held to what the game can drive with: `values` for its base and every level.
void checkStat(const Json& object, const UpgradableStat& stat, Range<int> values) {
    // The numbers checked come from `stat`; `object` is passed so that a failure names the field
    // at fault.
    within(object["defaultValue"], stat.defaultValue, values);
    if (!stat.isUpgradable) return;
    within(object["maxLevel"], stat.maxLevel, tuned::kCount);
    for (int level = 0; level < std::ssize(stat.valuesPerLevel); ++level)
        within(object["valuesPerLevel"][level], stat.valuesPerLevel[level], values);
    for (int level = 0; level < std::ssize(stat.upgradeCosts); ++level)
        within(object["upgradeCosts"][level], stat.upgradeCosts[level], tuned::kAmount);
    // A level past either list would be bought for nothing and drive with the base value.
    const auto priced = static_cast<int>(std::min(stat.upgradeCosts.size(), stat.valuesPerLevel.size()));
    // With 5 costs and 4 values `priced` is 4, so a `maxLevel` of 5 is refused.
    if (stat.maxLevel > priced)
        object["maxLevel"].fail(
            fmt::format("expected at most {}, the levels that upgradeCosts and valuesPerLevel hold", priced));
}

} // namespace

Color hexToColor(const Json& text) {
    constexpr std::size_t kRgb = 6;
    constexpr std::size_t kRgba = 8;
    if (text.asText() == "NULL") return kClear;
    // Eight digits are kept whole and any longer or seven-digit text is cut to its first six, so
    // "#FFC21A" gives "FFC21A". Fewer than six go to `Color::parse` as they are.
    const std::string digits = replaceAll(replaceAll(text.asText(), "0x", ""), "#", "");
    const auto color = Color::parse(digits.substr(0, digits.size() == kRgba ? kRgba : kRgb));
    if (!color) text.fail("expected a colour such as \"FFC21A\"");
    return *color;
}

Car readCar(const Json& object) {
    if (!object.isObject()) object.fail("expected an object");
    // A key that holds null is present, which `Json::has` would not say.
    const auto fields = object.fields();
    const std::map<std::string, Json> present(fields.begin(), fields.end());

    Car car;
    forEachField([&](const auto& field) {
        if (!present.contains(field.key)) return;
        // Only int fields carry a range. The test must be `if constexpr`, since the int from
        // `readWithin` could not be assigned to a list and the generic lambda would not compile.
        if constexpr (std::same_as<decltype(car.*field.member), int&>) {
            if (field.range) {
                car.*field.member = readWithin(object[field.key], *field.range);
                return;
            }
        }
        read(object[field.key], car.*field.member);
    });
    // Has to follow the table walk, which may just have set the flag from `IsAB`.
    car._IsAssetBundle = false;
    // Both stats must be filled before `checkStat` compares them with the objects they came from.
    car._HealthStat->FromHashtable(object["HlthStat"]);
    car._SpeedStat->FromHashtable(object["SpdStat"]);
    checkStat(object["HlthStat"], *car._HealthStat, tuned::kHits);
    checkStat(object["SpdStat"], *car._SpeedStat, tuned::kSpeed);
    // A `DName` of null counts as given and leaves the display name empty; only a missing key
    // falls back to the car's name.
    if (!present.contains("DName")) car._DisplayName = car._CarName;
    // A missing key keeps the default of a new car, while a name that matches no type becomes a
    // bus.
    if (present.contains("Typ"))
        car._CarType = parseEnum<VehicleTypes>(object["Typ"].asText()).value_or(VehicleTypes::BUS);
    if (present.contains("Catgry"))
        car._CarCategory = parseEnum<VehicleCategory>(object["Catgry"].asText()).value_or(VehicleCategory::SUV);
    if (present.contains("Cust_Op"))
        car._CustomiseOption = static_cast<CustomiseOptions>(truncatedInt(object["Cust_Op"]));
    return car;
}

// An error from `readCar` passes straight through, so one refused car loses the whole list. A list
// that is returned holds at least one car.
CarList readCatalogue(const std::string& text) {
    const Json entries = Json::parse(text, "car catalogue")["Cardata"];
    if (!entries.isArray() || entries.size() == 0) entries.fail("expected a list of cars");
    // Each car is a button, a model and a picture in the garage.
    constexpr int kMostCars = 500;
    CarList cars;
    for (const Json& entry : entries.items(kMostCars)) cars.push_back(readCar(entry));
    return cars;
}

Json writeCatalogue(const CarList& cars, float version) {
    Written entries = Written::array();
    for (const Car& car : cars) entries.push_back(write(car));
    // One decimal is kept: 5.7f is slightly below 5.7 as a double, and 57 / 10 puts it right.
    return asDocument({{"Cardata", entries}, {"Version", rounded(version, 10)}, {"Name", "QOR"}});
}

Json Car::Serialize() const { return asDocument(write(*this)); }

Json UpgradableStat::ToHashtable() const { return asDocument(write(*this)); }

} // namespace kb
