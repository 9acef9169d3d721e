// The saved values whose reading or writing has a rule of its own.

#include "engine/core/strings.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/links.hpp"
#include "game/data/ziv_game_constants.hpp"

#include <algorithm>

namespace kb::ZivGameConstants {
namespace {

// The values behind the properties.

constexpr Saved<float> kSfx{"newsfx", 6};
constexpr Saved<float> kMusic{"musicNew", 4};
constexpr Saved<float> kMusicDefault{"musicDefaultNew", 4};
constexpr Saved<float> kTiltSensitivity{"sensitivity", 3};
constexpr Saved<int> kInstructionsShown{"isInstructionsShown", 0};
constexpr Saved<int> kBusTipShown{"isDrivingBusFtueShown", 1};
constexpr Saved<std::string> kGameMode{"CurrentGameMode", "", Flush::Later};
constexpr Saved<std::string> kLastPlayedGameMode{"LastPlayedGameMode", "", Flush::Later};
constexpr Saved<std::string> kLastChapter{"LastChapterPlayedByUser", "school_duty"};
constexpr Saved<int> kCoinsEarned{"CoinsEarned", 0};
constexpr Saved<int> kRbpEarned{"RbpEarned", 0};
constexpr Saved<int> kCoinsBought{"CoinsBought", 0};
constexpr Saved<int> kRbpBought{"RbpBought", 0};
constexpr Saved<float> kRewardSeconds{"RewardInterval", 900, tuned::kSecondsOfDay};
constexpr Saved<bool> kNoAds{"NoAdsPurchased", false};
constexpr Saved<bool> kSpecialAccess{"SpecialAccessPurchased", false};
constexpr Saved<std::string> kDiscounts{"SpecialOfferDiscounts", ""};
constexpr Saved<int> kCarUpsellState{"CarUpsellState", 2};
constexpr Saved<std::string> kCurrentCar{"CurrentCar", defaultBus};
constexpr Saved<std::string> kCurrentCategory{"CurrentCarCategory", "WIN"};
// The default is no JSON, so a first read falls back to the shipped catalogue.
constexpr Saved<std::string> kCatalogue{"LastSavedConfigCarData", "English"};
const Saved<TextList> kUpsellOrder{"GetInterimScreenAnalyticsUpsellOrder"};
const Saved<TextList> kStoreUpsellOrder{"IntermScreenStoreUpsellOrder", {}, Flush::Later};
const Saved<TextList> kLeftPacks{"NotEnoughCoinIAPListLeftColumn"};
const Saved<TextList> kLeftOffers{"NotEnoughCoinSpecialOfferListLeftColumn"};
const Saved<TextList> kOfflinePacks{"GetNotEnoughCoinIAPListOffline"};
const Saved<BoolList> kDaysCollected{"DayDailyRewardCollected", BoolList(30, false)};

// Rules that several properties share.

template <const auto& kValue> auto read() { return kValue.get(); }

// `decltype` makes the parameter follow whatever the saved value holds, so one template serves
// numbers, text and lists.
template <const auto& kValue> void write(decltype(kValue.get()) value) { kValue = value; }

// The limit is applied on reading only. A stored 0 comes back as 0.0001 and a stored 9 as 6, while
// the number on the device stays as it was written.
template <const Saved<float>& kValue> float readVolume() {
    constexpr float kQuietest = 0.0001f;
    constexpr float kLoudest = 6;
    return std::clamp(kValue.get(), kQuietest, kLoudest);
}

// Any number but 0 counts as true, negative ones included, whereas `writeFlag` stores just 1 or 0.
template <const Saved<int>& kValue> bool readNonZero() { return kValue != 0; }

template <const Saved<int>& kValue> void writeFlag(bool value) { kValue = value ? 1 : 0; }

// A total below 0 is stored as 0, so writing -30 leaves 0.
template <const Saved<int>& kValue> void writeTotal(int value) { kValue = std::max(value, 0); }

// Text that names no mode reads as `School`, so callers get a usable mode whatever is stored.
template <const Saved<std::string>& kValue> GameMode readMode() {
    return parseEnum<GameMode>(kValue).value_or(GameMode::School);
}

// Reading has a side effect: while the pack is owned, each read also removes the banner, so one
// that was put up after the purchase goes at the next read.
template <const Saved<bool>& kOwned> bool readAdFreePack() {
    if (kOwned) links::destroyBanner();
    return kOwned;
}

// Ownership is on record before the banner is removed. Writing false just clears the flag; nothing
// here brings a banner back.
template <const Saved<bool>& kOwned> void writeAdFreePack(bool owned) {
    kOwned = owned;
    if (owned) links::destroyBanner();
}

// An empty list is replaced by the seed, and the seed is saved. From then on the stored copy wins,
// so a later change to the seed does not reach a device that has already read it. Writing an empty
// list brings the current seed back at the next read.
template <const Saved<TextList>& kList, const TextList& kSeed> TextList readSeeded() {
    if (kList.get().empty()) kList = kSeed;
    return kList;
}

// `value` is the new total, not an amount to add. It is raised to 0 before both uses, so analytics
// and the saved total agree: -20 sends "0" and stores 0.
void writeEarnings(const Saved<int>& total, const char* userProperty, int value) {
    value = std::max(value, 0);
    links::setUserProperty(userProperty, std::to_string(value));
    total = value;
}

// The current mode's name is part of the key, so each mode has a flag of its own. The key must be
// built afresh on each access, because a kept one would go on pointing at the mode that was
// current when it was made.
SavedAt<bool> levelHintShown() { return SavedAt<bool>{"ftue_level_shown" + nameOf(gameMode.get())}; }

TextList readStoreUpsellOrder() {
    TextList order = kStoreUpsellOrder;
    // A list whose first entry is blank counts as unset, just like an empty one. The emptiness
    // test has to come first, as `front()` on an empty list is undefined. Unlike `readSeeded`, the
    // fallback order is returned without being saved.
    if (!order.empty() && !order.front().empty()) return order;
    return {"allinone", "mustHave", "bestBuy", "hotDeal", "steal", "bargain", "budget"};
}

// A police car named by the running kind hides the player's own choice without overwriting it, so
// the stored car shows again once `policeCar()` returns null.
std::string readCurrentCar() {
    const char* police = runningKind().own().policeCar();
    return police ? police : kCurrentCar.get();
}

void writeCurrentCar(std::string car) {
    if (lastUsedCar != car) {
        // This has to happen before `kCurrentCar` is overwritten, since it records the outgoing
        // car. With car A current and B last used, choosing C makes A the last used and restarts
        // both counters.
        lastUsedCar = readCurrentCar();
        DecalLoopCounter = 0;
        NeonLoopCounter = 0;
    }
    kCurrentCar = car;
    // Without the catalogue there is no record to look up. The choice itself is already saved by
    // then, but the valid bus or car and the category keep their earlier values.
    if (!CarDynamicData::isAvailable()) return;

    const _DynamicCarProperties& record = CarDynamicData::find(car);
    (IsBusCategory(record._CarCategory, car) ? CurrentValidBus : CurrentValidCar) = car;
    // With the garage up, the record is handed to that screen and the category is not written
    // here. Elsewhere the assignment goes through `writeCurrentCategory`.
    if (isScreenUp(GameScreen::Garage))
        links::garageVehicleSelected(record);
    else
        CurrentCarCategory = nameOf(record._CarCategory);
}

// The category is saved before the garage is told, because `CurrentCarCategoryEnum()` is not
// handed the new text.
void writeCurrentCategory(std::string category) {
    kCurrentCategory = category;
    if (isScreenUp(GameScreen::Garage)) links::garageCategoryChanged(CurrentCarCategoryEnum());
}

} // namespace

// Settings.

constinit const Property<float> sfx{readVolume<kSfx>, write<kSfx>};
// Here and below, `constinit` guarantees that the property's pair of functions is set at compile
// time, so the property itself does not depend on the order in which files are initialised.
constinit const Property<float> music{readVolume<kMusic>, write<kMusic>};
constinit const Property<float> musicDefault{readVolume<kMusicDefault>, write<kMusicDefault>};
constinit const Property<int> tiltSensitivity{[] { return static_cast<int>(kTiltSensitivity.get()); },
                                              [](int value) { kTiltSensitivity = static_cast<float>(value); }};
constinit const Property<bool> isInstructionsShown{readNonZero<kInstructionsShown>, writeFlag<kInstructionsShown>};
// The value behind this one defaults to 1, so the tip reads as already shown until something
// writes false.
constinit const Property<bool> isDrivingBusFtueShown{readNonZero<kBusTipShown>, writeFlag<kBusTipShown>};
constinit const Property<bool> ftue_level_shown{[] { return levelHintShown().get(); },
                                                [](bool shown) { levelHintShown() = shown; }};

std::string ControlType() {
    // This is only the default for the saved "ControlType" text, so a stored text takes
    // precedence. Any control number other than 0 or 1 gives "tilt".
    const char* scheme = CurrentControl == 0 ? "steering" : CurrentControl == 1 ? "touch" : "tilt";
    return Saved<std::string>{"ControlType", scheme};
}

std::string_view instructorInCharge() {
    const std::string chosen = CurrentlyChosenCharacter;
    const auto found = std::ranges::find(kInstructors, chosen);
    // The result views an entry of `kInstructors`, which lives as long as the program. A view of
    // `chosen` would dangle, as that string ends with this call.
    return found != std::end(kInstructors) ? *found : kInstructors[0];
}

// Progress.

constinit const Property<GameMode> gameMode{readMode<kGameMode>, [](GameMode mode) {
                                                // The outgoing chapter has to be noted before the
                                                // new mode is stored over it.
                                                _prevgameMode = GetCurrentChapterName();
                                                kGameMode = nameOf(mode);
                                            }};
constinit const Property<GameMode> lastPlayedGameMode{readMode<kLastPlayedGameMode>, [](GameMode mode) {
                                                          lastModePlayedLocal = mode;
                                                          kLastPlayedGameMode = nameOf(mode);
                                                      }};
// Only reading lowers the case; the text is stored as given. Compare the result with lower-case
// names.
constinit const Property<std::string> LastChapterPlayedByUser{[] { return toLower(kLastChapter.get()); },
                                                              write<kLastChapter>};
constinit const Property<int> CoinsEarned{read<kCoinsEarned>,
                                          [](int total) { writeEarnings(kCoinsEarned, "total_coins_earned", total); }};
constinit const Property<int> RBPEarned{read<kRbpEarned>,
                                        [](int total) { writeEarnings(kRbpEarned, "total_rbp_earned", total); }};
constinit const Property<int> CoinsBought{read<kCoinsBought>, writeTotal<kCoinsBought>};
constinit const Property<int> RbpBought{read<kRbpBought>, writeTotal<kRbpBought>};
constinit const Property<float> RewardInterval{[] {
                                                   constexpr float kSecondsPerHour = 3600;
                                                   // The default 900 seconds reads as 0.25 hours. The
                                                   // setter does not convert back, so never assign a
                                                   // value read from here: 0.25 would be taken as a
                                                   // quarter of a second.
                                                   return kRewardSeconds / kSecondsPerHour;
                                               },
                                               write<kRewardSeconds>};
// Reading gives a copy of the list, so marking a day means changing that copy and assigning the
// whole list back.
constinit const Property<BoolList> DayDailyRewardCollected{read<kDaysCollected>, write<kDaysCollected>};

// Offers.

constinit const Property<bool> NoAdsPurchased{readAdFreePack<kNoAds>, writeAdFreePack<kNoAds>};
constinit const Property<bool> SpecialAccessPurchased{readAdFreePack<kSpecialAccess>, writeAdFreePack<kSpecialAccess>};
constinit const Property<std::string> SpecialOfferDiscount{read<kDiscounts>, [](std::string json) {
                                                               kDiscounts = json;
                                                               // Discounts are applied on writing only; a read just
                                                               // returns the saved text.
                                                               links::applyOfferDiscounts(json);
                                                           }};
constinit const Property<TextList> GetInterimScreenAnalyticsUpsellOrder{
    readSeeded<kUpsellOrder, InterimScreenAnalyticsUpsellOrder>, write<kUpsellOrder>};
constinit const Property<TextList> IntermScreenStoreUpsellOrder{readStoreUpsellOrder, write<kStoreUpsellOrder>};
constinit const Property<TextList> NotEnoughCoinIAPListLeftColumnList{
    readSeeded<kLeftPacks, NotEnoughCoinIAPListLeftColumnOffline>, write<kLeftPacks>};
constinit const Property<TextList> NotEnoughCoinSpecialOfferListLeftColumn{
    readSeeded<kLeftOffers, NotEnoughCoinSpecialOfferListLeftColumnOffline>, write<kLeftOffers>};
constinit const Property<TextList> GetNotEnoughCoinIAPListOffline{
    readSeeded<kOfflinePacks, NotEnoughCoinIAPListOffline>, write<kOfflinePacks>};
constinit const Property<int> CarUpsellState{read<kCarUpsellState>, [](int state) {
                                                 // State 0 also withdraws the player's noted
                                                 // interest; other states leave it as it is.
                                                 if (state == 0) isInterestShownInCarUpsell = false;
                                                 kCarUpsellState = state;
                                             }};

// Cars.

constinit const Property<std::string> CurrentCar{readCurrentCar, writeCurrentCar};
constinit const Property<std::string> CurrentCarCategory{read<kCurrentCategory>, writeCurrentCategory};
constinit const Property<std::string> CarsDynamicData{read<kCatalogue>, [](std::string json) {
                                                          IsDataSavedLocally = 1;
                                                          kCatalogue = json;
                                                      }};

} // namespace kb::ZivGameConstants
