#pragma once

#include "battle/character/CharacterActBase.h"
#include "battle/presentation/effect/VfxHandle.h"

/// A dash that runs out of steam over the state's time-out, with a start, a loop and an end motion.
class EmActSkillMoveBase : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    bool OnPostScrPush(const BgHitInfo& wall) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;

protected:
    enum class RNO
    {
        INIT,
        INIT_DASH,
        LOOP,
        FINISH,
        END,
    };

    void MoveInit();

    RNO Rno = RNO::INIT;
    float AttackSpeedRate = 1; ///< Falls from 1 to 0.
    float MoveTimer = 0;
    float MoveTime = 0;

private:
    void StepDash();
    void EndDash();
    void MoveSmoke();
    void TurnEffects();
    void StopDashEffects();

    VfxHandle smokeVfx;
    VfxHandle dashVfx;
    VfxHandle dashaddVfx;
    float SmokeTimer = 0;
};
