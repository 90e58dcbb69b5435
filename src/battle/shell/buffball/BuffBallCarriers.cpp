// The support balls that answer a touch before its buff is applied: they mark the ally they reach, and some give a
// monk the buff of another attack.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/SharedShells.h"

namespace buff_ball_carriers
{
/// Plays an effect that follows the player's centre; nothing for whatever is no player.
void MarkPlayer(Ref<UnitBase> unit, const char* effect)
{
    const Ref<PlayerBase> player = unit.As<PlayerBase>();
    if (!player || !player->Trans)
        return;
    if (const VfxHandle vfx = VfxSystem::Instance()->Play(effect, player->Trans))
        vfx->SetConstraintTarget(player->Trans);
}

bool IsMonk(Ref<UnitBase> unit)
{
    return unit.As<PlayerBase>() && unit->UnitParam && unit->UnitParam->Job == JOB_TYPE::MONK;
}

/// A monk is blessed with the first attack of the ball's pool instead of the ball's own.
void BlessMonk(HitInfo& mine, const HitInfo& other)
{
    if (!IsMonk(other.Unit))
        return;
    MarkPlayer(other.Unit, "efp_godbless_02");
    const Shared<AttackParam> attack = mine.AttackParam();
    if (attack && !attack->AttackParamPool.empty())
        mine.SetAttackParam(attack->AttackParamPool.front());
}
} // namespace buff_ball_carriers

/// The shield ball.
class ShlShieldBall : public ShlBuffBall
{
};

/// The moonlight step's ball, which lights up the player it reaches.
class ShlMoonLightStepBuffBall : public ShlBuffBall
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        buff_ball_carriers::MarkPlayer(other.Unit, "efp_godbless_02");
        return ShlBuffBall::OnBuff(mine, other);
    }
};

/// The ball that cures ailments, with a splash on the player it reaches.
class ShlCure : public ShlBase
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        if (const Ref<PlayerBase> player = other.Unit.As<PlayerBase>())
        {
            if (const VfxHandle vfx = VfxSystem::Instance()->Play("efp_cure_01", player->GetNode()))
                vfx->SetConstraintTarget(player->GetNode());
        }
        return ShlBase::OnBuff(mine, other);
    }
};

/// The regeneration ball; the regeneration itself is its attack's effect.
class ShlRegene : public ShlBase
{
};

/// The blessing, which gives a monk the effect of another attack.
class ShlShukufuku : public ShlBase
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        buff_ball_carriers::BlessMonk(mine, other);
        return ShlBase::OnBuff(mine, other);
    }
};

/// The innocent heart, which treats monks as the blessing does.
class ShlInnocentHeart : public ShlBase
{
public:
    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        buff_ball_carriers::BlessMonk(mine, other);
        return ShlBase::OnBuff(mine, other);
    }
};

/// The sun-rise step's ball, which only ever reaches its own caster.
class ShlSunRiseStepBall : public ShlBase
{
public:
    void Init() override
    {
        ShlBase::Init();
        if (ParentUnit)
            CollisionManager->ExclusiveList.push_back(ParentUnit);
    }

    void Final() override
    {
        ShlBase::Final();
        std::erase(CollisionManager->ExclusiveList, ParentUnit);
    }

    bool OnBuff(HitInfo& mine, HitInfo& other) override
    {
        buff_ball_carriers::MarkPlayer(other.Unit, "efp_mce01_12");
        return ShlBase::OnBuff(mine, other);
    }
};

REFLECT(ShlShieldBall, ShlBuffBall);
REFLECT(ShlMoonLightStepBuffBall, ShlBuffBall);
REFLECT(ShlCure, ShlBase);
REFLECT(ShlRegene, ShlBase);
REFLECT(ShlShukufuku, ShlBase);
REFLECT(ShlInnocentHeart, ShlBase);
REFLECT(ShlSunRiseStepBall, ShlBase);
