/*
 * Runs a fire-breathing boss: its moods, its choice of target and the shells of its breath. Init
 * builds the state name table and the fire controller on which the other methods rely.
 * SetBreathEfc arms the breath, and Move then drives it each frame through MoveBreath until its
 * time runs out or it is disarmed. Death clears the target marks and the fires.
 */
#include "battle/enemy/boss/em016/Em016.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

REFLECT(Em016AdjustParam, AdjustParam, FIELDS(DamageWallPowerRate, DamageWallMagicRate));
REFLECT(Em016, EnemyBase, METHODS(FirePoolExplosion, SetVfxTargetExplosion, AllShlActionEnd));

namespace em016
{
constexpr float BreathTimeout = 5;   ///< Seconds that one call of SetBreathEfc keeps the breath going.
constexpr float RaisedHeadPause = 5; ///< Seconds without fire once the head points too high.
constexpr float HighestBreathAngle = 45;
constexpr int DamageHistoryLength = 32;

// State and Shift convert between enum values and state names through this list, so its order has
// to agree with the enum's values.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em016State)).Values)
        names.emplace_back(name);
    return names;
}
} // namespace em016

void Em016::Init()
{
    EnemyBase::Init();
    AdjustParam = CharacterSetup()->AdjustParam.As<Em016AdjustParam>();
    NowSituation = OldSituation = EmSituation::IDLE;
    turnCount = 0;
    ActTimer = AttackTimer = 0;
    ActType = 0;
    VfxTarget.InitCircle(this, {}, true, true);
    fireCtrl = New<RetainUnitsCtrl>(Ref<UnitBase>(this));
    fireCtrl->CreateMessage = [this] { return CreateMessage(); };
    toShrink = toBlown = toDown = toStun = false;
    EmState = ::EmState(em016::StateNames(), *Fsm);
    UseDamageWall = AppearType == WaveUnitAppearType::Em016Challenge;
}

void Em016::Move()
{
    EnemyBase::Move();
    if (Busy())
    {
        // The list is emptied before the loop, so each mark is stopped once and not again on the
        // next busy frame.
        for (const VfxHandle& mark : std::exchange(VfxTargetList, {}))
            mark->Stop();
    }
    if (IsDead)
        ClearEverything();
    VfxTarget.Move(DeltaTime60());
    MoveBreath();
}

void Em016::Final()
{
    EnemyBase::Final();
    damageHistory.clearDamageList();
    VfxTarget.Final();
}

ElementID::ELEMENT Em016::GetElementType() const
{
    return UnitParam->Element;
}

Em016State Em016::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em016::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)));
}

bool Em016::IsCrazy() const
{
    return IsAnger || static_cast<float>(DamageCtrl->HP()) <= static_cast<float>(DamageCtrl->HPMax()) * OverloadTh ||
           AppearType == WaveUnitAppearType::Em016FireUp;
}

void Em016::SetSituation(EmSituation value, bool overwrite)
{
    if (value == NowSituation && !overwrite)
        return;
    // IDLE is never remembered, so OldSituation keeps the last real situation across a pause.
    if (NowSituation != EmSituation::IDLE)
        OldSituation = NowSituation;
    NowSituation = value;
    Fsm->SetParameter("SituationId", static_cast<int>(value));
}

Ref<PlayerBase> Em016::getTargetPlayer()
{
    if (GameMain::Instance()->IsMulti)
    {
        Ref<PlayerBase> farthest;
        // Starting below zero lets a player at distance 0 still be chosen; with no targetable
        // player the result is null.
        float farthestSq = -1;
        for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
        {
            const Vec3 offset = player->Position - Position;
            if (const float sq = offset.LengthSquared(); sq > farthestSq)
            {
                farthest = player;
                farthestSq = sq;
            }
        }
        return farthest;
    }
    // Alone, the boss goes for whoever has the largest damage sum in its history, and for the
    // nearest player while the history yields nobody.
    if (const auto top =
            damageHistory.getMaxDamageInfo(DamageHistory::DamageCheckType::Sum, em016::DamageHistoryLength))
        return top->atkUnit;
    return FindNearestPlayer();
}

void Em016::SetBreathEfc(Shared<ShlSequence> entry)
{
    // Only a new sequence resets the firing timer, so repeated calls with the same one prolong the
    // breath without quickening its shots. A null entry ends it.
    if (entry != breathShlSeq)
        ActTimer = 0;
    breathShlSeq = std::move(entry);
    breathTimeout = breathShlSeq ? em016::BreathTimeout : 0;
}

void Em016::MoveBreath()
{
    if (!breathShlSeq || !breathShlSeq->ShlSetup)
        return;
    breathTimeout -= DeltaTimeSec();
    if (breathTimeout <= 0)
    {
        breathShlSeq = nullptr;
        return;
    }
    ActTimer -= DeltaTimeSec();
    if (ActTimer > 0)
        return;
    const Ref<engine::Node> head = FindTransform("Head");
    const Vec3 origin = head ? head->Position() : UnitUtil::ToDispPosition(Position);
    Vec3 direction = (head ? head->Rotation() : Rotation) * Vec3::Forward;
    // In flight the upward part is capped before normalising, so the breath cannot rise freely
    // with the head.
    if (IsFlying && direction.y > Fire0Y)
        direction.y = Fire0Y;
    direction = direction.Normalized();
    const float elevation =
        engine::RadToDeg * (std::atan2(direction.y, std::sqrt(direction.x * direction.x + direction.z * direction.z)));
    if (elevation > em016::HighestBreathAngle)
    {
        // The breath's own 5 seconds keep running during this pause, so it ends before another
        // shot unless SetBreathEfc renews it. A direction with y 0.8 and z 0.6 rises about 53
        // degrees and lands here.
        ActTimer = em016::RaisedHeadPause;
        return;
    }
    ActTimer = FireInterval;
    const Vec3 start = UnitUtil::FromDispPositionBug(origin + direction);
    // The shell starts one unit ahead of the head along the true direction but is turned only
    // horizontally.
    ShlBase::CreateShl(breathShlSeq->ShlSetup, start, Quat::LookRotation({direction.x, 0, direction.z}), {}, this);
}

void Em016::ClearEverything()
{
    ClearVfxTarget();
    // The controller exists only once Init has run.
    if (fireCtrl)
        fireCtrl->delall();
}
