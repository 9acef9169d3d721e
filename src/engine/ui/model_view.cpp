#include "engine/ui/model_view.hpp"

#include "engine/core/scene.hpp"
#include "engine/core/time.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/ui/pen.hpp"

namespace kb::ui {
namespace {

// Stages stand far under the world and apart from one another, out of every other camera's reach.
constexpr Vec3 kFirstStage{0, -3000, 0};
constexpr float kStageSpacing = 250;
constexpr int kStagePlaces = 8;
constexpr float kFieldOfView = 24;
constexpr float kDegreesPerPixel = 0.4f;

} // namespace

void ModelView::buildStage() {
    static int stagesBuilt = 0;
    const float along = static_cast<float>(stagesBuilt++ % kStagePlaces) * kStageSpacing;
    stage_ = object().scene().add("ModelStage", kFirstStage + kRight * along);
    turntable_ = stage_->addChild("Turntable");
    camera_ = stage_->addChild("Camera").add<Camera>();
    camera_->fieldOfView = kFieldOfView;
    camera_->farClip = kStageSpacing / 2;
    camera_->background = Background::Color;
    camera_->backgroundColor = kClear;
    camera_->shadows = false;
    camera_->ownEnvironment = std::make_shared<Environment>(Environment::studio());
    camera_->drawsOnlyUnder = stage_;
}

void ModelView::show(Object& model) {
    if (!stage_) buildStage();
    for (Object* previous : std::vector(turntable_->children())) previous->destroyNow();
    turntable_->setLocalRotation({});
    model.setParent(turntable_.get(), false);
    model.setLocalPosition({});

    measure();
    turntable_->setLocalEulerAngles({0, startingYaw, 0});
    stage_->setActive(activeAndEnabled());
    // Parts that a model hides as it starts, such as markers over it, are measured again once it has.
    measured_ = false;
    aim();
}

void ModelView::measure() {
    Object* model = turntable_->childCount() > 0 ? &turntable_->child(0) : nullptr;
    if (!model) return;
    const Quat turned = turntable_->localRotation();
    turntable_->setLocalRotation({});
    model->setLocalPosition({});
    subject_ = {};
    // What lies flat on the ground, as a shadow under a car, reaches past the silhouette and would shrink the model
    // in its frame; the silhouette alone is framed, and the flat parts may reach the edges. A model that is flat
    // all through is framed whole.
    constexpr float kFlat = 0.02f;
    for (const bool flatToo : {false, true}) {
        for (const Renderer* renderer : model->getAllInChildren<Renderer>())
            if (renderer->activeAndEnabled() && (flatToo || renderer->bounds().size().y > kFlat))
                subject_.include(renderer->bounds());
        if (!subject_.empty()) break;
    }
    if (subject_.empty()) subject_ = {stage_->position() - 1.0f, stage_->position() + 1.0f};
    subject_ = {subject_.min - stage_->position(), subject_.max - stage_->position()};
    model->setLocalPosition(-flattened(subject_.centre()));
    turntable_->setLocalRotation(turned);
}

void ModelView::aim() {
    const IVec2 pixels = glm::max(IVec2(object().require<Element>().screenRect().size()), IVec2(1));
    RenderTexturePtr& target = camera_->targetTexture;
    if (!target || IVec2(target->width(), target->height()) != pixels)
        target = std::make_shared<RenderTexture>(pixels.x, pixels.y);

    // Far enough for whichever side the turntable shows: the circle it sweeps fits the width, its top, tipped
    // towards the lens, too; and its rim, nearer the lens, the height.
    const float reach = glm::length(flattened(subject_.size())) / 2;
    const float tipped = std::sin(pitch * kDegToRad);
    const float halfHeight = subject_.size().y / 2 + reach * tipped;
    const float aspect = static_cast<float>(pixels.x) / static_cast<float>(pixels.y);
    const float halfView = std::tan(kFieldOfView / 2 * kDegToRad);
    const float across = reach / std::sin(std::atan(halfView * aspect)) + subject_.size().y / 2 * tipped;
    const float upright = halfHeight / halfView + reach;
    const float distance = std::max(across, upright) * room;
    const Quat lookingDown = euler(pitch, 0, 0);
    camera_->object().setLocalRotation(lookingDown);
    camera_->object().setLocalPosition(kUp * subject_.centre().y - lookingDown * kForward * distance);
}

void ModelView::onLateUpdate() {
    if (!stage_) return;
    if (!std::exchange(measured_, true)) measure();
    turntable_->rotate({0, degreesPerSecond * Time::unscaledDeltaTime(), 0});
    aim();
}

void ModelView::onDrag(const Pointer& pointer) {
    if (turntable_) turntable_->rotate({0, -pointer.delta.x * kDegreesPerPixel, 0});
}

void ModelView::onDestroy() {
    if (stage_) stage_->destroy();
}

void ModelView::paint(Pen& pen, const Rect& rect) {
    if (camera_) pen.picture(rect, camera_->targetTexture, color);
}

} // namespace kb::ui
