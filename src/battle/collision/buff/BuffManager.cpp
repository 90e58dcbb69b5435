/*
 * Gives one unit its buffs and keeps the buffs it has given to others in step with its turns.
 * Requests go straight to AddBuff, or wait in BuffReserveList until Move finds the unit no longer
 * busy. The buffs themselves live in the unit's BuffParam, which must exist for nearly every call
 * here. Work on buffs by owner goes through the lists of the whole turn queue.
 */
#include "battle/collision/buff/BuffManager.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/shell/framework/ShlBase.h"
#include "battle/stage/TurnManager.h"
#include "net/multi/sync/MsgUnitSync.h"

#include <utility>

REFLECT(BuffManager, engine::Component);

namespace buff_manager
{
/// The buff lists of everyone alive in the turn queue.
std::vector<Shared<BuffParam>> QueuedBuffLists()
{
    // Collects the lists before any is changed, so callers don't walk NodeList while buffs are
    // removed.
    std::vector<Shared<BuffParam>> lists;
    if (!TurnManager::Instance())
        return lists;
    for (const Shared<TurnNode>& node : TurnManager::Instance()->NodeList)
    {
        if (node->Unit && !node->Unit->IsDead && node->Unit->BuffParam)
            lists.push_back(node->Unit->BuffParam);
    }
    return lists;
}
} // namespace buff_manager

void BuffManager::Move()
{
    if (Unit->Busy())
        return;
    // The list is emptied before the loop, so a reservation made while these are applied waits for
    // the next Move.
    for (const BuffReserveInfo& reserved : std::exchange(BuffReserveList, {}))
        AddBuff(reserved);
}

void BuffManager::AddBuffReserve(Ref<UnitBase> owner, int id, int value, int turn, int count,
                                 BuffData::DEC_TYPE decType)
{
    BuffReserveList.push_back({owner, id, value, turn, count, decType});
}

Shared<BuffData> BuffManager::AddBuff(const BuffReserveInfo& info)
{
    return AddBuff(info.owner, info.id, info.value, info.turn, info.count, info.dectype);
}

// Answers null when the buff is refused, and a refusal changes nothing on the unit.
Shared<BuffData> BuffManager::AddBuff(Ref<UnitBase> owner, int id, int value, int turn, int count,
                                      BuffData::DEC_TYPE decType, bool debuff)
{
    if (debuff && Unit->CheckFlag(CharacterBase::NO_DEBUFF))
        return nullptr;
    if (id == SkillEffectID::GRAVITY_CONTROL && !Unit.As<PlayerBase>())
        return nullptr;

    BuffParam& buffs = *Unit->BuffParam;
    // The limit holds only for a new id; a unit that is full can still have a buff it carries set
    // again.
    if (!buffs.IsBuff(id) && buffs.Count() >= MsgUnitSync::BUFFDATANUM)
        return nullptr;
    buffs.CreateBuf(Unit, id);
    // Done after the refusals above, so a rejected buff doesn't redirect the unit's target.
    if (id == SkillEffectID::HATE_PLUS && owner)
        Unit->HateTargetUnit = owner->HateOrderUnit;
    return buffs.AddBuf(id, value, turn, count, decType, ResolveOwnerUID(owner));
}

uint32_t BuffManager::ResolveOwnerUID(Ref<UnitBase> owner) const
{
    // A buff counts down in its owner's turns, so whatever takes no turns cannot own one.
    if (const Ref<ShlBase> shell = owner.As<ShlBase>())
        return shell->ParentUnit ? shell->ParentUnit->UID : Unit->UID;
    // With no owner, or an OmBase as owner, the buff counts as the carrier's own. Shells are
    // handled above, since they would otherwise pass this test with their own UID.
    return owner && !owner.As<OmBase>() ? owner->UID : Unit->UID;
}

void BuffManager::DeleteBuff(int id)
{
    Unit->BuffParam->DeleteBuff(id);
}

void BuffManager::DeleteBuff(Ref<UnitBase> owner)
{
    Unit->BuffParam->DeleteBuff(owner);
}

void BuffManager::DeleteBuffAll()
{
    // Tolerates a unit without a BuffParam, which the other calls here do not.
    if (Unit->BuffParam)
        Unit->BuffParam->DeleteBuffAll();
}

void BuffManager::ClearBuffAll()
{
    Unit->BuffParam->ClearBuffAll();
}

int BuffManager::GetBuffCount() const
{
    return Unit->BuffParam->GetBuffCount();
}

int BuffManager::GetDebuffCount() const
{
    return Unit->BuffParam->GetDebuffCount();
}

void BuffManager::DecrementTurnBuffAll()
{
    // Unit is passed as the owner whose turn counts, and its buffs may sit on anyone, so every
    // queued list is visited. Lists of dead units are skipped.
    for (const Shared<BuffParam>& buffs : buff_manager::QueuedBuffLists())
        buffs->DecrementTurnBuff(Unit);
}

void BuffManager::DeleteBuffOwner()
{
    for (const Shared<BuffParam>& buffs : buff_manager::QueuedBuffLists())
        buffs->DeleteBuff(Ref<UnitBase>(Unit));
}
