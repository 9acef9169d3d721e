#pragma once

#include "engine/core/component.hpp"
#include "engine/core/event.hpp"
#include "game/offers/special_offers/special_offer_data.hpp"

#include <optional>

namespace kb {

/// Holds the special-offer document: the shipped one at first, then the remote one, read once a run when the remote
/// values are in. Kept across scenes, one at a time.
class SpecialOffer : public Component {
public:
    static constexpr auto kShippedDocument = "specialOfferData";

    static inline Ref<SpecialOffer> instance;
    /// An offer stays available after its end.
    static inline bool IgnoreOfferEndTime = true;
    /// The offer screens take their card templates from the pack upsell.
    static inline bool UseIapUpsellPopups = true;
    /// The remote document has been read and holds a document.
    static inline Event<> OnSpecialOfferDataReady;

    std::string defaultOfferData;
    std::optional<SpecialOfferData> specialOfferData;

    static const std::string& OfferData();
    void SetupOfferData();
    /// Some named offer may be shown by time.
    bool isOfferAvailable() const;
    /// The document holds an offer.
    bool isDataReady() const;
    static std::chrono::milliseconds GetTimeLeft(const Offer& offer) { return offer.GetTimeLeft(); }

private:
    void onAwake() override;
    void onStart() override;
};

} // namespace kb
