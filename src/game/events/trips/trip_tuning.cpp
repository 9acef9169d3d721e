/*
 * Binds remote keys to the variables that hold both trips' penalties, point limits and damage
 * limits. Each row gives a key, the parser for its value and the variable that receives it. Both
 * groups go through `addToGeneral`, under different leading names.
 */
#include "game/events/trips/trip_tuning.hpp"

#include "game/data/remote_keys.hpp"
#include "game/data/text_values.hpp"
#include "game/events/trips/premium_trip_data.hpp"
#include "game/events/trips/school_trip_data.hpp"

namespace kb {

void registerTripTuning() {
    using namespace ZivGameConstants;
    // Key and variable names don't always match, so check both when changing a row:
    // `SchoolShortMaxPoints` feeds `SchoolSpecialEventShortMaxPoints`.
    remoteKeys::addToGeneral("free_drive_unlock_video_count",
                             {
                                 {"SchoolTripDamagePenalty", parseWideInt, SchoolTripDamagePenalty},
                                 {"PremiumTripDamagePenalty", parseWideInt, PremiumTripDamagePenalty},
                                 {"PremiumTriTrafficPenalty", parseWideInt, PremiumTriTrafficPenalty},
                                 {"SchoolTripTrafficPenalty", parseWideInt, SchoolTripTrafficPenalty},
                                 {"SchoolShortMaxPoints", parseWideInt, SchoolSpecialEventShortMaxPoints},
                                 {"SchoolMediumMaxPoints", parseWideInt, SchoolSpecialEventMediumMaxPoints},
                                 {"SchoolLongMaxPoints", parseWideInt, SchoolSpecialEventLongMaxPoints},
                             });
    // The school trip's key differs from its variable here too: `multiple_school_trip_max_damage`
    // sets `LongSchoolTripMaxDamage`.
    remoteKeys::addToGeneral("school_duty_max_damage",
                             {
                                 {"multiple_school_trip_max_damage", parseWideInt, LongSchoolTripMaxDamage},
                                 {"premium_rides_max_damage", parseWideInt, PremiumRidesMaxDamage},
                             });
}

} // namespace kb
