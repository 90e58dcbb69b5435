#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class CharacterBase;

/// A burn that bites only units that a blow has made flinch or flung, and spreads black flame when its caster burns
/// with it.
class ShlBurn : public ShlBase
{
public:
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
};

/// The flame of a strike: shown at the height of the caster's weapon, it sinks towards the ground once its flow starts
/// the move.
class ShlBurnStrike : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        START,
        MOVE,
        END,
    };

    void Init() override;
    void Move() override;
    void PlayBurnStrikeVfx();
    /// Ends the shell's act; called by its assets' events.
    void EndAction();
    /// Stops the flame and the wind, at once when `force` is set.
    void StopBurnStikeVfx(bool force);

    RNO rno = RNO::INIT;
    std::string efp_fire_name = "efp_burnstrike_00";
    std::string efp_wind_name = "efp_burnstrike_01";
    Vec3 efp_fire_pos;
    float efp_fire_pos_y = 0;
    std::vector<VfxHandle> SkillVfxList; ///< The fire, then the wind.
    Ref<CharacterBase> parentChara;
    float WaitArmUpTime = 1; ///< Frames before the effects start.
    float Timer = 0;

private:
    static constexpr float SinkSpeed = 0.05f;
    static constexpr float LowestFlame = 0.5f;

    void PlaceEffects();
};
