#include "engine/render/particle_system.hpp"

#include "engine/core/object.hpp"
#include "engine/core/random.hpp"
#include "engine/core/time.hpp"
#include "engine/render/environment.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace kb {
namespace {

/// Apart from the game's, so that adding an effect doesn't change how a run goes.
Random scatter(1);

float pick(ParticleSystem::Range range) { return scatter.range(range.min, range.max); }

float ageOf(const Particle& particle) { return clamp01(1 - particle.remaining / particle.lifetime); }

/// Evenly over the cap of a sphere.
Vec3 randomDirection(Vec3 axis, float spreadDegrees) {
    const float along = scatter.range(std::cos(spreadDegrees * kDegToRad), 1.0f);
    const float across = std::sqrt(std::max(0.0f, 1 - along * along));
    const float turn = scatter.range(0.0f, 2 * kPi);
    return fromToRotation(kForward, axis) * Vec3(across * std::cos(turn), across * std::sin(turn), along);
}

/// Lit, so that smoke doesn't glow in the dark.
MaterialPtr makeSmokeMaterial() {
    const MaterialPtr material = Material::lit(kWhite, billowTexture());
    material->blend = Blend::Transparent;
    return material;
}

/// An empty mesh for a view's batch of particles, one that no queue holds any more. A batch's mesh is filled anew for
/// each view, and kept from frame to frame with the card's copy of it, which is written over rather than made again.
std::shared_ptr<Mesh> freeBatchMesh() {
    struct Kept {
        std::shared_ptr<Mesh> mesh;
        std::int64_t lastTaken = 0;
    };
    static std::vector<Kept> kept;
    constexpr std::int64_t kFramesToKeep = 90;
    const std::int64_t frame = Time::frameCount();
    std::erase_if(
        kept, [frame](const Kept& one) { return one.mesh.use_count() == 1 && frame - one.lastTaken > kFramesToKeep; });
    auto free = std::ranges::find_if(kept, [](const Kept& one) { return one.mesh.use_count() == 1; });
    if (free == kept.end()) free = kept.insert(kept.end(), {std::make_shared<Mesh>()});
    free->lastTaken = frame;
    Mesh& mesh = *free->mesh;
    mesh.vertices.clear();
    mesh.subMeshes.resize(1);
    mesh.subMeshes[0].clear();
    return free->mesh;
}

/// A billow's corner, `out` from its middle, is lit as a heap of smoke: mostly as the ground under it, facing up, but
/// leaning out towards its rim and towards the sun, whose light smoke scatters from whichever side it comes. So a puff
/// is brightest on its sun side and takes the sky's and the ground's fill on the other. Lit as a flat sheet facing up,
/// a puff took the colour of the road's paint in the same light and, thinning, read as a lilac stain on the road under
/// a low sun rather than as smoke over it.
Vec3 billowNormal(Vec3 out, Vec3 toSun) {
    constexpr float kRounding = 1.6f, kScattering = 1;
    return normalized(kUp + kRounding * out + kScattering * toSun);
}

} // namespace

void ParticleSystem::play() {
    if (emitting_) return;
    emitting_ = true;
    burstDue_ = true;
    elapsed_ = 0;
}

void ParticleSystem::emit(int count) {
    const Vec3 carried = local ? Vec3{} : motion_ * inheritVelocity;
    for (; count > 0 && std::ssize(particles_) < maxParticles; --count) particles_.push_back(makeParticle(carried));
}

Particle ParticleSystem::makeParticle(Vec3 carried) {
    Particle particle;
    particle.position = emitterSize * (Vec3{scatter.value(), scatter.value(), scatter.value()} - 0.5f);
    particle.velocity = randomDirection(direction, spread);
    particle.velocity *= pick(speed);
    if (!local) {
        particle.position = object().transformPoint(particle.position);
        particle.velocity = object().transformDirection(particle.velocity) + carried;
    }
    if (!colors.empty()) particle.color = scatter.pick(colors);
    particle.size = pick(size);
    particle.spin = pick(spin);
    if (particle.spin != 0) particle.angle = scatter.range(0.0f, 360.0f);
    particle.lifetime = particle.remaining = pick(lifetime);
    particle.cloud = scatter.range(0, kBillowCells * kBillowCells);
    return particle;
}

void ParticleSystem::onEnable() {
    Renderer::onEnable();
    if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
    Renderer::onDisable();
    stop();
    clear();
    lastOrigin_.reset();
    motion_ = {};
}

void ParticleSystem::onUpdate() {
    const float seconds = unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    for (Particle& particle : particles_) {
        particle.velocity = (particle.velocity + acceleration * seconds) / (1 + drag * seconds);
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.remaining -= seconds;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.remaining <= 0; });
    // Faster than anything drives, the object was moved to another place rather than driven there.
    constexpr float kFastest = 100; // m/s
    const Vec3 origin = object().position();
    motion_ = lastOrigin_ && seconds > 0 ? (origin - *lastOrigin_) / seconds : Vec3{};
    if (glm::length(motion_) > kFastest) motion_ = {};
    lastOrigin_ = origin;
    if (emitting_) runEmitter(seconds);
}

void ParticleSystem::runEmitter(float seconds) {
    const int bursting = std::exchange(burstDue_, false) ? burst : 0;
    if (emissionEnabled) {
        owed_ += emissionRate * seconds;
        const int due = floorToInt(owed_);
        owed_ -= static_cast<float>(due);
        emit(due + bursting);
    }
    elapsed_ += seconds;
    if (elapsed_ < duration) return;
    elapsed_ -= duration;
    emitting_ = burstDue_ = looping;
}

Color ParticleSystem::colorOf(const Particle& particle) const {
    const float age = ageOf(particle);
    Color color = particle.color * lerp(kWhite, endTint, std::pow(age, fade));
    color = color * Color{particle.shade.x, particle.shade.y, particle.shade.z, 1};
    if (age < fadeIn) color.a *= glm::smoothstep(0.f, fadeIn, age);
    return color;
}

float ParticleSystem::sizeOf(const Particle& particle) const {
    return particle.size * lerp(1.0f, growth, ageOf(particle));
}

Vec3 ParticleSystem::worldPosition(const Particle& particle) const {
    return local ? object().transformPoint(particle.position) : particle.position;
}

Bounds ParticleSystem::bounds() const {
    Bounds box;
    for (const Particle& particle : particles_) {
        const Vec3 centre = worldPosition(particle);
        box.include(Bounds{centre - sizeOf(particle), centre + sizeOf(particle)});
    }
    return box;
}

void ParticleSystem::submit(const View& view, DrawQueue& queue) {
    if (particles_.empty()) return;
    static const MaterialPtr softSpot = makeSmokeMaterial();
    const MaterialPtr& drawnWith = material ? material : softSpot;
    Mesh& mesh = batchIn(queue, drawnWith);
    Mesh::Indices& indices = mesh.subMeshes[0];
    const Mesh& square = *quadMesh();
    const int cells = material ? 1 : kBillowCells;
    const Vec3 toSun = material ? kUp : normalized(withTheSun(environment()).toSun);
    // The square's place at a point of its picture, from its corners.
    Vec3 corners[2][2];
    for (const Vertex& corner : square.vertices) corners[corner.uv.x > 0.5f][corner.uv.y > 0.5f] = corner.position;
    const auto placeAt = [&](Vec2 uv) {
        return corners[0][0] + (corners[1][0] - corners[0][0]) * uv.x + (corners[0][1] - corners[0][0]) * uv.y;
    };
    for (const Particle& particle : particles_) {
        const auto first = static_cast<std::uint32_t>(mesh.vertices.size());
        const Vec3 centre = worldPosition(particle);
        const Mat3 axes = Mat3(view.right, view.up, view.forward) * Mat3(angleAxis(particle.angle, kForward));
        const Vec2 cell(particle.cloud % cells, particle.cloud / cells % cells);
        // A billow is drawn only over its cloud's bounds in its cell: the square's rim is clear, and a software
        // rasteriser shades every pixel that a square covers, however many puffs of a trail lie over one another.
        const auto cloud = static_cast<std::size_t>(particle.cloud % (cells * cells));
        const BillowBounds within = material ? BillowBounds{Vec2(0), Vec2(1)} : billowBounds()[cloud];
        if (within.low.x >= within.high.x || within.low.y >= within.high.y) continue;
        for (const Vertex& corner : square.vertices) {
            const Vec2 uv = within.low + (within.high - within.low) * corner.uv;
            const Vec3 out = axes * (material ? corner.position : placeAt(uv));
            mesh.vertices.push_back({centre + out * sizeOf(particle), material ? kUp : billowNormal(out, toSun),
                                     (uv + cell) / static_cast<float>(cells), colorOf(particle)});
        }
        for (const std::uint32_t index : square.subMeshes[0]) indices.push_back(first + index);
    }
    mesh.markChanged();
}

/// The systems that a view draws with one material and sorting order share one mesh, drawn at once: smoke behind
/// every wheel of the traffic would otherwise cost a draw each.
Mesh& ParticleSystem::batchIn(DrawQueue& queue, const MaterialPtr& drawnWith) const {
    struct Batch {
        std::weak_ptr<Mesh> mesh; ///< the queue's item holds it
        std::size_t item = 0;     ///< in the queue that it was made for
    };
    static std::vector<Batch> batches;
    // A batch is still open while its item in the queue holds its mesh: the queue is the same, being filled.
    std::erase_if(batches, [&](const Batch& batch) {
        const std::shared_ptr<Mesh> mesh = batch.mesh.lock();
        return !mesh || batch.item >= queue.size() || queue[batch.item].mesh.get() != mesh.get();
    });
    const auto open = std::ranges::find_if(batches, [&](const Batch& batch) {
        const DrawItem& item = queue[batch.item];
        return item.material == drawnWith && item.sortingOrder == sortingOrder;
    });
    const Bounds box = bounds();
    if (open != batches.end()) {
        queue[open->item].bounds.include(box);
        return *open->mesh.lock();
    }
    std::shared_ptr<Mesh> mesh = freeBatchMesh();
    queue.push_back({.mesh = mesh, .material = drawnWith, .bounds = box, .sortingOrder = sortingOrder});
    batches.push_back({mesh, queue.size() - 1});
    return *mesh;
}

} // namespace kb
