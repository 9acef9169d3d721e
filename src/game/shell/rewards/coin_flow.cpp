/*
 * Animates the coin total on the results screen and bends particles towards a target.
 */
#include "game/shell/rewards/coin_flow.hpp"

#include "engine/core/time.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/ui/text.hpp"
#include "game/data/run_state.hpp"
#include "game/data/score_manager.hpp"

namespace kb {

void CoinFlow::onStart() {
    if (TotalCoinsDisplay)
        TotalCoinsDisplay->setNumber(ScoreManager::GetCoinBalance() - ZivGameConstants::totallevelCoinsEarned());
}

Routine CoinFlow::TotalCoinUpdateAnimation(int coins, Ref<ParticleSystem> particles) {
    constexpr int kCoinsPerFrame = 10;
    const int target = ScoreManager::GetCoinBalance();
    particles->play();
    // For 25 coins and a balance of 500, three frames show 485, 495 and 500, the last clamped from
    // 505. With no coins the text is left untouched.
    for (int shown = target - coins; coins > 0; coins -= kCoinsPerFrame) {
        shown = std::clamp(shown + kCoinsPerFrame, 0, target);
        TotalCoinsDisplay->setNumber(particles->isEmitting() ? shown : target);
        if (!particles->isEmitting()) co_return;
        co_await nextFrame();
    }
}

void ParticleAttractor::onUpdate() {
    constexpr float kVanishingDistance = 20;
    for (const Ref<ParticleSystem>& system : systems) {
        if (!system) continue;
        // Particles of a local system are positioned in that system's space, so the goal is
        // converted to match.
        const Vec3 goal =
            system->local ? system->object().inverseTransformPoint(object().position()) : object().position();
        for (Particle& particle : system->particles()) {
            const float distance = glm::distance(goal, particle.position);
            // The pull weakens with distance and reaches 0 at `radius`.
            const float pull = power * (1 - distance / radius) / maxPower * Time::deltaTime();
            particle.velocity = lerp(particle.velocity, normalized(goal - particle.position) * speed, pull);
            if (distance <= kVanishingDistance) particle.remaining = 0;
        }
    }
}

} // namespace kb
