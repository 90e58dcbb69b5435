/*
 * Gives the boss the operations that its acts and states share: shifting the state machine,
 * opening and closing the black hole and barrier, pulling players, moving, and reacting to hits.
 * Init builds the name table on which State and Shift depend, so it must run before either. Hit
 * callbacks store their outcome in flags that SetDamageReaction consumes in one pass. Reactions
 * that break off an attack also tidy up what it left behind, such as range marks and shells, and
 * may make the sphere kind's next black hole due at once.
 */
#include "battle/enemy/boss/em018/Em018.h"

#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/shape/CollisionShape.h"
#include "battle/enemy/boss/em018/Em018AdjustParam.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/shell/enemy/em018/ShlEm018BlackHole.h"
#include "battle/shell/enemy/em018/ShlEm018GravitonSphere.h"
#include "battle/shell/framework/ShlSequence.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"
#include "core/math/MathExt.h"

REFLECT(Em018, EnemyBase);

namespace em018
{
using REACTION = AttackParam::DAMAGE_REACTION;

constexpr int InitSpherePriority = 1;
constexpr float VacuumRange = 15;
constexpr float ArrivalDistance = 0.2f;
constexpr float CounterTurn = 60; ///< Degrees off its facing that the side-step takes.

// The position in this list becomes the state's index. State casts that index straight to
// Em018State, so the enum has to count from 0 without gaps, in the order in which its values are
// listed.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em018State)).Values)
        names.emplace_back(name);
    return names;
}

// The two d states are the flinches of this sign, so a further hit during a flinch is still
// treated as a hit on the sign.
bool IsSp02Sign(Em018State state)
{
    using enum Em018State;
    return state == sp02_sign_d01 || state == sp02_sign_d02 || state == sp02_sign_l02 || state == sp02_sign_l03;
}
} // namespace em018

void Em018::Init()
{
    EnemyBase::Init();
    turnCount = 0;
    NowSituation = OldSituation = EmSituation::IDLE;
    mistakeBlackHole = false;
    Rno.assign(2, 0);
    ActTimer = AttackTimer = 0;
    StateIdOld = Fsm->CurrentStateId();
    toShrink = toBlown = toStun = toDown = false;
    // The leading :: is needed because the member EmState hides the type of the same name.
    EmState = ::EmState(em018::StateNames(), *Fsm);
    VfxTarget.InitCircle(this, {}, true, true);
    // This may be null; Vacuum then answers with zeros.
    adjparam = CharacterSetup()->AdjustParam.As<Em018AdjustParam>();
    if (AppearType == WaveUnitAppearType::Em018Another)
    {
        // The spheres wait for the stage to start. Final takes the entry out again, since it holds
        // a pointer to this boss.
        if (const Ref<StageCtrl> stage = StageCtrl::Instance())
            stage->EntryOnStageStartEvent({this, &Em018::InitSphere}, this, em018::InitSpherePriority);
        IsAnother = true;
    }
}

void Em018::Move()
{
    // The maximum is raised to at least 1 to avoid a division by zero, and both sides are made
    // float first so that 250 of 1000 gives 0.25 rather than 0. It is set before the base moves,
    // so whatever that runs sees this frame's rate.
    Fsm->SetParameter("LifeRate", static_cast<float>(DamageCtrl->HP()) /
                                      static_cast<float>(std::max<int64_t>(DamageCtrl->HPRawMax(), 1)));
    EnemyBase::Move();
    // Taken after the base has moved, so until the next Move it holds the state in which this
    // frame's base update ended.
    StateIdOld = Fsm->CurrentStateId();
    VfxTarget.Move(DeltaTime60());
}

void Em018::Final()
{
    EnemyBase::Final();
    VfxTarget.Final();
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->RemoveOnStageStartEvent({this, &Em018::InitSphere});
}

Em018State Em018::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em018::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)));
}

bool Em018::IsVeryHard() const
{
    return AppearType == WaveUnitAppearType::Em018VeryHard;
}

bool Em018::HasBarrier() const
{
    return static_cast<bool>(ShlChoJyuBarrier);
}

void Em018::SetSituation(EmSituation value, bool overwrite)
{
    // With overwrite, a repeated value is recorded too: setting SKILL1 twice leaves both the old
    // and the new situation at SKILL1. Without it, the repeat is ignored and OldSituation keeps
    // the earlier, different value.
    if (!overwrite && value == NowSituation)
        return;
    OldSituation = NowSituation;
    NowSituation = value;
    Fsm->SetParameter("SituationId", static_cast<int>(value));
}

Shared<ShlSetup> Em018::FirstShellOfAct() const
{
    const Shared<CharacterActBase> act = ActionManager ? ActionManager->CurrentAction : nullptr;
    // Every link from the act to its first shell may be absent. The callers take null as a reason
    // to create nothing.
    if (!act || !act->ActParam || act->ActParam->Shl.empty() || !act->ActParam->Shl[0])
        return nullptr;
    return act->ActParam->Shl[0]->ShlSetup;
}

void Em018::CreateBlackHole()
{
    // One black hole at a time: while one is held, a further call does nothing.
    if (ShlBlackHole)
        return;
    const Shared<ShlSetup> setup = FirstShellOfAct();
    if (!setup)
        return;
    const Ref<ShlBase> shell = ShlBase::CreateShl(setup, Position, Quat::Identity, {}, this, nullptr, this);
    ShlBlackHole = shell.As<ShlEm018BlackHole>();
    // A shell of another type could not be steered or closed through ShlBlackHole, so it is killed
    // at once instead of being left behind.
    if (shell && !ShlBlackHole)
        shell->KillRequest();
}

void Em018::AttackBlackHole()
{
    if (ShlBlackHole)
        ShlBlackHole->SetProgress(ShlEm018BlackHole::PROGRESS::ATTACK);
}

void Em018::DeleteBlackHole()
{
    if (ShlBlackHole)
        ShlBlackHole->SetProgress(ShlEm018BlackHole::PROGRESS::END);
    // The reference is dropped as soon as the shell is told to end, so a new black hole can be
    // created without waiting for the old one to finish.
    ShlBlackHole = nullptr;
}

void Em018::CheckFinalBlackHole()
{
    using enum Em018State;
    const std::string& now = Fsm->CurrentState().Name;
    // States are matched by their exact names, so a state renamed in the flow or added to this
    // special must be changed here as well, or the black hole closes on entering it.
    for (const char* keeps : {"sp01_vacuum", "sp01_dmg", "sp01_focusunit", "sp01_atk", "sp01_sign_l"})
    {
        if (now == keeps)
            return;
    }
    DeleteBlackHole();
}

void Em018::CreateAbaddon()
{
    if (const Shared<ShlSetup> setup = FirstShellOfAct())
        ShlBase::CreateShl(setup, Position, Quat::Identity, {}, this, nullptr, this);
}

void Em018::FinishChoJyuBarrier()
{
    if (ShlChoJyuBarrier)
        ShlChoJyuBarrier->IsEnd = true;
    // From here HasBarrier is false, even if the shell itself still takes time to end.
    ShlChoJyuBarrier = nullptr;
}

bool Em018::CheckGravitonSphere()
{
    // Spheres that are gone are dropped first, so that they are not counted below.
    if (GravitonSphereCtrl)
        GravitonSphereCtrl->CheckGravitonSphere();
    return (GravitonSphereCtrl && GravitonSphereCtrl->Count() > 0) || HasBarrier();
}

void Em018::InitSphere()
{
    if (Fsm)
        Shift(EmStateIndex::InitSphere);
}

void Em018::ClearVfxTarget()
{
    VfxTarget.SetRange(0, 0);
    if (GravitonSphereCtrl)
        GravitonSphereCtrl->ClearSphereTarget();
}

void Em018::SetVfxTargetSp2()
{
    VfxTarget.SetRange(IsVeryHard() ? SKILL_SP2_RANGE_VH : SKILL_SP2_RANGE, 0);
}

void Em018::InitVacuumPlayers()
{
    // MoveVacuumPlayers adds to both timers and does not reset them. Without this call a second
    // pull would start with the first one's time already spent.
    ActTimer = AttackTimer = 0;
}

Em018::VacuumTuning Em018::Vacuum() const
{
    // A zero duration makes MoveVacuumPlayers report the end as soon as any time has passed.
    if (!adjparam)
        return {};
    if (AppearType == WaveUnitAppearType::Em018VacuumUp)
        return {adjparam->VacuumUpTime, adjparam->VacuumUpSpd, adjparam->VacuumUpDist};
    return {adjparam->VacuumTime, adjparam->VacuumSpd, adjparam->VacuumDist};
}

bool Em018::MoveVacuumPlayers(const std::vector<Ref<PlayerBase>>& players)
{
    const VacuumTuning tuning = Vacuum();
    AttackTimer = std::min(AttackTimer + DeltaTimeSec(), 1.0f);
    UnitList pulled(players.begin(), players.end());
    VacuumUnits(pulled, Position, tuning.speed, em018::VacuumRange, tuning.limit, 0, false, false);
    ActTimer += DeltaTimeSec();
    // The limit itself still counts as pulling. With a duration of 1 second and frames of 0.25,
    // the first four calls return true and the fifth returns false.
    return ActTimer <= tuning.time;
}

int Em018::VacuumPlayers(float spd)
{
    const float limit = Vacuum().limit;
    int moved = 0;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
    {
        if (!player || player->IsDead)
            continue;
        const float distance = engine::Distance(player->Position, Position);
        if (distance <= limit)
            continue;
        player->Position += (Position - player->Position).Normalized() * ((distance - limit) / distance * spd);
        ++moved;
    }
    return moved;
}

bool Em018::MoveToTarget(Ref<UnitBase> unit, float speed)
{
    // A missing unit counts as arrival, so a caller waiting for true is not stuck when its target
    // is gone.
    return !unit || MoveToTarget(unit->Position, speed);
}

bool Em018::MoveToTarget(Vec3 position, float speed)
{
    const Vec3 toward = position - Position;
    // Close enough is treated as there: the boss is set exactly on the point. Returning here also
    // keeps a zero vector from being normalized below.
    if (toward.Length() < em018::ArrivalDistance)
    {
        Position = position;
        return true;
    }
    Position += toward.Normalized() * (speed * DeltaTimeSec());
    return false;
}

void Em018::OnCounter(HitInfo& attackerHit)
{
    const Shared<AttackParam>& attack = attackerHit.AttackParam();
    // An attack guarded by its collision centre is judged from where its shape is, which may be
    // far from the unit that made it. Otherwise the attacker's position serves, and the boss's own
    // if there is no attacker.
    const bool fromShape =
        attack && attack->GuardType == AttackParam::GUARD_TYPE::COLLISION_CENTER && attackerHit.CollisionPrimitive;
    const Vec3 from =
        fromShape ? attackerHit.CollisionPrimitive->Pos0 : (attackerHit.Unit ? attackerHit.Unit->Position : Position);
    const Vec3 direction = (from - Position).Normalized();
    const Vec3 forward = MathExt::GetAxisZ(Rotation).Normalized();
    // The sign tells on which side the blow came from, and the turn goes to that same side. Facing
    // (0, 0, 1) with a blow from (1, 0, 0), the y part is 1, so the turn is +60 degrees and
    // AvoidDir is about (0.87, 0, 0.5). A blow from dead ahead gives 0 and also takes +60.
    const float side = engine::Cross(forward, direction).y;
    AvoidDir = Quat::AngleAxis(side < 0 ? -em018::CounterTurn : em018::CounterTurn, Vec3::Up) * forward;
    SetTargetUnit(attackerHit.Unit);
    Fsm->ShiftState("counter");
}

void Em018::ForceAddKnockDownGauge(int value)
{
    HitInfo mine, attacker;
    // Calling the base directly passes over this class's barrier rule, so the value counts in full
    // even while a barrier stands.
    EnemyBase::AddKnockDownGauge(value, mine, attacker);
}

bool Em018::OnNoReaction(HitInfo& mine, HitInfo& other)
{
    return BossNoReactionCrying(mine, other, toStun);
}

bool Em018::OnShrink(HitInfo& mine, HitInfo& other)
{
    return toShrink = BossShrink(mine, other);
}

bool Em018::OnBlown(HitInfo& mine, HitInfo& other)
{
    return toBlown = BossBlown(mine, other, true);
}

bool Em018::OnKnockDownDamage(HitInfo& mine, HitInfo& other)
{
    return toDown = BossKnockDown(mine, other);
}

bool Em018::OnBurningDamage(HitInfo& mine, HitInfo& other)
{
    return BossBurning(mine, other);
}

bool Em018::OnFreezeDamage(HitInfo& mine, HitInfo& other)
{
    EnemyBase::OnFreezeDamage(mine, other);
    // A freeze breaks off whatever was being announced, so its range marks go too.
    ClearVfxTarget();
    return DefaultFreeze(mine, other);
}

void Em018::OnStun(int turnNum)
{
    EnemyBase::OnStun(turnNum);
    toStun = true;
}

// The first matching branch wins: death, knock-down, freeze or trap, stagger, bigchef. Within a
// knock-down or stagger, the posture and the attack being announced decide the state.
void Em018::SetDamageReaction()
{
    using em018::REACTION;
    using enum Em018State;
    // Read before any shift, because the branches below ask in which state the boss was hit.
    const Em018State now = State();
    const REACTION reaction = DamageCtrl->DamageReaction;
    const bool wasStunned = toStun;
    const bool isStaggered = toShrink || toBlown || toStun;
    const bool isFelled = toDown;
    toShrink = toBlown = toStun = toDown = false;
    const bool isWeak = reaction == REACTION::WEAK || reaction == REACTION::WEAK_ELEMENT;
    const bool isInBlackHoleSign = now == sp01_sign_l || now == sp01_dmg;

    if (IsDead)
    {
        // The barrier ends on every pass while dead, also when the boss is already in a dying
        // state.
        FinishChoJyuBarrier();
        if (!IsInDieState)
            Shift(dead);
        else if (isWeak || isStaggered)
            Shift(dead_bound);
        return;
    }
    if (isFelled)
    {
        if (IsInDown)
        {
            Shift(dm_bound);
        }
        else if (isInBlackHoleSign)
        {
            // Being felled during the black-hole sign costs the boss its black hole; a lighter
            // flinch further down lets it stand.
            SetIsInDown(true);
            Shift(dm_blow_head);
            DeleteBlackHole();
        }
        else if (em018::IsSp02Sign(now))
        {
            SetIsInDown(true);
            Shift(sp02_break);
        }
        else
        {
            setDefaultReaction(true);
        }
        // Shared by all the ways of being felled. The trigger flag makes a black hole due for the
        // sphere kind without waiting for its turn count.
        ClearVfxTarget();
        FinishChoJyuBarrier();
        AnotherBlackHoleTriggerFlg = true;
        return;
    }
    if (reaction == REACTION::FREEZE || reaction == REACTION::TRAP)
    {
        // A boss that is already lying cannot step into a trap, so it bounces instead. Unlike a
        // knock-down, this branch does not end the barrier.
        Shift(reaction == REACTION::FREEZE ? freeze : IsInDown ? dm_bound : trap);
        ClearVfxTarget();
        AnotherBlackHoleTriggerFlg = true;
        return;
    }
    if (isWeak || isStaggered)
    {
        if (IsInDown)
        {
            Shift(dm_bound);
        }
        else if (IsBigchef())
        {
            Shift(dm_f);
        }
        else if (isInBlackHoleSign)
        {
            // A stun breaks the special and closes the black hole. Any other stagger goes to
            // sp01_dmg, one of the states in which CheckFinalBlackHole keeps it open.
            if (wasStunned)
            {
                Shift(dm_heavy);
                DeleteBlackHole();
                ClearVfxTarget();
            }
            else
            {
                Shift(sp01_dmg);
            }
        }
        else if (em018::IsSp02Sign(now))
        {
            if (wasStunned)
            {
                // The same break state serves a knock-down and a stun; this flag tells them apart,
                // being true when felled and false here.
                SetIsInDown(false);
                Shift(sp02_break);
                ClearVfxTarget();
            }
            else
            {
                // The flinch keeps to its own half of the sign: d01 and l02 lead to d01, d02 and
                // l03 lead to d02.
                Shift(now == sp02_sign_d01 || now == sp02_sign_l02 ? sp02_sign_d01 : sp02_sign_d02);
            }
        }
        else
        {
            setDefaultReaction(false);
        }
        return;
    }
    if (reaction == REACTION::BIGCHEF)
    {
        Shift(bigchef);
        ClearVfxTarget();
        AnotherBlackHoleTriggerFlg = true;
    }
}

void Em018::setDefaultReaction(bool down)
{
    ShiftToBossReaction<Em018State>(DefaultBossReaction(down), [this](Em018State state) { Shift(state); });
}

bool Em018::ToTrap()
{
    const bool result = EnemyBase::ToTrap();
    if (result)
        ClearVfxTarget();
    return result;
}

bool Em018::ToBigchef()
{
    // The barrier is tested first, so the base is not even asked while one stands.
    if (HasBarrier() || !EnemyBase::ToBigchef())
        return false;
    DamageCtrl->SetDamageReaction(em018::REACTION::BIGCHEF, true);
    SetIsInDown(false);
    DeleteBlackHole();
    ClearVfxTarget();
    return true;
}

bool Em018::CheckAnger()
{
    // These cases are turned down before the base check runs.
    if (DamageCtrl->IsSuperArmor() || AppearType == WaveUnitAppearType::Em018Punch1 ||
        AppearType == WaveUnitAppearType::Em018Punch2)
        return false;
    return EnemyBase::CheckAnger();
}

void Em018::OnAnger()
{
    EnemyBase::OnAnger();
    // Marks a barrier as due; the sphere kind's decision reads this and raises one if none stands.
    AnotherChoJyuBariierFlg = true;
}

void Em018::AddKnockDownGauge(int value, HitInfo& mine, HitInfo& attacker)
{
    // The barrier shrugs off blows of the body; arrows and magic shake it twice as hard.
    if (HasBarrier())
    {
        // With a barrier, a value of 10 becomes 20 for an arrow or magic and 0 for anything else;
        // without one it stays 10.
        const bool isFromAfar = DamageCtrl::IsArrowDamage(attacker) || DamageCtrl::IsMagicDamage(attacker);
        value = isFromAfar ? value * 2 : 0;
    }
    EnemyBase::AddKnockDownGauge(value, mine, attacker);
}

bool Em018::CheckKnockDown()
{
    // While the boss is down the base check is skipped, so a full gauge cannot fell it again.
    return !IsInDown && EnemyBase::CheckKnockDown();
}
