#pragma once

#include "engine/core/object.hpp"
#include "engine/core/template.hpp"
#include "game/data/saved.hpp"

#include <functional>
#include <string>

namespace kb {

class AnalyticsEvent;

/// Where a trip's intro was opened, which its reports and its Later follow: over the open world (its markers,
/// toasts, menus and the trips' own ends), in the menus' popup that the home opens, or for a run of levels that
/// `IntroHosts` serves (the combo's list).
enum class TripIntroHost { OpenWorld, Menus, Run };

namespace TripIntroHosts {

/// The host of an opening asked for `asked`: a run's while `IntroHosts` serves one.
TripIntroHost of(TripIntroHost asked);
/// Begins the intro's "display_level_intro" as every host's row does: the seasonal or combo event's name when
/// `namesEvent`, then "content_name", the chapter's when `contentName` is null.
void begin(AnalyticsEvent& report, bool namesEvent, const char* contentName);

} // namespace TripIntroHosts

/// What the trips' intros differ in, besides their panels and reports.
struct TripIntroVariant {
    /// What the warning calls a level that the document lacks.
    const char* name;
    const Saved<int>& introsShown;
    const Saved<std::string>& handShown;
    /// The reports' name of Play, unless the opening named its own, and of the intro turned down.
    const char* letsGoButton;
    const char* notInterestedSource;
    /// `rejectedSpecialEventType` while it is up.
    const char* rejectedType;
};

/// A trip's intro, the school trip's and the premium ride's alike: it opens over whatever is up for one level of
/// the trip, and over the open world counts its showings and points at Play the first time. Play starts the level;
/// Later puts it off and gives the car back. A variant gives its words and saved counts, fills its panel and sends
/// its reports.
class TripIntro : public Component {
public:
    using Host = TripIntroHost;

    Ref<Object> panel;
    Ref<Object> noInternetPopup;

    bool isUp() const { return panel && panel->activeInHierarchy(); }
    void Play();
    void Later();

protected:
    /// `variant` lives as long as the program.
    explicit TripIntro(const TripIntroVariant& variant) : variant_(variant) {}

    /// Opens it for that level of the event, over whatever is up. `closed` hears whether the level was started or
    /// put off. From the menus, `source` is what its reports name.
    void open(int eventId, int levelNo, std::function<void(bool started)> closed, Host host, std::string source);
    /// The intro's own opening was counted: its reports carry the count and the marker's source.
    bool counted() const;

    // The variant's.

    virtual bool hasLevel(int eventId, int levelNo) const = 0;
    virtual Ref<Object>& handAnimation() = 0;
    /// Its run state and its panel's words for the level opened.
    virtual void fill() = 0;
    /// "display_level_intro": shown, when `buttonName` is empty, or the button of that name tapped.
    virtual void report(const std::string& buttonName) const = 0;
    /// Before Play hides it.
    virtual void beforePlay() {}
    /// Starts the level: whether it started.
    virtual bool start() = 0;
    /// Put off from the map: the level is marked turned down.
    virtual void turnDown() = 0;
    /// Last of Later, once the car was given back.
    virtual void afterLater() {}

    void onAwake() override;

    int eventId_ = 0;
    int levelNo_ = 1;
    Host host_ = Host::OpenWorld;
    std::string source_;

private:
    const TripIntroVariant& variant_;
    std::function<void(bool)> closed_;
};

/// One variant's intro, made from its template the first time it is shown, and its handle while it exists.
template <class Intro> class TripIntroOf : public TripIntro {
public:
    static inline Ref<Intro> instance;

    /// Opens the intro for that level of the event, over whatever is up; made the first time.
    static void show(int eventId, int levelNo, std::function<void(bool started)> closed = {},
                     Host host = Host::OpenWorld, std::string source = {}) {
        if (!instance) Template::load(Intro::kTemplate).instantiate();
        if (instance) instance->open(eventId, levelNo, std::move(closed), host, std::move(source));
    }
    static bool isShowing() { return instance && instance->isUp(); }

protected:
    using TripIntro::TripIntro;

private:
    void onAwake() override {
        instance = static_cast<Intro*>(this);
        TripIntro::onAwake();
    }
    void onDestroy() override {
        if (instance.get() == this) instance = {};
    }
};

} // namespace kb
