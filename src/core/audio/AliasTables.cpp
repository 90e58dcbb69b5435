/*
 * Resolves aliases by a linear search in authored order, so the first row with a matching alias
 * decides, even when its CallName is empty.
 */
#include "core/audio/AliasTables.h"

std::string VfxList::GetCallName(const std::string& alias) const
{
    for (const auto& row : List)
    {
        // An empty CallName counts as no mapping and gives the alias back.
        if (row->AliasName == alias)
            return row->CallName.empty() ? alias : row->CallName;
    }
    return alias;
}

std::string SEList::FindCallName(const std::string& alias) const
{
    for (const auto& row : List)
    {
        if (row->AliasName == alias)
            return row->CallName;
    }
    return "";
}

REFLECT(VfxListData, void, FIELDS(AliasName, CallName));
REFLECT(VfxList, engine::Asset, FIELDS(List));
REFLECT(SEListData, void, FIELDS(AliasName, CallName));
REFLECT(SEList, engine::Asset, FIELDS(List));
