// Shining Stage: the knight sets a stage along its flick (aimed at an enemy with flick assist) and slides onto it in
// thirty frames, ending in a pose.

#include "battle/character/PlayerBase.h"
#include "battle/collision/arena/BgCollision.h"
#include "battle/framework/UnitUtil.h"
#include "battle/player/tuning/SkillAdjustParam.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/field/ShlShiningStage.h"
#include "battle/shell/framework/ShlClip.h"

/// How far the stage stands from the knight for a full flick.
class ShiningStageAdjustParam : public SkillAdjustParam
{
public:
    float Distance = 0;
};

namespace shining_stage_acts
{
constexpr float WallProbeRadius = 0.5f;
constexpr float SlideFrames = 30;
constexpr float PoseFrames = 10; ///< The finishing pose starts this long before the slide's end.
} // namespace shining_stage_acts

/// Works out where the stage goes and puts there the stage that the act's spawn creates.
class PlActShiningStageShl : public CharacterActBase
{
public:
    // Picks a target, then a distance, then shortens that at a wall, and fixes ShlPos last for
    // OnCreateShl to use.
    void Init() override
    {
        CharacterActBase::Init();
        PlayerBase& player = *Player();
        Vec3 reference = player.FlickDir;
        Target = nullptr;
        float bestAngle = std::numeric_limits<float>::max();
        // Without a tuning record the distance is 0, which puts the stage at the knight's own
        // position unless flick assist has a target.
        const Shared<ShiningStageAdjustParam> tuning = player.GetSkillAdjustParam<ShiningStageAdjustParam>();
        const float distance = tuning ? tuning->Distance : 0;
        for (const Ref<UnitBase>& enemy : Unit->TargetableEnemyUnits())
        {
            if (!enemy)
                continue;
            const float angle = engine::Angle(reference, enemy->Position - player.Position);
            if (angle < bestAngle && angle < AngleMax)
            {
                Target = enemy.As<CharacterBase>();
                bestAngle = angle;
                reference = enemy->Position - player.Position;
            }
        }
        // Without flick assist the flick's strength scales the reach: Distance 8 at FlickLevel 0.5
        // gives 4. With it, the stage goes as far as the target stands, or the full Distance if
        // there is none, whatever the FlickLevel.
        if (!player.IsFlickAssist())
            Dist = distance * player.FlickLevel;
        else
            Dist = Target ? engine::Distance(player.Position, Target->Position) : distance;
        BgHitInfo wall;
        // A hit on the way cuts Dist back to the hit point. This has to come before ShlPos is
        // worked out, and the slide later reads the shortened value too.
        if (BgCollision::Instance()->IsHit(player.Position, player.Position + player.FlickDir * Dist,
                                           shining_stage_acts::WallProbeRadius, wall, Unit))
            Dist = engine::Distance(player.Position, wall.HitPos);
        ShlPos = player.Position + player.FlickDir * Dist;
    }

    void Move() override
    {
        CharacterActBase::Move();
        if (Character()->IsMotionEnd())
            EndAction();
    }

    // Relies on Init having set ShlPos and Dist. Clips without a shell, or with one of another
    // kind, are passed over.
    void OnCreateShl(const ShlClipList& clips) override
    {
        CharacterActBase::OnCreateShl(clips);
        for (const auto& clip : clips)
        {
            const Ref<ShlShiningStage> stage = clip ? clip->ShlBase.As<ShlShiningStage>() : nullptr;
            if (!stage)
                continue;
            stage->Position = ShlPos;
            stage->DispPosition = ShlPos;
            stage->Distance = Dist;
            // Hands the stage to PlActShiningStageMove, whose Init reads Distance back through
            // TargetShl; with several stages the last one is kept.
            Unit->TargetShl = stage;
        }
    }

    Ref<CharacterBase> Target;
    float AngleMax = 30;
    Vec3 ShlPos{};
    float Dist = 0;
};

/// The slide onto the stage: it stops, by its friction, exactly the stage's distance away after thirty frames.
class PlActShiningStageMove : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        MOVE,
        END,
    };

    void Init() override
    {
        CharacterActBase::Init();
        Rno = RNO::INIT;
        // With no stage in TargetShl, Dist is 0: velocity and friction are then 0 as well, but the
        // act still plays its motions and ends.
        const Ref<ShlShiningStage> stage = Unit->TargetShl.As<ShlShiningStage>();
        Dist = stage ? stage->Distance : 0;
    }

    void Move() override
    {
        using namespace shining_stage_acts;
        CharacterActBase::Move();
        PlayerBase& player = *Player();
        switch (Rno)
        {
        case RNO::INIT:
            Rno = RNO::START;
            // A steady slowdown covers half the starting speed times the frames, hence the factor
            // 2. For Dist 9, speed 0.6 and friction 0.02 a frame stop the knight after 0.6 / 0.02
            // = 30 frames, having gone 0.3 * 30 = 9.
            player.Velocity = player.FlickDir.Normalized() * (Dist * 2 / SlideFrames);
            player.Friction = Dist * 2 / (SlideFrames * SlideFrames);
            break;
        case RNO::START:
            if (player.IsMotionEnd())
            {
                player.SetMotion(ActParam->Motion1.Motion.MotionName, 0, -1, ActParam->Motion1.CollisionSequence);
                Timer = SlideFrames;
                Rno = RNO::MOVE;
            }
            break;
        case RNO::MOVE:
            Timer -= DeltaTime60;
            // Timer falls from 30, so the pose begins once 20 frames of this state have passed.
            if (Timer <= PoseFrames)
            {
                Rno = RNO::END;
                player.SetMotion(ActParam->Motion2.Motion.MotionName, 0, -1, ActParam->Motion2.CollisionSequence);
                VfxSystem::Instance()->Play("efp_shiningstage_03", UnitUtil::ToDispPosition(player.Position));
            }
            break;
        case RNO::END:
            if (player.IsMotionEnd())
                EndAction();
            break;
        }
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
    float Dist = 0;
};

REFLECT(ShiningStageAdjustParam, SkillAdjustParam, FIELDS(Distance));
REFLECT(PlActShiningStageShl, CharacterActBase);
REFLECT(PlActShiningStageMove, CharacterActBase);
