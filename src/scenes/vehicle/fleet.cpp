#include "scenes/vehicle/fleet.hpp"

#include "art/paint/kept_pictures.hpp"
#include "engine/core/assets.hpp"
#include "engine/core/resources.hpp"
#include "engine/core/template.hpp"
#include "engine/render/studio.hpp"
#include "engine/render/texture.hpp"
#include "scenes/vehicle/customisation_fitting.hpp"
#include "scenes/vehicle/player_vehicle.hpp"

#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <thread>

namespace kb::scenes {
namespace {

using ModelPtr = std::shared_ptr<const vehicles::VehicleModel>;

/// A vehicle's meshes asked for ahead of its being shown, made on the builder's thread, or on the main thread if that
/// asks for them before the builder has begun on them.
class Ahead {
public:
    Ahead(std::shared_ptr<const vehicles::VehicleDesign> design) : design_(std::move(design)) {}

    /// Makes the meshes, unless another thread has begun on them, and returns whether it did.
    bool makeIfUnbegun() {
        {
            const std::lock_guard lock(mutex_);
            if (begun_) return false;
            begun_ = true;
        }
        ModelPtr made;
        std::exception_ptr failure;
        try {
            made = std::make_shared<const vehicles::VehicleModel>(vehicles::buildVehicleModel(*design_));
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard lock(mutex_);
        made_ = std::move(made);
        failure_ = failure;
        done_ = true;
        madeNow_.notify_all();
        return true;
    }

    /// The meshes, made here if the builder has not begun on them and waited for if it has; throws what their
    /// making threw.
    ModelPtr take() {
        makeIfUnbegun();
        std::unique_lock lock(mutex_);
        madeNow_.wait(lock, [this] { return done_; });
        if (failure_) std::rethrow_exception(failure_);
        return made_;
    }

    /// Whether the meshes are made (or their making failed), so that taking them waits for nothing.
    bool done() {
        const std::lock_guard lock(mutex_);
        return done_;
    }

private:
    const std::shared_ptr<const vehicles::VehicleDesign> design_;
    std::mutex mutex_;
    std::condition_variable madeNow_;
    bool begun_ = false, done_ = false;
    ModelPtr made_;
    std::exception_ptr failure_;
};

/// One thread that makes the meshes asked for ahead, in turn. A vehicle's meshes read nothing but its design and the
/// art's constant tables, and touch nothing shared: the card takes them when they are first drawn, on the main
/// thread. What is no longer asked for by the time its turn comes is passed over.
class Builder {
public:
    static Builder& shared() {
        static Builder builder;
        return builder;
    }

    void add(const std::shared_ptr<Ahead>& ahead) {
        const std::lock_guard lock(mutex_);
        if (!thread_.joinable()) thread_ = std::thread([this] { serve(); });
        queue_.push_back(ahead);
        wake_.notify_one();
    }

    /// A holder of meshes ahead came or went. Once the last is gone, what was asked for is dropped and the
    /// mesh in hand finished, so that nothing is made while the game puts its screens and tables away.
    void held(int change) {
        std::unique_lock lock(mutex_);
        holders_ += change;
        if (holders_ > 0) return;
        queue_.clear();
        idle_.wait(lock, [this] { return !busy_; });
    }

    ~Builder() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
            wake_.notify_one();
        }
        if (thread_.joinable()) thread_.join();
    }

private:
    void serve() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            const std::shared_ptr<Ahead> next = queue_.front().lock();
            queue_.pop_front();
            if (!next) continue;
            busy_ = true;
            lock.unlock();
            next->makeIfUnbegun();
            lock.lock();
            busy_ = false;
            idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::deque<std::weak_ptr<Ahead>> queue_;
    int holders_ = 0;
    bool busy_ = false, stopping_ = false;
    std::thread thread_;
};

/// A description, and the meshes that every copy of the vehicle shares while any copy is about. The last copy to go
/// takes them with it, so that a screen that shows one vehicle after another holds only those on show, and those it
/// has asked for ahead.
class Blueprint {
public:
    explicit Blueprint(Json description)
        : description_(std::move(description)),
          design_(std::make_shared<const vehicles::VehicleDesign>(vehicles::VehicleDesign::read(description_))) {}

    const vehicles::VehicleDesign& design() const { return *design_; }

    ModelPtr model() {
        if (ModelPtr made = model_.lock()) return made;
        ModelPtr made;
        try {
            if (const std::shared_ptr<Ahead> ahead = ahead_.lock())
                made = ahead->take();
            else
                made = std::make_shared<const vehicles::VehicleModel>(vehicles::buildVehicleModel(*design_));
        } catch (const std::invalid_argument& unknownName) {
            description_.fail(unknownName.what());
        }
        model_ = made;
        return made;
    }

    /// What holds the meshes ahead: those on show, those already asked for, or those asked for now of the builder.
    std::shared_ptr<const void> ahead() {
        if (ModelPtr made = model_.lock()) return made;
        if (std::shared_ptr<Ahead> asked = ahead_.lock()) return asked;
        auto asked = std::make_shared<Ahead>(design_);
        ahead_ = asked;
        Builder::shared().add(asked);
        return asked;
    }

    /// Whether its meshes are about, on show or made ahead: a copy made now makes or waits for none.
    bool made() const {
        if (!model_.expired()) return true;
        const std::shared_ptr<Ahead> asked = ahead_.lock();
        return asked && asked->done();
    }

private:
    Json description_;
    std::shared_ptr<const vehicles::VehicleDesign> design_;
    std::weak_ptr<const vehicles::VehicleModel> model_;
    std::weak_ptr<Ahead> ahead_;
};

/// Every vehicle defined, by its id.
std::map<std::string, std::shared_ptr<Blueprint>, std::less<>>& blueprints() {
    static std::map<std::string, std::shared_ptr<Blueprint>, std::less<>> defined;
    return defined;
}

/// Holds meshes asked for ahead, and counts itself among the builder's holders.
struct HeldAhead {
    std::vector<std::shared_ptr<const void>> held;
    HeldAhead() { Builder::shared().held(1); }
    ~HeldAhead() {
        held.clear();
        Builder::shared().held(-1);
    }
    HeldAhead(const HeldAhead&) = delete;
    HeldAhead& operator=(const HeldAhead&) = delete;
};

/// Keeps the meshes of its vehicle for as long as this copy of it lasts.
class SharedModel : public Component {
public:
    explicit SharedModel(ModelPtr model) : model(std::move(model)) {}
    ModelPtr model;
};

/// Builds a copy of the vehicle with `build`, which holds on to the meshes it shares.
template <class Build> void buildHolding(Object& root, Blueprint& blueprint, Build build) {
    const ModelPtr model = blueprint.model();
    build(*model);
    root.add<SharedModel>(model);
}

StudioShot portraitShot() { return {.yaw = 42}; }

/// A portrait is painted when it is first drawn, and only then are its car's meshes made, or borrowed from a copy on
/// show: a screen that lists many cars and shows few holds no meshes for the rest.
std::shared_ptr<RenderTexture> portraitOf(std::shared_ptr<Blueprint> blueprint) {
    const StudioShot shot = portraitShot();
    auto picture = std::make_shared<RenderTexture>(shot.size.x, shot.size.y, Filter::Trilinear);
    picture->name = "Showpiece";
    picture->paintOnFirstUse = [blueprint = std::move(blueprint), shot](RenderTexture& self) {
        const ModelPtr held = blueprint->model();
        Object& showpiece = Object::create("Showpiece");
        showpiece.setActive(false);
        const VehicleParts parts = assembleVehicle(showpiece, blueprint->design(), *held);
        parts.driver->setActive(false);
        parts.shadow->setActive(false); // the studio lays its own
        for (const Ref<Object>& front : {parts.wheels[0], parts.wheels[1]}) front->setLocalEulerAngles({0, -18, 0});
        const RenderTexturePtr posed = photograph(showpiece, shot);
        showpiece.destroyNow();
        std::exchange(posed->paintOnFirstUse, {})(self);
    };
    return picture;
}

/// The portrait that the build painted, read from its file as it is first drawn, and sent to the card as the painted
/// one lay there: no scene, shadow map or compiled code of its own in the middle of a drive. Null where none is kept.
TexturePtr keptPortraitOf(const std::string& id) {
    struct Kept {
        std::string name;
        art::KeptPicture picture() const {
            // Only where the file is taken away after its size was read: a clear picture rather than none.
            return {name, [] {
                        const IVec2 size = portraitShot().size;
                        return Image(size.x, size.y);
                    }};
        }
    };
    auto kept = std::make_shared<const Kept>(Kept{keptPortraitName(id)});
    const std::optional<IVec2> size = art::keptPictureSize(kept->picture());
    if (size != portraitShot().size) return nullptr;
    auto picture = makeTexture(*size, [kept] { return art::keptPicture(kept->picture()); },
                               {.wrap = Wrap::Clamp,
                                .filter = Filter::Trilinear,
                                .keepsPixels = false,
                                .packsOpaque = false,
                                .alphaIsOpacity = false});
    picture->name = "Showpiece";
    return picture;
}

} // namespace

std::string keptPortraitName(std::string_view id) { return "portrait_" + std::string(id); }

Image paintPortrait(std::string_view id) {
    const auto found = blueprints().find(id);
    if (found == blueprints().end()) throw std::out_of_range("no vehicle " + std::string(id));
    return portraitOf(found->second)->readAsStored();
}

void defineVehicle(const std::string& id, Json description, MeshesMade made) {
    const auto blueprint = std::make_shared<Blueprint>(std::move(description));
    if (made == MeshesMade::Now) blueprint->model();
    blueprints()[id] = blueprint;
    Template::define("CarsPrefab/" + id, [id, blueprint](Object& root) {
        buildHolding(root, *blueprint, [&](const vehicles::VehicleModel& model) {
            buildPlayerVehicle(root, id, blueprint->design(), model);
        });
    });
    Template::define("CarsShowpiece/" + id, [blueprint](Object& root) {
        buildHolding(root, *blueprint, [&](const vehicles::VehicleModel& model) {
            addStandIn(root, model, assembleVehicle(root, blueprint->design(), model));
        });
    });
    Resources::define<Texture>("CarsImage/" + id + "_Image", [id, blueprint]() -> TexturePtr {
        if (TexturePtr kept = keptPortraitOf(id)) return kept;
        return portraitOf(blueprint);
    });
}

std::shared_ptr<const void> vehiclesAhead(std::span<const std::string> ids) {
    auto holder = std::make_shared<HeldAhead>();
    for (const std::string& id : ids) {
        const auto found = blueprints().find(id);
        if (found != blueprints().end()) holder->held.push_back(found->second->ahead());
    }
    return holder;
}

bool vehicleMade(std::string_view id) {
    const auto found = blueprints().find(id);
    return found != blueprints().end() && found->second->made();
}

void registerFleet() {
    defineCustomisationParts();
    constexpr std::string_view kFolder = "vehicles/", kSuffix = ".json";
    for (const std::string& file : Assets::names(kFolder)) {
        defineVehicle(file.substr(kFolder.size(), file.size() - kFolder.size() - kSuffix.size()), Assets::json(file));
    }
}

} // namespace kb::scenes
