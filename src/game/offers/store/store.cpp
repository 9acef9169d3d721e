/*
 * Runs the store screen, which lies over another screen or a level. Enabling it hides the event
 * selection and silences the car below; leaving it puts them back. After a short wait the tiles
 * are put in order in one row, each category's tag is measured, and the row is scrolled to the
 * category in _storepreference. That order matters, as the positions hold only for the finished
 * row. From then on SetTab() moves the row and the buttons together, while CategoryScrollChanged()
 * lets the buttons follow a row the player drags; currentStorePreference is the category now lit.
 */
#include "game/offers/store/store.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "engine/ui/element.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/toggle.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/links.hpp"
#include "game/data/saved_offers.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/screens.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/hud/pause.hpp"
#include "game/level/game_manager.hpp"
#include "game/level_ui/ui_manager.hpp"
#include "game/offers/offer_links.hpp"
#include "game/offers/shortfall/coin_shortfall.hpp"
#include "game/offers/store/open_shop.hpp"
#include "game/offers/store/rbp_store_packs.hpp"
#include "game/offers/store/store_pack_button.hpp"
#include "game/rewards/crates/crate_flow.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/analytics/analytics_event.hpp"
#include "game/shell/menus/language_selection.hpp"
#include "game/shell/rewards/blueprint_info.hpp"
#include "game/vehicle/vehicle_control.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;

constexpr std::string_view kStoreScene = "Store";
/// Where a category's tag comes to rest, from the row's window's left edge.
constexpr float kTagInset = 45;
// Together these keep hiding the banner for about 100 seconds of counted time.
constexpr float kBannerHideSeconds = 2;
constexpr int kBannerHides = 50;

/// The coin tiles, by object name, in the order the row shows them.
constexpr std::string_view originalStoreCoinsOrder[] = {"BudgetCoinsPack", "EconomyCoinsPack", "StarterCoinsPack",
                                                        "ValueCoinsPack",  "ProCoinsPack",     "BountyCoinsPack"};

/// The stores the player came from that a blueprint or coin shortfall in the garage sent here.
constexpr std::string_view kGarageShortfallSources[] = {"not_enough_rarebp_garage", "garage_rbpHud_button_notenough",
                                                        "garage_store_button_notenough"};

// The name a tile is looked up by: that of its sold pack, or else that of its coin pack. A child
// with neither, gives an empty name.
std::string packNameOf(const Object& tile) {
    if (const std::string_view sold = soldPackName(tile); !sold.empty()) return std::string(sold);
    if (const auto* coins = tile.get<CoinsStorePack>()) return std::string(nameOf(coins->PackToPurchase));
    return {};
}

VehicleControl* levelCar() { return GameManager::gameManager ? GameManager::gameManager->myCar.get() : nullptr; }

// One active loop of the three is enough to count as sounding.
bool engineSounds(const VehicleControl& car) {
    const CarSounds& sounds = car.carSounds;
    return std::ranges::any_of(std::array{sounds.IdleEngine, sounds.LowEngine, sounds.HighEngine},
                               [](const Ref<AudioSource>& loop) { return loop && loop->activeAndEnabled(); });
}

} // namespace

// The category buttons.

void StoreCategory::onAwake() {
    if (!_catButton) _catButton = object().get<ui::Toggle>();
    if (_catButton) _catButton->onValueChanged.subscribe(this, &StoreCategory::SelectCategoryToggle);
}

void StoreCategory::onStart() {
    // Set without notifying, so the colour has to be applied by hand in the next step.
    if (_catButton) _catButton->setOnWithoutNotify(storePreference == _storepreference);
    SelectCategoryToggle(storePreference == _storepreference);
}

void StoreCategory::SelectCategory() {
    // This is the call that moves the row. A change of the toggle's value only recolours its text,
    // so ChangeTab() can set toggles during a drag without pulling the row away.
    if (storeRef) storeRef->SetTab(storePreference);
}

void StoreCategory::SelectCategoryToggle(bool on) {
    if (_text) _text->color = on ? SelectedTextColor : OriginalColor;
}

// The store's life.

void Store::onAwake() {
    // The first store keeps the place until it is destroyed; a second one does not take it over.
    if (!_instance) _instance = this;
    registerScreen(GameScreen::Store, *this, {.noInternet = NoInternetPopUp, .noVideo = noVideoPopUp});
}

void Store::onEnable() {
    // Looked up on each enabling and remembered, so that onDisable() shows again just what was
    // hidden here.
    currentEventSelectionSCreen = links::shownEventSelection ? links::shownEventSelection() : Ref<Object>();
    setActiveIfAny(currentEventSelectionSCreen, false);
    // The flag is set along with the event, so the event is recorded once and not on later
    // openings.
    if (ftue_open_store == 0) {
        AnalyticsEvent("ftue_open_store").add("tap", "tap").leavePending();
        ftue_open_store = 1;
    }
    if (!_store) _store = this;
    isStoreLoaded = true;
    ++StoreAccessCounter;
    ZivAdHelper::ToggleBanner(false);
    silenceTheLevel();
}

void Store::onStart() {
    Object* container = CoinsPanel ? CoinsPanel->findChild("Scrolleer/Container") : nullptr;
    auto* layout = container ? container->get<ui::Layout>() : nullptr;
    if (!layout) Log::warn("{} has no Scrolleer/Container to lay out", object().path());
    // The layout is off during the first reset of the scrollers and on before the second, so the
    // starting position holds whatever the layout does when it comes back.
    if (layout) layout->setEnabled(false);
    ZivAdHelper::ToggleBanner(false);
    for (const auto& scroller : {CoinPackScroller, CarPackScroller})
        if (scroller) scroller->setNormalizedPosition({0, 0});
    if (layout) layout->setEnabled(true);
    for (const auto& scroller : {CoinPackScroller, CarPackScroller})
        if (scroller) scroller->setNormalizedPosition({0, 0});
    run(SetStoreOrder());
    // The popup of the screen below stays behind the store.
    if (const auto popup = NotEnoughCoinUIHandlerPopup::Instance(); popup && popup != notEnoughCoins)
        setActiveIfAny(popup->UIPanel, false);
}

void Store::onUpdate() {
    time += Time::deltaTime();
    // Once 50 hides are done, the timer is no longer reset and this returns on each frame.
    if (time < kBannerHideSeconds || counter >= kBannerHides) return;
    time = 0;
    ++counter;
    ZivAdHelper::ToggleBanner(false);
}

void Store::onDisable() {
    isStoreLoaded = false;
    setActiveIfAny(currentEventSelectionSCreen, true);
    currentEventSelectionSCreen = {};
}

void Store::onDestroy() {
    // Clears the shared references only if they point to this store, so the end of another store
    // leaves them alone.
    if (_instance.get() == this) _instance = {};
    if (_store.get() == this) _store = {};
}

// Ordering the row.

Routine Store::SetStoreOrder() {
    // Unscaled, as the store also opens over the paused game.
    co_await realSeconds(0.15);
    // The order comes first: the scroll positions are measured from where the tags then stand.
    orderRow();
    SetStoreOrderByPreference();
}

void Store::bringForward(Object& item) {
    // Also shows the item. orderRow() hides the whole row first, so whatever is not brought
    // forward stays out of sight.
    item.setActive(true);
    item.setAsFirstSibling();
}

Object* Store::GetOfferPack(std::string_view name) const {
    // Searches the list that orderRow() last took, hidden tiles included; the first match wins,
    // and before any ordering there is none.
    for (const Ref<Object>& item : storeItems)
        if (item && equalsIgnoringCase(packNameOf(*item), name)) return item.get();
    return nullptr;
}

// Builds the row from its right end to its left. From the left it then reads: coin tag, coin
// tiles, blueprint tag, blueprint tiles, offers tag, the pass, offer cards. A new group has to be
// added at the step that matches its place, with its tag after its tiles.
void Store::orderRow() {
    if (!scrollViewTransformContainerOfIAP) return Log::warn("{} has no row to order", object().path());
    Object& row = scrollViewTransformContainerOfIAP->object();
    // A copy, since bringing tiles forward reorders the row's own children.
    storeItems.assign(row.children().begin(), row.children().end());
    for (const Ref<Object>& item : storeItems) item->setActive(false);

    // Each step brings its tiles to the front, so the last step's stand leftmost. The offer cards follow the pass.
    for (auto card = offerCards_.rbegin(); card != offerCards_.rend(); ++card)
        if (*card && (*card)->parent() == &row) bringForward(**card);
    if (Object* pass = GetOfferPack("SPECIAL_ACCESS")) bringForward(*pass);
    if (offersTagGraphics) bringForward(*offersTagGraphics);

    // Names are matched exactly here, unlike those of the coin tiles, and the tile must also carry
    // the blueprint component.
    for (auto name = rbpPacks.rbegin(); name != rbpPacks.rend(); ++name) {
        const auto tile = std::ranges::find_if(
            storeItems, [&](const Ref<Object>& item) { return item->get<RBPStorePack>() && item->name() == *name; });
        if (tile != storeItems.end()) bringForward(**tile);
    }
    if (rbpTagGraphics) bringForward(*rbpTagGraphics);

    // Backwards, so that BountyCoinsPack moves first and BudgetCoinsPack last, which leaves
    // BudgetCoinsPack leftmost.
    for (auto name = std::rbegin(originalStoreCoinsOrder); name != std::rend(originalStoreCoinsOrder); ++name) {
        const auto tile = std::ranges::find_if(storeItems, [&](const Ref<Object>& item) {
            return item->get<StorePackButton>() && equalsIgnoringCase(item->name(), *name);
        });
        if (tile != storeItems.end()) bringForward(**tile);
    }
    if (coinTagGraphics) bringForward(*coinTagGraphics);

    // A blueprint tile that has no pack to sell stays hidden.
    for (const Ref<Object>& item : storeItems)
        if (const auto* pack = item->get<RBPStorePack>(); pack && !RBPStorePacksManager::GetPack(pack->pack))
            item->setActive(false);
}

void Store::SetStoreOrderByPreference() { run(SetScrollAftersomeTime(_storepreference)); }

void Store::AddSpecialOfferElemtstoStoreCategory(Object& card) {
    // Only noted here; the card gets its place at the next orderRow(), and only if the row is its
    // parent.
    offerCards_.emplace_back(&card);
    if (!storeCategoryTabData.empty()) storeCategoryTabData.front().storeItemsTransform.emplace_back(&card);
}

Ref<Object> Store::tagOf(StorePreference preference) const {
    switch (preference) {
    case StorePreference::RBPS: return rbpTagGraphics;
    case StorePreference::SPECIAL_ACCESS: return offersTagGraphics;
    // A preference without a tag of its own goes to the coins.
    default: return coinTagGraphics;
    }
}

float Store::tagPosition(StorePreference preference) const {
    const Ref<Object> tag = tagOf(preference);
    if (!tag || !scrollViewTransformContainerOfIAP) return 0;
    const ui::Element& row = *scrollViewTransformContainerOfIAP;
    // The distance from the row's left edge to the tag's left edge, with the tag's position taken
    // as its middle. A tag at 300 in a row that starts at -500, and 100 wide, gives 300 + 500 - 50
    // = 750.
    return row.object().inverseTransformPoint(tag->position()).x - row.rect().min.x -
           tag->require<ui::Element>().size().x / 2;
}

Routine Store::SetScrollAftersomeTime(StorePreference target) {
    // Lets a frame end after the reordering, so that the tags are measured in their new places.
    co_await endOfFrame();
    // All categories are measured, not just the target, because CategoryScrollChanged() compares
    // them with one another.
    for (StoreCategoryData& category : storeCategoryTabData)
        category.scrollBarPosition = tagPosition(category.storePreference);
    co_await endOfFrame();
    co_await nextFixedStep();
    SetTab(target);
    // The target was passed by value when the routine started, so a change made to the shared
    // preference during the waits is overwritten here.
    _storepreference = target;
    // The pass counts as well as the no-ads purchase: either one hides the tile.
    setActiveIfAny(noAds, !NoAdsPurchased && !AllAccessPassOwned);
}

// Categories.

void Store::SetTab(StorePreference preference) {
    // Set even if the category is not found; in that case the row and the buttons stay as they
    // are.
    currentStorePreference = preference;
    const auto category = std::ranges::find(storeCategoryTabData, preference, &StoreCategoryData::storePreference);
    if (category == storeCategoryTabData.end() || !scrollViewTransformOfIAP || !scrollViewTransformContainerOfIAP)
        return;
    // Stops a scroll still under way, which would carry the row on from its new place.
    scrollViewTransformOfIAP->velocity = {};
    // A tag 750 into the row puts the row at 45 - 750 = -705, so the tag's left edge stands 45
    // inside the window.
    scrollViewTransformContainerOfIAP->setAnchoredPosition({kTagInset - category->scrollBarPosition, 0});
    ChangeTab(preference);
}

void Store::ChangeTab(StorePreference preference) {
    currentStorePreference = preference;
    for (const StoreCategoryData& category : storeCategoryTabData)
        if (category.storeCategory && category.storeCategory->_catButton)
            category.storeCategory->_catButton->setOn(category.storePreference == preference);
}

void Store::CategoryScrollChanged() {
    if (storeCategoryTabData.empty() || !scrollViewTransformOfIAP || !scrollViewTransformContainerOfIAP) return;
    const float halfWindow = scrollViewTransformOfIAP->object().require<ui::Element>().size().x / 2;
    const float x = scrollViewTransformContainerOfIAP->anchoredPosition().x;
    // The last category has no next tag to compare with, so it is the answer when the loop finds
    // none.
    StorePreference current = storeCategoryTabData.back().storePreference;
    for (std::size_t i = 0; i + 1 < storeCategoryTabData.size(); ++i) {
        // A category is current until the next one's tag passes the middle of the window, which
        // needs the list to run in the row's order from left to right. With a window 1000 wide and
        // tags at 0, 900 and 1800, x = -300 puts the second tag at 600, so the first category
        // holds; at x = -500 it is at 400 and the second takes over.
        if (x + storeCategoryTabData[i + 1].scrollBarPosition >= halfWindow) {
            current = storeCategoryTabData[i].storePreference;
            break;
        }
    }
    // Without this check the toggles would be set again on each small movement of the row.
    if (current != currentStorePreference) ChangeTab(current);
}

// Buttons.

void Store::WatchVideoBtn() {
    requestRewardedVideo(this, {.placement = "store_free_coins", .reward = VideoReward::storeCoins, .from = "store"});
}

void Store::GarageBtn() {
    const Ref<Pause> pause = Pause::pause;
    const Ref<UIManager> hud = UIManager::ui;
    // With neither a pause nor a running level below, the garage is loaded as a scene of its own.
    if (!pause && !(hud && GameManager::isIn(GameManager::AllGameStates::INGAME))) {
        GarageFromStore = true;
        SceneManager::load("Garage");
        return;
    }
    // Over a level the garage is reached by the level's own way out: over the pause, the pause's, which asks first.
    // A running level is left at once, its car silent.
    silencedCar_ = {};
    SceneManager::unload(kStoreScene);
    // Only locals are used from here on, as the store is being unloaded. Without a pause the test
    // above has made sure that hud is there.
    if (pause) return pause->Garage();
    hud->OpenGarageFromGameplayWithSource("store_screen");
}

void Store::SettingsBtn() {
    // A second tap before the settings are up would open them twice, one over the other.
    if (SceneManager::isLoaded("Settings") || (settingsLoad_ && !settingsLoad_->isDone)) return;
    if (CrateSystemPopupManager::Exists()) CrateSystemPopupManager::Instance().CloseAllPopups();
    links::logLegacyEvent("store_screen", "settings", "");
    AnalyticsEvent("open_setting").source("store").leavePending();
    AnalyticsEvent("tap_screen_button")
        .comboTag()
        .chapter()
        .levelOrOne()
        .source("store_screen")
        .add("button_name", "setting")
        .send();
    isSettingsFromStore = true;
    LanguageSelection::languageChangedScreen = "store";
    // Kept so that the check at the top can see a load still in progress.
    settingsLoad_ = SceneManager::loadAdditive("Settings");
}

void Store::OpenCoinsTab() {
    links::logLegacyEvent("store_screen", "coins", "");
    for (const auto& scroller : {CoinPackScroller, CarPackScroller})
        if (scroller) scroller->setNormalizedPosition({0, 0});
}

void Store::OpenCarsTab() {
    links::logLegacyEvent("store_screen", "cars", "");
    for (const auto& scroller : {CoinPackScroller, CarPackScroller})
        if (scroller) scroller->setNormalizedPosition({0, 0});
}

void Store::BackButton() {
    // The flag is set while the store is enabled. Without it there is no screen to uncover, so
    // level select is loaded instead.
    if (!isStoreLoaded) {
        gameState = GameStates::LEVEL_SELECT;
        SceneManager::load("LevelSelect");
        return;
    }
    const std::string below = SceneManager::active().name();
    // For scenes named in neither line, such as a level, the banner is left as it is.
    if (below == "ChapterSelect" || below == "Garage") ZivAdHelper::ToggleBanner(false);
    if (below == "GameOver" || below == "InterimScreen" || below == "LevelSelect") ZivAdHelper::ToggleBanner(true);
    // Read before the unload, because onDisable() clears the reference.
    const bool hidEventSelection = static_cast<bool>(currentEventSelectionSCreen);
    soundTheLevel();
    SceneManager::unload(kStoreScene);
    if (below == "Garage")
        reopenGarageShortfall();
    else if (below != "ChapterSelect")
        links::seatsBackFromStore();
    backTo.raise(below, hidEventSelection);
}

bool Store::isCovered() const {
    const auto shows = [](const Ref<Object>& popup) { return popup && popup->activeInHierarchy(); };
    return SettingsOpen || shows(NoInternetPopUp) || shows(noVideoPopUp) ||
           (notEnoughCoins && notEnoughCoins->isUIActive()) ||
           (RbpHudPopupHandler::instance && RbpHudPopupHandler::instance->isUiActive());
}

// A paused level is silent already; a running one, with something over it that stopped the car, keeps its engine
// idling, which would go on under the store.
void Store::silenceTheLevel() {
    VehicleControl* car = levelCar();
    // If the car was silent already, nothing is remembered, and so leaving the store does not
    // start its engine.
    if (Pause::pause || !car || !engineSounds(*car)) return;
    car->ToggleVehicleAudio(false, false);
    silencedCar_ = car;
}

void Store::soundTheLevel() {
    // Taking the reference out makes a second call do nothing; a car that is gone by now is passed
    // over.
    if (const Ref<VehicleControl> car = std::exchange(silencedCar_, {})) car->ToggleVehicleAudio(true, false);
}

void Store::reopenGarageShortfall() {
    // The garage's own popup becomes the current one again.
    Ref<NotEnoughCoinUIHandlerPopup> popup;
    for (NotEnoughCoinUIHandlerPopup* each : findAllOfType<NotEnoughCoinUIHandlerPopup>(Search::IncludeInactive))
        if (&each->object().scene() != &object().scene()) popup = each;
    if (!popup) return;
    // Done even if the popup is not reopened, so that later shortfalls in the garage do not go to
    // the store's popup.
    NotEnoughCoinUIHandlerPopup::SetInstance(popup);
    if (popup->isUIActive()) return;
    // Only a player sent here by a shortfall gets the popup again.
    if (std::ranges::find(kGarageShortfallSources, storeComingFrom) == std::end(kGarageShortfallSources)) return;
    const std::string carName = links::garageCarAt(Last_Current_Index);
    if (carName.empty()) return;
    const _DynamicCarProperties& car = CarDynamicData::find(carName);
    const bool blueprints = popup->rewardType == NotEnoughCoinUIHandlerPopup::RewardType::BLUEPRINTS;
    const int price = blueprints ? car._BluePrintsValue : car._CoinValue;
    // Nothing reopens if the player can now pay: at a price of 5000, a balance of 5000 ends here
    // and 4800 goes on.
    if ((blueprints ? ScoreManager::GetRBPBalance() : ScoreManager::GetCoinBalance()) >= price) return;
    // The index counts from 0 and the reported number from 1, so car 0 is sent as 1.
    handOffShortfall({.reason = blueprints ? "NoRbps.vehicle" : "NoCoins.vehicle",
                      .price = price,
                      .eventData = {{"content_name", GetCurrentChapterNameForEvent()},
                                    {"level", std::to_string(currentLevelNo)},
                                    {"source", "garage"},
                                    {"type", "car"},
                                    {"item_name", car._CarName},
                                    {"number", std::to_string(Last_Current_Index + 1)}},
                      .carName = car._CarName,
                      .popup = popup});
}

} // namespace kb
