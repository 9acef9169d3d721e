#pragma once

#include "engine/core/color.hpp"
#include "engine/render/renderer.hpp"

#include <optional>

namespace kb {

struct Particle {
    Vec3 position; ///< in the world, or in the object's space if the system is `local`
    Vec3 velocity;
    Color color;
    float size = 1;
    float angle = 0;
    float spin = 0;
    float lifetime = 1;
    float remaining = 1; ///< seconds; set to 0 to remove it
    int cloud = 0;       ///< which of the billow's clouds it wears, when drawn as one
    /// What its colour is multiplied by for the light that reaches it: a particle is lit as in the open, and what owns
    /// the system may darken one that stands in a shadow.
    Vec3 shade{1};
};

/// Emits and draws squares that face the camera: smoke, dust, sparks, confetti.
class ParticleSystem : public Renderer {
public:
    /// Each particle takes a random value between the two.
    struct Range {
        float min = 0;
        float max = 0;
    };

    MaterialPtr material; ///< none gives billows that take the light, each particle one of their clouds

    bool playOnEnable = true;
    bool looping = true;
    float duration = 1; ///< seconds of emission, or of one loop
    bool emissionEnabled = true;
    float emissionRate = 10; ///< a second
    int burst = 0;           ///< at the start of each loop
    int maxParticles = 300;
    bool local = false; ///< particles move with the object
    bool unscaledTime = false;

    Vec3 direction = kUp; ///< in the object's space
    float spread = 20;    ///< degrees off `direction`; 180 is every way
    Vec3 emitterSize;     ///< the box in which particles are born
    Range lifetime{1, 1};
    Range speed{1, 1};
    Range size{0.5f, 0.5f};
    Range spin;                ///< degrees a second; with any, particles also start at a random angle
    std::vector<Color> colors; ///< each particle takes one; white if there are none
    Vec3 acceleration;         ///< gravity or wind
    float drag = 0;            ///< a second
    float growth = 1;          ///< size at death over size at birth
    Color endTint{1, 1, 1, 0}; ///< what the colour is multiplied by at death
    float fade = 2;            ///< the power of its age by which the colour runs to `endTint`: 1 evenly, 2 late
    float fadeIn = 0;          ///< the share of its life over which it thickens from clear at birth
    /// The share of its object's own motion that a particle is born with, as smoke is carried along in the wake of
    /// what throws it. Not for a `local` system, whose particles move with the object anyway.
    float inheritVelocity = 0;

    /// Starts emitting from the beginning, unless it is emitting already.
    void play();
    /// Stops emitting; the particles live on.
    void stop() { emitting_ = false; }
    void clear() { particles_.clear(); }
    void emit(int count);
    bool isEmitting() const { return emitting_; }
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    std::vector<Particle>& particles() { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }

    /// A particle's looks at its present age.
    Color colorOf(const Particle& particle) const;
    float sizeOf(const Particle& particle) const;

    Bounds bounds() const override;
    void submit(const View& view, DrawQueue& queue) override;

private:
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    void runEmitter(float seconds);
    Particle makeParticle(Vec3 carried);
    Vec3 worldPosition(const Particle& particle) const;
    Mesh& batchIn(DrawQueue& queue, const MaterialPtr& drawnWith) const;

    std::vector<Particle> particles_;
    bool emitting_ = false;
    bool burstDue_ = false;
    float elapsed_ = 0;
    float owed_ = 0;                 ///< the fraction of a particle carried to the next frame
    std::optional<Vec3> lastOrigin_; ///< where the object was in the world at the last frame
    Vec3 motion_;                    ///< its velocity over the last frame
};

} // namespace kb
