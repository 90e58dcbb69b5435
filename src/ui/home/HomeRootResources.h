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
/// somebody first asks for it. To add one, give it a forward declaration, a getter and a private field here (and an
/// exists query only for a caller that must not make it), and a row in the table of templates in `Initialize`.
class HomeRootResources : public engine::Component
{
public:
    Ref<engine::Node> HudRoot;
    Ref<engine::Node> DemoRoot;

    void Initialize();
    void Load();
    /// Locked templates stay in memory through a battle.
    void SetLock(bool is_lock);

    Ref<HomeBgManager> HomeBg() { return _Get(_HomeBg, "HomeBgManager"); }
    Ref<HomeDockManager> HomeDock() { return _Get(_HomeDock, "HomeDockManager"); }
    Ref<::QuestMenu> QuestMenu() { return _Get(_QuestMenu, "QuestMenu"); }
    Ref<::DungeonMenu> DungeonMenu() { return _Get(_DungeonMenu, "DungeonMenu"); }
    Ref<::HomeSubMenu> HomeSubMenu() { return _Get(_HomeSubMenu, "HomeSubMenu"); }
    Ref<::EquipmentOverWindow> EquipmentOverWindow() { return _Get(_EquipmentOverWindow, "EquipmentOverWindow"); }
    Ref<::ItemMenu> ItemMenu() { return _Get(_ItemMenu, "ItemMenu"); }
    Ref<::EquipmentChangeMenu> EquipmentChangeMenu() { return _Get(_EquipmentChangeMenu, "EquipmentChangeMenu"); }
    Ref<::EquipmentEditMenu> EquipmentEditMenu() { return _Get(_EquipmentEditMenu, "EquipmentEditMenu"); }
    Ref<::LoginBonusMenu> LoginBonusMenu() { return _Get(_LoginBonusMenu, "LoginBonusMenu"); }
    Ref<::PartyMenu> PartyMenu() { return _Get(_PartyMenu, "PartyMenu"); }
    Ref<::PresentMenu> PresentMenu() { return _Get(_PresentMenu, "PresentMenu"); }
    Ref<::MissionMenu> MissionMenu() { return _Get(_MissionMenu, "MissionMenu"); }
    Ref<::PanelMissionMenu> PanelMissionMenu() { return _Get(_PanelMissionMenu, "PanelMissionMenu"); }
    Ref<::FriendMenu> FriendMenu() { return _Get(_FriendMenu, "FriendMenu"); }
    Ref<::BookMenu> BookMenu() { return _Get(_BookMenu, "BookMenu"); }
    Ref<::PlayerInfoMenu> PlayerInfoMenu() { return _Get(_PlayerInfoMenu, "PlayerInfoMenu"); }
    Ref<::ProfileMenu> ProfileMenu() { return _Get(_ProfileMenu, "ProfileMenu"); }
    Ref<::HintMenu> HintMenu() { return _Get(_HintMenu, "HintMenu"); }
    Ref<::HelpMenu> HelpMenu() { return _Get(_HelpMenu, "HelpMenu"); }
    Ref<::TutorialListMenu> TutorialListMenu() { return _Get(_TutorialListMenu, "TutorialListMenu"); }
    Ref<::CharacterListMenu> CharacterListMenu() { return _Get(_CharacterListMenu, "CharacterListMenu"); }
    Ref<::CharacterMenu> CharacterMenu() { return _Get(_CharacterMenu, "CharacterMenu"); }
    Ref<::MultiQuestMenu> MultiQuestMenu() { return _Get(_MultiQuestMenu, "MultiQuestMenu"); }
    Ref<::GrowBoardMenu> GrowBoardMenu() { return _Get(_GrowBoardMenu, "GrowBoardMenu"); }
    Ref<::LimitBreakSphereMenu> LimitBreakSphereMenu() { return _Get(_LimitBreakSphereMenu, "LimitBreakSphereMenu"); }
    Ref<::EvolutionMenu> EvolutionMenu() { return _Get(_EvolutionMenu, "EvolutionMenu"); }
    Ref<::HeroPointMenu> HeroPointMenu() { return _Get(_HeroPointMenu, "HeroPointMenu"); }
    Ref<::LimitBreakPointMenu> LimitBreakPointMenu() { return _Get(_LimitBreakPointMenu, "LimitBreakPointMenu"); }
    Ref<::LuckMenu> LuckMenu() { return _Get(_LuckMenu, "LuckMenu"); }
    Ref<::SecretNoteMenu> SecretNoteMenu() { return _Get(_SecretNoteMenu, "SecretNoteMenu"); }
    Ref<::SmithMenu> SmithMenu() { return _Get(_SmithMenu, "SmithMenu"); }
    Ref<::OfferItemMenu> OfferItemMenu() { return _Get(_OfferItemMenu, "OfferItemMenu"); }
    Ref<::VipCourseMenu> VipCourseMenu() { return _Get(_VipCourseMenu, "VipCourseMenu"); }
    Ref<::ChangeItemMenu> ChangeItemMenu() { return _Get(_ChangeItemMenu, "ChangeItemMenu"); }
    Ref<::BraveAwakingMenu> BraveAwakingMenu() { return _Get(_BraveAwakingMenu, "BraveAwakingMenu"); }
    Ref<::GachaMenu> GachaMenu() { return _Get(_GachaMenu, "GachaMenu"); }
    Ref<::RaidQuestMenu> RaidQuestMenu() { return _Get(_RaidQuestMenu, "RaidQuestMenu"); }
    Ref<::RankingQuestMenu> RankingQuestMenu() { return _Get(_RankingQuestMenu, "RankingQuestMenu"); }
    Ref<::DefenceRaidQuestMenu> DefenceRaidQuestMenu() { return _Get(_DefenceRaidQuestMenu, "DefenceRaidQuestMenu"); }
    Ref<::DefenceRaidBoxMenu> DefenceRaidBoxMenu() { return _Get(_DefenceRaidBoxMenu, "DefenceRaidBoxMenu"); }
    Ref<::ArenaMenu> ArenaMenu() { return _Get(_ArenaMenu, "ArenaMenu"); }
    Ref<::QuestConfirmationMenu> QuestConfirmationMenu()
    {
        return _Get(_QuestConfirmationMenu, "QuestConfirmationMenu");
    }
    /// Only on the first login.
    Ref<::TutorialEndImg> TutorialEndImg() { return _Get(_TutorialEndImg, "TutorialEndImg"); }
    Ref<::HomeDemoManager> HomeDemoManager() { return _Get(_HomeDemoManager, "HomeDemoManager"); }
    /// The template itself: the quest map copies its points from it.
    Ref<::HomePointHolder> HomePointHolder() { return _Get(_HomePointHolder, "HomePointHolder"); }

    // Whether a menu has been made; these never make one.
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsHomeBgExist() const { return static_cast<bool>(_HomeBg); }
    bool IsHomeDockExist() const { return static_cast<bool>(_HomeDock); }
    bool IsQuestMenuExist() const { return static_cast<bool>(_QuestMenu); }
    bool IsDungeonMenuExist() const { return static_cast<bool>(_DungeonMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsHomeSubMenuExist() const { return static_cast<bool>(_HomeSubMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsEquipmentOverWindowExist() const { return static_cast<bool>(_EquipmentOverWindow); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsItemMenuExist() const { return static_cast<bool>(_ItemMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsEquipmentChangeMenuExist() const { return static_cast<bool>(_EquipmentChangeMenu); }
    bool IsEquipmentEditMenuExist() const { return static_cast<bool>(_EquipmentEditMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsLoginBonusMenuExist() const { return static_cast<bool>(_LoginBonusMenu); }
    bool IsPartyMenuExist() const { return static_cast<bool>(_PartyMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsPresentMenuExist() const { return static_cast<bool>(_PresentMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsMissionMenuExist() const { return static_cast<bool>(_MissionMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsPanelMissionMenuExist() const { return static_cast<bool>(_PanelMissionMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsFriendMenuExist() const { return static_cast<bool>(_FriendMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsBookMenuExist() const { return static_cast<bool>(_BookMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsPlayerInfoMenuExist() const { return static_cast<bool>(_PlayerInfoMenu); }
    bool IsProfileMenuExist() const { return static_cast<bool>(_ProfileMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsHintMenuExist() const { return static_cast<bool>(_HintMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsHelpMenuExist() const { return static_cast<bool>(_HelpMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsTutorialListMenuExist() const { return static_cast<bool>(_TutorialListMenu); }
    bool IsCharacterListMenuExist() const { return static_cast<bool>(_CharacterListMenu); }
    bool IsCharacterMenuExist() const { return static_cast<bool>(_CharacterMenu); }
    bool IsMultiQuestMenuExist() const { return static_cast<bool>(_MultiQuestMenu); }
    bool IsGrowBoardMenuExist() const { return static_cast<bool>(_GrowBoardMenu); }
    bool IsLimitBreakSphereMenuExist() const { return static_cast<bool>(_LimitBreakSphereMenu); }
    bool IsEvolutionMenuExist() const { return static_cast<bool>(_EvolutionMenu); }
    bool IsHeroPointMenuExist() const { return static_cast<bool>(_HeroPointMenu); }
    bool IsLimitBreakPointMenuExist() const { return static_cast<bool>(_LimitBreakPointMenu); }
    bool IsLuckMenuExist() const { return static_cast<bool>(_LuckMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsSecretNoteMenuExist() const { return static_cast<bool>(_SecretNoteMenu); }
    bool IsSmithMenuExist() const { return static_cast<bool>(_SmithMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsOfferItemMenuExist() const { return static_cast<bool>(_OfferItemMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsVipCourseMenuExist() const { return static_cast<bool>(_VipCourseMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsChangeItemMenuExist() const { return static_cast<bool>(_ChangeItemMenu); }
    bool IsBraveAwakingMenuExist() const { return static_cast<bool>(_BraveAwakingMenu); }
    bool IsGachaMenuExist() const { return static_cast<bool>(_GachaMenu); }
    bool IsRaidQuestMenuExist() const { return static_cast<bool>(_RaidQuestMenu); }
    bool IsRankingQuestMenuExist() const { return static_cast<bool>(_RankingQuestMenu); }
    bool IsDefenceRaidQuestMenuExist() const { return static_cast<bool>(_DefenceRaidQuestMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsDefenceRaidBoxMenuExist() const { return static_cast<bool>(_DefenceRaidBoxMenu); }
    bool IsArenaMenuExist() const { return static_cast<bool>(_ArenaMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsQuestConfirmationMenuExist() const { return static_cast<bool>(_QuestConfirmationMenu); }
    /// Not called yet: a step that must not make this menu, only ask for it, would call this.
    bool IsTutorialEndImgExist() const { return static_cast<bool>(_TutorialEndImg); }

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
    };

    // The class is checked by its reflected name, so that this header needs none of the menus' own.
    template <class Menu>
    Ref<Menu> _Get(Ref<Menu>& field, std::string_view className)
    {
        if (!field)
            static_cast<engine::RefBase&>(field) = _InstantiatePrefab(className);
        return field;
    }
    /// Empty for a class without a row.
    Ref<engine::Component> _InstantiatePrefab(std::string_view className) const;

    std::vector<Entry> _AssetBundlePath;
    // Each menu once made, in the order of the table; empty until first asked for.
    Ref<::HomeBgManager> _HomeBg;
    Ref<::HomeDockManager> _HomeDock;
    Ref<::QuestMenu> _QuestMenu;
    Ref<::DungeonMenu> _DungeonMenu;
    Ref<::MultiQuestMenu> _MultiQuestMenu;
    Ref<::RaidQuestMenu> _RaidQuestMenu;
    Ref<::RankingQuestMenu> _RankingQuestMenu;
    Ref<::DefenceRaidQuestMenu> _DefenceRaidQuestMenu;
    Ref<::DefenceRaidBoxMenu> _DefenceRaidBoxMenu;
    Ref<::ArenaMenu> _ArenaMenu;
    Ref<::PartyMenu> _PartyMenu;
    Ref<::GachaMenu> _GachaMenu;
    Ref<::ChangeItemMenu> _ChangeItemMenu;
    Ref<::SecretNoteMenu> _SecretNoteMenu;
    Ref<::PresentMenu> _PresentMenu;
    Ref<::MissionMenu> _MissionMenu;
    Ref<::VipCourseMenu> _VipCourseMenu;
    Ref<::PanelMissionMenu> _PanelMissionMenu;
    Ref<::OfferItemMenu> _OfferItemMenu;
    Ref<::ItemMenu> _ItemMenu;
    Ref<::HomeSubMenu> _HomeSubMenu;
    Ref<::FriendMenu> _FriendMenu;
    Ref<::BookMenu> _BookMenu;
    Ref<::PlayerInfoMenu> _PlayerInfoMenu;
    Ref<::HelpMenu> _HelpMenu;
    Ref<::HintMenu> _HintMenu;
    Ref<::EquipmentChangeMenu> _EquipmentChangeMenu;
    Ref<::EquipmentOverWindow> _EquipmentOverWindow;
    Ref<::LoginBonusMenu> _LoginBonusMenu;
    Ref<::TutorialListMenu> _TutorialListMenu;
    Ref<::SmithMenu> _SmithMenu;
    Ref<::CharacterMenu> _CharacterMenu;
    Ref<::CharacterListMenu> _CharacterListMenu;
    Ref<::EvolutionMenu> _EvolutionMenu;
    Ref<::EquipmentEditMenu> _EquipmentEditMenu;
    Ref<::ProfileMenu> _ProfileMenu;
    Ref<::GrowBoardMenu> _GrowBoardMenu;
    Ref<::LuckMenu> _LuckMenu;
    Ref<::HeroPointMenu> _HeroPointMenu;
    Ref<::LimitBreakPointMenu> _LimitBreakPointMenu;
    Ref<::LimitBreakSphereMenu> _LimitBreakSphereMenu;
    Ref<::BraveAwakingMenu> _BraveAwakingMenu;
    Ref<::QuestConfirmationMenu> _QuestConfirmationMenu;
    Ref<::TutorialEndImg> _TutorialEndImg;
    Ref<::HomeDemoManager> _HomeDemoManager;
    Ref<::HomePointHolder> _HomePointHolder;
};
