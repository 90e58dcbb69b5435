// How the golem takes hits: the state that each reaction leads to, the knock-down gauge with its bonuses, the
// knock-down's place in the turn order, and the anger that knock-downs bring.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em022/Em022.h"
#include "battle/framework/GameMain.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"
#include "ui/battle/BattleHudManager.h"

namespace em022_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;
constexpr float WholePercent = 100;
} // namespace em022_hit

bool Em022::OnPreDamage(HitInfo& mine, HitInfo& other)
{
    return CharacterBase::OnPreDamage(mine, other);
}

bool Em022::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReactionCrying(mine, other, toStun);
}

bool Em022::OnShrink(HitInfo& mine, HitInfo& other)
{
    return toShrink = BossShrink(mine, other);
}

bool Em022::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, true);
}

bool Em022::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    if (!IsKnockDown || IsInDown)
        return false;
    // The reaction is taken once a frame, so the other hits of the blow that knocked the golem down arrive before it
    // lies down; they belong to that one knock-down and put no more turns on the countdown.
    if (toDown)
        return true;
    EnemyBase::OnKnockDownDamage(mine, other);
    toDown = DefaultKnockDown(mine, other);
    KnockDownGaugeMax +=
        static_cast<int>(static_cast<float>(KnockDownGaugeMax) * PersonalTuning.KnockDownGaugeAddRatio);
    KnockDownGauge = KnockDownGaugeMax;
    if (ForceFinalModeTurn >= 1)
    {
        ++ForceFinalModeTurn;
        ShowFinalModeCount();
    }
    return toDown;
}

bool Em022::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return BossBurning(mine, other);
}

bool Em022::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    return BossFreeze(mine, other);
}

void Em022::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    toStun = true;
}

void Em022::OnFreeze(int turnNum)
{
    EnemyBase::OnFreeze(turnNum);
    StopAllSignVfx();
    StopResidentVfx(false);
}

void Em022::OnFreezeSync()
{
    EnemyBase::OnFreezeSync();
    StopAllSignVfx();
    StopResidentVfx(false);
}

bool Em022::ToBigchef()
{
    if (!EnemyBase::ToBigchef())
        return false;
    DamageCtrl->SetDamageReaction(em022_hit::REACTION::BIGCHEF, true);
    StopAllSignVfx();
    StopResidentVfx(true);
    return true;
}

bool Em022::CheckKnockDown()
{
    return !IsInDown && EnemyBase::CheckKnockDown();
}

void Em022::SetDamageReaction()
{
    using em022_hit::REACTION;
    using enum Em022State;
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isWeak = reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    const bool isHit = toShrink || toBlown || toStun || isWeak;
    const bool isFelled = toDown;
    toShrink = toBlown = toStun = toDown = false;
    std::optional<Em022State> signHit;
    if (IsPileSignLoop())
        signHit = dm_pile;
    else if (IsBeamSignLoop())
        signHit = dm_beam;
    ShiftToGroundBossHit<Em022State>(reaction, isHit, isFelled, signHit, [this](Em022State state) { Shift(state); });
}

// The knock-down gauge -----------------------------------------------------------------------------------------------

void Em022::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    if (LimbUnitFlag == 0 || IsForceFinalMode)
        return;
    const Em022AdjustParam::_KnockDownBonus& bonus = AdjustParam->CommonParam.KnockDownBonus;
    const bool isWeakPoint = IsHitWeak(mine);
    const bool isWeakElement = DamageCtrl->isWeakElement;
    float percent = em022_hit::WholePercent;
    // The hit's own flag tells an arrow: it is raised for the archer's active skills only, so an archer's smash
    // shot, long-range as it is, fills the gauge as any other blow.
    if (mine.IsArrowDamage)
    {
        if (isWeakPoint)
            percent += bonus.ArrowWeakPoint;
        if (isWeakElement)
            percent += bonus.ArrowWeakElement;
        if (percent == em022_hit::WholePercent)
            percent += bonus.Arrow;
    }
    else
    {
        if (isWeakPoint)
            percent += bonus.WeakPoint;
        if (isWeakElement)
            percent += bonus.WeakElement;
    }
    EnemyBase::AddKnockDownGauge(static_cast<int>(static_cast<float>(value) * percent / em022_hit::WholePercent), mine,
                                 attacker);
}

void Em022::OnKnockDown()
{
    if (std::exchange(IsKnockDown, true))
        return;
    ++GameMain::Instance()->BossDownCount;
    StopAllSignVfx();
    ++KnockDownCount;
    if (IsMyTurn)
        ExtendTurn += PersonalTuning.KnockDownDelayTurn;
    else
        PlaceInTurnQueueAfterKnockDown();
}

void Em022::PlaceInTurnQueueAfterKnockDown()
{
    const auto turns = TurnManager::Instance();
    if (!turns || !TurnNode)
        return;
    const int waitingTime = TurnNode->WaitingTime + PersonalTuning.KnockDownDelayTurn;
    if (waitingTime >= 2)
    {
        turns->ChangeOrderByTime(this, waitingTime);
        return;
    }
    // A short delay puts the golem just before the party's first player, so that the players get their turn on it.
    turns->Remove(this);
    int firstPlayer = -1;
    for (int index = 0; index < std::ssize(turns->NodeList); ++index)
    {
        const auto player = turns->NodeList[index]->Unit.As<PlayerBase>();
        if (player && player->PlayerOrder == 0)
        {
            firstPlayer = index;
            break;
        }
    }
    // Without that player in the queue the golem is queued by its waiting time, so that it never drops out.
    if (firstPlayer > 0)
        turns->EntryByIndex(this, firstPlayer);
    else
        turns->Entry(this, waitingTime);
}

// Anger --------------------------------------------------------------------------------------------------------------

bool Em022::CheckAnger()
{
    if (KnockDownCount < PersonalTuning.KnockDownCount2Anger)
        return false;
    KnockDownCount = 0;
    return true;
}

void Em022::OnAnger()
{
    EnemyBase::OnAnger();
    AttackType = ATTACK_TYPE::THINK_SPCIAL_ATTACK;
    AttackCount = 0;
}

void Em022::OnAngerEnd()
{
    EnemyBase::OnAngerEnd();
    AttackCount = 0;
}
