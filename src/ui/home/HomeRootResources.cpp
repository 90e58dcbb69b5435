/*
 * Keeps the table that ties each home menu's class name to its template, and makes a menu from it
 * on demand. `Initialize` has to run first, since loading, locking and making all walk that table;
 * `Load` then requests the templates, and the getters can deliver a menu once its template is
 * there. The getters in the header keep what they receive, so a menu is made once and shared
 * afterwards.
 */
#include "ui/home/HomeRootResources.h"

#include "core/bundles/AssetBundleSystem.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/UserDataSystem.h"

// The two nodes are the parents under which new menus are placed.
REFLECT(HomeRootResources, engine::Component, FIELDS(HudRoot, DemoRoot));

// Assigns the table afresh, so a second call does not double the rows. The first column has to
// equal both the name that the getter passes and the reflected name of the component on the
// template's root; a mismatch in either leaves the getter empty.
void HomeRootResources::Initialize()
{
    // In this order the templates load and lock. The picture that ends the tutorial is only wanted on the first login.
    _AssetBundlePath = {
        {"HomeBgManager", "hud/prefab/home_bg_root.prefab"},
        {"HomeDockManager", "hud/prefab/home_dock_root.prefab"},
        {"QuestMenu", "hud/prefab/quest_menu_root.prefab"},
        {"DungeonMenu", "hud/prefab/dungeon_menu_root.prefab"},
        {"MultiQuestMenu", "hud/prefab/multi_quest_menu_root.prefab"},
        {"RaidQuestMenu", "hud/prefab/raid_quest_menu_root.prefab"},
        {"RankingQuestMenu", "hud/prefab/ranking_quest_menu_root.prefab"},
        {"DefenceRaidQuestMenu", "hud/prefab/defence_raid_quest_menu_root.prefab"},
        {"DefenceRaidBoxMenu", "hud/prefab/defence_raid_box_gacha_root.prefab"},
        {"ArenaMenu", "hud/prefab/arena_menu_root.prefab"},
        {"PartyMenu", "hud/prefab/party_menu_root.prefab"},
        {"GachaMenu", "hud/prefab/gacha_menu_root.prefab"},
        {"ChangeItemMenu", "hud/prefab/change_item_menu_root.prefab"},
        {"SecretNoteMenu", "hud/prefab/secret_note_menu_root.prefab"},
        {"PresentMenu", "hud/prefab/present_menu_root.prefab"},
        {"MissionMenu", "hud/prefab/mission_menu_root.prefab"},
        {"VipCourseMenu", "hud/prefab/vip_course_menu_root.prefab"},
        {"PanelMissionMenu", "hud/prefab/panel_mission_menu_root.prefab"},
        {"OfferItemMenu", "hud/prefab/offer_item_menu_root.prefab"},
        {"ItemMenu", "hud/prefab/item_menu_root.prefab"},
        {"HomeSubMenu", "hud/prefab/home_sub_menu_root.prefab"},
        {"FriendMenu", "hud/prefab/friend_menu_root.prefab"},
        {"BookMenu", "hud/prefab/book_menu_root.prefab"},
        {"PlayerInfoMenu", "hud/prefab/playerinfo_menu_root.prefab"},
        {"HelpMenu", "hud/prefab/help_menu_root.prefab"},
        {"HintMenu", "hud/prefab/hint_menu_root.prefab"},
        {"EquipmentChangeMenu", "hud/prefab/equipmentchange_menu_root.prefab"},
        {"EquipmentOverWindow", "hud/prefab/equipment_over_root.prefab"},
        {"LoginBonusMenu", "hud/prefab/loginbonus_menu_root.prefab"},
        {"TutorialListMenu", "hud/prefab/tutorial_list_menu_root.prefab"},
        {"SmithMenu", "hud/prefab/smith_menu_root.prefab"},
        {"CharacterMenu", "hud/prefab/character_menu_root.prefab"},
        {"CharacterListMenu", "hud/prefab/character_list_menu_root.prefab"},
        {"EvolutionMenu", "hud/prefab/evolution_menu_root.prefab"},
        {"EquipmentEditMenu", "hud/prefab/equipment_edit_menu_root.prefab"},
        {"ProfileMenu", "hud/prefab/profile_menu_root.prefab"},
        {"GrowBoardMenu", "hud/prefab/grow_board_menu_root.prefab"},
        {"LuckMenu", "hud/prefab/luck_menu_root.prefab"},
        {"HeroPointMenu", "hud/prefab/hero_point_menu_root.prefab"},
        {"LimitBreakPointMenu", "hud/prefab/limit_break_point_menu_root.prefab"},
        {"LimitBreakSphereMenu", "hud/prefab/limit_break_sphere_menu_root.prefab"},
        {"BraveAwakingMenu", "hud/prefab/brave_awaking_menu_root.prefab"},
        {"QuestConfirmationMenu", "hud/prefab/quest_confirmation_menu_root.prefab"},
    };
    // On later logins the row is absent, so `TutorialEndImg` returns an empty reference and
    // callers must expect that.
    if (NewAuthSystem::Instance()->IsFirstLogin())
        _AssetBundlePath.push_back({"TutorialEndImg", "hud/prefab/tutorial_end_img.prefab"});
    // These two rows name a place of their own; the rows above fall back to `Home::Hud`.
    _AssetBundlePath.push_back({"HomeDemoManager", "home/prefab/home_demo_manager.prefab", Home::Demo});
    _AssetBundlePath.push_back(
        {"HomePointHolder", "home_world/prefab/home_world_quest_points.prefab", Home::InTemplate});
}

// Only starts the loading and returns without waiting for it.
void HomeRootResources::Load()
{
    for (const Entry& entry : _AssetBundlePath)
        AssetBundleSystem::Instance()->LoadASync(entry.Path);
}

void HomeRootResources::SetLock(bool is_lock)
{
    const Ref<AssetBundleSystem> bundles = AssetBundleSystem::Instance();
    // A second lock while the first still holds is ignored, so each path is locked once per round.
    // The flag sits in the bundle system and not in this object, so another instance of this class
    // sees it as well. Without user data neither locking nor unlocking happens.
    if (!UserDataSystem::Instance()->GetUserData() || (is_lock && bundles->IsHomeAssetBundleLocked))
        return;
    bundles->IsHomeAssetBundleLocked = is_lock;
    for (const Entry& entry : _AssetBundlePath)
    {
        if (is_lock)
            bundles->Lock(entry.Path);
        else
            bundles->UnLock(entry.Path);
    }
}

// Gives an empty reference for a class without a row, a template that is not loaded yet, or a root
// without the component. `_Get` stores the result but asks again while it is empty, so a getter
// called too early works later.
Ref<engine::Component> HomeRootResources::_InstantiatePrefab(std::string_view className) const
{
    const auto entry = std::ranges::find(_AssetBundlePath, className, &Entry::ClassName);
    if (entry == _AssetBundlePath.end())
        return nullptr;
    const Shared<engine::Template> prefab = AssetBundleSystem::Instance()->GetAsset<engine::Template>(entry->Path);
    if (!prefab)
        return nullptr;
    // A row marked `InTemplate` is not copied: the caller gets the component inside the loaded
    // template, and a change to it would show in everything read from that template afterwards.
    const Ref<engine::Node> root = entry->Place == Home::InTemplate
                                       ? prefab->Root()
                                       : engine::Instantiate(prefab, entry->Place == Home::Demo ? DemoRoot : HudRoot);
    // `_Get` casts the result to the menu's type without a check of its own, so this comparison of
    // names is what guarantees the right class.
    for (engine::Component* component : root->Components())
        if (engine::ClassOf(*component).Name == entry->ClassName)
            return component;
    // Unlike the two empty returns above, this one is logged, because the table and the template
    // disagree and waiting would not help.
    Log::Error("{} has no {}", entry->Path, entry->ClassName);
    return nullptr;
}
