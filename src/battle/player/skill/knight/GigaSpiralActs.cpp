// Giga Spiral: a drilling charge that sticks to a wall it meets head-on and strikes harder there, and a spiral that
// draws every enemy ahead onto the knight's line.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/collision/arena/BgCollisionAsset.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/act/AttackParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/sequence/VfxSequence.h"
#include "battle/stage/StageCtrl.h"
#include "engine/scene/Node.h"

namespace giga_spiral_acts
{
constexpr float UnpushableWeight = 10000;
constexpr auto SpiralVfx = "efp_gigaspiral_03";
/// The arena for which the spiral's look is made.
const Vec2 DesignedArena{10, 10};
} // namespace giga_spiral_acts

/// The charge: it looks ahead for the arena's edge; met head-on, the knight sticks to it, slows and strikes with the
/// pool's first attack.
class PlActSkill2017Attack : public CharacterActBase
{
public:
    enum class RNO
    {
        MOTION_START,
        MOTION_LOOP,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::MOTION_START;
        IsWall = false;
        TempVelocity = Vec3::Zero;
    }

    void Move() override
    {
        CharacterActBase::Move();
        CharacterBase& knight = *Character();
        if (Rno == RNO::MOTION_START && knight.IsMotionEnd())
        {
            if (!ActParam->Motion1.Motion.MotionName.empty())
                knight.SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1, ActParam->Motion1.CollisionSequence);
            Rno = RNO::MOTION_LOOP;
        }
        const float lookAhead = ActParam->float0 * 0.5f;
        if (IsWall || ActParam->float0 == 0)
            return;
        BgHitInfo wall;
        if (BgCollision::Instance()->IsHit(knight.Position, knight.Position + knight.Forward() * lookAhead, lookAhead,
                                           wall, Unit) &&
            IsStickToWall(wall))
        {
            IsWall = true;
            TempVelocity = knight.Velocity;
            knight.Velocity *= ActParam->float2;
            knight.MoveVelocity *= ActParam->float2;
        }
    }

    bool OnAttack(HitInfo& mine, HitInfo& other) override
    {
        if (const Shared<AttackParam> attack = mine.AttackParam(); IsWall && attack && !attack->AttackParamPool.empty())
            mine.SetAttackParam(attack->AttackParamPool.front());
        return CharacterActBase::OnAttack(mine, other);
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        if (ActParam->bool0 && IsStickToWall(wall))
        {
            Unit->Velocity = Vec3::Zero;
            Unit->MoveVelocity = Vec3::Zero;
        }
        return CharacterActBase::OnPostScrPush(wall);
    }

    void Final() override
    {
        CharacterActBase::Final();
        if (!Unit->IsDead)
            Unit->Velocity = TempVelocity;
    }

    /// Whether the knight runs into the wall at more than `float1` degrees from along it.
    bool IsStickToWall(const BgHitInfo& wall) const
    {
        const float steepest = std::sin(ActParam->float1 * std::numbers::pi_v<float> / 180);
        return engine::Dot(wall.HitNormal, Character()->Forward()) < -steepest;
    }

    RNO Rno = RNO::MOTION_START;
    bool IsWall = false;
    Vec3 TempVelocity{};
};

/// The spiral: the knight stands unmoved while every enemy that was ahead of it is drawn onto its forward line.
class PlActSkill2017SpiralLoop : public CharacterActBase
{
public:
    void Init() override
    {
        CharacterActBase::Init();
        Unit->CollisionManager->PushWeightRate = giga_spiral_acts::UnpushableWeight;
        target.clear();
        const Vec3 forward = Character()->Forward();
        for (const Ref<UnitBase>& enemy : Unit->TargetableEnemyUnits())
        {
            if (enemy && engine::Dot(forward, enemy->Position - Unit->Position) > 0)
                target.push_back(enemy);
        }
    }

    void Move() override
    {
        CharacterActBase::Move();
        Unit->VacuumUnitsOnTheLine(target, Unit->Position, Character()->Forward(), ActParam->float0, ActParam->float2,
                                   0, ActParam->float1, /*isNoSmash=*/true, /*ignoreDispPosition=*/false);
    }

    void OnCreateVfx(const VfxClipList& clips) override
    {
        CharacterActBase::OnCreateVfx(clips);
        const Ref<StageCtrl> stage = StageCtrl::Instance();
        if (!stage || !stage->BgCollisionAsset)
            return;
        const float stretch = stage->BgCollisionAsset->SquareSize.Length() / giga_spiral_acts::DesignedArena.Length();
        for (const Shared<VfxClip>& clip : clips)
        {
            if (!clip || !clip->VfxSequence || clip->VfxSequence->VfxName != giga_spiral_acts::SpiralVfx ||
                !clip->VfxObject)
                continue;
            const Ref<engine::Node> node = clip->VfxObject->GetNode();
            Vec3 scale = node->LocalScale();
            scale.z *= stretch;
            node->SetLocalScale(scale);
        }
    }

    void Final() override
    {
        CharacterActBase::Final();
        Unit->CollisionManager->PushWeightRate = 1;
        for (const Ref<UnitBase>& enemy : std::exchange(target, {}))
        {
            if (!enemy)
                continue;
            enemy->Velocity = Vec3::Zero;
            enemy->MoveVelocity = Vec3::Zero;
            if (const Ref<CharacterBase> character = enemy.As<CharacterBase>())
                character->MoveUnitForceFinal();
        }
    }

    UnitList target;
};

REFLECT(PlActSkill2017Attack, CharacterActBase);
REFLECT(PlActSkill2017SpiralLoop, CharacterActBase);
