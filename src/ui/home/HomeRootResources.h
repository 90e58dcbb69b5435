#pragma once

#include "core/Core.h"

class BraveAwakingMenu;
class ChangeItemMenu;
class CharacterListMenu;
class CharacterMenu;
class DungeonMenu;
class EquipmentChangeMenu;
class EquipmentEditMenu;
class EquipmentOverWindow;
class BookMenu;
class FriendMenu;
class PlayerInfoMenu;
class ProfileMenu;
class GachaMenu;
class GrowBoardMenu;
class LimitBreakSphereMenu;
class EvolutionMenu;
class HeroPointMenu;
class LimitBreakPointMenu;
class LuckMenu;
class SecretNoteMenu;
class HomeBgManager;
class HomeDemoManager;
class HomeDockManager;
class HomePointHolder;
class HelpMenu;
class HintMenu;
class HomeSubMenu;
class ItemMenu;
class LoginBonusMenu;
class PartyMenu;
class PresentMenu;
class MissionMenu;
class PanelMissionMenu;
class QuestConfirmationMenu;
class MultiQuestMenu;
class QuestMenu;
class OfferItemMenu;
class SmithMenu;
class ArenaMenu;
class RaidQuestMenu;
class RankingQuestMenu;
class DefenceRaidQuestMenu;
class DefenceRaidBoxMenu;
class VipCourseMenu;
class TutorialEndImg;
class TutorialListMenu;

/// The home's menus, through which they also reach each other. All templates load at once, but a menu is only made when
/// somebody first asks for it. To add one, give it a getter here and a row in the table of templates.
class HomeRootResources : public engine::Component
{
public:
    Ref<engine::Node> HudRoot;
    Ref<engine::Node> DemoRoot;

    void Initialize();
    void Load();
    /// Locked templates stay in memory through a battle.
    void SetLock(bool is_lock);

    Ref<HomeBgManager> HomeBg() { return _Get<HomeBgManager>("HomeBgManager"); }
    Ref<HomeDockManager> HomeDock() { return _Get<HomeDockManager>("HomeDockManager"); }
    Ref<::QuestMenu> QuestMenu() { return _Get<::QuestMenu>("QuestMenu"); }
    Ref<::DungeonMenu> DungeonMenu() { return _Get<::DungeonMenu>("DungeonMenu"); }
    Ref<::HomeSubMenu> HomeSubMenu() { return _Get<::HomeSubMenu>("HomeSubMenu"); }
    Ref<::EquipmentOverWindow> EquipmentOverWindow() { return _Get<::EquipmentOverWindow>("EquipmentOverWindow"); }
    Ref<::ItemMenu> ItemMenu() { return _Get<::ItemMenu>("ItemMenu"); }
    Ref<::EquipmentChangeMenu> EquipmentChangeMenu() { return _Get<::EquipmentChangeMenu>("EquipmentChangeMenu"); }
    Ref<::EquipmentEditMenu> EquipmentEditMenu() { return _Get<::EquipmentEditMenu>("EquipmentEditMenu"); }
    Ref<::LoginBonusMenu> LoginBonusMenu() { return _Get<::LoginBonusMenu>("LoginBonusMenu"); }
    Ref<::PartyMenu> PartyMenu() { return _Get<::PartyMenu>("PartyMenu"); }
    Ref<::PresentMenu> PresentMenu() { return _Get<::PresentMenu>("PresentMenu"); }
    Ref<::MissionMenu> MissionMenu() { return _Get<::MissionMenu>("MissionMenu"); }
    Ref<::PanelMissionMenu> PanelMissionMenu() { return _Get<::PanelMissionMenu>("PanelMissionMenu"); }
    Ref<::FriendMenu> FriendMenu() { return _Get<::FriendMenu>("FriendMenu"); }
    Ref<::BookMenu> BookMenu() { return _Get<::BookMenu>("BookMenu"); }
    Ref<::PlayerInfoMenu> PlayerInfoMenu() { return _Get<::PlayerInfoMenu>("PlayerInfoMenu"); }
    Ref<::ProfileMenu> ProfileMenu() { return _Get<::ProfileMenu>("ProfileMenu"); }
    Ref<::HintMenu> HintMenu() { return _Get<::HintMenu>("HintMenu"); }
    Ref<::HelpMenu> HelpMenu() { return _Get<::HelpMenu>("HelpMenu"); }
    Ref<::TutorialListMenu> TutorialListMenu() { return _Get<::TutorialListMenu>("TutorialListMenu"); }
    Ref<::CharacterListMenu> CharacterListMenu() { return _Get<::CharacterListMenu>("CharacterListMenu"); }
    Ref<::CharacterMenu> CharacterMenu() { return _Get<::CharacterMenu>("CharacterMenu"); }
    Ref<::MultiQuestMenu> MultiQuestMenu() { return _Get<::MultiQuestMenu>("MultiQuestMenu"); }
    Ref<::GrowBoardMenu> GrowBoardMenu() { return _Get<::GrowBoardMenu>("GrowBoardMenu"); }
    Ref<::LimitBreakSphereMenu> LimitBreakSphereMenu() { return _Get<::LimitBreakSphereMenu>("LimitBreakSphereMenu"); }
    Ref<::EvolutionMenu> EvolutionMenu() { return _Get<::EvolutionMenu>("EvolutionMenu"); }
    Ref<::HeroPointMenu> HeroPointMenu() { return _Get<::HeroPointMenu>("HeroPointMenu"); }
    Ref<::LimitBreakPointMenu> LimitBreakPointMenu() { return _Get<::LimitBreakPointMenu>("LimitBreakPointMenu"); }
    Ref<::LuckMenu> LuckMenu() { return _Get<::LuckMenu>("LuckMenu"); }
    Ref<::SecretNoteMenu> SecretNoteMenu() { return _Get<::SecretNoteMenu>("SecretNoteMenu"); }
    Ref<::SmithMenu> SmithMenu() { return _Get<::SmithMenu>("SmithMenu"); }
    Ref<::OfferItemMenu> OfferItemMenu() { return _Get<::OfferItemMenu>("OfferItemMenu"); }
    Ref<::VipCourseMenu> VipCourseMenu() { return _Get<::VipCourseMenu>("VipCourseMenu"); }
    Ref<::ChangeItemMenu> ChangeItemMenu() { return _Get<::ChangeItemMenu>("ChangeItemMenu"); }
    Ref<::BraveAwakingMenu> BraveAwakingMenu() { return _Get<::BraveAwakingMenu>("BraveAwakingMenu"); }
    Ref<::GachaMenu> GachaMenu() { return _Get<::GachaMenu>("GachaMenu"); }
    Ref<::RaidQuestMenu> RaidQuestMenu() { return _Get<::RaidQuestMenu>("RaidQuestMenu"); }
    Ref<::RankingQuestMenu> RankingQuestMenu() { return _Get<::RankingQuestMenu>("RankingQuestMenu"); }
    Ref<::DefenceRaidQuestMenu> DefenceRaidQuestMenu() { return _Get<::DefenceRaidQuestMenu>("DefenceRaidQuestMenu"); }
    Ref<::DefenceRaidBoxMenu> DefenceRaidBoxMenu() { return _Get<::DefenceRaidBoxMenu>("DefenceRaidBoxMenu"); }
    Ref<::ArenaMenu> ArenaMenu() { return _Get<::ArenaMenu>("ArenaMenu"); }
    Ref<::QuestConfirmationMenu> QuestConfirmationMenu()
    {
        return _Get<::QuestConfirmationMenu>("QuestConfirmationMenu");
    }
    /// Only on the first login.
    Ref<::TutorialEndImg> TutorialEndImg() { return _Get<::TutorialEndImg>("TutorialEndImg"); }
    Ref<::HomeDemoManager> HomeDemoManager() { return _Get<::HomeDemoManager>("HomeDemoManager"); }
    /// The template itself: the quest map copies its points from it.
    Ref<::HomePointHolder> HomePointHolder() { return _Get<::HomePointHolder>("HomePointHolder"); }

    // Whether a menu has been made; these never make one.
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsHomeBgExist() const { return _Exists("HomeBgManager"); }
    bool IsHomeDockExist() const { return _Exists("HomeDockManager"); }
    bool IsQuestMenuExist() const { return _Exists("QuestMenu"); }
    bool IsDungeonMenuExist() const { return _Exists("DungeonMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsHomeSubMenuExist() const { return _Exists("HomeSubMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsEquipmentOverWindowExist() const { return _Exists("EquipmentOverWindow"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsItemMenuExist() const { return _Exists("ItemMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsEquipmentChangeMenuExist() const { return _Exists("EquipmentChangeMenu"); }
    bool IsEquipmentEditMenuExist() const { return _Exists("EquipmentEditMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsLoginBonusMenuExist() const { return _Exists("LoginBonusMenu"); }
    bool IsPartyMenuExist() const { return _Exists("PartyMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsPresentMenuExist() const { return _Exists("PresentMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsMissionMenuExist() const { return _Exists("MissionMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsPanelMissionMenuExist() const { return _Exists("PanelMissionMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsFriendMenuExist() const { return _Exists("FriendMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsBookMenuExist() const { return _Exists("BookMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsPlayerInfoMenuExist() const { return _Exists("PlayerInfoMenu"); }
    bool IsProfileMenuExist() const { return _Exists("ProfileMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsHintMenuExist() const { return _Exists("HintMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsHelpMenuExist() const { return _Exists("HelpMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsTutorialListMenuExist() const { return _Exists("TutorialListMenu"); }
    bool IsCharacterListMenuExist() const { return _Exists("CharacterListMenu"); }
    bool IsCharacterMenuExist() const { return _Exists("CharacterMenu"); }
    bool IsMultiQuestMenuExist() const { return _Exists("MultiQuestMenu"); }
    bool IsGrowBoardMenuExist() const { return _Exists("GrowBoardMenu"); }
    bool IsLimitBreakSphereMenuExist() const { return _Exists("LimitBreakSphereMenu"); }
    bool IsEvolutionMenuExist() const { return _Exists("EvolutionMenu"); }
    bool IsHeroPointMenuExist() const { return _Exists("HeroPointMenu"); }
    bool IsLimitBreakPointMenuExist() const { return _Exists("LimitBreakPointMenu"); }
    bool IsLuckMenuExist() const { return _Exists("LuckMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsSecretNoteMenuExist() const { return _Exists("SecretNoteMenu"); }
    bool IsSmithMenuExist() const { return _Exists("SmithMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsOfferItemMenuExist() const { return _Exists("OfferItemMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsVipCourseMenuExist() const { return _Exists("VipCourseMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsChangeItemMenuExist() const { return _Exists("ChangeItemMenu"); }
    bool IsBraveAwakingMenuExist() const { return _Exists("BraveAwakingMenu"); }
    bool IsGachaMenuExist() const { return _Exists("GachaMenu"); }
    bool IsRaidQuestMenuExist() const { return _Exists("RaidQuestMenu"); }
    bool IsRankingQuestMenuExist() const { return _Exists("RankingQuestMenu"); }
    bool IsDefenceRaidQuestMenuExist() const { return _Exists("DefenceRaidQuestMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsDefenceRaidBoxMenuExist() const { return _Exists("DefenceRaidBoxMenu"); }
    bool IsArenaMenuExist() const { return _Exists("ArenaMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsQuestConfirmationMenuExist() const { return _Exists("QuestConfirmationMenu"); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsTutorialEndImgExist() const { return _Exists("TutorialEndImg"); }

private:
    enum class Home
    {
        Hud,
        Demo,
        InTemplate
    };

    struct Entry
    {
        std::string_view ClassName;
        std::string Path;
        Home Place = Home::Hud;
        Ref<engine::Component> Instance;
    };

    // The class is checked by its reflected name, so that this header needs none of the menus' own.
    template <class Menu>
    Ref<Menu> _Get(std::string_view className)
    {
        Ref<Menu> menu;
        static_cast<engine::RefBase&>(menu) = _GetComponent(className);
        return menu;
    }
    Ref<engine::Component> _GetComponent(std::string_view className);
    Ref<engine::Component> _InstantiatePrefab(const Entry& entry) const;
    bool _Exists(std::string_view className) const;

    std::vector<Entry> _AssetBundlePath;
};
