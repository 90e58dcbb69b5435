#include "battle/shell/spell/ShlFireStorm.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/shape/CollisionAssets.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/shell/framework/ShlActBase.h"

#include <algorithm>
#include <cmath>

bool ShlFireStorm::OnAttack(HitInfo& mine, HitInfo& other)
{
    if (other.Unit.As<CharacterBase>() && std::ranges::count(HitList, other.Unit) == 0)
        HitList.push_back(other.Unit);
    return ShlBase::OnAttack(mine, other);
}

/// Circles the caster's place `float2` times a second, on a ring that widens by `float1` a frame from `float3` to
/// `float0`.
class ShlActFireStorm : public ShlActBase
{
public:
    void Init() override
    {
        ShlActBase::Init();
        const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>();
        legendary = caster && caster->HasPassiveId(SkillEffectID::FIRE_STORM_LEGE1);
        if (legendary && !ActParam->CollisionSequencePool.empty())
            Unit->CollisionManager->SetCollisionSequence(ActParam->CollisionSequencePool.front(), 0,
                                                         CollisionManager::UID_OVERRIDE::FORCE_UPDATE);

        StartPos = caster ? caster->Position : Unit->Position;
        timer = 0;
        r = ActParam->float3;
        Place();
        Unit->SetTimeout(Lifetime);
    }

    void Move() override
    {
        ShlActBase::Move();
        timer += DeltaTime60;
        Place();
        const float scale = HasThreePillars() ? WideRing : 1;
        r = std::min(r + ActParam->float1 * scale * DeltaTime60, ActParam->float0 * scale);
        if (const Ref<ShlFireStorm> storm = Unit.As<ShlFireStorm>())
            storm->Radius = r;
        if (timer >= Lifetime)
            EndAction();
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        const bool result = ShlActBase::OnAttack(mine, other);
        if (legendary && other.Unit && Shl()->ParentUnit)
            other.HitNormal = (Shl()->ParentUnit->Position - other.Unit->Position).Normalized();
        return result;
    }

private:
    static constexpr float Lifetime = 200;
    static constexpr float WideRing = 1.3f;
    static constexpr int ThreePillarLevel = 3;

    bool HasThreePillars() const { return Shl()->Level >= ThreePillarLevel; }

    /// Where this pillar starts, in turns.
    float StartAngle() const
    {
        const auto index = static_cast<float>(Shl()->IntParam.empty() ? 0 : Shl()->IntParam.front());
        return HasThreePillars() ? index / 3 - 1.0f / 12 : index / 2;
    }

    void Place()
    {
        const float angle = (StartAngle() + ActParam->float2 * timer / 60) * 2 * std::numbers::pi_v<float>;
        Unit->Position = StartPos + Vec3{std::cos(angle), 0, std::sin(angle)} * r;
    }

    bool legendary = false;
    float timer = 0;
    float r = 0;
    Vec3 StartPos;
};

REFLECT(ShlFireStorm, ShlBase);
REFLECT(ShlActFireStorm, ShlActBase);
