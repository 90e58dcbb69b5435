#pragma once

#include "battle/collision/buff/BuffData.h"

#include <vector>

/// The way by which buffs reach a character, and the countdown of those that it has granted.
class BuffManager : public engine::Component
{
public:
    /// A buff that waits until the character is no longer busy.
    struct BuffReserveInfo
    {
        Ref<UnitBase> owner;
        int id = 0;
        int value = 0;
        int turn = 0;
        int count = 0;
        BuffData::DEC_TYPE dectype = BuffData::DEC_TYPE::NONE;
    };

    Ref<CharacterBase> Unit;
    std::vector<BuffReserveInfo> BuffReserveList;

    void Init() { BuffReserveList.clear(); }
    void Move();
    void Final() { DeleteBuffAll(); }

    void AddBuffReserve(Ref<UnitBase> owner, int id, int value, int turn, int count, BuffData::DEC_TYPE decType);
    Shared<BuffData> AddBuff(const BuffReserveInfo& info);
    /// Adds the buff or renews it; answers none when the character refuses it.
    Shared<BuffData> AddBuff(Ref<UnitBase> owner, int id, int value, int turn, int count, BuffData::DEC_TYPE decType,
                             bool debuff = false);

    void DeleteBuff(int id);
    /// Not called yet: the owner's end goes through `DeleteBuffOwner`; a rule that lifts one giver's buffs from this
    /// unit alone would call this.
    void DeleteBuff(Ref<UnitBase> owner);
    void DeleteBuffAll();
    void ClearBuffAll();
    int GetBuffCount() const;
    /// Not called yet: a rule that counts a unit's debuffs would call this.
    int GetDebuffCount() const;

    /// Counts a turn off every buff that this character has granted to anyone.
    void DecrementTurnBuffAll();
    /// Takes back every buff that this character has granted.
    void DeleteBuffOwner();

private:
    uint32_t ResolveOwnerUID(Ref<UnitBase> owner) const;
};
