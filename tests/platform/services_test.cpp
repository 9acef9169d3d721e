/*
 * Runs the local versions of the platform services through whole sessions and checks the answers,
 * the stored files and the screen. Requests go through accessors such as remoteConfig(), while
 * `services` sets the conditions behind them: network, purchase mode, pushed messages. Answers
 * come by callback, so a test must run frames or seconds before it looks at them. What has to
 * outlast a session is checked by reading the profile's files, or by building a second service on
 * the same device.
 */
#include "engine/core/assets.hpp"
#include "engine/core/strings.hpp"
#include "engine/core/time.hpp"
#include "support/fingers.hpp"
#include "support/platform_test.hpp"

#include <gmock/gmock.h>

namespace kb::platform {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;

class LocalServicesTest : public PlatformTest {
protected:
    // Expects that fetch() returns before its callback has run, then runs frames until the answer
    // is in. Activation follows a failed fetch as well, so callers can check that the old values
    // survive it. The result is false both for a failure and for no answer at all.
    bool fetchAndActivate(double maxAgeSeconds = 0) {
        std::optional<bool> succeeded;
        remoteConfig().fetch(maxAgeSeconds, [&](bool result) { succeeded = result; });
        EXPECT_TRUE(!succeeded && runUntil([&] { return succeeded.has_value(); }));
        remoteConfig().activate([] {});
        runFrames();
        return succeeded == true;
    }
};

TEST_F(LocalServicesTest, RemoteValuesReadAsTextAndOutliveABadFetch) {
    serve("/remote_config.json", R"({"timer": 60, "rate": 0.5, "name": "bus", "doc": {"b": 1, "a": [2]}})");
    ASSERT_TRUE(fetchAndActivate());
    EXPECT_EQ(remoteConfig().text("timer"), "60");
    EXPECT_EQ(remoteConfig().text("rate"), "0.5");
    // Members keep the order they were served in, b before a, and lose their spaces.
    EXPECT_EQ(remoteConfig().text("doc"), R"({"b":1,"a":[2]})");
    EXPECT_EQ(remoteConfig().text("unknown"), "");

    // An empty object counts as a failed fetch although it is valid JSON; the last entry breaks
    // off inside a string.
    for (const char* rubbish : {"", "{}", "[1]", "<html>", R"({"name": "tr)"}) {
        serve("/remote_config.json", rubbish);
        EXPECT_FALSE(fetchAndActivate()) << rubbish;
        EXPECT_EQ(remoteConfig().text("name"), "bus");
    }
    // A value set directly is readable at once, with no fetch or activation.
    services.remoteConfig().setValue("name", "coach");
    EXPECT_EQ(remoteConfig().text("name"), "coach");
}

TEST_F(LocalServicesTest, AFetchUsesTheCacheWhileItIsYoungEnough) {
    serve("/remote_config.json", R"({"name": "bus"})");
    ASSERT_TRUE(fetchAndActivate(30));
    serve("/remote_config.json", R"({"name": "coach"})");
    // Succeeds from the kept copy, so the new name on the server goes unseen.
    ASSERT_TRUE(fetchAndActivate(30));
    EXPECT_EQ(remoteConfig().text("name"), "bus");
    // After this the copy is at least 30 seconds old, no longer young enough for a limit of 30.
    runSeconds(30);
    ASSERT_TRUE(fetchAndActivate(30));
    EXPECT_EQ(remoteConfig().text("name"), "coach");
}

TEST_F(LocalServicesTest, AnOversizedDocumentIsRefusedAndTheGoodCopyKept) {
    std::string huge = "{";
    // Each member ends in a comma, so the name added after the loop closes a well-formed document:
    // {"key_0": 0, "key_1": 1, "name": "coach"}. Size is then the one reason to refuse it.
    for (int i = 0; huge.size() <= Json::kLargestDocument; ++i) huge += fmt::format(R"("key_{}": {}, )", i, i);
    huge += R"("name": "coach"})";
    serve("/remote_config.json", R"({"name": "bus"})");
    ASSERT_TRUE(fetchAndActivate());
    const std::string goodCopy = *readFile(profile / "remote_config.cache");

    serve("/remote_config.json", huge);
    EXPECT_FALSE(fetchAndActivate());
    EXPECT_EQ(remoteConfig().text("name"), "bus");
    // The whole file must match, including its first line, which is put to use again below.
    EXPECT_EQ(readFile(profile / "remote_config.cache"), goodCopy);

    // One that an earlier build kept is not read either, even while it is young enough and the server is away.
    writeFileAtomically(profile / "remote_config.cache", goodCopy.substr(0, goodCopy.find('\n') + 1) + huge);
    services.device().setOnline(false);
    EXPECT_FALSE(fetchAndActivate(30));
    EXPECT_EQ(remoteConfig().text("name"), "bus");
}

TEST_F(LocalServicesTest, TheAnalyticsFileKeepsOrderAndTypesAndStaysBounded) {
    // At least 3,000,000 bytes of text go through the log, enough that the older file is expected
    // to exist when it is read below.
    for (int i = 0; i < 3000; ++i) analytics().logEvent("filler", {{"text", std::string(1000, 'x')}});
    // The repeated z and the text "7" beside the number 7 show that parameters are an ordered list
    // with types, not a map.
    analytics().logEvent("start", {{"z", "7"}, {"a", std::int64_t{7}}, {"z", 0.5}});
    analytics().setUserProperty("School", "3");

    const std::string file = *readFile(profile / LocalAnalytics::kFileName);
    EXPECT_THAT(file, EndsWith(R"({"name":"start","parameters":[["z","7"],["a",7],["z",0.5]]})"
                               "\n"
                               R"({"user_property":"School","value":"3"})"
                               "\n"));
    EXPECT_LE(file.size(), LocalAnalytics::kMaxFileBytes);
    EXPECT_LE(readFile(profile / LocalAnalytics::kOlderFileName)->size(), LocalAnalytics::kMaxFileBytes);
}

TEST_F(LocalServicesTest, OpensOnlyWebStoreAndSharingLinks) {
    for (const char* link :
         {"https://a.example/?q=$(x)", "/privacy.html", "market://details?id=a", "messages://send?text=a"})
        EXPECT_TRUE(device().openLink(link)) << link;
    // A permitted scheme is not enough: the http link is refused for its line break.
    for (const char* link : {"file:///etc/passwd", "--help", "run.desktop", "javascript:a", "http://a\nb", ""})
        EXPECT_FALSE(device().openLink(link)) << link;
    // The four accepted links are recorded, and the refused ones leave no trace.
    EXPECT_EQ(services.device().openedLinks().size(), 4u);
}

TEST(DesktopLanguage, IsNamedInEnglishFromTheLocale) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "Russian"}, {"de", "German"},     {"pt_BR", "Portuguese"}, {"sr_RS@latin", "English"},
        {"C.UTF-8", "English"},     {"POSIX", "English"}, {"", "English"},
    };
    // Region and encoding may be missing, as in "de". A locale that yields no listed language,
    // even an empty one, falls back to English.
    for (const auto& [locale, language] : cases) EXPECT_EQ(languageOfLocale(locale), language) << locale;
}

TEST_F(LocalServicesTest, ConsentIsAskedOnceAndOnlyWhereItIsRequired) {
    // Asks for the form from inside the update's callback, since the status must be known first,
    // and leaves a second for both to happen.
    const auto settle = [&](bool inEea) {
        consent().update({.testDeviceId = toUpper(device().uniqueId()), .debugGeographyEea = inEea},
                         [](const auto&) { consent().showFormIfRequired([](const auto&) {}); });
        runSeconds(1);
        return consent().status();
    };
    EXPECT_EQ(settle(false), ConsentStatus::NotRequired);
    EXPECT_EQ(settle(true), ConsentStatus::Required);
    EXPECT_FALSE(consent().canRequestAds());
    // Game time stands still while the form is up, though frames go on running.
    EXPECT_EQ(Time::deltaTime(), 0);

    photographScreen("consent_form");
    tapWidget("Do not consent");
    // Nothing is tapped this time, so the earlier answer must have been remembered.
    EXPECT_EQ(settle(true), ConsentStatus::Obtained);
    EXPECT_EQ(consent().additionalConsent(), "2~~dv.2878");
    EXPECT_GT(Time::deltaTime(), 0);
}

TEST_F(LocalServicesTest, APushMessageWaitsForAListener) {
    services.push().deliver({.data = {{"open_url", "https://a.example"}}, .opened = true});
    runSeconds(1);
    int received = 0;
    // Adds 1 for a message marked as opened: a lost message would leave 0, and one delivered twice
    // would give 2.
    push().listen({.onMessage = [&](const PushMessage& message) { received += message.opened; }});
    runSeconds(1);
    EXPECT_EQ(received, 1);
}

TEST_F(LocalServicesTest, AchievementsNeedASignInWhichNeedsANetwork) {
    std::vector<SignInStatus> answers;
    for (const bool online : {false, true}) {
        services.device().setOnline(online);
        gamesServices().signIn([&](SignInStatus status) { answers.push_back(status); });
        runSeconds(1);
        // Progress reported after the failed sign-in is dropped, not queued for the next one.
        gamesServices().reportProgress(online ? "first_bus" : "lost", 100);
    }
    EXPECT_THAT(answers, ElementsAre(SignInStatus::InternalError, SignInStatus::Success));

    Replies replies;
    // Built on the same device, it has to find the sign-in and the achievement in what the first
    // service stored.
    const LocalGamesServices nextRun(device(), replies);
    EXPECT_TRUE(nextRun.signedIn());
    EXPECT_THAT(nextRun.unlocked(), ElementsAre("first_bus"));
}

TEST_F(LocalServicesTest, APurchaseIsReportedAtEachStartUntilItIsAcknowledged) {
    const std::vector<Product> products = {{.id = "coins", .title = "Coins", .price = "$0.99"},
                                           {.id = "no_ads", .title = "No ads", .price = "$2.99", .oneTime = true}};
    std::vector<PurchaseAnswer> answers;
    // With the sheet showing, this returns while the purchase is still open, and the answer waits
    // for a tap.
    const auto buy = [&](const char* id) {
        purchases().buy(id, [&](const PurchaseAnswer& answer) { answers.push_back(answer); });
        runSeconds(1);
    };
    Holdings reported;
    purchases().start(products, [&](const Holdings& holdings) { reported = holdings; });
    runSeconds(1);
    EXPECT_TRUE(reported.owned.empty() && reported.unacknowledged.empty());

    buy("no_ads");
    // The sheet's own words are texts of the game, which show their keys where no language is loaded.
    EXPECT_THAT(shownTexts(), testing::IsSupersetOf({"No ads", "Sheet.Purchase.KeptForGood"}));
    tapWidget("Cancel");
    runSeconds(1);
    buy("no_ads");
    tapWidget("Buy");
    // The tap on Buy has not been answered yet; that takes the further second below.
    EXPECT_TRUE(answers.size() == 1 && answers[0].result == PurchaseResult::Cancelled);
    runSeconds(1);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[1].result, PurchaseResult::Bought);
    buy("no_ads"); // owned already
    services.purchases().setMode(PurchaseMode::Approve);
    // Coins are not a one-time product, so two purchases in a row both succeed, each with its own
    // token.
    buy("coins");
    buy("coins");
    services.device().setOnline(false);
    buy("coins");
    services.device().setOnline(true);
    services.purchases().setMode(PurchaseMode::Cancel);
    buy("coins");
    services.purchases().setMode(PurchaseMode::Fail);
    buy("coins");
    buy("unknown");
    std::vector<PurchaseResult> results;
    for (const PurchaseAnswer& answer : answers) results.push_back(answer.result);
    using enum PurchaseResult;
    // In order: the cancelled sheet, the bought one, no_ads again, coins twice, coins offline,
    // coins in the Cancel and Fail modes, and the unknown product.
    EXPECT_THAT(results, ElementsAre(Cancelled, Bought, Failed, Bought, Bought, Failed, Cancelled, Failed, Failed));
    EXPECT_NE(answers[3].purchase.token, answers[4].purchase.token);

    // Acknowledges the first coins purchase, so the second must still be reported at the next
    // start.
    purchases().acknowledge(answers[3].purchase);
    services.purchases().own("pass");
    Replies replies;
    LocalPurchases nextRun(device(), replies);
    // Coins are missing here although bought twice: what can be bought again is not owned.
    EXPECT_THAT(nextRun.holdings().owned, ElementsAre("no_ads", "pass"));
    std::vector<std::string> unacknowledged;
    for (const Purchase& purchase : nextRun.holdings().unacknowledged) unacknowledged.push_back(purchase.productId);
    // Being owned does not settle a purchase: no_ads is in both lists, while the pass, granted
    // without a purchase, has nothing to acknowledge.
    EXPECT_THAT(unacknowledged, ElementsAre("no_ads", "coins"));
}

} // namespace
} // namespace kb::platform
