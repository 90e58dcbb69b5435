/*
 * Loads pictures from asset bundles on request and hands them out by id once they have arrived.
 * LoadIcon starts a load and puts the id on a pending list, OnFrame moves that list over to the
 * loaded pictures, and GetIcon looks a picture up by its id's position. A caller therefore waits
 * for IsIconLoaded before it asks for the picture.
 */
#include "ui/framework/icons/OnDemandIconHolders.h"

#include "core/bundles/AssetBundleSystem.h"
#include "engine/ui/Sprite.h"

#include <algorithm>

REFLECT(IconHolderCharacterPlXL, engine::Component);
REFLECT(IconHolderCharacterEmXL, engine::Component);
REFLECT(IconHolderConversationBackGround, engine::Component);
REFLECT(IconHolderConversationCharacter, engine::Component);
REFLECT(IconHolderGachaBanner, engine::Component);
REFLECT(IconHolderGachaImage, engine::Component);
REFLECT(IconHolderGachaStep, engine::Component);
REFLECT(IconHolderShopArticle, engine::Component);
REFLECT(IconHolderLoginBonusBanner, engine::Component);
REFLECT(IconHolderEventBannerXL, engine::Component);
REFLECT(IconHolderTutorialWindow, engine::Component);

namespace on_demand_icon_holders
{
/// The position of the id, or the length of the list.
ptrdiff_t IndexOf(const std::vector<OnDemandIconHolder::Id>& ids, const OnDemandIconHolder::Id& id)
{
    return std::ranges::find(ids, id.Value, &OnDemandIconHolder::Id::Value) - ids.begin();
}
} // namespace on_demand_icon_holders

void OnDemandIconHolder::LoadIcon(const Id& id)
{
    // A repeated request is dropped, so an id sits in the two id lists at most once and erasing
    // one entry forgets it fully.
    if (IsIconLoaded(id) || on_demand_icon_holders::IndexOf(_LoadingIconIds, id) < std::ssize(_LoadingIconIds))
        return;
    AssetBundleSystem::Instance()->LoadASync(_PathOf(id));
    _LoadingIconIds.push_back(id);
}

bool OnDemandIconHolder::IsIconLoaded(const Id& id) const
{
    return on_demand_icon_holders::IndexOf(_IconIds, id) < std::ssize(_IconIds);
}

Shared<engine::Sprite> OnDemandIconHolder::GetIcon(const Id& id) const
{
    if (IsIconLoaded(id))
        return _Icons[on_demand_icon_holders::IndexOf(_IconIds, id)];
    Log::Warning("{0} Icon {1} is not found.", GetNode()->Name, engine::FormatText("{0}", id));
    return nullptr;
}

void OnDemandIconHolder::UnloadIcon()
{
    for (const Id& id : _IconIds)
        AssetBundleSystem::Instance()->Unload(_PathOf(id));
    _Icons.clear();
    _IconIds.clear();
}

void OnDemandIconHolder::UnloadIcon(const Id& id)
{
    AssetBundleSystem::Instance()->Unload(_PathOf(id));
    if (!IsIconLoaded(id))
        return;
    // The position is taken before either list shrinks. With ids 3, 5 and 7, removing 5 erases
    // entry 1 in both, and 7 stays paired with its picture.
    const ptrdiff_t index = on_demand_icon_holders::IndexOf(_IconIds, id);
    _Icons.erase(_Icons.begin() + index);
    _IconIds.erase(_IconIds.begin() + index);
}

void OnDemandIconHolder::OnFrame()
{
    // The bundle system is asked as a whole, so pending pictures arrive together once it is idle.
    if (!IsLoading() || AssetBundleSystem::Instance()->IsLoading())
        return;
    for (const Id& id : _LoadingIconIds)
    {
        // A missing asset is stored as well: its id then counts as loaded, and GetIcon gives
        // nothing without a warning.
        _Icons.push_back(AssetBundleSystem::Instance()->GetAsset<engine::Sprite>(_PathOf(id)));
        _IconIds.push_back(id);
    }
    _LoadingIconIds.clear();
}
