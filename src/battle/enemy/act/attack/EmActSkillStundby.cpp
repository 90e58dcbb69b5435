/*
 * Counts down the time-out, then tries to start a cut-in and holds the action open until the
 * cut-in has run its frames. If the cut-in can't start, the action ends at once. The state also
 * records whether this act raised the shared CutInPlaying flag, which End and Final use to decide
 * whether to lower it.
 */
#include "battle/enemy/act/attack/EmActSkillStundby.h"

#include "battle/framework/GameMain.h"
#include "battle/framework/MasterDeltaTime.h"
#include "ui/battle/BattleHudManager.h"

#include <cmath>

void EmActSkillStundby::Init()
{
    CharacterActBase::Init();
    Rno = RNO::WAIT;
    WaitTimer = ActParam->Timeout;
    CutInTimer = 0;
}

void EmActSkillStundby::Move()
{
    constexpr float CutInFrames = 75;
    CharacterActBase::Move();
    switch (Rno)
    {
    case RNO::WAIT:
        WaitTimer -= DeltaTime60;
        if (WaitTimer <= 0)
            Rno = RNO::STANDBY;
        break;
    case RNO::STANDBY:
        if (StartCutIn())
            Rno = RNO::CUT_IN;
        else
            End();
        break;
    case RNO::CUT_IN:
        // Counted in the game's time, whereas the wait above runs on the act's own DeltaTime60.
        CutInTimer += GameMain::DeltaTime60();
        if (CutInTimer > CutInFrames)
            End();
        break;
    case RNO::END: break;
    }
}

void EmActSkillStundby::Final()
{
    CharacterActBase::Final();
    // Reached in this state only if the act is broken off during the cut-in, since End has already
    // left CUT_IN otherwise.
    if (Rno == RNO::CUT_IN)
        GameMain::Instance()->CutInPlaying = false;
}

bool EmActSkillStundby::StartCutIn() const
{
    const auto hud = BattleHudManager::Instance();
    if (!hud || !Unit->TargetUnit())
        return false;
    const Vec3 aim = Unit->TargetUnitPos() - Unit->Position;
    // A target along +X gives atan2(1, 0), which is 90 degrees, and so an angle of -90; one
    // straight along +Z gives 0.
    const float angle = -std::atan2(aim.x, aim.z) * engine::RadToDeg;
    if (!hud->CallDemoCutin(ActParam->int0, /*isBrave=*/false, ActParam->int1, angle, /*skillLv=*/1))
        return false;
    MasterDeltaTime::Instance()->SetDeltaTime(MasterDeltaTime::TYPE::CUT_IN, 1);
    GameMain::Instance()->CutInPlaying = true;
    GameMain::Instance()->SetHpGaugeRno(UnitBase::HP_GAUGE_RNO::DEMO);
    return true;
}

void EmActSkillStundby::End()
{
    // The old state tells the two ways here apart: a refused cut-in comes from STANDBY and has no
    // flag to lower.
    if (std::exchange(Rno, RNO::END) == RNO::CUT_IN)
    {
        MasterDeltaTime::Instance()->SetDeltaTime(MasterDeltaTime::TYPE::CUT_IN, 1);
        GameMain::Instance()->CutInPlaying = false;
    }
    EndAction();
}

REFLECT(EmActSkillStundby, CharacterActBase);
