/*
 * Carries a unit's battle state between peers in a multiplayer battle. SendUnitSync fills one
 * record of the message and ReceiveUnitSync applies such a record to the local unit; the Write and
 * Apply helpers are the two halves for enemies, ailments and buffs, and must agree on the meaning
 * of each field. Where a change has side effects, the receiving half compares old and new state
 * and calls the handler only on a difference, so applying the same record twice does not start
 * anger or death again.
 */
#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/collision/damage/DamageCtrl.h"
#include "battle/collision/status/StatusManager.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/act/ActionManager.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "core/fsm/Fsm.h"
#include "net/multi/sync/MsgUnitSync.h"

namespace unit_base_sync
{
using Record = MsgUnitSync::UnitData;

// Only ever sets a bit and never clears one, so the record's Flag has to be zeroed before the
// first call.
void SetFlag(Record& record, MsgUnitSync::FLAG flag, bool on)
{
    if (on)
    {
        record.Flag |= flag;
    }
}

bool HasFlag(const Record& record, MsgUnitSync::FLAG flag)
{
    return (record.Flag & flag) != 0;
}

StateID::STATE AilmentOfEntry(size_t entry)
{
    // Ties the table position to the enum order: entry 0 is STUN, entry 2 the state two values
    // after it. Reordering the enum changes what the entries mean, so both peers need the same
    // order.
    return static_cast<StateID::STATE>(StateID::STUN + static_cast<int>(entry));
}

Ref<SorvaneLibrary::Fsm> FirstSubFsm(const UnitBase& unit)
{
    return unit.SubFsm.empty() ? nullptr : unit.SubFsm.front();
}

/// The machine's state when the running act asks for it to be synced.
uint8_t SyncedStateId(Ref<SorvaneLibrary::Fsm> fsm, Ref<ActionManager> manager)
{
    const Shared<CharacterActBase> act = manager ? manager->CurrentAction : nullptr;
    // Each link is tested before the next is used. If any is missing, or the act asks for another
    // sync type, NoState goes out and the receiver leaves its machine alone.
    const bool isSynced =
        fsm && act && act->ActParam && act->ActParam->SyncChangeTurn == ActionParam::SYNC_TYPE::SYNC_FSM_STATE;
    return isSynced ? static_cast<uint8_t>(fsm->CurrentStateId()) : MsgUnitSync::NoState;
}

void ApplyStateId(Ref<SorvaneLibrary::Fsm> fsm, int stateId)
{
    // The id comes from a peer, so it may lie outside the flow.
    if (stateId != MsgUnitSync::NoState && fsm && fsm->IsReady() && stateId != fsm->CurrentStateId() &&
        static_cast<size_t>(stateId) < fsm->Flow->States.size())
    {
        fsm->ShiftState(fsm->CreateInfo(stateId).Name, 0);
    }
}

void WriteEnemy(const EnemyBase& enemy, Record& record, MsgUnitSync& msg)
{
    SetFlag(record, MsgUnitSync::DOWN, enemy.IsInDown);
    SetFlag(record, MsgUnitSync::KNOCK_DOWN, enemy.IsKnockDown);
    SetFlag(record, MsgUnitSync::ANGER, enemy.IsAnger);
    record.AngerGauge = enemy.AngerGauge;
    record.AngerTurnCount = static_cast<uint8_t>(enemy.AngerTurnCount);
    // Replaces the NoState that SendUnitSync stored beforehand; units that are not enemies keep
    // that value.
    record.CurrentIdSub = SyncedStateId(FirstSubFsm(enemy), enemy.ActionManagerSub);
    if (enemy.IsBossSize())
    {
        // This value lives in the message rather than the record, so one message has room for a
        // single enemy's gauge, and a later write replaces an earlier one.
        msg.DownValue = static_cast<uint16_t>(enemy.KnockDownGauge);
    }
}

void ApplyEnemy(EnemyBase& enemy, const Record& record, const MsgUnitSync& msg)
{
    enemy.SetIsInDown(HasFlag(record, MsgUnitSync::DOWN));
    enemy.IsKnockDown = HasFlag(record, MsgUnitSync::KNOCK_DOWN);
    const bool isAngry = HasFlag(record, MsgUnitSync::ANGER);
    // The handlers run only when anger starts or ends. Gauge and turn count are assigned after
    // them, so the values from the record win over anything the handlers set.
    if (isAngry && !enemy.IsAnger)
    {
        enemy.OnAnger();
    }
    else if (!isAngry && enemy.IsAnger)
    {
        enemy.OnAngerEnd();
    }
    enemy.AngerGauge = record.AngerGauge;
    enemy.AngerTurnCount = record.AngerTurnCount;
    if (enemy.IsBoss)
    {
        enemy.SetKnockDownGauge(msg.DownValue);
    }
}

void WriteAilments(const CharacterBase& character, Record& record)
{
    const StatusManager& status = *character.StatusManager;
    for (size_t i = 0; i < record.StatusData.size(); ++i)
    {
        const StateID::STATE ailment = AilmentOfEntry(i);
        record.StatusData[i] = {static_cast<int16_t>(character.StateParam->Get(ailment)),
                                static_cast<int16_t>(character.AddResist->Get(ailment)),
                                static_cast<uint8_t>(status.GetStateTurn(ailment))};
    }
    // These two ailments are outside the StatusData table and send their turns only, with no state
    // value or resistance.
    record.SpiderwebTurn = static_cast<uint8_t>(status.GetStateTurn(StateID::SPIDERWEB));
    record.KokuenTurn = static_cast<uint8_t>(status.GetStateTurn(StateID::KOKUEN));
}

/// An ailment without a gauge lasts exactly while the host reports turns for it.
void ApplyCountedAilment(CharacterBase& character, StateID::STATE ailment, int turns, bool (CharacterBase::*start)(),
                         void (CharacterBase::*end)())
{
    const bool isRunning = character.StatusManager->GetStateTurn(ailment) > 0;
    // Traced for the three outcomes: 3 turns on an idle ailment call start and then set 3; 0 turns
    // on a running one call end; 0 turns on an idle one do nothing. The turns are set after start
    // so that the reported count is the one that stays.
    if (turns > 0)
    {
        if (!isRunning)
        {
            (character.*start)();
        }
        character.StatusManager->SetStateTurn(ailment, turns);
    }
    else if (isRunning)
    {
        (character.*end)();
    }
}

void ApplyAilments(CharacterBase& character, const Record& record)
{
    for (size_t i = 0; i < record.StatusData.size(); ++i)
    {
        const StateID::STATE ailment = AilmentOfEntry(i);
        character.StatusManager->SyncStateValue(ailment, record.StatusData[i].StateValue);
        character.AddResist->Set(ailment, record.StatusData[i].AddResist);
        character.StatusManager->SetStateTurn(ailment, record.StatusData[i].Turn);
    }
    ApplyCountedAilment(character, StateID::SPIDERWEB, record.SpiderwebTurn, &CharacterBase::ToSpiderweb,
                        &CharacterBase::OffSpiderweb);
    ApplyCountedAilment(character, StateID::KOKUEN, record.KokuenTurn, &CharacterBase::ToKokuen,
                        &CharacterBase::OffKokuen);
}

void WriteBuffs(const BuffParam& buffs, Record& record)
{
    record.BuffNum = 0;
    for (const Shared<BuffData>& buff : buffs.GetData())
    {
        // BuffNum is both the count and the next free slot, so the entries stay packed from the
        // front. Once BUFFDATANUM is reached, further buffs are not written.
        if (buff->SyncFlag && record.BuffNum < MsgUnitSync::BUFFDATANUM)
        {
            MsgUnitSync::BuffData& entry = record.BuffData[record.BuffNum++];
            entry.Size = static_cast<uint8_t>(buff->Pack(entry.Data));
        }
    }
}

void ApplyBuffs(Ref<UnitBase> unit, const Record& record)
{
    BuffParam& buffs = *unit->BuffParam;
    const auto entries = std::span(record.BuffData).first(record.BuffNum);
    // Walks a copy of the list, because DeleteBuff may change the original during the loop. Buffs
    // without SyncFlag are local and survive even though the record does not list them.
    for (const Shared<BuffData>& buff : std::vector(buffs.GetData()))
    {
        if (buff->SyncFlag &&
            std::ranges::find(entries, buff->effectId, &MsgUnitSync::BuffData::EffectId) == entries.end())
        {
            buffs.DeleteBuff(buff->effectId);
        }
    }
    for (const MsgUnitSync::BuffData& entry : entries)
    {
        // An entry too short to unpack is skipped, yet its id still counted in the loop above, so
        // a local buff with that id is kept unchanged.
        if (entry.Size < BuffData::PackedSize)
        {
            continue;
        }
        const bool isNew = !buffs.IsBuff(entry.EffectId());
        const Shared<BuffData> buff = isNew ? buffs.CreateBuf(unit, entry.EffectId()) : buffs.GetBuff(entry.EffectId());
        buff->Unpack(std::span(entry.Data).first(entry.Size), isNew);
    }
}

void ApplyLife(UnitBase& unit, const Record& record)
{
    const bool isDead = HasFlag(record, MsgUnitSync::DEAD);
    // Death and swallowing act on the difference between record and unit. Revival is only
    // requested here through ResurrectReq, so IsDead is not changed by this function itself.
    if (isDead && !unit.IsDead)
    {
        unit.OnSyncDie();
    }
    else if (!isDead && unit.IsDead)
    {
        unit.ResurrectReq = true;
    }

    const bool isSwallowed = HasFlag(record, MsgUnitSync::BIGCHEF);
    if (isSwallowed && !unit.IsBigchef())
    {
        unit.OnBigchef();
    }
    else if (!isSwallowed && unit.IsBigchef())
    {
        unit.OffBigchef();
    }
    unit.OnceAliveFlag = HasFlag(record, MsgUnitSync::ONCEALIVE);
}
} // namespace unit_base_sync

// Only characters stand in the turn queue, so only they have a record.
void UnitBase::SendUnitSync(MsgUnitSync& msg, int index)
{
    using namespace unit_base_sync;
    const Ref<CharacterBase> character = Ref<UnitBase>(this).As<CharacterBase>();
    // Outside multiplayer, for a unit that is no character or for an index past the table, the
    // message is left untouched.
    if (!GameMain::Instance()->IsMulti || !character || index >= MsgUnitSync::UNITDATANUM)
    {
        return;
    }
    Record& record = msg.Data.at(static_cast<size_t>(index));
    record.Hp = static_cast<int>(DamageCtrl->HP());
    record.Mana = static_cast<uint8_t>(character->Mana);
    record.UID = static_cast<uint16_t>(UID);
    record.WaitingTime = static_cast<uint8_t>(TurnNode ? TurnNode->WaitingTime : 0);
    record.Pos = SPosition.ToUint();
    record.RotY = SRotation.value;
    record.CurrentId = SyncedStateId(Fsm, ActionManager);
    record.CurrentIdSub = MsgUnitSync::NoState;
    // Must come before the SetFlag calls here and in WriteEnemy, or bits from an earlier use of
    // the record would remain.
    record.Flag = 0;
    SetFlag(record, MsgUnitSync::DEAD, IsDead);
    SetFlag(record, MsgUnitSync::BIGCHEF, IsBigchef());
    SetFlag(record, MsgUnitSync::ONCEALIVE, OnceAliveFlag);
    if (const Ref<PlayerBase> player = character.As<PlayerBase>())
    {
        SetFlag(record, MsgUnitSync::SKILL_FOOTWORK, Fsm->GetBoolParameter("ToSkillFootwork"));
        record.SmashCount = static_cast<uint8_t>(player->SmashCount);
    }
    if (const Ref<EnemyBase> enemy = character.As<EnemyBase>())
    {
        WriteEnemy(*enemy, record, msg);
    }
    WriteAilments(*character, record);
    WriteBuffs(*BuffParam, record);
}

void UnitBase::ReceiveUnitSync(const MsgUnitSync& msg, int index)
{
    using namespace unit_base_sync;
    const Ref<CharacterBase> character = Ref<UnitBase>(this).As<CharacterBase>();
    if (!character)
    {
        return;
    }
    // The caller chooses the index, which has to be the one this unit's record was written to.
    const Record& record = msg.Data.at(static_cast<size_t>(index));
    // Setting HP only on a difference keeps the gauge from being refreshed by records that change
    // nothing.
    if (DamageCtrl->HP() != record.Hp)
    {
        DamageCtrl->SetHP(record.Hp);
        character->InstantFlagReq |= CharacterBase::REFRESH_HP_GAUGE;
    }
    character->Mana = record.Mana;
    StageCtrl::Instance()->ChangeOrderByTime(character, record.WaitingTime);
    SetSyncedPose(record.Pos, record.RotY);
    ApplyLife(*this, record);
    if (const Ref<PlayerBase> player = character.As<PlayerBase>())
    {
        player->SmashCount = record.SmashCount;
    }

    const Ref<EnemyBase> enemy = character.As<EnemyBase>();
    // Worked out before ApplyEnemy, which overwrites IsKnockDown; afterwards the old and new
    // values would be equal and the fall would go unnoticed.
    const bool fallsNow = enemy && !enemy->IsKnockDown && HasFlag(record, MsgUnitSync::KNOCK_DOWN);
    if (enemy)
    {
        ApplyEnemy(*enemy, record, msg);
    }
    ApplyBuffs(this, record);
    ApplyStateId(Fsm, record.CurrentId);
    ApplyStateId(FirstSubFsm(*this), record.CurrentIdSub);
    ApplyAilments(*character, record);
    // Runs last, so the fall starts from the synced buffs, states and ailments and is not replaced
    // by a state shift from ApplyStateId.
    if (fallsNow)
    {
        OnKnockDownSync();
    }
}
