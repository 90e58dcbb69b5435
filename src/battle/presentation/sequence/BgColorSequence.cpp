/*
 * Darkens the stage by giving StageCtrl one grey per visible tint in each step. The controller
 * turns rows into clips; each clip counts its own frames, works out its strength and marks itself
 * ended, and the controller then erases it. A tint with a set KeepTime fades out by itself, while
 * one without holds until Finish sets it, either from outside or because the clip is no longer
 * wanted.
 */
#include "battle/presentation/sequence/BgColorSequence.h"

#include "battle/framework/GameMain.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/shell/framework/ShlSetup.h"
#include "battle/stage/StageCtrl.h"

void BgColorClip::Move()
{
    if (isEnd)
        return;
    const ::BgColorSequence& row = *BgColorSequence;
    if (Rno == RNO::INIT)
    {
        Rno = RNO::MOVE;
        return;
    }

    // Skipped while Frame is 0, so the unit's state is first asked one step after counting begins.
    // A tint with a fixed Keep is cut short here too.
    if (Frame != 0 && !IsWanted())
        Finish();
    // Counts the game's step, not the unit's as ReachesStart does.
    Frame += GameMain::DeltaTime60();
    // With StartFrame 5, In 10, KeepTime 60 and Out 20, the clip ends at frame 95.
    if (isEnd || (KeepTime && Frame >= row.StartFrame + row.In + *KeepTime + row.Out))
    {
        isEnd = true;
        Rno = RNO::END;
        return;
    }
    if (Frame < row.StartFrame)
        return;

    const float brightness = row.Brightness == 0 ? BgColorSequence::DefaultBrightness : row.Brightness;
    // At half strength the default 0.28 gives 1 - 0.72 * 0.5 = 0.64.
    const float grey = engine::Lerp(1.0f, brightness, Strength());
    StageCtrl::Instance()->BgColorList.push_back({grey, grey, grey, 1});
}

void BgColorClip::Finish()
{
    // A tint that has not begun by now has missed its act.
    if (Frame < BgColorSequence->StartFrame)
        isEnd = true;
    const float heldSoFar = Frame - BgColorSequence->In;
    // Move may call this in every step of the fade-out. Frame only grows, so the minimum keeps the
    // earliest value and a hold is never lengthened.
    KeepTime = std::min(KeepTime.value_or(heldSoFar), heldSoFar);
}

bool BgColorClip::IsWanted() const
{
    if (Unit->Busy())
        return true;
    if (!BgColorSequence->dependShlBusy)
        return false;

    using enum UnitManager::MOVE_LINE;
    for (const auto line :
         {PLAYER_SHELL, PLAYER_SHELL_SUB, PLAYER_SHELL_SUB2, NPC_SHELL, NPC_SHELL_SUB, NPC_SHELL_SUB2})
    {
        for (const auto& unit : UnitManager::Instance()->UnitsOf(line))
        {
            const auto shell = unit.As<ShlBase>();
            if (shell && shell->Busy() && shell->ParentUnit == Unit &&
                std::ranges::count(BgColorSequence->targetShlSetup, shell->ShlSetup()) > 0)
                return true;
        }
    }
    return false;
}

float BgColorClip::Strength() const
{
    const ::BgColorSequence& row = *BgColorSequence;
    const float elapsed = Frame - row.StartFrame;
    if (elapsed < row.In)
        return elapsed / row.In;
    // An Out of 0 would divide by zero below.
    if (!KeepTime || elapsed < row.In + *KeepTime || row.Out <= 0)
        return 1;
    return 1 - engine::Clamp01((elapsed - row.In - *KeepTime) / row.Out);
}

void BgColorSequenceCtrl::SetBgColorSequence(Shared<BgColorSequence> row)
{
    if (row->endBgColor)
    {
        ManuallyFinish();
        return;
    }
    BgColorClip& clip = TintList.emplace_back();
    clip.Unit = Unit;
    clip.BgColorSequence = row;
    // Other rows leave KeepTime empty and hold until Finish.
    if (!row->isScriptable && !row->dependShlBusy)
        clip.KeepTime = row->Keep;
}

void BgColorSequenceCtrl::Move()
{
    for (BgColorClip& clip : TintList)
        clip.Move();
    std::erase_if(TintList, [](const BgColorClip& clip) { return clip.isEnd; });
}

void BgColorSequenceCtrl::Finish()
{
    for (BgColorClip& clip : TintList)
        clip.Finish();
}

void BgColorSequenceCtrl::ManuallyFinish()
{
    for (BgColorClip& clip : TintList)
    {
        if (clip.BgColorSequence->isScriptable)
            clip.Finish();
    }
}

REFLECT(BgColorSequence, void,
        FIELDS(Brightness, StartFrame, In, Keep, Out, isScriptable, endBgColor, dependShlBusy, targetShlSetup));
