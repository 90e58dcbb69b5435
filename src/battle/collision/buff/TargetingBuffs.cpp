/*
 * Ties buffs to the choice of targets. BuffDataHate follows the carrier's HateTargetUnit and sends
 * its UID along with the packed buff, while BuffDataAmbush and BuffDataHateDown remove the buffs
 * that contradict them before they show their own effect.
 */
#include "battle/collision/buff/TargetingBuffs.h"

#include "battle/collision/buff/BuffParam.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/UnitManager.h"

void BuffDataHate::OnBuff(bool /*sound*/)
{
    if (Unit->HateTargetUnit)
        TUID = Unit->HateTargetUnit->UID;
}

void BuffDataHate::OffBuff(bool /*sound*/)
{
    if (Unit)
        Unit->HateTargetUnit = nullptr;
}

bool BuffDataHate::CheckBuff()
{
    return !Unit->HateTargetUnit || Unit->HateTargetUnit->IsDead;
}

int BuffDataHate::Pack(std::span<uint8_t> data) const
{
    // The base class writes first, and the length it returns is where the UID begins; Unpack has
    // to read in the same order.
    WriteBigEndian(data.subspan(BuffData::Pack(data), sizeof TUID), TUID);
    return PackedSize + sizeof TUID;
}

int BuffDataHate::Unpack(std::span<const uint8_t> data, bool create)
{
    // Data that is too short is turned down before any field changes.
    if (data.size() < PackedSize + sizeof TUID)
        return 0;
    const uint32_t target = ReadBigEndian(data.subspan(BuffData::Unpack(data, create), sizeof TUID));
    // The unit is looked up only when the target has changed.
    if (target != TUID)
        Unit->HateTargetUnit = UnitManager::Instance()->GetUnit(target);
    TUID = target;
    return PackedSize + sizeof TUID;
}

void BuffDataAmbush::StartEffect(const Look& look)
{
    // Ambush and HATE_DOWN each remove the other as well as HATE_PLUS, so the one started last
    // prevails.
    Unit->BuffParam->DeleteBuff(SkillEffectID::HATE_PLUS);
    Unit->BuffParam->DeleteBuff(SkillEffectID::HATE_DOWN);
    BuffDataVisible::StartEffect(look);
}

void BuffDataHateDown::StartEffect(const Look& look)
{
    Unit->BuffParam->DeleteBuff(SkillEffectID::HATE_PLUS);
    Unit->BuffParam->DeleteBuff(SkillEffectID::AMBUSH);
    BuffDataVisible::StartEffect(look);
}
