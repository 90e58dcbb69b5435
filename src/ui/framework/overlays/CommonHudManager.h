#pragma once

#include "core/Core.h"

class AllButtonMasking;
class CharacterSortMenu;
class CharacterStatusMenu;
class ConfirmClearCache;
class ConnectionWaiter;
class ConnectionWaiting;
class ConversationMenu;
class Dialog;
class EquipmentSortMenu;
class EquipmentStatusMenu;
class Fader;
class Flasher;
class MigrateExecMenu;
class Notification;
class NowLoading;
class SapphireMenu;
class ScreenCleaner;
class SettingMenu;
class SuddenMultiQuestMenu;
class SupportMenu;
class TipsMenu;
class Transition;
class TutorialMenu;
class UseSapphireDialog;
class UserThankyouMenu;
class VelmarMembersMenu;
class WebWindow;

/// Creates the overlays and menus that all scenes share, and keeps them to the end of the run.
class CommonHudManager : public engine::Component
{
public:
    static Ref<CommonHudManager> Instance() { return _Instance; }

    /// Closes every overlay, for a fresh start.
    void Initialize();
    /// Takes the three sort menus back to the saved keys and orders, with every filter off.
    void InitializeSortMenus();

    // Each template may be left empty; its overlay is then empty too.
    Shared<engine::Template> FaderPrefab;
    Shared<engine::Template> DialogPrefab;
    Shared<engine::Template> UseSapphireDialogPrefab;
    Shared<engine::Template> WebWindowPrefab;
    Shared<engine::Template> NotificationPrefab;
    Shared<engine::Template> ConnectionWaiterPrefab;
    Shared<engine::Template> ConnectionWaitingPrefab;
    Shared<engine::Template> FlasherPrefab;
    Shared<engine::Template> NowLoadingPrefab;
    Shared<engine::Template> SapphireMenuPrefab;
    Shared<engine::Template> MigrateExecMenuPrefab;
    Shared<engine::Template> VelmarMembersMenuPrefab;
    Shared<engine::Template> ConfirmClearCachePrefab;
    Shared<engine::Template> SettingMenuPrefab;
    Shared<engine::Template> TipsMenuPrefab;
    Shared<engine::Template> TransitionPrefab;
    Shared<engine::Template> AllButtonMaskingPrefab;
    Shared<engine::Template> CharacterStatusMenuPrefab;
    Shared<engine::Template> EquipmentStatusMenuPrefab;
    Shared<engine::Template> CharacterSortMenuPrefab;
    Shared<engine::Template> EquipmentSortMenuPrefab;
    Shared<engine::Template> EquipmentChangeSortMenuPrefab;
    Shared<engine::Template> SuddenMultiQuestMenuPrefab;
    Shared<engine::Template> TutorialMenuPrefab;
    Shared<engine::Template> UserThankyouMenuPrefab;
    Shared<engine::Template> SupportMenuPrefab;
    Shared<engine::Template> ScreenCleanerPrefab;
    Shared<engine::Template> ConversationMenuPrefab;

    Ref<::Fader> Fader;
    Ref<::Dialog> Dialog;
    Ref<::UseSapphireDialog> UseSapphireDialog;
    Ref<::WebWindow> WebWindow;
    Ref<::Notification> Notification;
    Ref<::ConnectionWaiter> ConnectionWaiterForSystem;
    Ref<::ConnectionWaiting> ConnectionWaiting;
    Ref<::Flasher> Flasher;
    Ref<::NowLoading> NowLoading;
    Ref<::SapphireMenu> SapphireMenu;
    Ref<::MigrateExecMenu> MigrateExecMenu;
    Ref<::VelmarMembersMenu> VelmarMembersMenu;
    Ref<::ConfirmClearCache> ConfirmClearCache;
    Ref<::SettingMenu> SettingMenu;
    Ref<::TipsMenu> Tips;
    Ref<::Transition> Transition;
    Ref<::AllButtonMasking> AllButtonMasking;
    Ref<::CharacterStatusMenu> CharacterStatusMenu;
    Ref<::EquipmentStatusMenu> EquipmentStatusMenu;
    Ref<::CharacterSortMenu> CharacterSortMenu;
    Ref<::EquipmentSortMenu> EquipmentSortMenu;
    Ref<::EquipmentSortMenu> EquipmentChangeSortMenu;
    Ref<::SuddenMultiQuestMenu> SuddenMultiQuestMenu;
    Ref<::TutorialMenu> TutorialMenu;
    Ref<::UserThankyouMenu> UserThankyouMenu;
    Ref<::SupportMenu> SupportMenu;
    Ref<::ScreenCleaner> ScreenCleaner;
    Ref<::ConversationMenu> ConversationMenu;

protected:
    void OnCreated() override;

private:
    template <class Overlay>
    void _Create(const Shared<engine::Template>& prefab, Ref<Overlay>& overlay);

    static inline Ref<CommonHudManager> _Instance;
};
