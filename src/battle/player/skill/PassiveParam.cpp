/*
 * Keeps a unit's passive effects as a flat list of id and value pairs, and recycles the records
 * through a pool. AddValue decides by the effect's master data row whether a new value merges with
 * the held one or joins it, so one id can have several entries. GetValue reads the first of them,
 * GetValueList all.
 */
#include "battle/player/skill/PassiveParam.h"

#include "battle/framework/ParamPoolSingleton.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/SkillTables.h"

#include <algorithm>

namespace passive_param
{
/// How an ability's row says that a second value of the same effect is merged.
enum AbilityType
{
    Summed,
    Largest,
};
} // namespace passive_param

PassiveParam::PassiveParam(const Shared<PassiveParam>& source)
{
    // A null source is allowed and leaves the record empty.
    if (!source)
        return;
    Data = source->Data;
    WeaponElement = source->WeaponElement;
}

Shared<PassiveParam> PassiveParam::GeneratePassiveParam()
{
    const Ref<ParamPoolSingleton> pools = ParamPoolSingleton::Instance();
    // Without a pool the record is created directly, so callers get one either way.
    return pools ? pools->PassiveParamPool->Pull() : New<PassiveParam>();
}

void PassiveParam::Push()
{
    // Emptied before it goes back, so that no effect leaks to the next user; without a pool,
    // clearing is all that happens.
    Clear();
    if (const Ref<ParamPoolSingleton> pools = ParamPoolSingleton::Instance())
        pools->PassiveParamPool->Push(engine::SharedFrom(this));
}

void PassiveParam::Clear()
{
    Data.clear();
    WeaponElement = ElementID::ELEMENT::NONE;
}

int PassiveParam::GetDataIdx(int id) const
{
    const auto entry = std::ranges::find(Data, id, &PassiveData::effectId);
    return entry != Data.end() ? static_cast<int>(entry - Data.begin()) : -1;
}

int PassiveParam::GetValue(int id) const
{
    const int index = GetDataIdx(id);
    // An absent effect reads as 0, just like a held value of 0; IsExist tells them apart.
    return index >= 0 ? Data[index].value : 0;
}

void PassiveParam::GetValueList(int id, std::vector<int>& values) const
{
    for (const PassiveData& entry : Data)
    {
        if (entry.effectId == id)
            values.push_back(entry.value);
    }
}

void PassiveParam::AddValue(int id, int value)
{
    // Id 0 and ids without a row are dropped silently.
    const auto row = id != 0 ? MasterDataSystem::Instance()->AbilityParamData().GetData(id) : nullptr;
    if (!row)
        return;

    // With 5 held and 3 added, a summed effect becomes 8, a largest one stays 5, and any other
    // type holds both. A first value finds no index and falls through to the last branch, where
    // only an exact repeat of id and value is refused.
    const int index = GetDataIdx(id);
    if (index >= 0 && row->ability_type == passive_param::Summed)
        Data[index].value += value;
    else if (index >= 0 && row->ability_type == passive_param::Largest)
        Data[index].value = std::max(Data[index].value, value);
    else if (std::ranges::none_of(Data,
                                  [&](const PassiveData& held) { return held.effectId == id && held.value == value; }))
        Data.push_back({id, value});
}

void PassiveParam::Delete(int id)
{
    if (const int index = GetDataIdx(id); index >= 0)
        Data.erase(Data.begin() + index);
}
