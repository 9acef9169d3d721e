/*
 * Fills an offer card and keeps it up to date while it is on show. The init call fetches the offer
 * and its pictures from the manager, picks a layout by the offer's type, writes the words and
 * marks a pack already owned. After that a countdown routine, a change of language and a change of
 * packs each refresh their own part of the card. Beside it stand a slot that takes turns among a
 * list of offers and hands the chosen one to a card, and a button that words an amount of coins.
 */
#include "game/offers/special_offers/special_offer_handler.hpp"

#include "engine/core/object.hpp"
#include "engine/core/strings.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/data/formatting.hpp"
#include "game/data/iap_packs.hpp"
#include "game/data/saved_offers.hpp"
#include "game/offers/shortfall/not_enough_coins_popup.hpp"
#include "game/offers/special_offers/special_offer_popup.hpp"
#include "game/offers/store/ziv_iap_helper.hpp"
#include "game/rewards/reward_times.hpp"
#include "kits/localisation/localisation.hpp"

namespace kb {
namespace {

using namespace ZivGameConstants;
using Position = SpecialOfferShowPosition;

void show(const std::vector<Ref<ui::Image>>& images, const ui::Sprite& picture) {
    for (const Ref<ui::Image>& image : images)
        if (image) image->sprite = picture;
}

// A card need not have every part: references left unset are skipped, so one handler serves all
// layouts.
void write(const Ref<ui::Text>& text, const std::string& words) {
    if (text) text->setText(words);
}

void setActive(const Ref<Object>& object, bool active) {
    if (object) object->setActive(active);
}

} // namespace

void SpecialOfferHandler::initForUpsell(int i, const std::string& packId, SpecialOfferShowPosition position,
                                        int packKind) {
    packType = packKind;
    init(i, packId, position, false);
}

void SpecialOfferHandler::init(int i, const std::string& packId, SpecialOfferShowPosition position,
                               bool considerDownloading) {
    id_ = i;
    // A popup card on the store screen gets a position of its own, which also makes it skip the
    // pictures below.
    specialOfferShowPosition =
        isBelongToStoreScreen && position == Position::SpecialOfferPopup ? Position::StoreScreenPopup : position;
    // Without a manager the card keeps whatever offer it had; with one that finds nothing, the
    // offer is cleared and the card stops at the check further down.
    if (const Ref<ZivSpecialOfferManager> manager = ZivSpecialOfferManager::instance) {
        specialOfferUIData = manager->GiveMeTheSpriteOfOffer(packId, position, considerDownloading);
        if (specialOfferUIData && specialOfferUIData->specialOfferData)
            specialOfferData = *specialOfferUIData->specialOfferData;
        else
            specialOfferData.reset();
    }
    // Pictures are set here for ordinary cards only; upsell cards and store popup cards keep the
    // ones they have. The background, bottom and timer pictures belong to the full-screen display
    // alone.
    if (specialOfferUIData && isNotUpsellSpecialOffer && specialOfferShowPosition != Position::StoreScreenPopup) {
        const SpecialOfferUIDataClass& pictures = *specialOfferUIData;
        show(mainIAPImage, isBelongToFullScreenDisplay ? pictures.fullScreenMainSprite : pictures.offerMainSprite);
        if (isBelongToFullScreenDisplay) {
            show(backGround, pictures.backGroundImage);
            show(bottmGraphic, pictures.bottmGraphic);
            show(timeGraphic, pictures.timerGraphic);
        }
    }
    if (!specialOfferData) return;
    // A product that matches no known pack leaves the price text as it was.
    if (const IAPPack* pack = IAPPack::withProduct(specialOfferData->offer_iap_id))
        write(priceText, std::string(pack->price));
    const Layout kind = layout();
    setActive(discountOfferGO, kind == Layout::Discount);
    setActive(exclusiveOfferGO, kind == Layout::Exclusive);
    setActive(bonusOfferGO, kind == Layout::Bonus);
    // A bonus always shows its timer, a discount only on the full screen, an exclusive never. A
    // discount card in a list therefore hides this object.
    setActive(timerParentGO, kind == Layout::Bonus || (kind == Layout::Discount && isBelongToFullScreenDisplay));
    if (kind == Layout::Exclusive && exclusiveBenefitImage && specialOfferUIData)
        exclusiveBenefitImage->sprite = specialOfferUIData->bonusSprite;
    writeTexts(false);
    // Comes last, so that the overlay of an owned pack can hide parts that the layout switch above
    // has just turned on.
    refreshOwned();
}

SpecialOfferHandler::Layout SpecialOfferHandler::layout() const {
    // The type is compared in lower case, so "Discount" and "discount" give the same layout. An
    // unknown type, an empty one or no offer at all falls to the bonus layout.
    const std::string type = specialOfferData ? toLower(specialOfferData->offer_type) : "";
    if (type == "discount") return Layout::Discount;
    if (type == "exclusive") return Layout::Exclusive;
    return Layout::Bonus;
}

// Needs an offer to be set, as do the other text helpers here. With 25 percent and the tag "extra"
// a list card reads "25% extra"; the full screen wraps the tag in rich text of the given size.
std::string SpecialOfferHandler::benefitLine(int sizeOnPage) const {
    const std::string percentage = std::to_string(specialOfferData->offer_percentage);
    const std::string tag = tagText();
    if (isBelongToFullScreenDisplay) return fmt::format("{}% <size={}>{}</size>", percentage, sizeOnPage, tag);
    return percentage + "% " + tag;
}

/// An offer may have no tag.
std::string SpecialOfferHandler::tagText() const {
    const std::string& key = specialOfferData->offer_benefit_tag_text_key;
    return key.empty() ? "" : Localisation::text(key);
}

std::string SpecialOfferHandler::coins(int amount) const {
    return isNotUpsellSpecialOffer ? GiveMeTheLocaliseCoinTextAccordingToPara(amount) : NumericFormat(amount);
}

std::string SpecialOfferHandler::description(bool isExclusive, bool isExclusiveUpsell) const {
    return ZivSpecialOfferManager::GetStorePackDescriptionAccordingToPara(specialOfferData->original_iap_id,
                                                                          isExclusive, isExclusiveUpsell);
}

/// After a change of language the words of a page are set a little smaller.
void SpecialOfferHandler::writeTexts(bool languageChanged) {
    const bool hasManager = static_cast<bool>(ZivSpecialOfferManager::instance);
    const Offer& offer = *specialOfferData;
    const std::string tag = tagText();
    // The bare number goes in first and stays for the discount and exclusive layouts. The bonus
    // layout writes its full line over the same text, so this must come before the switch. A
    // number has no words to translate, hence no rewrite after a change of language.
    if (!languageChanged) write(benefitPercentageText, std::to_string(offer.offer_percentage));
    switch (layout()) {
    case Layout::Discount:
        write(discountBenefitPercentageText, benefitLine(languageChanged ? 46 : 50));
        write(discountBenefitText, tag);
        // Without a manager the description is left as it stands.
        if (hasManager) write(discountDescriptionText, description(false, !isNotUpsellSpecialOffer));
        break;
    case Layout::Exclusive:
        write(exclusiveBenefitText, tag);
        if (hasManager)
            write(exclusiveDescriptionText, description(true, !languageChanged && !isNotUpsellSpecialOffer));
        break;
    case Layout::Bonus:
        write(benefitPercentageText, benefitLine(languageChanged ? 46 : 44));
        write(bonusStrikethroughCoinValueText, coins(offer.original_coins));
        write(bonusDescriptionText, coins(offer.offer_coins));
        break;
    }
    if (isBelongToFullScreenDisplay) write(goforItText, Localisation::text("Offer.GoForIt.Text"));
}

bool SpecialOfferHandler::LanguageChanged(const std::string&) {
    // The language can change before the card has an offer, and writeTexts reads the offer
    // unchecked.
    if (specialOfferData) writeTexts(true);
    return true;
}

void SpecialOfferHandler::onStart() {
    started_ = true;
    countdown_ = run(countdown());
    if (isBelongToFullScreenDisplay) write(goforItText, Localisation::text("Offer.GoForIt.Text"));
    Localisation::changed.subscribe(this, [this](const std::string&, const std::string& now) { LanguageChanged(now); });
    // A card already on show gets its purchased overlay as soon as the packs change, without
    // another init.
    ZivIAPHelper::packsChanged.subscribe(this, [this] { refreshOwned(); });
}

/// A card that a screen hides and shows again counts down again.
void SpecialOfferHandler::onEnable() {
    // An enable before onStart does nothing, since onStart begins the countdown itself. The
    // running test keeps a second routine from writing the same texts.
    if (started_ && !countdown_.running()) countdown_ = run(countdown());
}

void SpecialOfferHandler::onDisable() { countdown_.stop(); }

Routine SpecialOfferHandler::countdown() {
    // The card may start before init has given it an offer, so the routine waits for one before it
    // reads the end time.
    co_await until([this] { return specialOfferData.has_value(); });
    while (true) {
        // Once the time is up, or if the end can't be read, nothing more is written and the texts
        // keep their last words. The loop goes on, so a later init with a running offer is picked
        // up within about a second.
        if (specialOfferData->GetTimeLeft().count() > 0) {
            const std::string left = GetTimeLeftString();
            for (const Ref<ui::Text>& text : {timerText, discountTimer, bonusTimer, exclusiveTimer}) write(text, left);
        }
        co_await seconds(1);
    }
}

std::string SpecialOfferHandler::GetTimeLeftString() const {
    if (!specialOfferData) return "null";
    using namespace std::chrono;
    const milliseconds left = specialOfferData->GetTimeLeft();
    if (left >= hours(24)) {
        // Whole days are counted and the rest dropped: 47 hours read as 1 day in the singular, 48
        // hours as 2 in the plural. Anything under 24 hours goes to the finer countdown below.
        const auto days = duration_cast<std::chrono::days>(left).count();
        return fmt::format(
            "{} {}", days,
            Localisation::text(days == 1 ? "SpecialOfferTime.DaySingular.Text" : "SpecialOfferTime.DayPlural.Text"));
    }
    return RewardTimes::countdown(left);
}

// Works one way only: it puts the overlay on for an owned pack and never takes it off.
void SpecialOfferHandler::refreshOwned() {
    if (specialOfferData && ZivSpecialOfferManager::IsThisSpecialOfferPurchased(specialOfferData->offer_iap_id))
        ShowPurchasedOverlay();
}

void SpecialOfferHandler::ShowPurchasedOverlay() {
    if (purchasedbuttonOverlay) {
        purchasedbuttonOverlay->setActive(true);
        // The discount layout's button sits two levels above its words.
        if (discountBenefitText) {
            Object* parent = discountBenefitText->object().parent();
            if (parent && parent->parent()) parent->parent()->setActive(false);
        }
    }
    // These are hidden even on a card that has no overlay.
    for (const Ref<Object>& item : itemsToHideOnPurchase) setActive(item, false);
}

void SpecialOfferHandler::CloseSpecialOffer() {
    if (const Ref<SpecialOfferUIHandlerPopup> popup = SpecialOfferUIHandlerPopup::Instance()) popup->Close();
}

void SpecialOfferHandler::Buy() {
    // Buys the offer's own product, not the regular pack it is compared with.
    if (specialOfferData) ZivIAPHelper::BuyProductID(specialOfferData->offer_iap_id);
}

void NotEnoughOfferSlot::onAwake() {
    const ZivSpecialOfferManager* manager = ZivSpecialOfferManager::instance.get();
    const TextList names = NotEnoughCoinSpecialOfferListLeftColumn;
    const std::span<const Offer> offers = manager ? manager->GiveMeSpecialOfferData() : std::span<const Offer>();
    // The saved counter says which name is tried first. The remainder brings it back into range if
    // the list has become shorter, and an empty list is handled apart to avoid dividing by zero.
    const int start = names.empty() ? 0 : std::max(0, NotEnoughCoinSpecialOfferListCounter.get()) % std::ssize(names);
    // Every name is tried once at most, going round from the start. With 3 names and a counter of
    // 2 the order is 2, 0, 1; if name 0 is the first with an available offer, the counter is saved
    // as 1, so the next slot begins after it.
    for (int k = 0; k < std::ssize(names) && !chosen_; ++k) {
        const std::string& name = names[static_cast<std::size_t>((start + k) % std::ssize(names))];
        for (int i = 0; i < std::ssize(offers); ++i) {
            const Offer& offer = offers[static_cast<std::size_t>(i)];
            // The list may name an offer by its name or its product, but availability is asked by
            // product. The manager needs no null test here, because without one the offers are
            // empty and this loop does not run.
            if ((offer.offer_iap_name == name || offer.offer_iap_id == name) &&
                manager->IsThisOfferAvalible(offer.offer_iap_id)) {
                chosen_ = i;
                NotEnoughCoinSpecialOfferListCounter = (start + k + 1) % std::ssize(names);
                break;
            }
        }
    }
    // With no offer to show, the card is hidden and the fallback put in its place. The saved
    // counter stays as it was.
    if (!chosen_) {
        if (card) card->object().setActive(false);
        if (fallback) fallback.instantiate(&object());
        return;
    }
    const auto popup = NotEnoughCoinUIHandlerPopup::Instance();
    const Offer& offer = offers[static_cast<std::size_t>(*chosen_)];
    if (card)
        card->init(*chosen_, offer.offer_iap_id,
                   popup ? popup->specialOfferShowPositionEnum : SpecialOfferShowPosition::NotEnoughCoinsItemPopup,
                   false);
}

const Offer* NotEnoughOfferSlot::chosen() const {
    if (!chosen_ || !ZivSpecialOfferManager::instance) return nullptr;
    const std::span<const Offer> offers = ZivSpecialOfferManager::instance->GiveMeSpecialOfferData();
    // Only the index is kept, and the offer is looked up anew at each call. If the list has since
    // become shorter, the result is null instead of a read past its end.
    return *chosen_ < std::ssize(offers) ? &offers[static_cast<std::size_t>(*chosen_)] : nullptr;
}

std::string IAPSpecialOfferPackButton::amountText(int coins) {
    // Whole millions only: 2,500,000 reads "2 million", while 999,999 is written out as a number.
    if (coins >= 1'000'000) return std::to_string(coins / 1'000'000) + " million";
    return NumericFormat(coins);
}

void IAPSpecialOfferPackButton::Refresh() {
    if (!descriptionText) return;
    const std::string amount = amountText(coins);
    // The format is read at run time and so escapes the compile-time check; one that does not fit
    // its single argument throws here.
    descriptionText->setText(useDescriptionFormat ? fmt::format(fmt::runtime(DescriptionFormat), amount)
                                                  : Localisation::text("InterimScreen.BuyCoinPack.Text", {amount}));
}

void IAPSpecialOfferPackButton::onStart() {
    Refresh();
    Localisation::changed.subscribe(this, [this](const std::string&, const std::string&) {
        // A hidden button can skip the change, since onEnable writes the text again when it is
        // next shown.
        if (activeAndEnabled()) Refresh();
    });
}

void IAPSpecialOfferPackButton::onEnable() { Refresh(); }

} // namespace kb
