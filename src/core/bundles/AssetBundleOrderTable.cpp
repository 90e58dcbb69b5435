/*
 * Looks up and extends the bundle groups by which background caching is ordered.
 */
#include "core/bundles/AssetBundleOrderTable.h"

#include <algorithm>

REFLECT(SorvaneLibrary::AssetBundleOrderTable::FileList, void, FIELDS(AssetNames));
REFLECT(SorvaneLibrary::AssetBundleOrderTable, engine::Asset, FIELDS(OrderTableList));

namespace SorvaneLibrary
{

bool AssetBundleOrderTable::FileList::Contains(const std::string& bundleName) const
{
    return std::ranges::find(AssetNames, bundleName) != AssetNames.end();
}

void AssetBundleOrderTable::AddOrderTable(const std::string& bundleName, size_t order)
{
    // Adding to order 2 of an empty table creates three groups, with 0 and 1 left empty. A name is
    // kept once per group but may appear in several.
    if (OrderTableList.size() <= order)
        OrderTableList.resize(order + 1);
    if (!OrderTableList[order].Contains(bundleName))
        OrderTableList[order].Add(bundleName);
}

} // namespace SorvaneLibrary
