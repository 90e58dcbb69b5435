#pragma once

#include "core/Core.h"
#include "masterdata/enums/ElementID.h"

#include <vector>

/// A unit's passive effect values by effect id; shells get a copy of their caster's.
class PassiveParam : public engine::Object
{
public:
    struct PassiveData
    {
        int effectId = 0;
        int value = 0;
    };

    PassiveParam() = default;
    explicit PassiveParam(const Shared<PassiveParam>& source);

    static Shared<PassiveParam> GeneratePassiveParam();
    /// Clears the record and returns it to the pool.
    void Push();
    void Clear();

    int GetDataIdx(int id) const;
    bool IsExist(int id) const { return GetDataIdx(id) >= 0; }
    int GetValue(int id) const;
    /// Appends every value that is held under the id.
    void GetValueList(int id, std::vector<int>& values) const;
    /// Merges a value as the ability's row says: summed, the larger kept, or side by side.
    void AddValue(int id, int value);
    void Delete(int id);

    std::vector<PassiveData> Data;
    ElementID::ELEMENT WeaponElement = ElementID::ELEMENT::NONE;
};
