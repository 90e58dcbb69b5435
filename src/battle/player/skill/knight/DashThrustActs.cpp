// The knight's dash thrusts: Spike Beat, Full Armor Attack and Konshintuki, variations of the flick dash.

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionCollider.h"
#include "battle/collision/shape/CollisionManager.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "core/fsm/Fsm.h"

#include <numbers>

namespace dash_thrust_acts
{
/// From this skill level on Full Armor Attack pushes forward faster.
constexpr int FastLevel = 3;
constexpr float SnapDisplaySpeed = 1000;

float AngleBetween(Vec3 a, Vec3 b)
{
    const float cosine = std::clamp(engine::Dot(a.Normalized(), b.Normalized()), -1.0f, 1.0f);
    return std::acos(cosine);
}

/// The tuning of the skill that the player casts, or the defaults where its content gives none.
template <class Tuning>
Tuning TuningOf(const PlayerBase& player)
{
    const Shared<Tuning> tuning = player.GetSkillAdjustParam<Tuning>();
    return tuning ? *tuning : Tuning{};
}
} // namespace dash_thrust_acts

/// How Full Armor Attack turns defence into power and shoves what it pushes.
class Skill2014AjustParam : public SkillAdjustParam
{
public:
    float RaitoOfAttackParameterAddonDamage = 0;
    float moveStartFrame = 0;
    float moveEndFrame = 0;
    float moveDistance_lv1 = 0;
    float moveDistance_lv3 = 0;
    int collisionPrecision = 0;
    float pushableScale = 0;
    float pushingChangeWeight = 0;
};

/// The squared distances at which Konshintuki turns its dash into the thrust, and stops for it.
class Skill2022AdjustParam : public SkillAdjustParam
{
public:
    float changeThrustMotionBounds = 0;
    float stopThrustMotionBounds = 0;
};

/// Spike Beat: a dash that keeps its launch speed to the end.
class PlActSpikeBeatMove : public PlActMove
{
public:
    enum class SPIKE_RNO
    {
        INIT,
        START,
        MOVE,
    };

    void Init() override
    {
        PlActMove::Init();
        SpikeRno = SPIKE_RNO::INIT;
        OrgSpeed = 0;
        Player()->SmokeOn = false;
    }

    void Move() override
    {
        PlActMove::Move();
        switch (SpikeRno)
        {
        case SPIKE_RNO::INIT: SpikeRno = SPIKE_RNO::START; break;
        case SPIKE_RNO::START:
            OrgSpeed = Unit->Velocity.Length();
            SpikeRno = SPIKE_RNO::MOVE;
            break;
        case SPIKE_RNO::MOVE: Unit->Velocity = Unit->Velocity.Normalized() * OrgSpeed; break;
        }
    }

    SPIKE_RNO SpikeRno = SPIKE_RNO::INIT;
    float OrgSpeed = 0;
};

/// Full Armor Attack: the knight strikes with its defence, pushes forward in a window of its motion, and shoves
/// the light characters it pushes.
class PlActFullArmorAttackMove : public PlActMove
{
public:
    enum class ARMOR_RNO
    {
        INIT,
        START,
        MOVE,
    };

    void Init() override
    {
        PlActMove::Init();
        ArmorRno = ARMOR_RNO::INIT;
        onceAccelaration = false;
        hitUnit.clear();
        const Ref<PlayerBase> player = Player();
        ajustParam = dash_thrust_acts::TuningOf<Skill2014AjustParam>(*player);

        const float defenceUp = static_cast<float>(player->BuffParam->GetValue(SkillEffectID::DEF_PERUP));
        const auto& stats = *player->UnitParam;
        const float power = std::max(stats.Power, 1);
        player->SetPowerRate(CharacterBase::POWER_RATE::CHARACTER,
                             (defenceUp * DamageCtrl::FRACTION + 1) * static_cast<float>(stats.MeleeDefence) / power +
                                 ajustParam.RaitoOfAttackParameterAddonDamage);

        const auto skill = player->GetSkillParam();
        const int level = skill ? skill->SkillLevel : 1;
        moveSpeed = level < dash_thrust_acts::FastLevel ? ajustParam.moveDistance_lv1 : ajustParam.moveDistance_lv3;
        defaultCollisionIteration =
            std::exchange(CollisionCollider::Instance()->PushIteration, std::max(ajustParam.collisionPrecision, 1));
    }

    void Move() override
    {
        PlActMove::Move();
        switch (ArmorRno)
        {
        case ARMOR_RNO::INIT: ArmorRno = ARMOR_RNO::START; break;
        case ARMOR_RNO::START: ArmorRno = ARMOR_RNO::MOVE; break;
        case ARMOR_RNO::MOVE: {
            const float frame = Character()->MotionFrame();
            if (!onceAccelaration && frame >= ajustParam.moveStartFrame)
            {
                onceAccelaration = true;
                Unit->Velocity = Character()->Forward() * moveSpeed;
            }
            if (frame >= ajustParam.moveEndFrame)
                Unit->Velocity = Vec3::Zero;
            break;
        }
        }
    }

    bool OnPush(HitInfo& mine, HitInfo& other) override
    {
        const bool result = PlActMove::OnPush(mine, other);
        const Ref<CharacterBase> pushed = other.Unit.As<CharacterBase>();
        if (!pushed || std::ranges::count(hitUnit, other.Unit) > 0)
            return result;
        pushed->DispPositionInterSpeed = dash_thrust_acts::SnapDisplaySpeed;
        pushed->DispPosition = pushed->Position;
        if (const auto model = pushed->CharacterModelSetup(); model && model->ModelScale <= ajustParam.pushableScale)
            pushed->CollisionManager->PushWeightRate = ajustParam.pushingChangeWeight;
        hitUnit.push_back(other.Unit);
        return result;
    }

    void Final() override
    {
        PlActMove::Final();
        Player()->SetPowerRate(CharacterBase::POWER_RATE::CHARACTER, 1);
        for (const Ref<UnitBase>& unit : std::exchange(hitUnit, {}))
        {
            if (!unit)
                continue;
            unit->CollisionManager->PushWeightRate = defaultPushWeightRate;
            unit->DispPositionInterSpeed = UnitBase::DispPositionInterSpeedReset;
        }
        CollisionCollider::Instance()->PushIteration = defaultCollisionIteration;
    }

    ARMOR_RNO ArmorRno = ARMOR_RNO::INIT;
    Skill2014AjustParam ajustParam;
    float defaultPushWeightRate = 1;
    UnitList hitUnit;
    float moveSpeed = 0;
    int defaultCollisionIteration = 0;
    bool onceAccelaration = false;
};

/// Konshintuki's dash: it bends the flick toward the enemy nearest its direction and hands over to the thrust when
/// close enough. Without a living enemy it is a plain dash.
class PlActKonsintukiMove : public PlActMove
{
public:
    enum class Rno
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        PlActMove::Init();
        rno = Rno::INIT;
        const Ref<PlayerBase> player = Player();
        moveEfp =
            VfxSystem::Instance()->Play("efp_bow01_23", Vec3::Zero, Quat::Identity, Vec3::One, Unit->DeltaTimeCtrl);
        moveEfp->SetConstraintTarget(player->GetNode());
        attackTarget = GetNearestFlickDirUnit(player->FlickDir);
        if (attackTarget)
            player->FlickDir = (attackTarget->Position - player->Position).Normalized();
        adjustParam = dash_thrust_acts::TuningOf<Skill2022AdjustParam>(*player);
    }

    void Move() override
    {
        PlActMove::Move();
        if (rno == Rno::INIT)
        {
            rno = Rno::MOVE;
            return;
        }
        if (attackTarget &&
            (attackTarget->Position - Unit->Position).LengthSquared() <= adjustParam.changeThrustMotionBounds)
        {
            Unit->SetTargetUnit(attackTarget);
            Fsm->SetParameter("ToAttack", true); // the thrust follows; a dash that only runs out goes on to its end
            EndAction();
        }
    }

    void Final() override
    {
        PlActMove::Final();
        std::exchange(moveEfp, nullptr)->Stop();
    }

    /// The living targetable enemy whose direction is closest to `flickDir`; the earlier one on a tie.
    Ref<UnitBase> GetNearestFlickDirUnit(Vec3 flickDir) const
    {
        Ref<UnitBase> nearest;
        float best = std::numeric_limits<float>::max();
        for (const Ref<UnitBase>& unit : Unit->TargetableEnemyUnits())
        {
            if (!unit || unit->IsDead)
                continue;
            const float angle = dash_thrust_acts::AngleBetween(flickDir, unit->Position - Unit->Position);
            if (angle < best)
            {
                best = angle;
                nearest = unit;
            }
        }
        return nearest;
    }

    Rno rno = Rno::INIT;
    Ref<UnitBase> attackTarget;
    VfxHandle moveEfp;
    Skill2022AdjustParam adjustParam;
};

/// Konshintuki's thrust, which holds the knight still once it is close to its target.
class PlActKonsintukiAttack : public CharacterActBase
{
public:
    enum class Rno
    {
        INIT,
        MOVE,
    };

    void Init() override
    {
        CharacterActBase::Init();
        rno = Rno::INIT;
        adjustParam = dash_thrust_acts::TuningOf<Skill2022AdjustParam>(*Player());
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (rno == Rno::INIT)
        {
            rno = Rno::MOVE;
            return;
        }
        const Ref<UnitBase> target = Unit->TargetUnit();
        if (target && (target->Position - Unit->Position).LengthSquared() <= adjustParam.stopThrustMotionBounds)
            Unit->Velocity = Vec3::Zero;
    }

    Rno rno = Rno::INIT;
    Skill2022AdjustParam adjustParam;
};

REFLECT(Skill2014AjustParam, SkillAdjustParam,
        FIELDS(RaitoOfAttackParameterAddonDamage, moveStartFrame, moveEndFrame, moveDistance_lv1, moveDistance_lv3,
               collisionPrecision, pushableScale, pushingChangeWeight));
REFLECT(Skill2022AdjustParam, SkillAdjustParam, FIELDS(changeThrustMotionBounds, stopThrustMotionBounds));
REFLECT(PlActSpikeBeatMove, PlActMove);
REFLECT(PlActFullArmorAttackMove, PlActMove);
REFLECT(PlActKonsintukiMove, PlActMove);
REFLECT(PlActKonsintukiAttack, CharacterActBase);
