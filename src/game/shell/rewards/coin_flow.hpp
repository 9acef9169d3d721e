#pragma once

#include "engine/core/object.hpp"
#include "engine/ui/fwd.hpp"

namespace kb {

class ParticleSystem;

/// The results screen's total of coins, which starts without this level's reward.
class CoinFlow : public Component {
public:
    static inline Ref<CoinFlow> instance;

    Ref<ui::Text> TotalCoinsDisplay;

    /// Climbs to the balance from `coins` below it while the particles are emitted, and jumps there when they stop.
    Routine TotalCoinUpdateAnimation(int coins, Ref<ParticleSystem> particles);

private:
    void onAwake() override { instance = this; }
    void onStart() override;
};

/// Steers particles into its object, where they vanish.
class ParticleAttractor : public Component {
public:
    std::vector<Ref<ParticleSystem>> systems;
    float radius = 10;
    float power = 1;
    float maxPower = 100;
    float speed = 5;

private:
    void onUpdate() override;
};

} // namespace kb
