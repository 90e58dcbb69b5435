/*
 * Runs a boss that comes in a wood and a fire kind: its berserk mode with poison smoke, its flame
 * barrier, its range marks and its neck. Init sets up what both kinds share and returns early for
 * all but fire, whose own start waits for the stage-start event. Each frame Move updates marks and
 * guard effect, and MoveAfter then turns the neck. SetBarrier is the single place where isBarrier
 * and the guard effect change together in play. In multiplayer the host sends the barrier's state
 * and the guests bring theirs into line.
 */
#include "battle/enemy/boss/em036/Em036.h"

#include "battle/character/joint/Chain.h"
#include "battle/character/joint/JointAttach.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/UnitUtil.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/bomber_rock/Om0903.h"
#include "battle/object/mushroom/Om0901.h"
#include "battle/presentation/effect/VfxObject.h"
#include "battle/presentation/effect/VfxSystem.h"
#include "battle/shell/enemy/em036/ShlCtrlOm0901.h"
#include "battle/shell/enemy/em036/ShlCtrlOm0903.h"
#include "battle/shell/enemy/em036/ShlEm036Poisonmist.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/audio/AudioSystem.h"
#include "core/fsm/Fsm.h"
#include "masterdata/enums/StateID.h"
#include "net/multi/sync/EnemyMessages.h"

REFLECT(Em036AdjustParam::FireParamSet, void,
        FIELDS(BarrierHitPoint, BarrierHitPointHard, SetRocksNum, SetRocksNumAround, FrensyHpRatio));
REFLECT(Em036AdjustParam, AdjustParam, FIELDS(PoisonVfxAttachLv3, FlameBarrierVfxAttach, FireParam));
REFLECT(Em036, EnemyBase);

namespace em036
{
constexpr int StageStartPriority = 1;
constexpr float NeckLimitAngle = 70;
constexpr float GuardDrop = 1.85f; ///< The guard effect stands this far below the "Trans" joint.
// Multiplies skill damage in berserk mode: a skill worth 200 deals 300. StopBerserkMode sets the
// rate back to 1.
constexpr float BerserkSkillRate = 1.5f;
constexpr float PoisonSmokeScale = 0.7f;
constexpr float BarrierFlameScale = 1.3f;
constexpr int Immune = 10000;

// The order matters, because Shift takes a state's number as the index of its name.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em036State)).Values)
        names.emplace_back(name);
    return names;
}

/// The states whose marks stay up: the poison-ball and breath signs and attacks.
bool KeepsMarks(Em036State state)
{
    using enum Em036State;
    // TargetSignManager clears the marks in any state not named here. The two `dm_` sign states
    // are listed, so a shift from sp02_sign_l to dm_sp02_sign leaves them up. A new state that
    // shows marks has to be added.
    return state == sp02_sign_s || state == sp02_sign_l || state == sp02_atk || state == dm_sp02_sign ||
           state == sp03_atk || state == sp03_sign_s || state == sp03_sign_l || state == dm_sp03_sign;
}
} // namespace em036

Em036::Em036()
{
    poisonpos1 = {{{0, 0}, {40, 5.9f}, {110, 4.8f}, {180, 5.6f}, {240, 3.4f}, {300, 4.2f}}};
    poisonpos2 = {{{0, 5.6f}, {60, 4.3f}, {120, 4.0f}, {180, 2.2f}, {240, 6.3f}, {300, 3.5f}}};
    poisonpos3 = {{{0, 2.3f}, {50, 6.5f}, {120, 5.7f}, {170, 3.2f}, {250, 5.8f}, {300, 4.7f}}};
    // Six offsets 25 apart and mirrored about zero, as 5 * 25 / 2 = 62.5. A different count or gap
    // needs new end values to stay centred.
    angleDiffList = {-62.5f, -37.5f, -12.5f, 12.5f, 37.5f, 62.5f};
}

Em036::~Em036() = default;

bool Em036::IsFire() const
{
    // Without a UnitParam both this and IsWood answer false, so the boss then counts as neither
    // kind.
    return UnitParam && UnitParam->Element == ElementID::ELEMENT::FIRE;
}

bool Em036::IsWood() const
{
    return UnitParam && UnitParam->Element == ElementID::ELEMENT::WOOD;
}

void Em036::Init()
{
    EnemyBase::Init();
    NowSituation = OldSituation = EmSituation::IDLE;
    Rno = {};
    ActTimer = 0;
    // Final removes both handlers again; the two lists must stay matched.
    SendUnitTurnSync.Add(this, &Em036::SendUnitTurnSyncEm036);
    RecvUnitTurnSync.Add(this, &Em036::RecvUnitTurnSyncEm036);
    vfxAttackrangeCtrl.InitSquare(this, 0, 0);
    AttackRangeSize = AttackWidthSize = 0;
    toShrink = toBlown = toDown = toStun = false;
    SetTailChainRate(0);
    // The wood and the fire graphs each have the states of their own gimmicks only.
    EmState = ::EmState(em036::StateNames(), *Fsm, true);
    msgEm036FireSync = New<MsgEm036FireSync>();
    IsBreath = false;
    MushroomList.clear();
    mode = MODE::NORMAL;
    adjParam = CharacterSetup()->AdjustParam.As<Em036AdjustParam>();
    // Everything below belongs to the fire kind: its rocks, its start event and its resistance to
    // burning.
    if (!IsFire())
        return;
    GameMain::Instance()->CalcRandomRate();
    BomberRockList.clear();
    BomberRockSyncResultList.clear();
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->EntryOnStageStartEvent({this, &Em036::InitFire}, this, em036::StageStartPriority);
    SetAddStateResist(ADD_STATE_RESIST::CHARACTER, StateID::BURNING, em036::Immune);
}

void Em036::InitFire()
{
    Shift(EmStateIndex::init_fire);
}

void Em036::Move()
{
    // Lowered before the base moves, so whoever wants the head to follow the target has to ask
    // again every frame, before MoveAfter reads the flag.
    UseNeckCtrl = false;
    EnemyBase::Move();
    vfxAttackrangeCtrl.Move(DeltaTime60());
    TargetSignManager();
    BarrierVfxCtrl();
}

// The size is applied first and the marks are cleared afterwards, so outside the states of
// KeepsMarks clearing has the last word.
void Em036::TargetSignManager()
{
    vfxAttackrangeCtrl.SetRange(AttackRangeSize, AttackWidthSize);
    if (!em036::KeepsMarks(State()))
        ClearVfxTarget();
}

// The guard effect is not attached to the boss, so it is carried along each frame. With the joint
// at a height of 2 it is placed at 0.15; without the joint the boss's display position is used.
void Em036::BarrierVfxCtrl()
{
    if (!BarrierVfx)
        return;
    const Ref<engine::Node> trans = FindTransform("Trans");
    const Vec3 at = trans ? trans->Position() : UnitUtil::ToDispPosition(Position);
    BarrierVfx->GetNode()->SetPosition(at - Vec3{0, em036::GuardDrop, 0});
}

void Em036::MoveAfter()
{
    EnemyBase::MoveAfter();
    MoveNeck();
}

void Em036::MoveNeck()
{
    const Ref<engine::Node> head = FindTransform("Head");
    if (!head)
        return;
    // The last rotation goes in and the new one comes out, so neckRot must be kept between frames.
    // With UseNeckCtrl off there is no target to follow.
    neckRot = MoveAfterNeckCtrl(neckRot, {head}, this, UseNeckCtrl ? TargetUnit() : nullptr, em036::NeckLimitAngle);
}

void Em036::Final()
{
    EnemyBase::Final();
    damageHistory.clearDamageList();
    vfxAttackrangeCtrl.Final();
    SendUnitTurnSync.Remove(this, &Em036::SendUnitTurnSyncEm036);
    RecvUnitTurnSync.Remove(this, &Em036::RecvUnitTurnSyncEm036);
    if (const Ref<StageCtrl> stage = StageCtrl::Instance())
        stage->RemoveOnStageStartEvent({this, &Em036::InitFire});
    DeleteMushroomCtrl();
    DeleteBomberRockCtrl();
    // The guard is stopped directly and not through SetBarrier(false), which would play the
    // breaking effect as the boss is taken away.
    if (BarrierVfx)
        std::exchange(BarrierVfx, nullptr)->Stop();
    ClearVfxTarget();
    ClearPoisonMist();
    StopVfxJoint(FlameBarrierVfxList);
}

// The inverse of Shift: it turns the flow's current state back into the enum.
Em036State Em036::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em036::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)));
}

void Em036::SetSituation(EmSituation value, bool overwrite)
{
    // With `overwrite` a repeated value is sent to the flow again, and OldSituation then equals
    // NowSituation.
    if (value == NowSituation && !overwrite)
        return;
    Fsm->SetParameter("SituationId", static_cast<int>(value));
    OldSituation = NowSituation;
    NowSituation = value;
}

float Em036::HpRatio() const
{
    // The floor of 1 avoids a division by zero: 400 of 1000 HP gives 0.4.
    return static_cast<float>(DamageCtrl->HP()) / std::max(1.0f, static_cast<float>(DamageCtrl->HPMax()));
}

bool Em036::SetTailChainRate(float rate)
{
    if (!Chain)
        return false;
    Chain->Blend = rate;
    return true;
}

Em036AdjustParam::FireParamSet Em036::FireParam() const
{
    // Without adjustment data callers get default values, so they need no null check of their own.
    return adjParam ? adjParam->FireParam : Em036AdjustParam::FireParamSet{};
}

bool Em036::IsHardBarrier() const
{
    return AppearType == WaveUnitAppearType::Em036FireHard || AppearType == WaveUnitAppearType::Em036FireHardFrensyMax;
}

// Modes -------------------------------------------------------------------------------------------------------------

void Em036::SetBerserkMode()
{
    // Calling this again during berserk leaves the mode and its counter alone, but everything
    // below is done anew, including filling the remaining turns back up to BerserkTurns.
    if (mode == MODE::NORMAL)
    {
        mode = MODE::BERSERK;
        Fsm->SetParameter("Mode", 1);
        BerserkModeCounter = 0;
    }
    for (const Ref<Om0901>& mushroom : MushroomList)
    {
        if (mushroom)
            mushroom->ToDie();
    }
    // Smoke from an earlier call is stopped before the new one starts, or the two would overlap.
    ClearPoisonMist();
    CharacterBase::SetAtkDamageRate(ATK_DAMAGE_RATE::SKILL, em036::BerserkSkillRate);
    PoisonLevel = POISON_LEVEL::LEVEL_3;
    BerserkModeTurnCount = BerserkTurns;
    // The flow keeps its own copy of the level, so it has to be written together with PoisonLevel.
    Fsm->SetParameter("PoisonLevel", 3);
    if (adjParam && adjParam->PoisonVfxAttachLv3)
        PlayVfxJoint("efp_poisonsmoke_01", PoisonVfxList, adjParam->PoisonVfxAttachLv3, em036::PoisonSmokeScale, true,
                     true);
}

void Em036::StopBerserkMode()
{
    // Runs even when the boss is not berserk; only the rest depends on the mode.
    OnAngerEnd();
    if (mode != MODE::BERSERK)
        return;
    mode = MODE::NORMAL;
    Fsm->SetParameter("Mode", 0);
    if (const Ref<ShlEm036Poisonmist> mist = std::exchange(ShlPoisonmist, nullptr))
        mist->KillRequest();
    CharacterBase::SetAtkDamageRate(ATK_DAMAGE_RATE::SKILL, 1);
    ClearPoisonMist();
}

void Em036::ClearPoisonMist()
{
    // The list is emptied before the effects are stopped, so no old handle stays behind in it.
    for (const VfxHandle& smoke : std::exchange(PoisonVfxList, {}))
    {
        if (smoke)
            smoke->Stop();
    }
}

bool Em036::isFrensy() const
{
    // Holds only while the barrier stands. With a FrensyHpRatio of 0.5, a boss at 0.4 is in this
    // condition until its barrier breaks; a ratio of exactly 0.5 counts too.
    return IsFire() && isBarrier && HpRatio() <= FireParam().FrensyHpRatio;
}

// The flame barrier ---------------------------------------------------------------------------------------------------

void Em036::SetFlameBarrier()
{
    // Taking the old flames down first keeps them from doubling. If a guard is already up, this
    // also plays its breaking effect before the new one rises.
    ClearFlameBarrier();
    if (adjParam && adjParam->FlameBarrierVfxAttach)
        PlayVfxJoint("efp_firelite_00", FlameBarrierVfxList, adjParam->FlameBarrierVfxAttach, em036::BarrierFlameScale,
                     true, true);
    SetBarrier(true);
    // SetBarrier has just cleared the states the boss was suffering from; this resistance keeps a
    // new freeze off while the barrier stands.
    SetAddStateResist(ADD_STATE_RESIST::CHARACTER, StateID::FREEZE, em036::Immune);
    AudioSystem::Instance()->Play("cast_em_036_fireaura_01");
}

void Em036::ClearFlameBarrier()
{
    StopVfxJoint(FlameBarrierVfxList);
    FlameBarrierVfxList.clear();
    SetBarrier(false);
    // Undoes what SetFlameBarrier raised, so the boss can be frozen again.
    SetAddStateResist(ADD_STATE_RESIST::CHARACTER, StateID::FREEZE, 0);
}

void Em036::SetBarrier(bool on)
{
    isBarrier = on;
    // The effect handle tells whether the guard is already showing, so repeating the same value
    // neither clears the states again nor replays an effect.
    if (on && !BarrierVfx)
    {
        ClearAllState();
        const Ref<engine::Node> trans = FindTransform("Trans");
        BarrierVfx = VfxSystem::Instance()->Play("efp_basiliskguard_00",
                                                 trans ? trans->Position() : UnitUtil::ToDispPosition(Position));
    }
    else if (!on && BarrierVfx)
    {
        BarrierCrashVfx = VfxSystem::Instance()->Play("efp_barrierbreak_00", UnitUtil::ToDispPosition(Position));
        std::exchange(BarrierVfx, nullptr)->Stop();
    }
}

void Em036::SendUnitTurnSyncEm036()
{
    const GameMain& game = *GameMain::Instance();
    // Only the host of a multiplayer game sends, and only for the fire kind, the one that has this
    // barrier.
    if (!IsFire() || !game.IsMulti || !game.IsMaster)
        return;
    msgEm036FireSync->IsBarrier = isBarrier;
    msgEm036FireSync->send(false, true);
}

void Em036::RecvUnitTurnSyncEm036()
{
    const GameMain& game = *GameMain::Instance();
    if (!IsFire() || !game.IsMulti || game.IsMaster)
        return;
    MsgEm036FireSync& msg = *msgEm036FireSync;
    const int count = msg.getReceiveDataNum();
    for (int index = 0; index < count; ++index)
    {
        if (!msg.receiveDataToClass(index, false))
            continue;
        // Acts only on a difference, so a message that repeats the known state replays nothing.
        // Going through the flame barrier methods keeps the flames and the freeze resistance in
        // step with the flag. With several messages waiting, the last readable one decides.
        if (isBarrier && !msg.IsBarrier)
            ClearFlameBarrier();
        else if (!isBarrier && msg.IsBarrier)
            SetFlameBarrier();
    }
    // Messages left in the queue would be applied again at the next turn change.
    msg.deleteReceiveDataAll();
}
