// How the ice dragon takes hits: its counter anger, its knock-down gauge by element and its damage states.
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/enemy/boss/em004/Em004.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"

namespace em004_hit
{
using REACTION = AttackParam::DAMAGE_REACTION;
constexpr const char* SmashAttackName = "smash";

bool IsSmash(const HitInfo& attacker)
{
    // The pointer is tested first; a hit without attack data is simply not a smash.
    return attacker.AttackParam() && attacker.AttackParam()->AttackName == SmashAttackName;
}
} // namespace em004_hit

// The counter strategies ---------------------------------------------------------------------------------------------

bool Em004::Anger::IsInDoubleSign() const
{
    return em.IsDoubleAttackLoop();
}

void Em004::Anger::Init(HitInfo& /*mine*/, HitInfo& other)
{
    // Only the first provoker is kept. Later attackers do not replace him until the ring attack
    // ends or AllInitialize clears the field.
    if (!em.firstAttackedPlayer)
        em.firstAttackedPlayer = getAttackedPlayer(other);
}

void Em004::Anger::Reset()
{
    // Clears what belongs to one turn. The causes of anger are left alone, as they last until
    // AllInitialize.
    isCounterDamagedUntilTurn = false;
    SumDamage = 0;
}

void Em004::Anger::DamagedSequence(HitInfo& mine, HitInfo& other)
{
    // The provoker is noted first, so the two stages after it can already turn to him.
    Init(mine, other);
    DamagedAction(mine, other);
    Final(mine, other);
}

bool Em004::Anger::CanCounter() const
{
    const bool canMove = em.EnemyCanMove();
    // An angry dragon in a hard event quest needs no fresh provocation until a weak hit lands.
    // Otherwise a matching hit this turn is required, and NoCounter can forbid the counter.
    if (em.IsEventQuestHard() && em.IsAnger && !em.IsDamagedWeakAnger)
        return canMove;
    return canMove && isCounterDamagedUntilTurn && !em.NoCounter;
}

void Em004::WaterAnger::PreCheckForCounterAnger()
{
    // The cause is marked before OnAnger runs, so anything reached from there can read it.
    onAngerbyPhysics = true;
    em.OnAnger();
}

void Em004::WaterAnger::StoreDamageInfo(const HitInfo& mine)
{
    // Hits during the double attack's hold leave no trace here.
    if (IsInDoubleSign())
        return;
    isPrePhisicsDamage = !mine.IsMagicDamage;
    isPreMagicDamege = mine.IsMagicDamage;
    // The flag is raised but never lowered here. A physical hit followed by a magic one leaves the
    // last kind as magic, yet the flag stays up until Reset.
    if (!mine.IsMagicDamage)
        isCounterDamagedUntilTurn = true;
}

bool Em004::WaterAnger::CheckCounterCondition(const HitInfo& mine, const HitInfo& other)
{
    return mine.DamageValue > 0 && !mine.IsMagicDamage && !em004_hit::IsSmash(other) && em.IsWater() &&
           em.IsBreakenAllIce();
}

void Em004::WoodAnger::PreCheckForCounterAnger()
{
    onAngerbyMagic = true;
    em.OnAnger();
}

void Em004::WoodAnger::StoreDamageInfo(const HitInfo& mine)
{
    // The exception lets a calm wood dragon in an event quest record magic during the hold, which
    // CanCounter needs for LoopState to start the magic counter.
    if (IsInDoubleSign() && (!em.IsEventQuest() || em.IsAnger))
        return;
    isPreMagicDamege = mine.IsMagicDamage;
    isPrePhisicsDamage = !mine.IsMagicDamage;
    if (mine.IsMagicDamage)
        isCounterDamagedUntilTurn = true;
}

bool Em004::WoodAnger::CheckCounterCondition(const HitInfo& mine, const HitInfo& /*other*/)
{
    return mine.DamageValue > 0 && mine.IsMagicDamage && em.isWood();
}

void Em004::Initializer::Init(Em004& owner)
{
    owner.IsDamagedWeakAnger = false;
    owner.AlreadyBoundVoiceOnAnger = false;
}

// Hooks
// ----------------------------------------------------------------------------------------------------------------

bool Em004::EnemyCanMove()
{
    return CanMove();
}

bool Em004::OnDamage(HitInfo& mine, HitInfo& other)
{
    const bool result = EnemyBase::OnDamage(mine, other);
    // A hit with the BODY_BLOWN reaction stays out of the damage history, though its damage still
    // enters the turn's sum below.
    if (DamageCtrl->DamageReaction != em004_hit::REACTION::BODY_BLOWN)
    {
        if (const Ref<PlayerBase> player = DamageHistory::getAsPlayer(other.Unit))
            damageHistory.addDamageList({player, mine.DamageValue});
    }
    AngerCondition->SumDamage += mine.DamageValue;
    // Read before the ice is broken, so both the early return and the counter check use the state
    // from before that. Ice breaks even on a dragon that cannot move.
    const bool canMove = EnemyCanMove();
    if (IsWater())
        IceManager_.BreakIceSequence(mine, other);
    if (!canMove)
        return result;
    if (!em004_hit::IsSmash(other))
        AngerCondition->StoreDamageInfo(mine);
    const bool condition = AngerCondition->CheckCounterCondition(mine, other);
    // During an event quest's double attack hold, a fitting hit counts only if the dragon is
    // already angry by counter; elsewhere the condition alone decides.
    const bool counters =
        IsEventQuest() && IsDoubleAttackLoop() ? condition && AngerCondition->IsAngerByCounter() : condition;
    if (counters)
        AngerCondition->DamagedSequence(mine, other);
    return result;
}

void Em004::OnTurnLeave()
{
    EnemyBase::OnTurnLeave();
    Anger& anger = *AngerCondition;
    const Ref<TurnManager> turns = TurnManager::Instance();
    const Ref<PlayerBase> ending = turns ? turns->HeadUnit().As<PlayerBase>() : nullptr;
    // Keeps the player with the highest turn damage as last attacker, a tie going to the later
    // one. Starting from -1, turns of 120, 90 and 120 record the first player, skip the second and
    // take the third. The test against zero matters because 0 would beat -1.
    if (ending && EnemyCanMove() && anger.IsAngerByCounter() && anger.isCounterDamagedUntilTurn &&
        anger.SumDamage != 0 && anger.SumDamage >= lastPassiveDamage)
    {
        lastPassiveDamage = anger.SumDamage;
        lastAttackedPlayer = ending;
    }
    // Must come last, since it zeroes the sum compared above.
    anger.Reset();
}

bool Em004::CheckAnger()
{
    return EnemyCanMove() && EnemyBase::CheckAnger();
}

void Em004::OnAngerEnd()
{
    EnemyBase::OnAngerEnd();
    AllInitialize();
}

void Em004::AllInitialize()
{
    // Returns all counter bookkeeping to its calm state. OnAngerEnd calls it, so a stun or a
    // knock-down also wipes the attackers and the damage record.
    AngerCondition->SetForFirstTimeAngerByCoutner(true);
    AngerCondition->onAngerbyMagic = false;
    AngerCondition->onAngerbyPhysics = false;
    AlreadyBoundVoiceOnAnger = false;
    IsDamagedWeakAnger = false;
    lastAttackedPlayer = nullptr;
    firstAttackedPlayer = nullptr;
    lastPassiveDamage = -1;
}

void Em004::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    // Kept until the next SetDamageReaction, which reads and clears it.
    toStun = true;
    OnAngerEnd();
}

void Em004::OnKnockDown()
{
    EnemyBase::OnKnockDown();
    OnAngerEnd();
}

bool Em004::CheckKnockDown()
{
    return !IsInDown && EnemyBase::CheckKnockDown();
}

void Em004::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    int gain = 0;
    const bool isWeak = IsHitWeak(mine);
    // A value of 10 counts fully for water and wood on a weak hit or in SKILL2, otherwise as 0.
    // Dark gains only from weak hits: 10, or 20 while the tail has effects. Any other element
    // passes 0 to the base.
    if (IsWater() || isWood())
        gain = NowSituation == EmSituation::SKILL2 || isWeak ? value : 0;
    else if (IsDark())
        gain = isWeak ? (TailVfxList.empty() ? value : 2 * value) : 0;
    EnemyBase::AddKnockDownGauge(gain, mine, attacker);
}

bool Em004::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    if (!IsKnockDown || IsInDown)
        return false;
    AttackRangeSize = 0;
    EnemyBase::OnKnockDownDamage(mine, other);
    return toDown = DefaultKnockDown(mine, other);
}

bool Em004::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReaction(mine, other, toStun);
}

bool Em004::OnShrink(HitInfo& mine, HitInfo& other)
{
    // As with the other reactions, the answer is both returned and stored for SetDamageReaction to
    // turn into a state.
    return toShrink = BossShrink(mine, other);
}

bool Em004::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, false);
}

bool Em004::OnWeak(HitInfo& mine, HitInfo& other)
{
    const bool result = DefaultWeak(mine, other);
    // CanCounter and the ring hold read this; it stays set until the bookkeeping is reset.
    if (IsAnger)
        IsDamagedWeakAnger = true;
    return result;
}

bool Em004::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    CharacterBase::OnBurningDamage(mine, other);
    return DefaultBurning(mine, other);
}

bool Em004::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    return DefaultFreeze(mine, other);
}

void Em004::OnFreeze(int turnNum)
{
    if (!IsWater())
        EnemyBase::OnFreeze(turnNum);
}

void Em004::OnBigchef()
{
    EnemyBase::OnBigchef();
    // Hide and Restore share tempIceAttachPoint, so the two calls must stay paired on it.
    if (IsWater())
        IceManager_.Hide(tempIceAttachPoint);
}

void Em004::OffBigchef()
{
    EnemyBase::OffBigchef();
    if (IsWater())
        IceManager_.Restore(tempIceAttachPoint);
}

bool Em004::ToTrap()
{
    const bool result = EnemyBase::ToTrap();
    IceManager_.BreakAllIce();
    return result;
}

bool Em004::ToBigchef()
{
    if (!EnemyBase::ToBigchef())
        return false;
    // Set only when the base agrees; SetDamageReaction later turns it into the bigchef state.
    DamageCtrl->SetDamageReaction(em004_hit::REACTION::BIGCHEF, true);
    return true;
}

bool Em004::IsSignLoopIndex(EmStateIndex state) const
{
    using enum Em004State;
    return state == sign_l || state == dm_sign || state == sp02_l || state == dm_sp02_sign;
}

void Em004::SetDamageReaction()
{
    using em004_hit::REACTION;
    using enum Em004State;
    // Copies the pending flags, then clears them before any branch, so each reaction acts once.
    // The order below is the priority: death, a fall, trap, freeze, then the flinches. A dragon
    // both felled and trapped therefore falls.
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool isStunned = toStun && !IsWater();
    const bool isFelled = toDown;
    const bool isReacting =
        toShrink || toBlown || isStunned || reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    toShrink = toBlown = toDown = toStun = false;

    if (IsDead)
    {
        // The first pass enters death; later ones only jolt the body when a hit brought a
        // reaction.
        if (!IsInDieState)
            Shift(dead);
        else if (isReacting)
            Shift(dead_bound);
    }
    else if (isFelled)
    {
        if (IsInDown)
            Shift(dm_bound);
        else
            setDefaultReaction(true);
    }
    else if (reaction == REACTION::TRAP)
        Shift(IsInDown ? dm_bound : trap);
    else if (reaction == REACTION::FREEZE && !IsWater())
        Shift(freeze);
    else if (!isReacting)
    {
        // Without a pending reaction only bigchef changes the state; otherwise the current motion
        // goes on.
        if (reaction == REACTION::BIGCHEF)
            Shift(bigchef);
    }
    else if (IsInDown)
        Shift(dm_bound);
    else if (IsBigchef())
        Shift(dm_f);
    else if (IsSignLoopIndex(State()))
    {
        if (isStunned)
            Shift(dm_blow_head);
        LoopState();
    }
    else if (IsBreakenAllIce() && IsWater())
        Shift(dm_heavy);
    else
        setDefaultReaction(false);
}

void Em004::setDefaultReaction(bool down)
{
    using em004_hit::REACTION;
    using enum Em004State;
    REACTION reaction = DamageCtrl->DamageReaction;
    const EmStateIndex state = State();
    // A counter-provoking hit during footwork always shows the heavy flinch: a SHRINK that would
    // lead to dm_f leads to dm_heavy. A fall is exempt, so its knock-down reaction survives.
    if (!down && state == fw && AngerCondition->IsPreDamagedCauseOfCounterDamage())
        reaction = REACTION::BODY_BLOWN;
    // Keeps a hold alive through a hit: a charged tail goes to its own flinch, the signs to
    // LoopState, and only other states take the plain one.
    const auto flinchInto = [&](EmStateIndex plain) {
        if (state == dm_dark_sign || state == dark_sign_l)
            Shift(dm_dark_sign);
        else if (IsSignLoopIndex(state))
            LoopState();
        else
            Shift(plain);
    };
    switch (reaction)
    {
    case REACTION::SHRINK: flinchInto(dm_f); break;
    case REACTION::BODY_BLOWN:
    case REACTION::WEAK:
    case REACTION::WEAK_ELEMENT: flinchInto(dm_heavy); break;
    case REACTION::HEAD_KNOCKDOWN:
        // The same motions serve with and without a real fall, so the flag follows the argument,
        // not the motion.
        SetIsInDown(down);
        Shift(dm_blow_head);
        break;
    case REACTION::ROLLING_KNOCKDOWN:
        SetIsInDown(down);
        Shift(dm_blow_roll_s);
        break;
    default: break;
    }
}

void Em004::LoopState()
{
    using enum Em004State;
    const EmStateIndex state = State();
    // The tests run from most to least special, and each of the first three returns, so a single
    // hit shifts the state once.
    if (IsIceRaid())
    {
        Shift(dm_sign);
        return;
    }
    if ((state == sign_l || state == dm_sign) && IsEventQuest() && AngerCondition->CanCounter())
    {
        Shift(dm_sp02_sign_magic);
        OnAnger();
        // Besides naming the cause, this closes the weak-hit branch below until AllInitialize
        // clears it.
        AngerCondition->onAngerbyMagic = true;
        return;
    }
    if (IsEventQuestHard() && DamageCtrl->isWeak && !AngerCondition->onAngerbyMagic)
    {
        // The ring is broken off, so its reach goes as well.
        AttackRangeSize = 0;
        Shift(dm_sp02_sign_weak);
        return;
    }
    // The flinch states are listed beside their holds so that a second hit during a flinch stays
    // with the same sign.
    if (state == sp02_l || state == dm_sp02_sign)
        Shift(dm_sp02_sign);
    else if (state == sign_l || state == dm_sign)
        Shift(dm_sign);
}
