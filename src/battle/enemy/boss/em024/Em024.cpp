/*
 * Runs the boss's upkeep around the state machine: aiming, changes of situation, barrier and
 * breath. An act leaves a request in the boss, such as a breath entry or a new situation, and Move
 * or the state machine carries it out. Init and Final are a pair: the turn-sync handlers added in
 * one are removed in the other. Scene nodes are placed in display space and Position is not, so
 * UnitUtil converts between them.
 */
#include "battle/enemy/boss/em024/Em024.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/framework/ShlBase.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/EnemyMessages.h"

REFLECT(Em024, EnemyBase, METHODS(OnBarrier, OnBarrierEnd, SetBreathEfc));

namespace em024
{
constexpr float BreathTimeout = 0.3f; ///< Seconds that one call of SetBreathEfc keeps the breath going.
constexpr float HighBoss = 2;         ///< Above this height the breath slopes down.
constexpr float BarrierDrop = 1.85f;  ///< How far below "Trans" the barrier sits.
constexpr float DashTurnRate = 0.1f;
constexpr int DamageHistoryLength = 32;
constexpr float CrowdRadius = 3.5f;
constexpr float CrowdDistance = 4;

// The place of a name in this list serves as the state's number: State casts the index to
// Em024State and Shift casts the other way. The list therefore has to follow the enum's values
// from zero without gaps.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em024State)).Values)
        names.emplace_back(name);
    return names;
}
} // namespace em024

Em024::Em024()
{
    VfxTargetList.reserve(4);
    VfxTargetSp01List.reserve(4);
}

void Em024::Init()
{
    EnemyBase::Init();
    NowSituation = OldSituation = EmSituation::IDLE;
    ActTimer = AttackTimer = 0;
    flashnum = smashnum = 0;
    chestTrans = FindTransform("Chest");
    SendUnitTurnSync.Add(this, &Em024::SendUnitTurnSyncEm024);
    RecvUnitTurnSync.Add(this, &Em024::RecvUnitTurnSyncEm024);
    msgEm024Sync = New<MsgEm024Sync>();
    shadowAtkCount = 0;
    toShrink = toBlown = toDown = toStun = false;
    // The leading :: is needed because the member EmState hides the type of the same name inside
    // the class.
    EmState = ::EmState(em024::StateNames(), *Fsm);
}

void Em024::Move()
{
    EnemyBase::Move();
    MoveShadows();
    if (Busy())
    {
        for (const VfxHandle& mark : std::exchange(VfxTargetListSp2, {}))
        {
            if (mark)
                mark->Stop();
        }
    }
    VfxSp01control();
    MoveBreath();
    isCrazy = IsAnger || IsHpAtMost(OverloadTh2);
    // An angry boss loses its barrier except during SKILL3. The call may repeat in each frame,
    // because SetBarrier does its break only while BarrierVfx is set.
    if (IsAnger && NowSituation != EmSituation::SKILL3)
        SetBarrier(false);
    if (isBarrier)
        InstantFlag |= NO_AILMENT;
    // damageCutRate is 0, so the rate is 0 behind the barrier and 1 without it. A barrier that
    // falls further down in this method changes the rate from the next Move on.
    SetDefDamageRate(DEF_DAMAGE_RATE::CHARACTER, isBarrier ? damageCutRate : 1);
    MoveBarrierVfx();
    // Seven smashes break the barrier, but not during SKILL3: the count is kept then and takes
    // effect once the situation changes. Death drops the barrier in either case.
    if ((smashnum >= BarrierCrashNum && NowSituation != EmSituation::SKILL3) || IsDead)
    {
        SetBarrier(false);
        smashnum = 0;
    }
}

void Em024::Final()
{
    EnemyBase::Final();
    damageHistory.clearDamageList();
    if (GetElementType() == ElementID::ELEMENT::LIGHT)
    {
        for (Em024ShadowControl& shadow : vfxSkill03PlShadowCtrlArr)
            shadow.Final();
        if (vfxSkill03LightField)
            vfxSkill03LightField->StopForce();
    }
    for (const VfxHandle& effect : {BarrierVfx, ShineVfx})
    {
        if (effect)
            effect->Stop();
    }
    SendUnitTurnSync.Remove(this, &Em024::SendUnitTurnSyncEm024);
    RecvUnitTurnSync.Remove(this, &Em024::RecvUnitTurnSyncEm024);
}

ElementID::ELEMENT Em024::GetElementType() const
{
    return UnitParam->Element;
}

Em024State Em024::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em024::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)));
}

// OldSituation skips IDLE, so the think can ask what the last real move was. Going SKILL3, IDLE,
// SKILL2 leaves SKILL3 in it, while setting SKILL2 twice in a row leaves SKILL2. The SituationId
// parameter passes the choice to the state machine.
void Em024::SetSituation(EmSituation value, bool overwrite)
{
    if (value == NowSituation && !overwrite)
        return;
    if (NowSituation != EmSituation::IDLE)
        OldSituation = NowSituation;
    NowSituation = value;
    Fsm->SetParameter("SituationId", static_cast<int>(value));
}

bool Em024::IsHpAtMost(float ratio) const
{
    return static_cast<float>(DamageCtrl->HP()) <= static_cast<float>(DamageCtrl->HPMax()) * ratio;
}

bool Em024::IsHpBelow(float ratio) const
{
    return static_cast<float>(DamageCtrl->HP()) < static_cast<float>(DamageCtrl->HPMax()) * ratio;
}

// Returns at the first rule that yields a player. The result can be null, for instance when no
// rule matches and no act is running, so callers have to check it.
Ref<PlayerBase> Em024::getTargetPlayer()
{
    const Ref<GameMain> game = GameMain::Instance();
    const Shared<CharacterActBase> act = ActionManager ? ActionManager->CurrentAction : nullptr;
    const PlayerList targetable = game->TargetablePlayers();
    std::vector<Ref<PlayerBase>> stunned;
    std::ranges::copy_if(targetable, std::back_inserter(stunned), [](const auto& player) { return player->IsStun(); });
    if (!stunned.empty())
    {
        if (act)
        {
            const auto ahead = act->FindPlayersSquare(1, std::numeric_limits<float>::max(), 0);
            for (const Ref<PlayerBase>& player : stunned)
            {
                if (!player->IsDead && std::ranges::find(ahead, player) != ahead.end())
                    return player;
            }
        }
        Ref<PlayerBase> farthest;
        float farthestSq = 0;
        for (const Ref<PlayerBase>& player : stunned)
        {
            const float sq = (player->Position - Position).LengthSquared();
            if (!player->IsDead && sq > farthestSq)
            {
                farthest = player;
                farthestSq = sq;
            }
        }
        if (farthest)
            return farthest;
    }
    for (const Ref<PlayerBase>& player : targetable)
    {
        // Takes the first player with at least two players found within 3.5 of it, provided it
        // stands more than 4 from the boss.
        if (FindPlayersAround(player, 180, 0, em024::CrowdRadius).size() > 1 &&
            engine::Distance(player->Position, Position) > em024::CrowdDistance)
            return player;
    }
    if (!game->IsMulti)
    {
        if (const auto top =
                damageHistory.getMaxDamageInfo(DamageHistory::DamageCheckType::Sum, em024::DamageHistoryLength))
            return top->atkUnit;
    }
    return act ? act->FindHighestLifePlayer().As<PlayerBase>() : nullptr;
}

bool Em024::playersAllDead() const
{
    return std::ranges::all_of(GameMain::Instance()->Players, [](const auto& player) { return player->IsDead; });
}

// BarrierVfx tells whether a barrier is really up, so repeated calls raise or break it once.
// Raising starts the smash count at zero; breaking starts the boss's anger, whatever the cause
// was.
void Em024::SetBarrier(bool on)
{
    isBarrier = on;
    if (on && !BarrierVfx)
    {
        ClearAllState();
        smashnum = 0;
        const Ref<engine::Node> trans = FindTransform("Trans");
        BarrierVfx = VfxSystem::Instance()->Play("efp_em024_09", trans ? trans->Position() : GetNode()->Position());
    }
    else if (!on && BarrierVfx)
    {
        BarrierCrashVfx = VfxSystem::Instance()->Play("efp_barrierbreak_00", UnitUtil::ToDispPosition(Position));
        BarrierVfx->Stop();
        BarrierVfx = nullptr;
        IsAnger = true;
        OnAnger();
    }
}

void Em024::OnBarrierEnd()
{
    IsAnger = true;
    OnAnger();
}

void Em024::MoveBarrierVfx()
{
    if (BarrierVfx)
    {
        if (const Ref<engine::Node> trans = FindTransform("Trans"))
            BarrierVfx->GetNode()->SetPosition(trans->Position() - Vec3{0, em024::BarrierDrop, 0});
    }
    if (ShineVfx && chestTrans)
    {
        ShineVfx->GetNode()->SetPosition(chestTrans->Position());
        ShineVfx->GetNode()->SetRotation(chestTrans->Rotation());
    }
}

void Em024::StartShine()
{
    ShineVfx = VfxSystem::Instance()->Play(
        "efp_em024shine_00", chestTrans ? chestTrans->Position() : GetNode()->Position(), GetNode()->Rotation());
}

void Em024::CreateHomingShl(float angle, const Shared<ShlSequence>& entry)
{
    if (!entry || !entry->ShlSetup)
        return;
    const Ref<engine::Node> mouth = FindTransform("Mouth");
    const Vec3 at = mouth ? mouth->Position() : GetNode()->Position();
    ShlBase::CreateShl(entry->ShlSetup, at, Rotation * Quat::Euler(0, angle, 0), {}, this);
}

// Turns first, then steps along the node's facing. With ROTATION it still moves while it turns,
// and arrival goes unused. At speed 10 a frame of 1/60 s covers about 0.17. Without a running act
// it neither turns nor moves.
bool Em024::DashMove(Vec3 goal, float speed, MoveCheckType check, float arrival)
{
    const Shared<CharacterActBase> act = ActionManager ? ActionManager->CurrentAction : nullptr;
    if (!act)
        return false;
    const bool isFacing = act->TurnToTarget(goal, em024::DashTurnRate);
    Position += (GetNode()->Rotation() * Vec3::Forward) * (speed * DeltaTimeSec());
    return check == MoveCheckType::ROTATION ? isFacing : engine::Distance(goal, Position) < arrival;
}

void Em024::SetBreathEfc(Shared<ShlSequence> entry)
{
    // A new entry zeroes the timer, so its first shell leaves at the next MoveBreath. Repeating
    // the same entry only renews the time-out and keeps the rhythm.
    if (entry != breathShlSeq)
        ActTimer = 0;
    breathShlSeq = std::move(entry);
    breathTimeout = em024::BreathTimeout;
}

void Em024::MoveBreath()
{
    if (!breathShlSeq || breathTimeout <= 0)
        return;
    breathTimeout -= DeltaTimeSec();
    ActTimer -= DeltaTimeSec();
    if (ActTimer >= 0)
        return;
    // Adding the interval rather than setting it keeps the overshoot, so the average gap stays
    // 0.12 s. At 60 frames a second the timer goes from 0 to -0.017 and fires, becomes 0.103, and
    // fires again seven frames later at -0.013.
    ActTimer += FireInterval;
    if (!breathShlSeq->ShlSetup)
        return;
    // Forward has length 1, so a level boss above height 2 gets a y of -0.5, and the shell starts
    // 3 ahead and 1.5 lower. The shell's rotation stays that of the boss.
    Vec3 direction = GetNode()->Rotation() * Vec3::Forward;
    if (Position.y > em024::HighBoss)
        direction.y = direction.Length() * Fire0Y;
    const Vec3 start = UnitUtil::FromDispPosition(GetNode()->Position() + direction * 3);
    ShlBase::CreateShl(breathShlSeq->ShlSetup, start, Rotation, {}, this);
}
