#pragma once

#include "ui/character/cards/CardLookups.h"
#include "ui/framework/menu/HudManagerBase.h"
#include "ui/framework/widgets/InfiniteScroll.h"

#include <functional>

class CharacterStatusSort;
class HomeRootResources;
class HomeViewRootManager;
class UserDataCharacter;

/// The home's list of every owned character, in the shared sort, each on a sort card that opens the character menu.
class CharacterListMenu : public HudManagerBase
{
public:
    enum class CanvasType
    {
        ROOT,
        LIST,
    };

    Ref<engine::ScrollView> ListScrollRect;
    /// The recycling rows of cards.
    Ref<InfiniteScroll> ListCharacterIconContent;
    Ref<CharacterStatusSort> ListCharacterIconBase;
    Ref<engine::Text> EditSortType, EditSortOrder;
    Ref<engine::Text> ViewCount, MaxCount;
    Ref<engine::Node> NoCharacterText;

    CharacterListMenu() : HudManagerBase(CanvasType::LIST) {}

    void RequestStart(std::function<void()> onClose, Ref<HomeRootResources> resources,
                      Ref<HomeViewRootManager> homeViewRootManager);
    /// Keeps the close callback that the last opening gave.
    void RequestStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> homeViewRootManager);
    void RequestEnd();
    void InternalPrefabClose();

    void OnListBack();
    void OnListSort();
    void OnListIconClick(const std::string& characterId);

    /// The characters as the list shows them, and the event whose bonus marks they carry.
    const std::vector<Shared<UserDataCharacter>>& Shown() const { return _Shown; }
    RaidType ShownRaidType() const { return _RaidType; }

private:
    void _SetList(bool isScrollReset);
    engine::Task _ScrollToTop();

    std::function<void()> _OnClose;
    Ref<HomeRootResources> _Resources;
    Ref<HomeViewRootManager> _HomeViewRootManager;
    RaidType _RaidType = RaidType::NONE;
    std::vector<Shared<UserDataCharacter>> _Shown;
};

/// Fills a row of the character list's cards from the list that the menu shows.
class CharacterListRows : public engine::UiComponent, public IInfiniteScrollSetup
{
public:
    Ref<CharacterListMenu> Menu;

    void OnPostSetupItems() override;
    void OnUpdateItem(int itemCount, Ref<engine::Node> obj) override;
};
