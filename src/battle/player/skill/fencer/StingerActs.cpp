// Stinger: a thrust that charges along the flick for a set time, with a trail behind it, and stops at the wall.
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "battle/player/act/move/PlActMoveBase.h"
#include "battle/presentation/effect/VfxGenerator.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/presentation/sequence/VfxSequence.h"

/// The thrust: a wind-up motion with its lasting effects, a run at a fixed speed for `Timeout` frames, and a finish
/// whose effects fade `int0` frames after the run.
class PlActStingerMove : public PlActMoveBase
{
public:
    enum class RNO
    {
        // The usual path runs from top to bottom, one state per phase. A missing motion slot jumps
        // straight to END, and a wall contact can enter FINISH without the run having reached its
        // time limit.
        INIT,
        START,
        MOVE,
        FINISH,
        END,
    };

    void Init() override
    {
        PlActMoveBase::Init();
        Rno = RNO::INIT;
        Timer = 0;
        // Clears any speed left from before, so that the unit does not slide through the wind-up;
        // Thrust sets the dash speed later.
        Unit->Velocity = Vec3::Zero;
        VfxGen = nullptr;
        VfxObjList.clear();
    }

    void Move() override
    {
        PlActMoveBase::Move();
        switch (Rno)
        {
        case RNO::INIT: Begin(); break;
        case RNO::START:
            // The run waits for the wind-up motion to play out, so the length of that motion
            // decides when the dash begins.
            if (Character()->IsMotionEnd())
                Thrust();
            break;
        case RNO::MOVE:
            // Time is summed from DeltaTime60 rather than counted in calls, so the run length does
            // not depend on the frame rate. With a Timeout of 20 and steps of 1, the twentieth
            // step stops the run; with steps of 2, the tenth does.
            Timer += Unit->DeltaTime60();
            if (Timer >= ActParam->Timeout)
                StopThrust(true);
            break;
        case RNO::FINISH:
            Timer += Unit->DeltaTime60();
            // StopThrust has set Timer back to zero, so after a full run int0 counts from the end
            // of the dash. The test stays true on later frames, but FadeEffects empties its list
            // the first time and then has nothing to do.
            if (Timer > static_cast<float>(ActParam->int0))
                FadeEffects();
            // The finish motion may end before int0 is reached; the effects still in the list are
            // then left to Final.
            if (Character()->IsMotionEnd())
                Finish();
            break;
        case RNO::END: break;
        }
    }

    bool OnPostScrPush(const BgHitInfo& wall) override
    {
        if (HasMotion(ActParam->Motion2) && Rno != RNO::FINISH)
        {
            Unit->Velocity = Vec3::Zero;
            PlayMotionSlot(ActParam->Motion2);
            Rno = RNO::FINISH;
        }
        else
        {
            // Without a finishing motion there is no motion end to wait for, so the act closes
            // here.
            Finish();
        }
        return PlActMoveBase::OnPostScrPush(wall);
    }

    void Final() override
    {
        KillGenerator();
        // Final is the last owner of the effects. It uses StopForce where the normal fade uses
        // Stop, and catches whatever FadeEffects has not already taken out of the list.
        for (const VfxHandle& vfx : VfxObjList)
        {
            if (vfx)
                vfx->StopForce();
        }
        VfxObjList.clear();
        PlActMoveBase::Final();
    }

    RNO Rno = RNO::INIT;
    float Timer = 0;
    Ref<VfxGenerator> VfxGen;
    std::vector<VfxHandle> VfxObjList;

private:
    static bool HasMotion(const ActionParam::MotionParam& slot) { return !slot.Motion.MotionName.empty(); }

    /// Faces the flick, and lights the wind-up's own lasting effects, which its motion leaves to the act.
    void Begin()
    {
        Timer = 0;
        const Ref<PlayerBase> player = Player();
        const Vec3 flick = player->FlickDir.Normalized();
        // A zero flick gives no direction to look along, so the player then keeps its present
        // rotation.
        if (flick != Vec3::Zero)
            player->Rotation = SorvaneLibrary::MathExt::LookAtYZ(player->Rotation, Vec3::Up, flick);
        for (const Shared<VfxSequence>& entry : ActParam->Motion0.Vfx)
        {
            // Only entries marked NEVER are started here; playing the others too would risk
            // showing them twice.
            if (!entry || entry->CreateType != VfxSequence::CREATE_TYPE::NEVER)
                continue;
            Ref<engine::Node> joint = entry->AttachJoint.empty() ? nullptr : player->FindTransform(entry->AttachJoint);
            // An empty joint name and a name that is not found both fall back to the player's own
            // node, so the effect still has something to follow.
            if (!joint)
                joint = player->GetNode();
            if (const VfxHandle vfx = VfxSystem::Instance()->Play(entry->VfxName, joint, player->DeltaTimeCtrl))
                VfxObjList.push_back(vfx);
        }
        Rno = RNO::START;
    }

    void Thrust()
    {
        // Checked before any speed is set, so an act without a thrust motion ends with the unit
        // still standing.
        if (!HasMotion(ActParam->Motion1))
        {
            Finish();
            return;
        }
        PlayMotionSlot(ActParam->Motion1);
        const Ref<PlayerBase> player = Player();
        // The flick gives only the direction; its strength enters through FlickLevel. An action
        // speed of 0.5 at a FlickLevel of 2 gives a speed of 1.
        player->Velocity = player->FlickDir.Normalized() * getActSpeedXZ() * player->FlickLevel;
        if (!ActParam->VfxPool.empty() && !ActParam->VfxPool.front().empty())
        {
            // Indexed by the graphics level: 0 and 1 take their setting from the action data, and
            // 2 is FULL. The order must match that enum, and at() throws for a level beyond the
            // third.
            const std::array byLevel{ActParam->VfxGenLowGraphicsLevel, ActParam->VfxGenMiddleGraphicsLevel,
                                     VfxGenerator::LOW_GRAPHICS_TYPE::FULL};
            VfxGen = VfxGenerator::CreateVfxGenerator(
                ActParam->VfxPool.front(), Unit, ActParam->VfxGenAttachJoint, ActParam->VfxGenScale,
                ActParam->VfxGenDelay, ActParam->VfxGenInterval, ActParam->VfxGenDuration, ActParam->VfxGenDrawingNum,
                ActParam->VfxGenCondition, ActParam->VfxGenRotationMode, ActParam->VfxGenRotationRandom,
                byLevel.at(static_cast<size_t>(GameMain::GetGraphicsLevel())));
        }
        Rno = RNO::MOVE;
    }

    void StopThrust(bool resetTimer)
    {
        Unit->Velocity = Vec3::Zero;
        KillGenerator();
        // The speed and the generator are dealt with above this test, so both are settled even
        // when no finishing motion exists.
        if (!HasMotion(ActParam->Motion2))
        {
            Finish();
            return;
        }
        PlayMotionSlot(ActParam->Motion2);
        if (resetTimer)
            Timer = 0;
        Rno = RNO::FINISH;
    }

    void FadeEffects()
    {
        for (const VfxHandle& vfx : VfxObjList)
        {
            if (vfx)
                vfx->Stop();
        }
        VfxObjList.clear();
    }

    void KillGenerator()
    {
        if (VfxGen)
            VfxGen->Kill();
        VfxGen = nullptr;
    }

    void Finish()
    {
        // END is set before EndAction, so a further Move does nothing in its switch.
        Rno = RNO::END;
        EndAction();
    }
};

REFLECT(PlActStingerMove, PlActMoveBase);
