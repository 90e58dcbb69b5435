/*
 * Runs the elemental boss's upkeep around its state machine. Init ties the machine's state ids to
 * Em023State, and each Move lets the base class advance first, then adjusts telegraphs, sleep
 * effects and chill to the state that results. Many of these decisions are range tests on State(),
 * so the order of the enumerators matters. SetSituation passes the chosen situation to the machine
 * as a parameter. In multiplayer, the master's water boss sends its sleep health and the other
 * devices adopt it.
 */
#include "battle/enemy/boss/em023/Em023.h"

#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/presentation/camera/CameraCtrl.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/EnemyMessages.h"

REFLECT(Em023, EnemyBase);

namespace em023
{
constexpr float IceShellScale = 2;
constexpr float QuakeSeconds = 1.0f / 3;
constexpr float QuakeFrequency = 20;

// State() casts an index into this list straight to Em023State, so the names have to come in the
// order of the enumerators' values.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em023State)).Values)
        names.emplace_back(name);
    return names;
}

bool IsHighGraphics()
{
    return GameMain::GetGraphicsLevel() == GRAPHICS_LEVEL::HIGH;
}
} // namespace em023

void Em023::Init()
{
    EnemyBase::Init();
    StateIdOld = Fsm->CurrentStateId();
    EmState = ::EmState(em023::StateNames(), *Fsm);
    VfxTarget.InitCircle(this, {}, true, true);
    CreatePoolChannel();
    fixedPosInit();

    if (Element() == ElementID::ELEMENT::WATER)
    {
        // If the tuning is of another type, Ice keeps its default values.
        if (const auto tuning = CharacterSetup()->AdjustParam.As<Em023AdjustParam>())
            Ice = tuning->GetIceParam(AppearType);
        // Both values start equal, so ResetSleepHP can restore the full amount later. A ratio of
        // 0.1 with 5000 maximum HP gives 500.
        SleepHP = OrgSleepHP = Ice.SleepHPRatio * static_cast<float>(DamageCtrl->HPMax());
    }
    NoSleep = AppearType == WaveUnitAppearType::Em023IceRaid;

    // Created before the handlers are added, since both of them use it without a check.
    msgEm023IceSync = New<MsgEm023IceSync>();
    SendUnitTurnSync.Add(this, &Em023::SendMsgEm023IceSync);
    RecvUnitTurnSync.Add(this, &Em023::RecvMsgEm023IceSync);
}

void Em023::Move()
{
    EnemyBase::Move();
    CleanUpTelegraphs();
    MoveSleepEffects();
    if (Busy())
        ClearVfxTarget();
    VfxTarget.Move(DeltaTime60());
    // Set again on each frame of the sleep situation.
    if (NowSituation == EmSituation::SLEEP)
        InstantFlag |= NO_ANGER;
    MoveChillEffect();
    // The exchange stores the current id and yields the previous one, so the list is reset once
    // per change of state, not on every frame.
    if (std::exchange(StateIdOld, Fsm->CurrentStateId()) != Fsm->CurrentStateId())
        ResetCollisionList();
}

void Em023::Final()
{
    ClearVfxTarget();
    ClearVfxTargetSp2();
    VfxTarget.Final();
    SleepAttackRangeVfx.Final();
    SendUnitTurnSync.Remove(this, &Em023::SendMsgEm023IceSync);
    RecvUnitTurnSync.Remove(this, &Em023::RecvMsgEm023IceSync);
    EnemyBase::Final();
}

ElementID::ELEMENT Em023::Element() const
{
    return UnitParam->Element;
}

Em023State Em023::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

// Both ends are included. Inserting an enumerator between two others silently widens the ranges
// that span them.
bool Em023::IsIn(EmStateIndex first, EmStateIndex last) const
{
    const EmStateIndex state = State();
    return state >= first && state <= last;
}

void Em023::Shift(EmStateIndex state)
{
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)));
}

void Em023::SetSituation(EmSituation value, bool overwrite)
{
    if (value == NowSituation && !overwrite)
        return;
    // IDLE is never remembered: going from SLEEP to IDLE and on to another situation leaves SLEEP
    // in OldSituation. Setting the same situation again with `overwrite` makes the old and the new
    // one equal.
    if (NowSituation != EmSituation::IDLE)
        OldSituation = NowSituation;
    NowSituation = value;
    Fsm->SetParameter("SituationId", static_cast<int>(value));
}

void Em023::CleanUpTelegraphs()
{
    using enum Em023State;
    const EmStateIndex state = State();
    // These states keep both groups of telegraphs, so nothing is cleared.
    if (IsIn(sp02_sign_s, sp02_sign_l) || state == sp02_dmg || IsIn(ice_dmg, ice_sign_l))
        return;

    // These states keep the ordinary markers but still lose those of the second special. The
    // remaining states lose both.
    const bool keepsTargets = IsIn(sp01_sign_s, sp01_dmg) || IsIn(firelaser_dmg, firelaser_atk) ||
                              IsIn(poison_dmg, poison_sign_l) || state == ice_atk;
    if (!keepsTargets)
        ClearVfxTarget();
    ClearVfxTargetSp2();
    // Going down or dying also ends the shells' actions and forgets where the rocks were to fall.
    if (state == down_fw || state == dead_fw)
    {
        AllShlActionEnd();
        plPosList.clear();
    }
}

void Em023::MoveSleepEffects()
{
    const bool showsRange = Ice.AttackWhenWakeup && SleepAttackRangeVfx.VfxAttackRange();
    if (IsIn(EmStateIndex::sleep_s, EmStateIndex::sleep_l) || State() == EmStateIndex::regenerate || IsFreeze())
    {
        if (showsRange)
            SleepAttackRangeVfx.Move(DeltaTime60());
        return;
    }
    // Reached on every frame outside sleep, regeneration and freezing; StopIceVfx returns at once
    // when there is no shell, so the shattering plays once.
    StopIceVfx();
    if (showsRange)
        SleepAttackRangeVfx.Final();
}

void Em023::MoveChillEffect()
{
    const bool isChilled =
        IsIn(EmStateIndex::ice_dmg, EmStateIndex::ice_atk) || (IsAnger && Element() == ElementID::ELEMENT::WATER);
    const auto model = CharacterModelSetup();
    if (!isChilled)
        StopVfxJoint(AttachedIceChillVfxList);
    else if (AttachedIceChillVfxList.empty() && model->IceVfxAttach)
        PlayVfxJoint("efp_ice_03", AttachedIceChillVfxList, model->IceVfxAttach, model->FreezeScale1, true, true);
}

void Em023::PlayIceVfx()
{
    using namespace em023;
    if (!AttachedVfxList.empty())
        return;
    PlayVfxJoint(IsHighGraphics() ? "efp_ice_05" : "efp_icelite_05", AttachedVfxList,
                 CharacterModelSetup()->IceVfxAttach, IceShellScale, true, true);
    CameraCtrl::Instance()->SetQuake(0, 0.5f, QuakeSeconds, QuakeFrequency, QuakeWork::EASE_TYPE::LINEAR,
                                     QuakeWork::QUKAE_DELTA_TYPE::REALTIME, QuakeWork::QUAKE_CHANNEL::ADDER);
}

void Em023::StopIceVfx()
{
    using namespace em023;
    if (AttachedVfxList.empty())
        return;
    // The shards' handles are dropped on return, so StopVfxJoint below ends the shell and not the
    // shards.
    std::vector<VfxHandle> shards;
    PlayVfxJoint(IsHighGraphics() ? "efp_ice_07" : "efp_icelite_07", shards, CharacterModelSetup()->IceVfxAttach,
                 IceShellScale, true, true);
    CameraCtrl::Instance()->SetQuake(0.3f, 0, QuakeSeconds, QuakeFrequency, QuakeWork::EASE_TYPE::LINEAR,
                                     QuakeWork::QUKAE_DELTA_TYPE::DELTA_TIME, QuakeWork::QUAKE_CHANNEL::ADDER);
    StopVfxJoint(AttachedVfxList);
}

void Em023::SendMsgEm023IceSync()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (Element() != ElementID::ELEMENT::WATER || !game->IsMulti || !game->IsMaster)
        return;
    // The fraction is cut off for sending, so 120.7 arrives as 120.
    msgEm023IceSync->SleepHP = static_cast<int64_t>(SleepHP);
    msgEm023IceSync->send();
}

void Em023::RecvMsgEm023IceSync()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (Element() != ElementID::ELEMENT::WATER || !game->IsMulti || game->IsMaster)
        return;
    // Drains all waiting messages; the last one read decides the value.
    while (msgEm023IceSync->receiveDataToClass(true))
        SleepHP = static_cast<float>(msgEm023IceSync->SleepHP);
}
