#pragma once

#include "battle/collision/buff/BuffData.h"

#include <functional>
#include <vector>

/// The buffs that a unit carries, at most one for each effect id.
class BuffParam
{
public:
    std::vector<Shared<BuffData>> Data;

    BuffParam() = default;
    /// A snapshot of the figures, as a shell takes of its parent; an empty source gives an empty list.
    explicit BuffParam(const Shared<BuffParam>& source);

    static Shared<BuffParam> GenerateBuffParam() { return New<BuffParam>(); }

    void Clear() { Data.clear(); }
    const std::vector<Shared<BuffData>>& GetData() const { return Data; }
    int Count() const { return static_cast<int>(Data.size()); }
    bool IsBuff(int id) const;
    int GetValue(int id) const;
    Shared<BuffData> GetBuff(int id) const;
    int GetBuffCount() const;
    int GetDebuffCount() const;

    /// Appends an unfilled entry of the id's kind; answers none when the id is there already.
    Shared<BuffData> CreateBuf(Ref<UnitBase> unit, int id);
    /// Fills the id's entry and starts its effect.
    Shared<BuffData> AddBuf(int id, int value, int turn, int count, BuffData::DEC_TYPE decType, uint32_t uid);
    /// Not called yet: a buff that is written whole into its record would call this.
    void SetBuf(int id, int value, int turn, int count, BuffData::DEC_TYPE decType, uint32_t uid);
    void OnBuff(int id);
    void OffBuff(int id);

    void Move();
    void DeleteBuff(int id);
    void DeleteBuff(Ref<UnitBase> owner);
    void DeleteBuffAll();
    void ClearBuffAll();
    void DecrementTurnBuff(Ref<UnitBase> owner);
    void DecrementCountBuff(BuffData::DEC_TYPE decType);

private:
    /// Visits the entries from the last to the first and ends those for which `isOver` answers true.
    void EndWhere(const std::function<bool(BuffData&)>& isOver);
};
