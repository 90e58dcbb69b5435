/*
 * Turns a motion name into a cross-fade on the unit's animator and a frame counter at 60 frames
 * per second. SetMotion swaps the name through the switch lists, finds its row in the motion bank
 * and takes length, looping and root motion from it. UpdateMotion then advances MotionFrame, and
 * UpdateDeltaPos uses that frame to move the unit, so both work on the state that SetMotion leaves
 * behind.
 */
#include "battle/character/motion/MotionCtrl.h"

#include "battle/character/PlayerBase.h"
#include "battle/character/motion/MotionList.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/player/job/JobSetup.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "masterdata/enums/CharacterTypes.h"

#include <cmath>

namespace motion_ctrl
{
constexpr float FramesPerSecond = 60;

/// Replaces the name when the list has a row for it.
bool Switch(const MotionSwitchList& list, std::string& name)
{
    for (const auto& row : list.GetList())
    {
        if (row->MotName == name)
        {
            name = row->ToSwitchMotName;
            return true;
        }
    }
    return false;
}

/// The row of a root-motion table that holds at a frame; none before the first of several rows.
Shared<MotionDeltaPosData> RowAt(const MotionDeltaPos& table, float frame)
{
    const auto& rows = table.GetList();
    // A single row holds at every frame, even before its own Frame.
    if (rows.size() == 1)
        return rows.front();

    Shared<MotionDeltaPosData> current;
    for (const auto& row : rows)
    {
        // The last match in list order wins, so rows must ascend by Frame: with rows at 0, 10 and
        // 20, frame 12 gives the row at 10.
        if (row->Frame <= frame)
            current = row;
    }
    return current;
}
} // namespace motion_ctrl

void MotionCtrl::Init()
{
    MotionBank.clear();
    MotionSwitchBank.clear();
    Flag = 0;
    DeltaPosRate = 1;
}

void MotionCtrl::AddMotionList(Shared<MotionList> list)
{
    if (list)
        MotionBank.push_back(std::move(list));
}

void MotionCtrl::RemoveMotionList(Shared<MotionList> list)
{
    std::erase(MotionBank, list);
}

void MotionCtrl::AddMotionSwitchList(Shared<MotionSwitchList> list)
{
    if (list)
        MotionSwitchBank.push_back(std::move(list));
}

void MotionCtrl::RemoveSwitchMotionList(Shared<MotionSwitchList> list)
{
    std::erase(MotionSwitchBank, list);
}

std::string MotionCtrl::SwitchName(std::string name) const
{
    // The left-hand list goes first and the bank sees its result, so a name can be swapped twice.
    // In the bank, the first list with a matching row ends the search.
    if (const Ref<PlayerBase> player = Unit.As<PlayerBase>())
    {
        const auto model = player->CharacterModelSetup();
        const auto job = player->JobSetup();
        if (model && model->DominantHand == DOMINANT_HAND::LEFT && job && job->L_MotionSwitchList)
            motion_ctrl::Switch(*job->L_MotionSwitchList, name);
    }

    for (const auto& list : MotionSwitchBank)
    {
        if (motion_ctrl::Switch(*list, name))
            break;
    }
    return name;
}

Shared<MotionListData> MotionCtrl::FindMotion(const std::string& name) const
{
    for (const auto& list : MotionBank)
    {
        for (const auto& row : list->GetList())
        {
            if (row->Name == name)
                return row;
        }
    }
    return nullptr;
}

void MotionCtrl::SetMotion(std::string name, float startFrame, float interFrame, bool skipSameMotion,
                           bool setSameLoopMotion)
{
    using motion_ctrl::FramesPerSecond;

    // AnimatorStateName holds names after the swap, so the swap has to come before the comparison.
    name = SwitchName(std::move(name));
    if (skipSameMotion && AnimatorStateName == name)
        return;

    float blend = DefaultInterFrame;
    if (const Shared<::MotionListData> row = FindMotion(name))
    {
        // A looping clip that already plays runs on without a restart, even when asked for under
        // another name.
        if (row->AnimationClip == AnimationClip && row->Loop && !setSameLoopMotion)
            return;

        AnimationClip = row->AnimationClip;
        MotionSpeed = 1;
        // The clip's length is in seconds: 0.5 gives 30 frames. Without a clip the motion lasts 60
        // frames.
        MotionLength = AnimationClip ? AnimationClip->Length * FramesPerSecond : FramesPerSecond;
        IsLoop = row->Loop;
        MotionListData = row;
        if (row->InterFrame >= 0)
            blend = row->InterFrame;
    }

    if (Unit && Unit->Animator)
    {
        // The caller's blend comes first, then the row's, then the default, whose 5 frames become
        // about 0.083 seconds.
        const float fade = interFrame >= 0 ? interFrame : blend;
        Unit->Animator->CrossFadeInFixedTime(name, fade / FramesPerSecond, startFrame / FramesPerSecond);
    }

    AnimatorStateName = std::move(name);
    MotionFrame = startFrame;
    MotionFrameOld = 0;
    IsMotionEnd = false;
    IsMotionLoopEnd = false;
    DeltaPos = MotionListData ? MotionListData->DeltaPos : nullptr;
    if (MotionListData)
        SetMotionCallback.Raise(MotionListData);
}

void MotionCtrl::UpdateMotion()
{
    if ((Flag & STOP_MOTION) != 0 || !Unit)
        return;

    UpdateAnimatorSpeed();
    MotionFrameOld = MotionFrame;
    IsMotionLoopEnd = false;
    MotionFrame += MotionFreezeSpeed * MotionSpeed * Unit->DeltaTime60();
    if (MotionFrame < MotionLength)
        return;

    // With a length of 30, frame 30.5 wraps to 0.5. A loop of zero length takes the other branch,
    // as fmod by zero yields NaN.
    if (IsLoop && MotionLength > 0)
    {
        MotionFrame = std::fmod(MotionFrame, MotionLength);
        IsMotionLoopEnd = MotionFrame < MotionFrameOld;
    }
    else
    {
        MotionFrame = MotionLength;
        IsMotionEnd = true;
    }
}

// The animator runs on the engine's clock, so it is told to cover exactly the game time that the unit lives through.
void MotionCtrl::UpdateAnimatorSpeed()
{
    if (!Unit->Animator)
        return;

    const float engineDelta = engine::Time::Delta();
    const float gameDelta = static_cast<float>(GameMain::Instance()->RepeatCount) * GameMain::DeltaTimeSec();
    // With all speeds at 1, a game step of 1/60 s against an engine step of 1/30 s gives 0.5. A
    // standing engine clock gives 0 instead of a division by zero.
    Unit->Animator->Speed =
        engineDelta > 0 ? gameDelta * MotionSpeed * MotionFreezeSpeed * MotionDeltaSpeed / engineDelta : 0;
}

void MotionCtrl::UpdateDeltaPos()
{
    if ((Flag & DELTA_POS_DISABLE) != 0 || !DeltaPos || Unit->IsFreeze())
        return;

    const Shared<MotionDeltaPosData> row = motion_ctrl::RowAt(*DeltaPos, MotionFrame);
    if (!row)
        return;

    const float step = Unit->DeltaTime60() * DeltaPosRate;
    // Moves along the rotation from before this step's turn, so the order of these two lines
    // matters. A DeltaPos of 0.1 in z with a step of 1 and a scale of 2 moves the unit 0.2
    // forward.
    Unit->Position += Unit->Rotation * row->DeltaPos * (step * Unit->GetNode()->LocalScale().z);
    Unit->Rotation = Unit->Rotation * Quat::AngleAxis(row->DeltaRot * step, Vec3::Up);
}
