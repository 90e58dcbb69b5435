// The shining stage and its wait, which lasts until the caster's next own turn. The host tells the guests where the
// stage stands at every turn change.

#include "battle/shell/field/ShlShiningStage.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffData.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/SkillEffectID.h"
#include "battle/shell/framework/ShlActBase.h"
#include "core/math/FixedPoint.h"
#include "engine/scene/Node.h"
#include "net/multi/sync/SkillMessages.h"

namespace shl_shining_stage
{
constexpr int PositionShift = 8;
constexpr auto Critical = SkillEffectID::SHINING_STAGE_CRITICAL;
} // namespace shl_shining_stage

REFLECT(ShlShiningStage, ShlBase);

ShlShiningStage::ShlShiningStage() : msgPositionSync(New<MsgPositionSync>()) {}

// A parent that is not a player leaves the owner null; MoveAfter then checks nobody and the stage
// gives no buff.
void ShlShiningStage::Init()
{
    ShlBase::Init();
    SendUnitTurnSync.Add(this, &ShlShiningStage::SendUnitTurnSyncShiningStage);
    RecvUnitTurnSync.Add(this, &ShlShiningStage::RecvUnitTurnSyncShiningStage);
    hitlist.clear();
    owner = ParentUnit.As<PlayerBase>();
}

void ShlShiningStage::MoveAfter()
{
    ShlBase::MoveAfter();
    if (!owner)
        return;
    // The list is rebuilt in every frame: the exchange empties it for CheckUnit to fill, and the
    // old content tells who was already on the stage. Without the old list, a unit standing still
    // would be counted again in each frame.
    const UnitList oldlist = std::exchange(hitlist, {});
    for (const Ref<UnitBase>& enemy : owner->EnemyUnits())
        CheckUnit(enemy, oldlist);
}

void ShlShiningStage::Final()
{
    ShlBase::Final();
    SendUnitTurnSync.Remove(this, &ShlShiningStage::SendUnitTurnSyncShiningStage);
    RecvUnitTurnSync.Remove(this, &ShlShiningStage::RecvUnitTurnSyncShiningStage);
    // Units still on the stage lose its share of the buff here, since no later MoveAfter would see
    // them leave. The exchange empties the list, so a repeated call takes nothing away twice.
    DecrementBuff(std::exchange(hitlist, {}));
    if (msgPositionSync)
        msgPositionSync->releaseNetworkId();
}

bool ShlShiningStage::CheckRange(const UnitBase& target) const
{
    // The edge itself is outside: with a radius of 5.1, a distance of 5.1 is off the stage and 5.0
    // is on it.
    return !IsDead && engine::Distance(target.GetNode()->Position(), GetNode()->Position()) < Radius;
}

// Only a change of side touches the buff: stepping on adds one and stepping off takes one away. A
// unit that stays on is merely listed again, which the next frame needs in order to notice its
// leaving.
void ShlShiningStage::CheckUnit(Ref<UnitBase> target, const UnitList& oldlist)
{
    if (!target)
        return;
    const bool wasOn = std::ranges::count(oldlist, target) > 0;
    if (CheckRange(*target))
    {
        hitlist.push_back(target);
        if (!wasOn)
            IncrementBuff(*target);
    }
    else if (wasOn)
    {
        DecrementBuff(*target);
    }
}

void ShlShiningStage::IncrementBuff(UnitBase& unit)
{
    // The buff's value is the number of stages under the unit, shared by all of them, so a further
    // stage raises it and adds no second buff.
    if (const Shared<BuffData> held = unit.BuffParam->GetBuff(shl_shining_stage::Critical))
    {
        ++held->value;
        return;
    }
    // Each device counts the stages itself, so the unit's own buff sync does not carry this one.
    if (const Shared<BuffData> added = unit.BuffManager->AddBuff(nullptr, shl_shining_stage::Critical, 1, 0, 1,
                                                                 BuffData::DEC_TYPE::NONE, /*debuff=*/true))
        added->SyncFlag = false;
}

void ShlShiningStage::DecrementBuff(UnitBase& unit)
{
    const Shared<BuffData> held = unit.BuffParam->GetBuff(shl_shining_stage::Critical);
    if (!held)
        return;
    // The last stage removes the buff instead of leaving it at 0. From 2, leaving one stage gives
    // 1, and leaving the other deletes it.
    if (held->value <= 1)
        unit.BuffParam->DeleteBuff(shl_shining_stage::Critical);
    else
        --held->value;
}

void ShlShiningStage::DecrementBuff(const UnitList& units)
{
    for (const Ref<UnitBase>& unit : units)
    {
        if (unit)
            DecrementBuff(*unit);
    }
}

// Sends only from the host of a multiplayer game; elsewhere it returns before touching the
// message.
void ShlShiningStage::SendUnitTurnSyncShiningStage()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!msgPositionSync || !game->IsMulti || !game->IsMaster)
        return;
    // Has to run before SRotation and SPosition are read, so that the message carries the present
    // pose.
    CalcFixedPosition();
    msgPositionSync->RotY = SRotation.value;
    msgPositionSync->Pos = SPosition.ToUint();
    msgPositionSync->send(false, true);
}

void ShlShiningStage::RecvUnitTurnSyncShiningStage()
{
    const Ref<GameMain> game = GameMain::Instance();
    if (!msgPositionSync || !game->IsMulti || game->IsMaster)
        return;
    // Only the last waiting message is applied, as each holds a whole pose: of three, index 2 is
    // read. The queue is then emptied even if reading failed, and in that case the stage keeps its
    // pose.
    const int count = msgPositionSync->getReceiveDataNum();
    if (count > 0 && msgPositionSync->receiveDataToClass(count - 1, false))
        SetSyncedPose(msgPositionSync->Pos, msgPositionSync->RotY);
    msgPositionSync->deleteReceiveDataAll();
}

/// The stage's lasting state: it ends once the caster's next own turn has begun.
class ShlActShiningStageWait : public ShlActBase
{
public:
    enum class RNO
    {
        INIT,
        MOVE,
        END,
    };

    void Init() override
    {
        ShlActBase::Init();
        // Both values are reset so that a turn start noted in an earlier run cannot end this one.
        // If the caster is not a player, nothing is bound and the act does not end by itself.
        Rno = RNO::INIT;
        IsMyTurnEnter = false;
        if (const Ref<PlayerBase> caster = Shl()->ParentUnit.As<PlayerBase>())
            caster->OnMyTurnEnter.Add(this, &ShlActShiningStageWait::OnMyTurnEnter);
    }

    void Move() override
    {
        ShlActBase::Move();
        switch (Rno)
        {
        // The first call only changes the state, so the act ends in its second call at the
        // earliest, even if the turn has already begun. END then keeps EndAction from being called
        // again.
        case RNO::INIT: Rno = RNO::MOVE; break;
        case RNO::MOVE:
            if (IsMyTurnEnter)
            {
                Rno = RNO::END;
                EndAction();
            }
            break;
        case RNO::END: break;
        }
    }

    void Final() override
    {
        ShlActBase::Final();
        if (const Ref<UnitBase> caster = Shl()->ParentUnit)
            caster->OnMyTurnEnter.RemoveAll(this);
    }

    // Only notes the event; the act ends in its next Move that is in the MOVE state.
    void OnMyTurnEnter() { IsMyTurnEnter = true; }

    RNO Rno = RNO::INIT;
    bool IsMyTurnEnter = false;
};

REFLECT(ShlActShiningStageWait, ShlActBase);
