/*
 * Walks through a queue of timed scale steps and applies them to the target's "Root" joint. Move
 * works out the next scale and MoveAfter writes it to the joint, so the steps only ever change
 * NextScale. One call of Move reads a step's starting size, later ones run it until its time is
 * up, and then the next step begins. The shell ends when the steps run out or the target, its
 * joint or the required posture is missing.
 */
#include "battle/shell/framework/ShlChangeScale.h"

#include "battle/framework/act/ActionManager.h"
#include "core/math/MathExt.h"

REFLECT(ShlChangeScale, ShlBase);

void ShlChangeScale::SetData(float scale, float time)
{
    // A scale of 0 would make the joint's matrix singular.
    Steps.push_back({std::max(scale, SorvaneLibrary::MathExt::Epsilon), time});
}

void ShlChangeScale::Move()
{
    ShlBase::Move();
    const Ref<UnitBase> target = TargetUnit();
    if (!target)
    {
        End();
    }
    else if (!CheckLandType(*target))
    {
        NextScale = 1;
        End();
    }
    else if (Rno == RNO::MOVE)
    {
        RunStep(target->DeltaTime60());
    }
    else if (Rno == RNO::INIT)
    {
        StartStep(*target);
    }
}

void ShlChangeScale::StartStep(const UnitBase& target)
{
    TargetRoot = target.FindTransform("Root");
    if (index >= Steps.size() || !TargetRoot)
    {
        End();
        return;
    }
    Rno = RNO::MOVE;
    Timer = 0;
    // Starting from the joint's present size lets each step carry on from wherever the last one
    // left it.
    StartScale = TargetRoot->LocalScale().x;
    NextScale = StartScale;
}

void ShlChangeScale::RunStep(float frames)
{
    const Step& step = Steps[index];
    Timer += frames;
    // For a step from 1 to 2 over 10 frames, a Timer of 4 gives 1.4. A LeapTime of 0 fails this
    // test, so it jumps to the target scale and is never divided by.
    if (Timer < step.LeapTime)
    {
        NextScale = engine::Lerp(StartScale, step.TargetScale, Timer / step.LeapTime);
        return;
    }
    NextScale = step.TargetScale;
    Rno = RNO::INIT;
    ++index;
}

void ShlChangeScale::End()
{
    Rno = RNO::END;
    Detach();
    IsDead = true;
}

void ShlChangeScale::MoveAfter()
{
    ShlBase::MoveAfter();
    if (TargetRoot && TargetRoot->LocalScale().x != NextScale)
    {
        TargetRoot->SetLocalScale(Vec3::One * NextScale);
    }
}

bool ShlChangeScale::CheckLandType(const UnitBase& target) const
{
    if (ActiveLandType == ACTIVE_LAND_TYPE::EACH)
    {
        return true;
    }
    // A target without a current action or its parameters counts as grounded: it passes LAND and
    // fails AIR.
    const Shared<CharacterActBase> act = target.ActionManager ? target.ActionManager->CurrentAction : nullptr;
    const bool isAirborne = act && act->ActParam && act->ActParam->LandType == ActionParam::LAND_TYPE::AIR;
    return isAirborne == (ActiveLandType == ACTIVE_LAND_TYPE::AIR);
}
