/*
 * Plays copies of one effect at a unit, beat after beat, as a unit of its own that goes from a
 * wait through emitting to its removal. The factory fills in the settings, and Move then counts
 * frames on the target's clock. A beat that falls due passes the graphics-level filter before its
 * copy is played and posed. The handles of the copies are kept so that Final can stop those still
 * running when the condition is STOP.
 */
#include "battle/presentation/effect/VfxGenerator.h"

#include "battle/character/CharacterBase.h"
#include "battle/character/DeltaTimeCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/stage/BattleRootManager.h"

Ref<VfxGenerator> VfxGenerator::CreateVfxGenerator(const std::string& vfxName, Ref<UnitBase> target,
                                                   const std::string& joint, float scale, float delay, float interval,
                                                   float duration, int drawingNum, CONDITION condition,
                                                   ROTATION_MODE rotationMode, Vec3 rotationRandom,
                                                   LOW_GRAPHICS_TYPE lowGraphicsType)
{
    const auto generator = BattleRootManager::CreateChild("VfxGenerator")->AddComponent<VfxGenerator>();
    generator->CreateComponent();
    generator->ChangeMoveLine(UnitManager::MOVE_LINE::OM);
    if (target)
    {
        // An empty joint name, or one that the unit does not have, falls back to the unit's own
        // node.
        const auto jointNode = joint.empty() ? nullptr : target->FindTransform(joint);
        generator->SetTargetUnit(target);
        generator->TargetObject = jointNode ? jointNode : target->GetNode();
    }
    generator->VfxName = vfxName;
    generator->Scale = scale;
    generator->Delay = delay;
    generator->Interval = interval;
    generator->Duration = duration;
    generator->DrowingNum = drawingNum;
    generator->Condition = condition;
    generator->RotationMode = rotationMode;
    generator->RotationRandom = rotationRandom;
    generator->LowGraphicsType = lowGraphicsType;
    return generator;
}

Ref<VfxGenerator> VfxGenerator::CreateVfxGenerator(const VfxGeneratorData& data, Ref<UnitBase> target,
                                                   LOW_GRAPHICS_TYPE lowGraphicsType)
{
    // Taken literally, a scale of 0 would shrink the copies to nothing, and an interval of 0 would
    // make a beat fall due on every step.
    const float scale = data.VfxGenScale == 0 ? 1 : data.VfxGenScale;
    const float interval = data.VfxGenInterval == 0 ? VfxGeneratorData::DefaultInterval : data.VfxGenInterval;
    return CreateVfxGenerator(data.VfxGenName, target, data.VfxGenAttachJoint, scale, data.VfxGenDelay, interval,
                              data.VfxGenDuration, data.VfxGenDrawingNum, data.VfxGenCondition, ROTATION_MODE::LOCAL,
                              Vec3::Zero, lowGraphicsType);
}

VfxGenerator::LOW_GRAPHICS_TYPE VfxGenerator::GetVfxGeneratorLowGraphycsType()
{
    switch (GameMain::GetGraphicsLevel())
    {
    case GRAPHICS_LEVEL::HIGH: return LOW_GRAPHICS_TYPE::FULL;
    case GRAPHICS_LEVEL::MIDDLE: return LOW_GRAPHICS_TYPE::HALF;
    default: return LOW_GRAPHICS_TYPE::NOTHING;
    }
}

void VfxGenerator::Move()
{
    UnitBase::Move();
    const auto target = TargetUnit();
    // Without a target the game's clock takes over, so the timers still run on and a limited
    // generator still reaches its end.
    const float frames = target ? target->DeltaTime60() : GameMain::DeltaTime60();
    switch (Rno)
    {
    case RNO::INIT:
        DelayTimer += frames;
        if (DelayTimer >= Delay)
        {
            Rno = RNO::MOVE;
            // The first copy comes at the end of the delay, not one interval after it.
            MakeCopy();
        }
        break;
    case RNO::MOVE: Emit(frames); break;
    case RNO::END: Kill(); break;
    }
}

void VfxGenerator::Final()
{
    UnitBase::Final();
    if (Condition == CONDITION::STOP)
    {
        // Copies that have already ended need no test: their handles lead to the inert effect.
        for (const VfxHandle& copy : VfxGenList)
            copy->Stop();
    }
    VfxGenList.clear();
}

void VfxGenerator::Emit(float frames)
{
    IntervalTimer += frames;
    if (IntervalTimer >= Interval)
    {
        // The copy made at the end of the delay is not in the counter. With DrowingNum 3, that
        // copy and two beats make three, and the third beat ends the generator without a copy.
        // Beats that the graphics filter hides count as well.
        if (DrowingNum > 0 && ++DrowingCounter >= DrowingNum)
        {
            Rno = RNO::END;
            return;
        }
        // The remainder is dropped, not carried over: with steps of 4 frames, an interval of 10
        // gives a beat every 12.
        IntervalTimer = 0;
        ++Count;
        MakeCopy();
    }
    // Counted from the end of the delay, and tested after the beat, so a copy due on the last step
    // is still made.
    DurationTimer += frames;
    if (Duration > 0 && DurationTimer >= Duration)
        Rno = RNO::END;
}

bool VfxGenerator::IsCopyShown() const
{
    // HALF shows the copies with an even Count: 0, 2 and 4 appear, 1 and 3 do not. At the HIGH
    // level the type makes no difference.
    return GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH || LowGraphicsType == LOW_GRAPHICS_TYPE::FULL ||
           (LowGraphicsType == LOW_GRAPHICS_TYPE::HALF && Count % 2 == 0);
}

void VfxGenerator::MakeCopy()
{
    const auto target = TargetUnit();
    if (!target || !IsCopyShown())
        return;
    const VfxHandle copy = VfxSystem::Instance()->Play(VfxName, target->GetNode(), target->DeltaTimeCtrl);
    if (!copy)
        return;

    const auto character = target.As<CharacterBase>();
    // A character's model record can scale each effect by name; other units use 1.
    const float modelFactor = character ? character->CharacterModelSetup()->getVfxScale(VfxName) : 1;
    const Quat rotation =
        TargetObject && RotationMode == ROTATION_MODE::LOCAL ? TargetObject->Rotation() : Quat::Identity;
    const auto within = [](float limit) { return engine::Random::Range(-limit, limit); };
    const Vec3 scatter{within(RotationRandom.x), within(RotationRandom.y), within(RotationRandom.z)};

    const auto node = copy->GetNode();
    node->SetPosition((TargetObject ? TargetObject : target->GetNode())->Position());
    // The scatter turns the copy within the target's own axes. A limit of 15 draws an angle from
    // -15 to 15.
    node->SetRotation(rotation * Quat::Euler(scatter));
    node->SetLocalScale(Vec3::One * (modelFactor * Scale));
    // Ended playings are dropped here, so the list does not grow for as long as the generator
    // runs.
    std::erase_if(VfxGenList, [](const VfxHandle& old) { return !old; });
    VfxGenList.push_back(copy);
}

REFLECT_ENUM(VfxGeneratorTypes::ROTATION_MODE, LOCAL, WORLD);
REFLECT_ENUM(VfxGeneratorTypes::CONDITION, KEEP, STOP);
REFLECT_ENUM(VfxGeneratorTypes::LOW_GRAPHICS_TYPE, HALF, FULL, NOTHING);
REFLECT(VfxGeneratorData, void,
        FIELDS(VfxGenName, VfxGenDelay, VfxGenInterval, VfxGenDuration, VfxGenDrawingNum, VfxGenScale,
               VfxGenAttachJoint, VfxGenCondition, VfxGenLowGraphicsType));
REFLECT(VfxGenerator, UnitBase);
