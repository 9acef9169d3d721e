#pragma once

#include "engine/core/event.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/data/vehicle_types.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kb {

class Renderer;
class FramingCamera;
class Template;
class VirtualCamera;
struct _DynamicCarProperties;

/// How a camera looking along a direction shows a box inside a room of the screen.
struct RoomShot {
    /// Metres from the box's middle back to the camera.
    float distance = 0;
    /// From the box's middle to the point the camera aims at, and where that point sits, from the top of the screen.
    Vec3 aimOffset;
    float screenY = 0.5f;
};

/// Stands a camera with `fieldOfView` (vertical degrees) far enough back along `forward` that `box` takes at most
/// `fill` of the width and height of `room` (pixels on a `screen`-sized screen, y up), and aims it so that the box's
/// middle is the room's.
RoomShot fitIntoRoom(const Bounds& box, Vec3 forward, float fieldOfView, Vec2 screen, Rect room, float fill);

/// A car standing on a stage lit as the garage's, framed by the garage's cameras: the level-end screen's car, the
/// customisation offers' car and the revive panel's car. One car at a time: showing another takes the first away.
///
///     stage.show("vk_bus_006");            // its model, its camera data, its framing
///     stage.placed.subscribe(this, ...);   // a pack car's model comes later
class CarStage : public Component {
public:
    /// The model is made here, as its only child.
    Ref<Object> carSpawnPoint;
    /// The framing camera that backs away far enough to show the whole car.
    Ref<FramingCamera> framing;
    /// The layer the model is drawn on, for a stage over a level; -1 keeps the model's own.
    int layer = -1;
    /// A panel on the right of the screen, and optionally one on the left: the car stands in the middle of the
    /// room between them.
    Ref<Object> besidePanel;
    Ref<Object> leftPanel;
    /// The bars above and below the room, when the screen has them.
    Ref<Object> abovePanel;
    Ref<Object> belowPanel;
    /// Pieces of the hall behind the car that would show only as a sliver beside the left panel: each is hidden
    /// while that panel covers part of it.
    std::vector<Ref<Renderer>> clearOfLeftPanel;
    /// The share of the room's width and height that the car may take.
    float fill = 0.88f;

    /// Field of view, margin and height factor with which the car is framed. `show` sets the last two from the
    /// car's record; the field of view is the framing camera's unless set.
    float camFOV = 0;
    float camMargin = 0;
    float camHeightOffset = 0;

    /// Each time a model stands on the stage.
    Event<Object&> placed;

    /// Puts `carId`'s model on the stage, its interior hidden, its sounds off and nothing driving it; the camera
    /// rig eases to where "CarTypeData/<TYPE>_gameover" puts it. A pack car comes when its pack has loaded.
    /// Answers false, and leaves the stage empty, for an id the catalogue lacks or a car without a model.
    bool show(const std::string& carId);
    /// Takes the car away.
    void clear();

    /// The id of the car shown or on its way ("" when none), and its model once it stands here.
    const std::string& shownCar() const { return shown_; }
    Object* model() const;
    VehicleTypes vehicleType() const { return type_; }
    /// The car type's camera data name: "<TYPE>_gameover".

    /// A car can stand here now: it ships with the game, or its pack is on the device.
    static bool canDisplay(const std::string& carId);

private:
    void onLateUpdate() override;

    void place(const Template& model);
    /// Where the car may stand, in pixels: between the panels and the bars, or below the left panel and across to
    /// the right one. None while the screen shows no panel.
    std::vector<Rect> rooms() const;
    /// What is drawn of the car, in the world.
    std::optional<Bounds> carBox() const;
    /// The nearest of the shots that fit the car into one of `rooms`.
    RoomShot fit(const Bounds& car, Vec3 ahead, float fieldOfView, const std::vector<Rect>& rooms) const;
    void fitClassicCamera(const Bounds& car, const std::vector<Rect>& rooms);
    void fitShowcaseCamera(VirtualCamera& camera, const Bounds& car, const std::vector<Rect>& rooms);
    void hideWhatThePanelCuts();

    std::string shown_;
    VehicleTypes type_ = VehicleTypes::BUS;
    /// Counts the requests, so that a pack that loads after another car was asked for is not shown.
    int request_ = 0;
};

} // namespace kb
