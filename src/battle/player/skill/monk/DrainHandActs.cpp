// Drain Hand, Punishment's cast: the monk locks on to an enemy in a narrow cone around the flick and sends out a
// hand on each side, which reach for the enemy, drain it and send the healing back.

#include "battle/character/PlayerBase.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/player/act/skill/SkillFlowActs.h"
#include "battle/player/skill/SkillParam.h"
#include "battle/player/skill/monk/ConeLockOn.h"
#include "battle/player/skill/monk/DrainHandAdjustParam.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSequence.h"

/// Spawns the two hands and leaves the end of the cast to the flow.
class PlActDrainHand : public PlActSpellBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    enum class DHLockOnType
    {
        XDistance,
        ZDistance,
    };

    static constexpr float LockOnDegrees = 20;
    static constexpr float AssistDegrees = 35;
    static constexpr float NearTarget = 3.2f; ///< A nearer target has the hands start behind the monk.
    static constexpr float NearReach = 3.9f;
    static constexpr float AimReach = 7; ///< Without a target the hands reach this far at a full flick.

    void Init() override
    {
        PlActSpellBase::Init();
        Rno = RNO::INIT;
        PlayerBase& caster = *Player();
        const Shared<::SkillParam> skill = caster.GetSkillParam();
        level = skill ? skill->SkillLevel : caster.SelectedSkillLevel;
        const Vec3 along = caster.FlickDir.Normalized();
        const float ahead = caster.FlickLevel >= 0.9f ? 10 : caster.FlickLevel >= 0.5f ? 5 : 0;
        first_em = GetDHLockOnTargetUnit(DHLockOnType::ZDistance, caster.FlickDir, LockOnDegrees,
                                         caster.Position + along * ahead);
        if (caster.IsFlickAssist())
            first_em = caster.GetLockOnTargetUnit(CharacterBase::LockOnType::ZDistance, caster.FlickDir, AssistDegrees);
        if (first_em)
            caster.FlickDir = (first_em->Position - caster.Position).Normalized();
        target = first_em;
        width = ActParam->float0;
        TargetPos = caster.Position + caster.FlickDir * caster.FlickLevel * AimReach;
    }

    void Move() override
    {
        PlActSpellBase::Move();
        switch (Rno)
        {
        case RNO::INIT:
            ReachOut();
            Rno = RNO::MOVE;
            break;
        case RNO::MOVE: Rno = RNO::END; break;
        case RNO::END: break;
        }
    }

    /// The enemy within the cone around `n`: the best aligned, or the nearest to `changepos`.
    Ref<UnitBase> GetDHLockOnTargetUnit(DHLockOnType type, Vec3 n, float rangeDegrees, Vec3 changepos) const
    {
        const auto order =
            type == DHLockOnType::XDistance ? cone_lock_on::ORDER::XDistance : cone_lock_on::ORDER::ZDistance;
        return cone_lock_on::Find(*Unit, Unit->TargetableEnemyUnits(), order, n, rangeDegrees, changepos);
    }

    RNO Rno = RNO::INIT;
    int level = 1;
    Quat rot;
    Ref<UnitBase> target;
    Vec3 TargetPos;
    engine::Mat4 PlRot;
    float diff = 0;
    float width = 0;
    Ref<UnitBase> first_em;

private:
    void ReachOut()
    {
        const Vec3 way = target ? target->Position - Unit->Position : Player()->FlickDir;
        rot = Quat::LookRotation(Vec3{way.x, 0, way.z});
        PlRot = engine::Mat4::Compose(Unit->Position, Unit->Rotation, {1, 1, 1});
        const float back = ActParam->float1;
        float forward = -back;
        if (target)
        {
            if (const float distance = engine::Distance(target->Position, Unit->Position); distance < NearTarget)
            {
                diff = distance;
                forward = diff - NearReach - back;
            }
        }
        if (ActParam->Shl.size() < 2)
            return;
        Spawn(*ActParam->Shl[1], {width, 0, forward});
        Spawn(*ActParam->Shl[0], {-width, 0, forward});
    }

    void Spawn(const ShlSequence& entry, Vec3 offset)
    {
        const Ref<ShlBase> hand = ShlBase::CreateShl(entry.ShlSetup, PlRot.TransformPoint(offset), rot, {}, Unit);
        if (!hand)
            return;
        hand->Position.y = 0;
        if (target)
            hand->SetTargetUnit(target);
        hand->Level = level;
        hand->TargetPos = TargetPos;
    }
};

REFLECT(DrainHandAdjustParam::Param, void, FIELDS(CurveX, CurveZ));
REFLECT(DrainHandAdjustParam::SlowSeq, void, FIELDS(StartFrame, Speed, Frame));
REFLECT(DrainHandAdjustParam, SkillAdjustParam, FIELDS(Curve, Slow));
REFLECT(PlActDrainHand, PlActSpellBase);
