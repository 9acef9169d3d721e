/*
 * Checks how CarCustomisation puts paint, wraps, rims, spoilers and neon on a car, sells them for
 * coins or videos, and saves what was chosen. The fixture loads a scene with the data, service and
 * garage objects and waits for the remote config; make() then builds a car from its template, and
 * a RecordingPanel set as CustomisationPanel::instance supplies prices and writes down the calls
 * it gets. Choices and unlocks go through the saved store under keys that begin with the car's id,
 * so a test can write them before make() or read them afterwards. Option numbers count from 0, and
 * -1 means none.
 */
#include "engine/core/faults.hpp"
#include "engine/core/log.hpp"
#include "engine/core/template.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/button.hpp"
#include "game/data/car_dynamic_data.hpp"
#include "game/data/run_state.hpp"
#include "game/data/score_manager.hpp"
#include "game/data/ziv_game_constants.hpp"
#include "game/garage/cameras/car_camera_system.hpp"
#include "game/garage/customisation/car_color_material_reorder.hpp"
#include "game/garage/customisation/car_customisation.hpp"
#include "game/garage/customisation/car_customisation_helper.hpp"
#include "game/garage/customisation/customisation_panel.hpp"
#include "game/garage/customisation/customisation_tester.hpp"
#include "game/garage/customisation/glow_projector.hpp"
#include "game/garage/customisation/segmented_control.hpp"
#include "game/services/ads/rewarded_video.hpp"
#include "game/services/ads/ziv_ad_helper.hpp"
#include "game/services/service_links.hpp"
#include "game/vehicle/cars.hpp"
#include "kits/camera_rig/virtual_camera.hpp"
#include "platform/local/local_ads.hpp"
#include "platform/preferences.hpp"
#include "scenes/data/data.hpp"
#include "scenes/garage/garage.hpp"
#include "scenes/scenes.hpp"
#include "scenes/services/services.hpp"
#include "support/game_data_test.hpp"

#include <filesystem>

namespace kb {
namespace {

using Kind = CustomiseOptions;
using platform::AdMode;
using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Each id serves as the template's name under CarsPrefab/, as the car's name in its data record
// and as the start of its saved keys, as in hm_bus_001_PaintMode.
constexpr auto kBus = "hm_bus_001", kSportsCar = "hm_spt_006", kPoliceCar = "hm_911_001";

/// Stands for the panel of the garage or of a level's end: shows a record, and notes what the car asks of it.
struct RecordingPanel : CustomisationPanel {
    const _DynamicCarProperties& CurrentCar() const override { return shown; }
    void ShowCustomiseOptions() override { note("ShowCustomiseOptions"); }
    void ShowOptionRow(CustomiseOptions kind) override { note("ShowOptionRow", int(kind)); }
    bool isShowingButtons() const override { return false; }
    bool BackButtonPressed() override { return true; }
    int SelectedOption(CustomiseOptions) const override { return selected; }
    void SelectNeonOption(int number) override { note("SelectNeonOption", number); }
    void ToggleClearButtonVisibility(bool show) override { note("ToggleClearButtonVisibility", show); }
    void AttemptToShowClearButtonPanel(bool show) override { note("AttemptToShowClearButtonPanel", show); }
    void hideGarageCustomisationPriceOptions(CustomiseOptions kind) override { note("hidePriceOptions", int(kind)); }
    // The kind is left out of this note, so "showPrice 2" reads the same for a decal and for a
    // rim.
    void showGarageCustomisationPriceOptions(int number, CustomiseOptions) override { note("showPrice", number); }
    void hidePriceInfoOption(CustomiseOptions kind, int number) override { note("hidePriceInfo", int(kind), number); }
    void updateCustomisationPricing(int number, CustomiseOptions) override { note("updatePricing", number); }
    void ShowSpectrumPriceInfo(CustomiseOptions kind) override { note("ShowSpectrumPriceInfo", int(kind)); }
    void ShowColorSpectrumPanel() override { note("ShowColorSpectrumPanel"); }
    void HideColorSpectrumPanel() override { note("HideColorSpectrumPanel"); }
    void ShowNeonSpectrumPanel() override { note("ShowNeonSpectrumPanel"); }
    void ColorSpectrumPurchased() override { note("ColorSpectrumPurchased"); }
    void SetCurrentPostionColor(CustomiseOptions kind) override { note("SetCurrentPostionColor", int(kind)); }
    void updateSpectrumPopupTexts(CustomiseOptions kind) override { note("updateSpectrumPopupTexts", int(kind)); }
    void CallUpdateUIForPurcahse() override { note("CallUpdateUIForPurcahse"); }
    void SetupPricingPanel(CustomiseOptions, int number, CustomOptionPricing price, bool show) override {
        note("SetupPricingPanel", number, price.Coins, show);
    }
    void HidePricingPanel() override { note("HidePricingPanel"); }
    void ShowPoliceDecalName(bool show) override { note("ShowPoliceDecalName", show); }

    // Joins the name and its values with spaces: note("hidePriceInfo", 8, 1) gives "hidePriceInfo
    // 8 1", and without values the name stands alone. std::to_string takes numbers only, so
    // callers cast an enum to int first, and a bool comes out as 0 or 1.
    template <class... Values> void note(std::string call, Values... values) {
        ((call += " " + std::to_string(values)), ...);
        calls.push_back(std::move(call));
    }

    // The record as it was when showPanel() ran; a later change to the car's own record does not
    // show here.
    _DynamicCarProperties shown;
    int selected = 0;
    // Kept in order of arrival, so back() is the newest call. Nothing clears it during a test.
    std::vector<std::string> calls;
};

class CarCustomisationTest : public GameDataTest {
protected:
    // The wait ends before any test body starts, so no test has to ask whether the config is in.
    // The check is an EXPECT because the ASSERT macros return from the function, which a
    // constructor does not allow.
    CarCustomisationTest() {
        scenes::registerAll();
        SceneManager::define("First", [](Scene& scene) {
            scenes::addDataObjects(scene);
            scenes::addServiceObjects(scene);
            scenes::addGarageObjects(scene);
        });
        SceneManager::load("First");
        EXPECT_TRUE(runUntil([] { return ZivGameConstants::isRemoteConfigDataReady; }));
    }

    // Two frames run before the car is handed out, so it has come up and put on what is saved for
    // it. The reference is good only while the object lives: after destroyNow() it must not be
    // used. Cars made earlier stay beside the new one.
    CarCustomisation& make(const std::string& id) {
        const Ref<Object> car = Template::load("CarsPrefab/" + id).instantiate();
        runFrames(2);
        return car->require<CarCustomisation>();
    }

    // The instance is shared by all cars, and the panel holds the record of one. A test that buys
    // for a second car therefore calls this again for that car first.
    RecordingPanel& showPanel(const CarCustomisation& car) {
        auto& panel = Object::create("Panel").add<RecordingPanel>();
        panel.shown = car.thisCar;
        CustomisationPanel::instance = panel;
        return panel;
    }

    // Mode and consent are set before the network starts, and the four seconds give the start time
    // to finish before a test asks for a video.
    void startAds() {
        services.ads().setMode(AdMode::Ready);
        ZivGameConstants::ZivConsentShown = 2;
        ZivAdHelper::InitADNetwork();
        runSeconds(4);
    }

    // If no video comes up, as when ads fail, the condition holds already and the wait is over.
    // The two frames afterwards let the car act on the outcome before a test looks at it.
    void watchAVideo(CarCustomisation& car, Kind kind, int number) {
        car.WatchVideoToSetOption(number, kind);
        EXPECT_TRUE(runUntil([&] { return !services.ads().showing(); }));
        runFrames(2);
    }

    /// Those logged so far, and the one that is pending.
    std::vector<std::string> events(std::string_view name) {
        // A logged event may wait until a later one sends it on, so these fillers push the pending
        // one out. They have a name of their own and do not appear in the result unless asked for.
        for (int i = 0; i < 2; ++i) links::logEventParameter("flush", "flush", 0, true);
        return loggedEvents(name);
    }

    // This refers to the slot itself. To remember the factory paint, copy it into a MaterialPtr,
    // as the tests do; a reference would follow the next change of paint.
    static const MaterialPtr& bodyPaint(const CarCustomisation& car) { return car.CarScript()->body->materials[0]; }
    static const MaterialPtr& doorPaint(const CarCustomisation& car) { return car.CarScript()->leftDoor->materials[0]; }
    // Counts the wheels whose rim has a name beginning with the given text and passes over empty
    // places, so 4 means that every wheel of a four-wheeled car has it. Matching the beginning
    // only leaves room for a longer name on the mounted copy.
    static int mountedRims(const CarCustomisation& car, const std::string& name) {
        int count = 0;
        for (const Ref<Object>& rim : car._carWheels) count += rim && rim->name().starts_with(name);
        return count;
    }
};

TEST_F(CarCustomisationTest, EachKindGoesOnABusACarAndAPoliceCarAndComesOffAgain) {
    for (const char* id : {kBus, kSportsCar, kPoliceCar}) {
        SCOPED_TRACE(id);
        CarCustomisation& car = make(id);
        // Later checks compare pointers with this one, so taking a wrap off has to bring back the
        // very same material, not one that merely looks like it.
        const MaterialPtr factoryPaint = bodyPaint(car);
        const Object& underglow = car._glow->object();

        car.SetColorMaterial(2);
        EXPECT_EQ(bodyPaint(car)->color.toHex(), car._ColorPalletes[2].toHex());
        // The spectrum's number stands for a free colour that is not in the palette, so the colour
        // has to come with the call.
        car.SetColorMaterial(car.colorSpectrumNumber(), Color::hex(0x2EBD6B));
        EXPECT_EQ(bodyPaint(car)->color.toHex(), "2EBD6B");

        // A police car takes its wraps from a list of its own, with 12 entries against 4 on the
        // others. Option 3 exists in both, so the same steps serve for each car.
        const bool police = car.isPoliceDecal();
        const MaterialList& wraps = police ? car._policeDecalMaterials : car._decalMaterials;
        ASSERT_EQ(wraps.size(), police ? 12u : 4u);
        car.SetOption(police ? Kind::POLICE_DECAL : Kind::DECALS, 3);
        EXPECT_EQ(bodyPaint(car), wraps[3]);
        EXPECT_EQ(doorPaint(car), wraps[3]);
        // The lights may be missing on an ordinary car, which counts as off; on the police car
        // they must be there and lit while the wrap is on.
        EXPECT_EQ(car.CarScript()->policeLights && car.CarScript()->policeLights->activeSelf(), police);
        car.SetOption(police ? Kind::POLICE_DECAL : Kind::DECALS, -1);
        EXPECT_EQ(bodyPaint(car), factoryPaint);

        car.SetRims(1);
        EXPECT_EQ(mountedRims(car, "Rim_1"), 4);
        EXPECT_EQ(car._carWheels.front()->localScale(), Vec3(car._rimScale));
        // None does not mean bare wheels: the stock rims are objects too and go back on all four.
        car.SetRims(-1);
        EXPECT_EQ(mountedRims(car, "Stock_"), 4);

        car.SetNeonLights(2);
        // Underglow and shadow trade places, so exactly one of them shows. The colour on the
        // renderer is read only after a frame has run.
        EXPECT_TRUE(underglow.activeSelf() && !car._shadow->activeSelf());
        runFrames();
        EXPECT_EQ(underglow.require<MeshRenderer>().materials[0]->color, car.neonPreset[2].neonColor);
        car.SetNeonLights(-1);
        EXPECT_TRUE(!underglow.activeSelf() && car._shadow->activeSelf());

        // A car without spoilers leaves the round here, so checks meant for every car have to
        // stand above this line.
        if (car._spoilerObjects.empty()) continue;
        car.SetSpoiler(2);
        ASSERT_TRUE(car._currentSpoiler);
        EXPECT_EQ(car._currentSpoiler->parent(), car.SpoilerAnchor.get());
        EXPECT_EQ(car._currentSpoiler->localScale(), car._spoilerObjects[2]._scale);
        car.SetSpoiler(-1);
        EXPECT_EQ(car.SpoilerAnchor->childCount(), 0);
    }
}

TEST_F(CarCustomisationTest, ChoicesKeptInTheGarageComeBackOnTheCarAfterARestart) {
    ScoreManager::UpdateCoinBalance(20000);
    {
        CarCustomisation& bus = make(kBus);
        showPanel(bus);
        // Each option is paid for before it is kept, because keeping does not save a pick that is
        // still locked, as the test of kept picks below shows for a decal.
        for (const auto& [kind, number] : {std::pair{Kind::DECALS, 3}, {Kind::RIMS, 2}, {Kind::NEONS, 1}}) {
            bus.SpendCoinsToSetOption(number, kind);
            bus.SetOption(kind, number);
        }
        bus.DecalOptionClicked(3);
        bus.ApplySelectedDecal();
        bus.ApplySelectedRim();
        bus.ApplySelectedNeon();
        CarCustomisation& police = make(kPoliceCar);
        showPanel(police);
        police.SpendCoinsToSetPoliceDecal(7);
        police.ApplySelectedPoliceDecal();
    }

    // What a new run would read: a copy of the saved game as it stands on the disk.
    const TemporaryFolder copy;
    // The cars are still alive and nothing is flushed by hand first, so a choice held only in
    // memory would be missing from the copy.
    std::filesystem::copy(profile.path(), copy.path(), std::filesystem::copy_options::recursive);
    const platform::Preferences onDisk(copy.path());
    // The paint mode says which of the saved paint numbers the car wears: 1 goes with the bus's
    // decal, and 2, further down, with the police car's.
    EXPECT_EQ(onDisk.getInt("hm_bus_001_PaintMode"), 1);
    EXPECT_EQ(onDisk.getInt("hm_bus_001Decal Number"), 3);
    EXPECT_EQ(onDisk.getInt("hm_bus_001Rim Number"), 2);
    EXPECT_EQ(onDisk.getInt("hm_bus_001Neon Number"), 1);
    // Unlocks have keys of their own made of car, kind and number, apart from the choice, so
    // another choice later does not undo a purchase.
    EXPECT_TRUE(onDisk.getBool("hm_bus_001_DECALS_3") && onDisk.getBool("hm_bus_001_RIMS_2"));
    EXPECT_EQ(onDisk.getInt("hm_911_001_PaintMode"), 2);
    EXPECT_EQ(onDisk.getInt("hm_911_001PoliceDecal Number"), 7);

    // These cars are made in the same run and read the live store; what reached the disk was
    // checked above.
    const CarCustomisation& bus = make(kBus);
    EXPECT_EQ(bodyPaint(bus), bus._decalMaterials[3]);
    EXPECT_EQ(mountedRims(bus, "Rim_2"), 4);
    EXPECT_TRUE(bus._glow->object().activeSelf());
    EXPECT_EQ(bus.selectedDecalNumber, 3);
    const CarCustomisation& police = make(kPoliceCar);
    EXPECT_EQ(bodyPaint(police), police._policeDecalMaterials[7]);
    EXPECT_TRUE(police.CarScript()->policeLights->activeSelf());
    EXPECT_EQ(ZivGameConstants::currentCarPoliceDecalNumber, 7);
}

TEST_F(CarCustomisationTest, CoinsBuyAnOptionAtItsPriceAndAShortBalanceHandsThePriceOn) {
    CarCustomisation& car = make(kSportsCar);
    RecordingPanel& panel = showPanel(car);
    const int price = car.thisCar._SpoilerPricing[1].Coins;
    // UpdateCoinBalance adds its argument, so this lands one coin short whatever was there before:
    // with a price of 500 and 200 held it adds 299, which makes 499.
    ScoreManager::UpdateCoinBalance(price - 1 - ScoreManager::GetCoinBalance());
    car.SpendCoinsToSetSpoiler(1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), price - 1);
    EXPECT_FALSE(car.isOptionUnlocked(1, Kind::SPOILERS));
    // The refusal passes on the whole price, not the single coin that is missing.
    EXPECT_EQ(store::read<int>("CoinRequired", 0), price);
    EXPECT_EQ(store::read<std::string>("unlocktype", ""), "NoCoins.Customization");
    EXPECT_EQ(car.SourceForGA, "not_enough_coins_catalog_spoiler");
    EXPECT_THAT(events("unlock_item"), IsEmpty());

    ScoreManager::UpdateCoinBalance(1);
    car.SpendCoinsToSetSpoiler(1);
    EXPECT_EQ(ScoreManager::GetCoinBalance(), 0);
    EXPECT_TRUE(car.isOptionUnlocked(1, Kind::SPOILERS) && store::read<bool>("hm_spt_006_SPOILERS_1", false));
    EXPECT_EQ(car.selectedSpoilerNumber, 1);
    EXPECT_TRUE(car._currentSpoiler) << "every enabled car puts on what is unlocked";
    // The 8 is the number behind Kind::SPOILERS and the 1 is the option, so renumbering the enum
    // changes this text.
    EXPECT_THAT(panel.calls, testing::Contains("hidePriceInfo 8 1"));
    // Options count from 0 in the code but from 1 in the events, so spoiler 1 goes out as
    // spoiler_no=2. ElementsAre allows exactly one event, which the refused try before must not
    // have added to.
    EXPECT_THAT(events("unlock_item"),
                ElementsAre(AllOf(HasSubstr("item_name=hm_spt_006"), HasSubstr("item_type=spoilers"),
                                  HasSubstr("spoiler_no=2"), HasSubstr("count_coins=" + std::to_string(price)))));

    // The neon spectrum, short: it says "5", and hands on the spectrum's number.
    car.UnlockNeonSpectrumByCoin();
    // The spoiler took the last coin, so the spectrum is refused as well and its price replaces
    // the spoiler's in the store.
    EXPECT_EQ(store::read<int>("CoinRequired", 0), car.thisCar._NeonSpectrumPricing.Coins);
    EXPECT_EQ(car.SourceForGA, "not_enough_coins_catalog_neon");
    EXPECT_EQ(ZivGameConstants::currentCustomisationType, "neon_spectrum");

    // Without a panel the garage's purchases have no price to read, and buy nothing; a level's end offers its own.
    CustomisationPanel::instance = {};
    // With this many coins a refusal can come only from the missing panel, not from the balance.
    ScoreManager::UpdateCoinBalance(100000);
    car.SpendCoinsToSetDecal(0);
    EXPECT_FALSE(car.isOptionUnlocked(0, Kind::DECALS));
    const int balance = ScoreManager::GetCoinBalance();
    // The second argument is the price that the caller offers. At 0 the neon is unlocked and the
    // balance stays as it was, with no panel asked.
    car.SpendCoinsToSetNeon(2, 0);
    EXPECT_TRUE(car.isOptionUnlocked(2, Kind::NEONS));
    EXPECT_EQ(ScoreManager::GetCoinBalance(), balance);
}

TEST_F(CarCustomisationTest, VideosCountDownAcrossRunsAndTheLastUnlocksWhileOneThatFailsCountsNothing) {
    startAds();
    CarCustomisation& bus = make(kBus);
    RecordingPanel& panel = showPanel(bus);
    // The steps below rest on a decal that costs two videos: 2 are due at first, 1 after the first
    // video, and the second unlocks it.
    ASSERT_EQ(bus.thisCar._DecalsPricing[3].VideoAds, 2);

    services.ads().setMode(AdMode::Fail);
    watchAVideo(bus, Kind::DECALS, 3);
    services.device().setOnline(false);
    watchAVideo(bus, Kind::DECALS, 3);
    services.device().setOnline(true);
    // The last argument is the full number of videos, and the result is how many are still due.
    // Neither the failed ad nor the try without a connection has lowered it.
    EXPECT_EQ(bus.GetVideoCountRequired(Kind::DECALS, 3, 2), 2);
    // Of the two tries only the one without a connection is reported, and decal 3 goes out as
    // number 4.
    EXPECT_THAT(events("display_no_internet"), ElementsAre(HasSubstr("decal_no=4")));

    services.ads().setMode(AdMode::Ready);
    watchAVideo(bus, Kind::DECALS, 3);
    EXPECT_EQ(bus.GetVideoCountRequired(Kind::DECALS, 3, 2), 1) << "the pricing panel shows the videos left";
    // The tally is stored under a key of car, kind and option, so it does not depend on the car
    // object that started it.
    EXPECT_EQ(VideoTally::load("hm_bus_001_Decal_3_AdFill").videos, 1);
    EXPECT_THAT(panel.calls, testing::Contains("updatePricing 3"));
    EXPECT_FALSE(bus.isOptionUnlocked(3, Kind::DECALS));
    // This removes all that the car itself remembered. The next bus has to find the first video in
    // the store, or one more would not be enough.
    bus.object().destroyNow();

    CarCustomisation& again = make(kBus);
    showPanel(again);
    watchAVideo(again, Kind::DECALS, 3);
    EXPECT_TRUE(again.isOptionUnlocked(3, Kind::DECALS));
    EXPECT_EQ(bodyPaint(again), again._decalMaterials[3]);
    EXPECT_EQ(again.selectedDecalNumber, 3);
    // The unlock is reported once, with both videos counted, although two different car objects
    // saw one each.
    EXPECT_THAT(events("unlock_item"),
                ElementsAre(AllOf(HasSubstr("count_rv=2"), HasSubstr("decal_no=4"), HasSubstr("action=video"))));
}

// Faults that the customisation once had, each now the sound behaviour.
TEST_F(CarCustomisationTest, KeepingAPickNeverKeepsALockedPreviewNorAClearedOption) {
    ScoreManager::UpdateCoinBalance(5000);
    CarCustomisation& bus = make(kBus);
    RecordingPanel& panel = showPanel(bus);

    bus.DecalOptionClicked(2); // locked: only shown
    bus.ApplySelectedDecal();
    // Called without an argument, _decalNumber() reads the saved choice; with one, it saves it.
    EXPECT_EQ(bus._decalNumber(), -1) << "decal 0 was kept without payment";

    bus.SpendCoinsToSetDecal(1);
    bus.DecalOptionClicked(1);
    bus.ApplySelectedDecal();
    ASSERT_EQ(bus._decalNumber(), 1);
    bus._decalNumber(-1); // Clear
    // Takes the pick back to what is saved, now -1. Decal 1 is unlocked, so if it were still
    // picked the next call would save it again.
    bus.selectSavedChoice(Kind::DECALS);
    bus.ApplySelectedDecal();
    EXPECT_EQ(bus._decalNumber(), -1) << "keeping after a clear put the decal back";

    // The spectrum's number lies past the palette's prices: there is no price to show.
    bus.SetupPricing(Kind::COLORS, bus.colorSpectrumNumber());
    // Only the newest call is looked at, so SetupPricing() must not call anything else on the
    // panel after this one.
    EXPECT_EQ(panel.calls.back(), "HidePricingPanel");
    bus.SetupPricing(Kind::DECALS, 2);
    EXPECT_EQ(panel.calls.back(), "showPrice 2");
}

TEST_F(CarCustomisationTest, ASavedOptionThatTheCarLacksCountsAsNone) {
    // These are written before make(), because the car puts on its saved choices as it comes up.
    // The bus has four decals, 0 to 3, so 9 names none; the rim and the colour numbers lie past
    // the ends of their lists too.
    store::write<int>("hm_bus_001_PaintMode", 1, Flush::Now);
    store::write<int>("hm_bus_001Decal Number", 9, Flush::Now);
    store::write<int>("hm_bus_001Rim Number", 4, Flush::Now);
    store::write<int>("hm_bus_001Color Number", 12, Flush::Now);
    const CarCustomisation& bus = make(kBus);
    EXPECT_FALSE(bus.isAnyCustomisationApplied());
    EXPECT_EQ(bodyPaint(bus)->name, "VehiclePaint");
    EXPECT_EQ(mountedRims(bus, "Stock_"), 4);
}

TEST_F(CarCustomisationTest, AnOptionWithoutItsPriceOrPartIsLeftOutAndSaidSo) {
    // The loop takes each record by reference, so this cuts the shared one that the new car will
    // read, not a copy.
    for (_DynamicCarProperties& record : CarDynamicData::carDynamicData->SortedDynamicCars)
        if (record._CarName == kBus) record._DecalsPricing.resize(2);
    // Errors stay out of the log at this level, but errorCount() still counts them, which the last
    // check needs.
    Log::setLevel(Log::Level::Exception);
    const std::size_t errors = Log::errorCount();
    Object& car = Object::create("Bus");
    CarCustomisation* bus = nullptr;
    {
        // The components stay asleep until this scope closes, so the modes, materials and icons
        // are in place when the car wakes. Without it the car would wake before they were set.
        const BuildScope asleep;
        car.add<Cars>().carName = kBus;
        bus = &car.add<CarCustomisation>();
        bus->_modes = Kind::DECALS | Kind::SPOILERS;
        bus->_decalMaterials = {Material::paint(kWhite), Material::paint(kWhite), Material::paint(kWhite)};
        bus->_decalIcons.resize(3);
    }
    // Three materials against two prices leave two, so decal 2 is gone by the time it is asked for
    // below.
    EXPECT_EQ(bus->_decalMaterials.size(), 2u);
    bus->SetDecalMaterial(2);
    bus->SetSpoiler(0);
    // The difference takes in all errors since the count was read: those from the car's waking as
    // well as those from the two calls.
    EXPECT_EQ(Log::errorCount(), errors + 3);
}

TEST_F(CarCustomisationTest, APaintModeIsChosenOnceFromWhatTheCarOffers) {
    CarCustomisation& bus = make(kBus);
    const struct {
        Kind modes;
        CarPaintMode first;
    } kCases[] = {{Kind::DECALS, CarPaintMode::DECAL},
                  {Kind::DECALS | Kind::POLICE_DECAL, CarPaintMode::POLICE_DECAL},
                  {Kind::COLORS | Kind::DECALS, CarPaintMode::COLOR}};
    // The saved mode is erased for each case, so the car has to choose afresh from its flags. A
    // police decal goes before a decal, and colours go before decals.
    for (const auto& [modes, first] : kCases) {
        store::erase("hm_bus_001_PaintMode");
        bus._modes = modes;
        EXPECT_EQ(bus._currentPaintMode(), first);
        // Reading the mode also saves what was chosen, except for COLOR, which is returned without
        // leaving a key behind.
        EXPECT_EQ(store::has("hm_bus_001_PaintMode"), first != CarPaintMode::COLOR);
    }

    // A colour chosen while a decal shows takes the decal off.
    bus._modes = Kind::COLORS | Kind::DECALS;
    bus._decalNumber(1);
    bus.SetDecalMaterial(1);
    // Saving a colour number is enough here: the paint mode changes and the wrap comes off without
    // a separate call to paint the car.
    bus._colorNumber(3);
    EXPECT_EQ(bus._currentPaintMode(), CarPaintMode::COLOR);
    EXPECT_EQ(bodyPaint(bus)->name, "VehiclePaint");
}

TEST_F(CarCustomisationTest, ALevelEndsPreviewIsTakenBackUnlessBoughtAndTheNeonBlinksUntilStopped) {
    CarCustomisation& car = make(kSportsCar);
    car._decalNumber(1);
    // The preview writes 3 as the current choice while the 1 before it is remembered. Decal 3 was
    // not bought, so the check that follows puts 1 back.
    car.SetDecalForPreview(3);
    EXPECT_EQ(car._decalNumber(), 3);
    car.CheckIfDecalNumberChanged();
    EXPECT_EQ(car._decalNumber(), 1);

    car.SetNeonLights(0);
    const MaterialPtr glow = car._glow->material;
    // Started twice and stopped once: a single stop has to end the blinking and bring the full
    // intensity back.
    car.BlinkNeon();
    car.BlinkNeon();
    runSeconds(0.8);
    // This catches the glow at a dim moment, more than 3 below full, so it depends on the blink's
    // timing as well as on the 0.8 seconds.
    EXPECT_LT(glow->getFloat(GlowProjector::kIntensity), GlowProjector::kFullIntensity - 3);
    car.StopNeonBlink();
    runSeconds(0.5);
    EXPECT_EQ(glow->getFloat(GlowProjector::kIntensity), GlowProjector::kFullIntensity);
    // At -1 no intensity is being held to go back to.
    EXPECT_EQ(car.baseNeonIntensity, -1);
}

TEST_F(CarCustomisationTest, TheGarageShowsTheBrakesAndReflectsItsLampsWhereTheRoadShowsNeither) {
    store::write<int>("hm_bus_001_PaintMode", 1, Flush::Now);
    store::write<int>("hm_bus_001Decal Number", 0, Flush::Now);
    const CarCustomisationHelper& helper = *CarCustomisationHelper::Instance();
    // The road has to come first, since nothing switches the active scene back. Each round makes a
    // new bus after the switch, so the car comes up under the scene it is meant for.
    for (const bool inGarage : {false, true}) {
        if (inGarage) SceneManager::setActive(SceneManager::create("Garage"));
        const CarCustomisation& bus = make(kBus);
        EXPECT_EQ(bus.object().findDescendant("Brakes")->activeSelf(), inGarage);
        EXPECT_EQ(bodyPaint(bus)->reflectionMap, inGarage ? helper.garageCommonCubeMap : helper.gameplayCommonCubeMap);
    }
}

TEST_F(CarCustomisationTest, TheColourOrderListsEveryCarsPaletteAndACarKeepsItsMaterialsInOrder) {
    const CarCustomisation& bus = make(kBus);
    Cars& model = *bus.CarScript();
    // A copy, so the comparison below would notice if adding the component moved any material.
    const MaterialList before = model.myMaterials;
    auto& reorder = bus.object().add<CarColorMaterialReorder>();
    EXPECT_EQ(model.myMaterials, before);
    ASSERT_TRUE(reorder._cardata);
    reorder.GetDefaultColorOrderJson();
    for (std::size_t i = 0; i < reorder.defColorOrder.size(); ++i)
        EXPECT_EQ(reorder.defColorOrder[i].toHex(), bus._ColorPalletes[i].toHex());

    model.carName = "no_such_car";
    // Emptied first, or the bus's colours from the earlier call would still be there and could
    // hide what an unknown car name gives.
    reorder.defColorOrder = {};
    reorder.GetDefaultColorOrderJson();
    EXPECT_EQ(reorder.defColorOrder[0], Color{});
}

} // namespace
} // namespace kb

namespace kb {
namespace {

TEST_F(CarCustomisationTest, TheBenchPutsTheChosenKindsOptionsStraightOnTheCarPointsTheCameraAndSavesNothing) {
    // Nothing below hands this car or the camera system to the tester; only its option control and
    // its reset button are set by hand.
    CarCustomisation& car = make(kSportsCar);
    const MaterialPtr factoryPaint = bodyPaint(car);
    Object& bench = Object::create("Bench");
    auto& cameras = bench.addChild("Cameras").add<CarCameraSystem>();
    const auto camera = [&](const char* name) -> VirtualCamera& {
        auto& made = bench.addChild(name).add<VirtualCamera>();
        // Each camera starts switched off, so one found enabled later was switched on by the code
        // under test.
        made.setEnabled(false);
        return made;
    };
    cameras.WheelCam = camera("Wheel");
    cameras.SpoilerCam = camera("Spoiler");
    cameras.DecalCam = camera("Decal");
    auto& options = bench.addChild("Options").add<SegmentedControl>();
    // The template has to be set before the segments are made from it. Four segments, 0 to 3,
    // reach the highest option chosen below, which is decal 3.
    options.segmentTemplate = Template("Segment", [](Object& root) { root.add<ui::Button>(); });
    options.InstantateSegments(4);
    auto& tester = bench.add<CarCustomisationTester>();
    tester.OptionControl = options;
    tester.ResetButton = bench.addChild("Reset").add<ui::Button>();

    tester.SetRimOption(true);
    // The index of the segment is the option's number: segment 1 puts on Rim_1 at once, without a
    // purchase.
    options.selectedSegmentIndex(1);
    EXPECT_EQ(mountedRims(car, "Rim_1"), 4);
    EXPECT_TRUE(cameras.WheelCam->enabled());
    tester.ResetButton->tap();
    EXPECT_EQ(mountedRims(car, "Stock_"), 4);

    tester.SetSpoilerOption(true);
    EXPECT_FALSE(cameras.WheelCam->enabled());
    EXPECT_TRUE(cameras.SpoilerCam->enabled());
    options.selectedSegmentIndex(2);
    ASSERT_TRUE(car._currentSpoiler);
    // The colour picker starts from the car's own spoiler colour.
    EXPECT_EQ(tester.spoilerPickerColor, car._spoilerColor());

    tester.SetDecalOption(true);
    options.selectedSegmentIndex(3);
    EXPECT_EQ(bodyPaint(car), car._decalMaterials[3]);
    EXPECT_TRUE(cameras.DecalCam->enabled());
    // Decals stay the chosen kind after this, so the reset further down still takes off the wrap
    // and not the rims.
    tester.SetRimOption(false);
    EXPECT_EQ(tester.CurrentMode, Kind::DECALS) << "switching a toggle off changes nothing";
    tester.ResetButton->tap();
    EXPECT_EQ(bodyPaint(car), factoryPaint);

    // The level end's upsells each look through their own camera alone.
    cameras.defaultUpsellCam = camera("DefaultUpsell");
    cameras.decalUpsellCam = camera("DecalUpsell");
    cameras.EnableDefaultUpsellCam();
    // DecalCam was left on by the decal step, so finding it off shows that the call also switches
    // the other cameras off.
    EXPECT_TRUE(cameras.defaultUpsellCam->enabled() && !cameras.DecalCam->enabled());
    cameras.EnableDecalUpsellCam();
    EXPECT_TRUE(cameras.decalUpsellCam->enabled() && !cameras.defaultUpsellCam->enabled());

    tester.SetColorOption(true);
    options.selectedSegmentIndex(2);
    EXPECT_EQ(bodyPaint(car)->color.toHex(), car._ColorPalletes[2].toHex());
    tester.SetNeonOption(true);
    options.selectedSegmentIndex(1);
    EXPECT_TRUE(car._glow->object().activeSelf());
    tester.ResetButton->tap();
    EXPECT_FALSE(car._glow->object().activeSelf());

    // Rims and a spoiler were worn above, yet no choice was saved and rim 1 is still locked.
    EXPECT_EQ(car._rimNumber(), -1);
    EXPECT_EQ(car._spoilerNumber(), -1);
    EXPECT_FALSE(car.isOptionUnlocked(1, Kind::RIMS));
}

/// One kind's preview and its way back to what is saved, and whether the car wears option `number` of it.
struct PreviewRow {
    const char* kind;
    const char* car;
    void (CarCustomisation::*preview)(int);
    void (CarCustomisation::*back)();
    // A number of -1 asks whether the car wears none of the kind. The colour row must not be asked
    // that, because it uses the number as an index into the palette.
    bool (*wears)(const CarCustomisation&, int number);
};

/// Wrap `number` of these, or none of them for -1.
bool wearsWrap(const CarCustomisation& car, const MaterialList& wraps, int number) {
    // A wrap is recognised by its pointer: the first slot must hold that very material from the
    // list. For -1 it must hold none of them, whatever other paint is there.
    const MaterialPtr& paint = car.CarScript()->body->materials[0];
    if (number < 0) return std::ranges::find(wraps, paint) == wraps.end();
    return paint == wraps[static_cast<std::size_t>(number)];
}

TEST_F(CarCustomisationTest, APreviewPutsOneOptionOnAndBackPutsTheSavedOneOnAgain) {
    // The police decal is tried on the police car and the rest on the sports car. The neon row can
    // tell only lit from unlit, so there every number from 0 up reads the same.
    const PreviewRow rows[] = {
        {"colour", kSportsCar, &CarCustomisation::PreviewColorOnGarage, &CarCustomisation::SetLastColorOnBackButton,
         [](const CarCustomisation& car, int number) {
             return bodyPaint(car)->color.toHex() == car._ColorPalletes[static_cast<std::size_t>(number)].toHex();
         }},
        {"decal", kSportsCar, &CarCustomisation::PreviewDecalOnGarage, &CarCustomisation::SetLastDecalOnBackButton,
         [](const CarCustomisation& car, int number) { return wearsWrap(car, car._decalMaterials, number); }},
        {"rims", kSportsCar, &CarCustomisation::PreviewRimOnGarage, &CarCustomisation::SetLastRimOnBackButton,
         [](const CarCustomisation& car, int number) {
             return mountedRims(car, number < 0 ? "Stock_" : "Rim_" + std::to_string(number)) == 4;
         }},
        {"neon", kSportsCar, &CarCustomisation::PreviewNeonInGarage, &CarCustomisation::SetLastNeonOnBackButton,
         [](const CarCustomisation& car, int number) { return car._glow->object().activeSelf() == (number >= 0); }},
        {"spoiler", kSportsCar, &CarCustomisation::PreviewSpoilerOnGarage,
         &CarCustomisation::SetLastSpoilerOnBackButton,
         [](const CarCustomisation& car, int number) {
             // None means an empty anchor; otherwise the mounted spoiler is matched by the scale
             // listed for its number.
             return number < 0
                        ? car.SpoilerAnchor->childCount() == 0
                        : car._currentSpoiler && car._currentSpoiler->localScale() ==
                                                     car._spoilerObjects[static_cast<std::size_t>(number)]._scale;
         }},
        {"police decal", kPoliceCar, &CarCustomisation::SetPoliceDecalMaterial,
         &CarCustomisation::SetLastPoliceDecalOnBackButton,
         [](const CarCustomisation& car, int number) { return wearsWrap(car, car._policeDecalMaterials, number); }},
    };
    for (const PreviewRow& row : rows) {
        SCOPED_TRACE(row.kind);
        CarCustomisation& car = make(row.car);
        (car.*row.preview)(2);
        EXPECT_TRUE(row.wears(car, 2));
        (car.*row.back)();
        EXPECT_FALSE(row.wears(car, 2)) << "nothing of it was saved";
        // With nothing saved, the way back leads to palette colour 0 for the paint and to none for
        // the other kinds. The string_view makes this compare the text; two plain char pointers
        // would be compared by address.
        EXPECT_TRUE(row.wears(car, row.kind == std::string_view("colour") ? 0 : -1));
        car.object().destroyNow();
    }
}

TEST_F(CarCustomisationTest, AKindIsAllUnlockedOnlyWhenEveryOneOfItsOptionsIs) {
    CarCustomisation& car = make(kSportsCar);
    const int rims = static_cast<int>(car.GetCustomOptionPricings(Kind::RIMS).size());
    // With a single rim the loop below would unlock nothing, and the case of all but the first
    // would not be tried.
    ASSERT_GT(rims, 1);
    EXPECT_FALSE(car.IsAllOptionsUnlocked(Kind::RIMS));
    // Writes the same kind of key that a purchase leaves, for every rim but number 0. The car is
    // not made again, so the answer has to follow the store.
    for (int number = 1; number < rims; ++number) SavedAt<bool>{"hm_spt_006_RIMS_" + std::to_string(number)} = true;
    EXPECT_FALSE(car.IsAllOptionsUnlocked(Kind::RIMS)) << "the first is still locked";
    SavedAt<bool>{"hm_spt_006_RIMS_0"} = true;
    EXPECT_TRUE(car.IsAllOptionsUnlocked(Kind::RIMS));
    EXPECT_FALSE(car.IsAllOptionsUnlocked(Kind::SPECTRUM)) << "the spectrum is no option list";
}

TEST_F(CarCustomisationTest, TheCarSelectReportListsThePaintAndEachKindTheCarOffersAndWaitsToBeSent) {
    CarCustomisation& car = make(kSportsCar);
    car._currentPaintMode(CarPaintMode::DECAL);
    car._decalNumber(1);
    car._rimNumber(2);
    car.CarSelectAnalyticsEvent();
    EXPECT_THAT(loggedEvents("car_select"), IsEmpty()) << "the next event sends it";
    // The numbers sent are one more than those saved: decal 1 goes out as 2, rim 2 as 3, and none,
    // which is -1, as 0 for the spoiler and the neon.
    EXPECT_THAT(events("car_select"),
                ElementsAre(AllOf(HasSubstr("items=decals decals=2 rims=3 spoilers=0"), HasSubstr("neons=0"))));
}

TEST_F(CarCustomisationTest, TheSpoilerTakesANewColourAndKeepsIt) {
    CarCustomisation& car = make(kSportsCar);
    car.SetSpoiler(1);
    // The material is looked at once a spoiler is on, and the test stops here if there is none,
    // because the lines below use it.
    ASSERT_TRUE(car.SpoilerMaterial);
    car.SetSpoilerColor(Color::hex(0x2EBD6B));
    EXPECT_EQ(car.SpoilerMaterial->color.toHex(), "2EBD6B");
    EXPECT_EQ(car._spoilerColor().toHex(), "2EBD6B");
}

TEST_F(CarCustomisationTest, APoliceCarsDecalSlotsGetTheirFactoryPaintBack) {
    CarCustomisation& police = make(kPoliceCar);
    const MaterialPtr factoryPaint = bodyPaint(police);
    police.SetPoliceDecalMaterial(4);
    // Stops the test if the decal never went on; otherwise the checks below would pass on paint
    // that had not changed.
    ASSERT_NE(bodyPaint(police), factoryPaint);
    police.ResePolicetDecalMaterials();
    EXPECT_EQ(bodyPaint(police), factoryPaint);
    EXPECT_EQ(doorPaint(police), factoryPaint);
}

TEST_F(CarCustomisationTest, NeonPresetsAreMadeFromTheCarsColoursAndKeptWhenItHasNone) {
    CarCustomisation& car = make(kSportsCar);
    // Two colours take the place of the car's own list, so exactly two presets have to come out,
    // in the same order and sharing the car's one NeonMaterial.
    car._neonColors = {Color::hex(0xFF0000), Color::hex(0x00FF00)};
    car.CopyNeonColrsToPresets();
    ASSERT_EQ(car.neonPreset.size(), 2u);
    EXPECT_EQ(car.neonPreset[1].neonColor.toHex(), "00FF00");
    EXPECT_EQ(car.neonPreset[1].NeonMaterial, car.NeonMaterial);
    car._neonColors.clear();
    Log::setLevel(Log::Level::Exception);
    const std::size_t errors = Log::errorCount();
    car.CopyNeonColrsToPresets();
    // An empty list is reported once, and the two presets made before stay as they are.
    EXPECT_EQ(Log::errorCount(), errors + 1);
    EXPECT_EQ(car.neonPreset.size(), 2u);
}

TEST_F(CarCustomisationTest, ALevelEndsDecalPreviewsAreTakenOnlyOnTheGameOverScreen) {
    CarCustomisation& bus = make(kBus);
    CarCustomisation& police = make(kPoliceCar);
    bus.CheckIfOnGameOverScreenForDecal(2);
    police.CheckIfOnGameOverScreenForPoliceDecal(5);
    EXPECT_EQ(bus._decalNumber(), -1);
    EXPECT_EQ(police._policeDecalNumber(), -1);

    // The same two calls now count, because the active scene has this name; the cars themselves
    // are the ones made before.
    SceneManager::setActive(SceneManager::create("GameOver"));
    bus.CheckIfOnGameOverScreenForDecal(2);
    police.CheckIfOnGameOverScreenForPoliceDecal(5);
    EXPECT_EQ(bus._decalNumber(), 2);
    // The preview moved the earlier choice here, and nothing had been chosen before, hence -1.
    EXPECT_EQ(bus._lastDecalNumber(), -1) << "the choice to go back to";
    EXPECT_EQ(police._policeDecalNumber(), 5);
}

TEST_F(CarCustomisationTest, RimsSpoilersAndPoliceDecalsAreBoughtByCoinsAndVideosLikeEveryKind) {
    startAds();
    ScoreManager::UpdateCoinBalance(100000);
    CarCustomisation& car = make(kSportsCar);
    showPanel(car);
    car.SpendCoinsToSetRims(1);
    EXPECT_TRUE(car.isOptionUnlocked(1, Kind::RIMS));
    EXPECT_EQ(car.selectedRimNumber, 1);

    // One video each: one fewer is due, or the last one due unlocks the option.
    const auto watchOne = [&](CarCustomisation& on, Kind kind, int number, void (CarCustomisation::*watch)(int)) {
        SCOPED_TRACE(int(kind));
        // Asks again on each call, so the number before and after the video can be compared.
        const auto due = [&] {
            return on.GetVideoCountRequired(kind, number, on.GetCustomOptionPricings(kind)[number].VideoAds);
        };
        const int before = due();
        (on.*watch)(number);
        EXPECT_TRUE(runUntil([&] { return !services.ads().showing(); }));
        runFrames(2);
        // The branch depends on the price in the record: with 3 due, 2 must be left, while with 1
        // due the option must now be unlocked.
        if (before > 1) {
            EXPECT_EQ(due(), before - 1);
        } else {
            EXPECT_TRUE(on.isOptionUnlocked(number, kind));
        }
    };
    watchOne(car, Kind::RIMS, 2, &CarCustomisation::WatchVideoToSetRims);
    watchOne(car, Kind::SPOILERS, 2, &CarCustomisation::WatchVideoToSetSpoiler);
    CarCustomisation& police = make(kPoliceCar);
    // The first panel holds the sports car's record, so the police car needs its own before its
    // decal is bought.
    showPanel(police);
    watchOne(police, Kind::POLICE_DECAL, 3, &CarCustomisation::WatchVideoToSetPoliceDecal);
}

} // namespace
} // namespace kb
