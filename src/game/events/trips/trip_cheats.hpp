#pragma once

#include "engine/core/component.hpp"

namespace kb {

/// A developer's button that opens the intro of one level of a trip, as its marker would.
class TripEventButtonCheat : public Component {
public:
    int eventId = 0;
    int levelNo = 1;
    /// The developer's panel of these buttons, hidden as the intro opens.
    Ref<Object> panel;

protected:
    virtual void open() const = 0;

private:
    void onStart() override;
};

class PremiumlTripSpecialEventButtonCheat : public TripEventButtonCheat {
    /// Saves the trip's level, and that it was started directly, before the intro.
    void open() const override;
};

class SchoolTripSpecialEventButtonCheat : public TripEventButtonCheat {
    void open() const override;
};

} // namespace kb
