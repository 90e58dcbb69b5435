/*
 * Sets up and tears down a boss whose behaviour depends on its element and its appear type, and
 * handles its anger and its target sync. Init reads the unit data and tuning, hooks the turn,
 * stage and sync events and prepares the poison or bubble parts for the wood or water element;
 * Final takes the hooks off again. The flow learns of the element, the size and the bubbles
 * through parameters, and State and Shift translate between its states and the enum. The two ways
 * to anger by HP ratio share AngerHpRatioIdx, so a threshold passed in one is spent for the other
 * too. In multiplayer the host sends its target and the guests take it over.
 */
#include "battle/enemy/boss/em008/Em008.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/shell/enemy/em008/ShlKaniMissileCtrl.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/EnemyMessages.h"
#include "net/multi/sync/RetainUnitsCtrl.h"

REFLECT(Em008, EnemyBase);

namespace em008
{
constexpr int StageStartPriority = 1;
constexpr int PlayerTurnEndPriority = 1000;
// These are compared with UnitParam's element as plain numbers, so they must stay equal to its
// values.
constexpr int Water = 2;
constexpr int Wood = 3;
constexpr int Dark = 5;

// Reads the names from the reflected enum, so there is no second list of states to keep in step.
std::vector<std::string> StateNames()
{
    std::vector<std::string> names;
    for (const auto& [name, value] : engine::RequireEnum(typeid(Em008State)).Values)
        names.emplace_back(name);
    return names;
}
} // namespace em008

// Falls back to a shared set of defaults, so callers can read a value without testing for missing
// tuning.
const Em008AdjustParam& Em008::Tuning() const
{
    static const ::Em008AdjustParam defaults;
    return Em008AdjustParam ? *Em008AdjustParam : defaults;
}

int Em008::Element() const
{
    // Without unit data the result is 0, which matches none of the element tests below.
    return UnitParam ? static_cast<int>(UnitParam->Element) : 0;
}

bool Em008::IsWood() const
{
    return Element() == em008::Wood;
}

bool Em008::IsWater() const
{
    return Element() == em008::Water;
}

bool Em008::IsDark() const
{
    return Element() == em008::Dark;
}

float Em008::HpRatio() const
{
    return DamageCtrl->HPRatio();
}

void Em008::Init()
{
    using enum WaveUnitAppearType;
    EnemyBase::Init();
    Em008AdjustParam = CharacterSetup() ? CharacterSetup()->AdjustParam.As<::Em008AdjustParam>() : nullptr;
    AttackType = CurrentAction = ATTACK_TYPE::THINK;
    AttackCount = 0;
    toShrink = toBlown = toDown = toStun = false;
    // A graph made for one edition lacks the states of the others.
    EmState = ::EmState(em008::StateNames(), *Fsm, true);
    SetFsmParameter("ElementId", Element());

    MsgEm008Sync = New<::MsgEm008Sync>();
    SendUnitTurnSync.Add(this, &Em008::SendUnitTurnSyncEm008);
    RecvUnitTurnSync.Add(this, &Em008::RecvUnitTurnSyncEm008);

    // The hard type gets both the constant missiles and the double action, the ShuraiN type only
    // the missiles, and the rest neither.
    AllwaysMissile = TwiceAction = false;
    if (IsAppear(Em008Hard))
        AllwaysMissile = TwiceAction = true;
    else if (IsAppear(Em008ShuraiN))
        AllwaysMissile = true;
    isMissileStage = false;
    if (AllwaysMissile)
    {
        if (const auto stage = StageCtrl::Instance())
        {
            stage->EntryOnStageStartEvent({this, &Em008::InitMissile}, this, em008::StageStartPriority);
            stage->EntryOnPlayerTurnEndEvent({this, &Em008::OnPlayerTurnEnd}, this, em008::PlayerTurnEndPriority);
            // Remembers that the stage events were really hooked, so that Final removes them only
            // in that case.
            isMissileStage = true;
        }
        // The size is a static member, shared by all missile controllers, so the last crab set up
        // this way decides it.
        ShlKaniMissileCtrl::SIZE = Tuning().MissileSize;
    }

    AngerHpRatioIdx = 0;
    OnMyTurnEnter.Add(this, &Em008::OnMyTurnEnterEm008);
    KaniMissileCtrl = nullptr;
    KaniMissileParent = nullptr;

    IsHuge = UnitParam && UnitParam->TypeId == HugeTypeId;
    if (IsHuge)
        SetFsmParameter("IsHuge", true);

    poisonCtrl = nullptr;
    if (IsWood())
    {
        poisonCtrl = New<RetainUnitsCtrl>(Ref<UnitBase>(this));
        // The callback holds a bare pointer to this crab, so it must not be called after the crab
        // is gone.
        poisonCtrl->CreateMessage = [this] { return CreatePoisonMessage(); };
    }

    BubbleList.clear();
    BubbleBreakPoint = {};
    topPlayer = nullptr;
    if (IsWater())
    {
        for (const Ref<PlayerBase>& player : GameMain::Instance()->Players)
        {
            if (player && player->PlayerOrder == 0)
            {
                // Kept so that Final can unhook from this very player, whatever the player list
                // holds by then.
                topPlayer = player;
                player->OnMyTurnEnter.Add(this, &Em008::OnMyTurnEnterTopPlyer);
                break;
            }
        }
        BeSeriousHpRatio = Tuning().BeSeriousHpRatioWater;
        IsRaidBoss = IsAppear(Em008WaterRaid);
        NoBubble = IsRaidBoss;
        SetFsmParameter("NoBubble", NoBubble);
    }
}

void Em008::Move()
{
    // The base moves the crab first, so that the mark is updated with the position of this frame.
    EnemyBase::Move();
    UpdateVfxTarget(Position);
}

void Em008::MoveSecond()
{
    EnemyBase::MoveSecond();
    if (!IsHuge)
        return;
    // The huge crab stands like a rock: no hit slides or spins it.
    AngularVelocityMin = AngularVelocityMax = 0;
    // Cleared after the base step, so that any motion it left is gone too.
    AngularVelocity = Vec3::Zero;
    Velocity = Velocity * 0.0f;
}

void Em008::Final()
{
    EnemyBase::Final();
    ClearKaniMissile();
    // The barrage outlives no crab: its pending signs fall harmlessly as it ends.
    if (KaniMissileCtrl)
        std::exchange(KaniMissileCtrl, nullptr)->Kill();
    StopVfxTargetSp1();
    SendUnitTurnSync.Remove(this, &Em008::SendUnitTurnSyncEm008);
    RecvUnitTurnSync.Remove(this, &Em008::RecvUnitTurnSyncEm008);
    // The message is made in Init, so there may be none to release if that never ran.
    if (MsgEm008Sync)
        MsgEm008Sync->releaseNetworkId();
    if (isMissileStage)
    {
        if (const auto stage = StageCtrl::Instance())
        {
            stage->RemoveOnStageStartEvent({this, &Em008::InitMissile});
            stage->RemoveOnPlayerTurnEndEvent({this, &Em008::OnPlayerTurnEnd});
        }
        isMissileStage = false;
    }
    OnMyTurnEnter.Remove(this, &Em008::OnMyTurnEnterEm008);
    // A dead crab must not be called at the first player's turn start.
    if (topPlayer)
        std::exchange(topPlayer, nullptr)->OnMyTurnEnter.Remove(this, &Em008::OnMyTurnEnterTopPlyer);
}

// States -------------------------------------------------------------------------------------------------------------

Em008::EmStateIndex Em008::State() const
{
    return static_cast<EmStateIndex>(EmState.ToIndex(Fsm->CurrentStateId()));
}

void Em008::Shift(EmStateIndex state)
{
    // The shift goes by name, so the enumerators must be spelled like the states in the flow.
    Fsm->ShiftState(EmState.ToString(static_cast<int>(state)), 0);
}

// Picks the nearest living player; on equal distances the earlier one stays, so 5, 3, 3 gives the
// second. If all are dead the first in the list is taken, and only an empty list gives null.
Ref<UnitBase> Em008::FindNearestPlayerUnit() const
{
    const PlayerList players = GameMain::Instance()->TargetablePlayers();
    Ref<UnitBase> best;
    float bestDistance = 0;
    for (const Ref<PlayerBase>& player : players)
    {
        if (player->IsDead)
            continue;
        const float distance = engine::Distance(player->Position, Position);
        if (!best || distance < bestDistance)
        {
            best = player;
            bestDistance = distance;
        }
    }
    if (!best && !players.empty())
        best = players.front();
    return best;
}

// Anger --------------------------------------------------------------------------------------------------------------

bool Em008::CheckAnger()
{
    // Each water threshold serves once, in order. With 0.7 and 0.4, an HP ratio of 0.65 angers the
    // crab and moves on to 0.4; at 0.3 the second has to wait until the first anger is over. This
    // comes before the tests below, so it also works while the crab is down.
    if (IsWater() && AngerHpRatioIdx < static_cast<int>(ToAngerHpRatioWater.size()) && !IsAnger && !IsDead &&
        HpRatio() < ToAngerHpRatioWater.at(static_cast<size_t>(AngerHpRatioIdx)))
    {
        ++AngerHpRatioIdx;
        return true;
    }
    if (IsAppear(WaveUnitAppearType::Em008Punch) || IsInDown)
        return false;
    return EnemyBase::CheckAnger();
}

// Drops the attack planned before, so that the crab thinks anew in its changed mood.
void Em008::OnAnger()
{
    EnemyBase::OnAnger();
    AttackType = ATTACK_TYPE::THINK;
}

void Em008::OnAngerEnd()
{
    EnemyBase::OnAngerEnd();
    AttackType = ATTACK_TYPE::THINK;
    ToRollingImmediate = false;
}

// Takes one threshold per turn at most: a ratio of 0.2 under 0.7 and 0.4 uses the first now and
// the second next turn. A ratio equal to the threshold does not count yet.
void Em008::OnMyTurnEnterEm008()
{
    if (!IsAppear(WaveUnitAppearType::Em008Hard) || AngerHpRatioIdx >= static_cast<int>(ToAngerHpRatio.size()))
        return;
    if (HpRatio() >= ToAngerHpRatio.at(static_cast<size_t>(AngerHpRatioIdx)))
        return;
    if (!IsAnger)
        OnAnger();
    // Moves on even if the crab was already angry, so that this threshold cannot set off a second
    // anger later.
    ++AngerHpRatioIdx;
}

// Runs as the player of order 0 begins a turn, so break points do not carry over from one round of
// players to the next.
void Em008::OnMyTurnEnterTopPlyer()
{
    if (IsWater())
        BubbleBreakPoint = {};
}

// Sync ---------------------------------------------------------------------------------------------------------------

void Em008::SendUnitTurnSyncEm008()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!game->IsMulti || !game->IsMaster || !MsgEm008Sync)
        return;
    // A target is chosen before sending, so that host and guests agree on it; 0 goes out only when
    // no player can be found.
    if (!TargetUnit())
        SetTargetUnit(FindNearestPlayerUnit());
    const Ref<UnitBase> target = TargetUnit();
    MsgEm008Sync->TargetUID = target ? target->UID : 0;
    MsgEm008Sync->send(false, true);
}

// A UID that matches no player leaves the present target in place, and with several messages the
// last match wins.
void Em008::RecvUnitTurnSyncEm008()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!game->IsMulti || game->IsMaster || !MsgEm008Sync)
        return;
    ::MsgEm008Sync& msg = *MsgEm008Sync;
    const int count = msg.getReceiveDataNum();
    for (int index = 0; index < count; ++index)
    {
        if (!msg.receiveDataToClass(index, false))
            continue;
        for (const Ref<PlayerBase>& player : game->Players)
        {
            if (player && player->UID == msg.TargetUID)
                SetTargetUnit(player);
        }
    }
    // Clears what was read, so that an old target is not taken up again at the next sync.
    msg.deleteReceiveDataAll();
}
