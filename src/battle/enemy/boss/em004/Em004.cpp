/*
 * Sets up and takes down the dragon, and holds the helpers its acts share. Init picks the anger
 * strategy by element and adds the turn and stage handlers, which Final removes again. In each
 * frame Move clears the neck request before the base moves, and MoveAfter turns the head by what
 * was asked since. SetSituation writes the next situation to the flow and keeps the one before, by
 * which ToSkill1State tells a repeated tail attack. The remaining helpers choose a target, keep
 * the lists of effects and prisons, and swap a hit's attack for its element's.
 */
#include "battle/enemy/boss/em004/Em004.h"

#include "battle/character/CharacterActBase.h"
#include "battle/character/HitInfo.h"
#include "battle/character/PlayerBase.h"
#include "battle/character/joint/Chain.h"
#include "battle/character/joint/JointAttach.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em004/ShlDarkPrison.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/EnemyMessages.h"

REFLECT(Em004AdjustParam, AdjustParam, FIELDS(MouthFireVfxAttach, TailFireVfxAttach, FootFireVfxAttach));
REFLECT(Em004, EnemyBase);

namespace em004
{
constexpr int DamageHistoryLength = 32;
constexpr float NeckLimitAngle = 70;
constexpr int StageStartPriority = 0;

// State and Shift cast between Em004State and an index into these names, so their order has to
// agree with the values of the enum.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em004State)).Values)
        names.emplace_back(name);
    return names;
}
} // namespace em004

Em004::Em004()
{
    // Listed in the order of the bits, so slot n belongs to bit n: CHEST is 1 << 9 and gets slot
    // 9. Reordering this list would part the slots from the mask.
    constexpr std::array points = {HEAD,  NECK_02, NECK_03, R_ELBOW, L_ELBOW, R_Ankle, L_Ankle, NACK_1, WAIST,
                                   CHEST, R_ARM,   L_ARM,   TAIL_01, TAIL_02, TAIL_03, TAIL_04, R_Knee, L_Knee};
    for (int slot = 0; slot < maxIceNum; ++slot)
        frozenAttachPointIndex[points[slot]] = slot;
}

Em004::~Em004() = default;

int Em004::Element() const
{
    // 0 without a UnitParam, which matches none of the element tests, as those run from 1 to 5.
    return UnitParam ? static_cast<int>(UnitParam->Element) : 0;
}

void Em004::Init()
{
    EnemyBase::Init();
    if (IsWater())
        initializer = std::make_unique<IceInitializer>(*this);
    else if (isWood())
        initializer = std::make_unique<WoodInitializer>(*this);
    else
        initializer = nullptr;
    // A light dragon would otherwise have no strategy, though every hit consults one: it never counters.
    if (IsWater())
        AngerCondition = std::make_unique<WaterAnger>(*this);
    else if (isWood())
        AngerCondition = std::make_unique<WoodAnger>(*this);
    else
        AngerCondition = std::make_unique<NotAnger>(*this);
    NowSituation = OldSituation = EmSituation::IDLE;
    turnCount = 0;
    ActTimer = 0;
    // Each handler added in this method has its removal in Final; a new one needs both.
    SendUnitTurnSync.Add(this, &Em004::SendUnitTurnSyncEm004);
    RecvUnitTurnSync.Add(this, &Em004::RecvUnitTurnSyncEm004);
    msgEm004Sync = New<MsgEm004Sync>();
    vfxAttackrangeCtrl.InitCircle(this, {}, true, true);
    IsSurroundedPlayers = false;
    AttackRangeSize = 0;
    toShrink = toBlown = toDown = toStun = false;
    SetTailChainRate(0);
    EmState = ::EmState(em004::StateNames(), *Fsm);
    OnMyTurnLeave.Add(this, &Em004::OnMyTurnLeaveEm004);
    OnMyTurnEnter.Add(this, &Em004::OnMyTurnEnterEm004);
    AdjParam = CharacterSetup()->AdjustParam.As<Em004AdjustParam>();
    if (IsDark())
    {
        // Overrides the 0 set above, so a dark dragon begins with three turns already counted.
        turnCount = 3;
        PrisonList.clear();
        TailVfxList.clear();
    }
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->EntryOnStageStartEvent({this, &Em004::OnStageStartEvent}, this, em004::StageStartPriority);
    NoCounter = AppearType == WaveUnitAppearType::Em004Tutorial || AppearType == WaveUnitAppearType::Em004NoCounter ||
                AppearType == WaveUnitAppearType::Em004IceRaid;
    lastAttackedPlayer = firstAttackedPlayer = nullptr;
    lastPassiveDamage = -1;
    tailAttackCount = 0;
    tempIceAttachPoint = 0;
}

void Em004::OnStageStartEvent()
{
    // Only a water dragon at its normal size gets the armour, and not while a piece is still
    // playing, so a second call does not double it.
    if (IsWater() && !IsBigchef() && !IceManager_.IsAnyPlaying())
        IceManager_.SpawnIceAllOver();
}

void Em004::OnMyTurnEnterEm004()
{
    IsDamagedWeakAnger = false;
    IsBindVoiceTurn = false;
}

void Em004::Move()
{
    // Cleared before the base moves, so the neck follows the target only in frames where something
    // asks for it anew; MoveNeck reads the answer afterwards.
    UseNeckCtrl = false;
    EnemyBase::Move();
    vfxAttackrangeCtrl.Move(DeltaTime60());
    vfxAttackrangeCtrl.SetRange(AttackRangeSize);
}

void Em004::MoveAfter()
{
    EnemyBase::MoveAfter();
    MoveNeck();
}

void Em004::MoveNeck()
{
    const Ref<engine::Node> head = FindTransform("Head");
    if (!head)
        return;
    // The last rotation goes in and the new one comes out, so the turn carries on from frame to
    // frame. Without a request the target is null.
    neckRot = MoveAfterNeckCtrl(neckRot, {head}, this, UseNeckCtrl ? TargetUnit() : nullptr, em004::NeckLimitAngle);
}

void Em004::Final()
{
    EnemyBase::Final();
    damageHistory.clearDamageList();
    vfxAttackrangeCtrl.Final();
    IceManager_.ClearIceList();
    ClearTailVfx();
    StopMouthFire();
    StopTailFire();
    StopFootFire();
    SendUnitTurnSync.Remove(this, &Em004::SendUnitTurnSyncEm004);
    RecvUnitTurnSync.Remove(this, &Em004::RecvUnitTurnSyncEm004);
    OnMyTurnLeave.Remove(this, &Em004::OnMyTurnLeaveEm004);
    OnMyTurnEnter.Remove(this, &Em004::OnMyTurnEnterEm004);
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->RemoveOnStageStartEvent({this, &Em004::OnStageStartEvent});
}

bool Em004::IsEventQuestHard() const
{
    return AppearType == WaveUnitAppearType::Em004EventQuestHard;
}

bool Em004::IsEventQuestNormal() const
{
    return AppearType == WaveUnitAppearType::Em004EventQuestNormal;
}

bool Em004::IsInTutorial() const
{
    return AppearType == WaveUnitAppearType::Em004Tutorial;
}

bool Em004::IsIceRaid() const
{
    return AppearType == WaveUnitAppearType::Em004IceRaid;
}

bool Em004::OldSituationTailAttack() const
{
    return OldSituation == EmSituation::SKILL1 || OldSituation == EmSituation::EVENT_QUEST_HARD_SKILL1;
}

bool Em004::IsCounterLoop() const
{
    const EmStateIndex state = State();
    return state == EmStateIndex::sp02_l || state == EmStateIndex::dm_sp02_sign;
}

bool Em004::IsDoubleAttackLoop() const
{
    const EmStateIndex state = State();
    return state == EmStateIndex::sign_l || state == EmStateIndex::dm_sign;
}

Em004State Em004::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em004::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)));
}

void Em004::SetSituation(EmSituation value, bool overwrite)
{
    // With overwrite, setting the same value again still moves it into OldSituation: ATTACK set
    // twice leaves both at ATTACK.
    if (value == NowSituation && !overwrite)
        return;
    Fsm->SetParameter("SituationId", static_cast<int>(value));
    OldSituation = NowSituation;
    NowSituation = value;
}

// Repeats are told by OldSituation, and this method raises the count only in a hard event quest.
// With the border at 3 and another situation set between the calls, the count goes 1, 2, 3 and the
// fourth call bites or moves instead.
void Em004::ToSkill1State()
{
    if (OldSituationTailAttack())
    {
        if (tailAttackCount >= tailAttaclCountBorder)
        {
            // Starts at the largest float, so with no living player the choice below falls to
            // MOVE.
            float nearest = std::numeric_limits<float>::max();
            for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
            {
                if (!player->IsDead)
                    nearest = std::min(nearest, GetDistance(player));
            }
            // BiteMaxDist is 3.8: a player at 3.8 is bitten, one at 3.9 is approached.
            SetSituation(nearest <= BiteMaxDist ? EmSituation::ATTACK : EmSituation::MOVE, true);
            return;
        }
    }
    else
    {
        tailAttackCount = 0;
    }
    if (IsEventQuestHard())
    {
        ++tailAttackCount;
        SetSituation(EmSituation::EVENT_QUEST_HARD_SKILL1, true);
    }
    else
    {
        SetSituation(EmSituation::SKILL1, true);
    }
}

// Only the top entry of the damage history is tried. If that player is dead or gone, the nearest
// one is taken, not the second in damage.
Ref<PlayerBase> Em004::getTargetPlayer()
{
    if (const auto top =
            damageHistory.getMaxDamageInfo(DamageHistory::DamageCheckType::Sum, em004::DamageHistoryLength))
    {
        if (top->atkUnit && !top->atkUnit->IsDead)
            return top->atkUnit;
    }
    return FindNearestPlayer();
}

Ref<UnitBase> Em004::GetLastAttackedPlayer() const
{
    return lastAttackedPlayer;
}

Ref<PlayerBase> Em004::getAttackedPlayer(const HitInfo& attacker)
{
    Ref<UnitBase> unit = attacker.Unit;
    // A shell is not a player itself, so the hit is credited to the unit that fired it. The result
    // is null when that is no player.
    if (const Ref<ShlBase> shell = unit.As<ShlBase>())
        unit = shell->ParentUnit;
    return unit.As<PlayerBase>();
}

// `percent` is a share from 0 to 1, and the test is strict: with 0.5 and players at 0.6, 0.5 and
// 0.3, the one at 0.3 is returned. In a tie the first one found stays.
Ref<PlayerBase> Em004::FindLowestPercentLifePlayer(float percent) const
{
    Ref<PlayerBase> lowest;
    float lowestRatio = percent;
    for (const Ref<PlayerBase>& player : GameMain::Instance()->TargetablePlayers())
    {
        // A maximum of 0 is skipped, as the share is a division by it.
        if (player->IsDead || player->DamageCtrl->HPMax() <= 0)
            continue;
        const float ratio =
            static_cast<float>(player->DamageCtrl->HP()) / static_cast<float>(player->DamageCtrl->HPMax());
        if (ratio < lowestRatio)
        {
            lowest = player;
            lowestRatio = ratio;
        }
    }
    return lowest;
}

// A list with entries counts as burning, so asking again does not stack a second fire on the
// joints.
void Em004::SetFire(std::vector<VfxHandle>& list, const Shared<JointAttach>& joints, float scale)
{
    if (!list.empty())
        return;
    PlayVfxJoint("efp_firelite_00", list, joints, scale, true, true);
}

void Em004::StopFire(std::vector<VfxHandle>& list)
{
    // The list is emptied before the effects stop, so IsMouthFire and its like turn false at once
    // and SetFire may start anew.
    for (const VfxHandle& vfx : std::exchange(list, {}))
    {
        if (vfx)
            vfx->Stop();
    }
}

void Em004::SetTailVfx()
{
    // Clears the old spheres first, so calling this twice leaves at most three, not six.
    ClearTailVfx();
    for (const char* joint : {"Tail_04", "Tail_03", "Tail_02"})
    {
        // A missing joint falls back to the dragon's own node, so its sphere still shows.
        const Ref<engine::Node> node = FindTransform(joint);
        if (const VfxHandle vfx = VfxSystem::Instance()->Play("efp_gravitonsphere_00", node ? node : GetNode()))
        {
            constexpr float ChargeScale = 0.45f; // the sphere of a prison, shrunk to a bead of the tail
            vfx->ScaleOffset = Vec3::One * ChargeScale;
            vfx->SetConstraintTarget(node ? node : GetNode());
            TailVfxList.push_back(vfx);
        }
    }
}

void Em004::ClearTailVfx()
{
    StopFire(TailVfxList);
}

bool Em004::CaughtInPrison(Ref<CharacterBase> unit) const
{
    // `unit` is tested as well, or a null unit would match a prison that holds nobody.
    return std::ranges::any_of(
        PrisonList, [&](const Ref<ShlDarkPrison>& prison) { return prison && unit && prison->Prisoner == unit; });
}

void Em004::DeleteNoCatchFromPrisonList()
{
    // Walks a copy, so the loop stays valid even if a prison takes itself off PrisonList when told
    // to go idle. ToPunishCoughtPrisons does the same for the prisons that hold someone.
    for (const Ref<ShlDarkPrison>& prison : std::vector(PrisonList))
    {
        if (prison && !prison->Prisoner)
            prison->ActIdle();
    }
}

void Em004::ToPunishCoughtPrisons()
{
    for (const Ref<ShlDarkPrison>& prison : std::vector(PrisonList))
    {
        if (prison && prison->Prisoner)
            prison->ToPunish();
    }
}

bool Em004::ExistCoughtPrison() const
{
    return std::ranges::any_of(PrisonList, [](const Ref<ShlDarkPrison>& prison) { return prison && prison->Prisoner; });
}

// The hit keeps its attack when the index lies outside the pool or the entry there is null.
void Em004::UseAttackFromPool(HitInfo& mine, int index)
{
    const Shared<AttackParam>& attack = mine.AttackParam();
    if (!attack || index < 0 || static_cast<size_t>(index) >= attack->AttackParamPool.size())
        return;
    // Held by a pointer of its own, since `attack` refers into the hit and may change once the new
    // attack is set.
    if (const Shared<AttackParam> replacement = attack->AttackParamPool[index])
        mine.SetAttackParam(replacement);
}

void Em004::SetElementValueByAttribute(HitInfo& mine) const
{
    // The element is the index, so an attack's pool must be ordered by element: water takes entry
    // 2, and a dragon without a UnitParam entry 0.
    UseAttackFromPool(mine, Element());
}

bool Em004::SetTailChainRate(float rate)
{
    if (!Chain)
        return false;
    Chain->Blend = rate;
    return true;
}
