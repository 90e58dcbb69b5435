/*
 * Declares the single holder of the overlays that outlive the scenes. An overlay has a public
 * template, a private reference and a getter; OnCreated turns the first into the second, and the
 * getter hands it out. Callers go through Instance() and must be ready for an empty holder as well
 * as an empty overlay. A new overlay also needs its place in the reflected field list, in
 * OnCreated and in Initialize.
 */
#pragma once

#include "core/Core.h"

// Forward declarations are enough, because the class only holds references to these types. Code
// that calls through a getter must include the header of that overlay itself.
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
// Defined in Fader.h beside Fader, not in a header of its own.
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
    // Empty until a holder has run OnCreated, so test it before use.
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
    // Also decides whether ConnectionWaitingPrefab is used: while this is empty, neither of the
    // two is made.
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
    // This template and the next give two separate menus of the same EquipmentSortMenu class, so
    // each keeps its own state.
    Shared<engine::Template> EquipmentSortMenuPrefab;
    Shared<engine::Template> EquipmentChangeSortMenuPrefab;
    Shared<engine::Template> SuddenMultiQuestMenuPrefab;
    Shared<engine::Template> TutorialMenuPrefab;
    Shared<engine::Template> UserThankyouMenuPrefab;
    Shared<engine::Template> SupportMenuPrefab;
    Shared<engine::Template> ScreenCleanerPrefab;
    Shared<engine::Template> ConversationMenuPrefab;

    // The overlays made from the templates, empty where a template is.
    Ref<::Fader> Fader() const { return _Fader; }
    // The leading :: is needed, since inside this class the plain name Dialog means the getter and
    // not the type. The same holds for the other getters named after their types.
    Ref<::Dialog> Dialog() const { return _Dialog; }
    Ref<::UseSapphireDialog> UseSapphireDialog() const { return _UseSapphireDialog; }
    Ref<::WebWindow> WebWindow() const { return _WebWindow; }
    Ref<::Notification> Notification() const { return _Notification; }
    // The sign that the ConnectionPrompts hooks start, end and ask about; ConnectionWaiting below
    // is another class, which those hooks do not use directly.
    Ref<::ConnectionWaiter> ConnectionWaiterForSystem() const { return _ConnectionWaiterForSystem; }
    Ref<::ConnectionWaiting> ConnectionWaiting() const { return _ConnectionWaiting; }
    Ref<::Flasher> Flasher() const { return _Flasher; }
    Ref<::NowLoading> NowLoading() const { return _NowLoading; }
    Ref<::SapphireMenu> SapphireMenu() const { return _SapphireMenu; }
    Ref<::MigrateExecMenu> MigrateExecMenu() const { return _MigrateExecMenu; }
    Ref<::VelmarMembersMenu> VelmarMembersMenu() const { return _VelmarMembersMenu; }
    Ref<::ConfirmClearCache> ConfirmClearCache() const { return _ConfirmClearCache; }
    Ref<::SettingMenu> SettingMenu() const { return _SettingMenu; }
    Ref<::TipsMenu> Tips() const { return _TipsMenu; }
    Ref<::Transition> Transition() const { return _Transition; }
    Ref<::AllButtonMasking> AllButtonMasking() const { return _AllButtonMasking; }
    Ref<::CharacterStatusMenu> CharacterStatusMenu() const { return _CharacterStatusMenu; }
    Ref<::EquipmentStatusMenu> EquipmentStatusMenu() const { return _EquipmentStatusMenu; }
    Ref<::CharacterSortMenu> CharacterSortMenu() const { return _CharacterSortMenu; }
    Ref<::EquipmentSortMenu> EquipmentSortMenu() const { return _EquipmentSortMenu; }
    Ref<::EquipmentSortMenu> EquipmentChangeSortMenu() const { return _EquipmentChangeSortMenu; }
    // Initialize ends the session of this menu, where the other overlays are only asked to close.
    Ref<::SuddenMultiQuestMenu> SuddenMultiQuestMenu() const { return _SuddenMultiQuestMenu; }
    Ref<::TutorialMenu> TutorialMenu() const { return _TutorialMenu; }
    Ref<::UserThankyouMenu> UserThankyouMenu() const { return _UserThankyouMenu; }
    Ref<::SupportMenu> SupportMenu() const { return _SupportMenu; }
    Ref<::ScreenCleaner> ScreenCleaner() const { return _ScreenCleaner; }
    Ref<::ConversationMenu> ConversationMenu() const { return _ConversationMenu; }

protected:
    // Until this has run, the overlay getters return empty references.
    void OnCreated() override;

private:
    // These references are filled by _Create during OnCreated and not reset by Initialize, so
    // closing an overlay does not empty its reference.
    Ref<::Fader> _Fader;
    Ref<::Dialog> _Dialog;
    Ref<::UseSapphireDialog> _UseSapphireDialog;
    Ref<::WebWindow> _WebWindow;
    Ref<::Notification> _Notification;
    // Filled only when ConnectionWaiterPrefab is set, in the same step as _ConnectionWaiting.
    Ref<::ConnectionWaiter> _ConnectionWaiterForSystem;
    Ref<::ConnectionWaiting> _ConnectionWaiting;
    Ref<::Flasher> _Flasher;
    Ref<::NowLoading> _NowLoading;
    Ref<::SapphireMenu> _SapphireMenu;
    Ref<::MigrateExecMenu> _MigrateExecMenu;
    Ref<::VelmarMembersMenu> _VelmarMembersMenu;
    Ref<::ConfirmClearCache> _ConfirmClearCache;
    Ref<::SettingMenu> _SettingMenu;
    Ref<::TipsMenu> _TipsMenu;
    Ref<::Transition> _Transition;
    Ref<::AllButtonMasking> _AllButtonMasking;
    Ref<::CharacterStatusMenu> _CharacterStatusMenu;
    Ref<::EquipmentStatusMenu> _EquipmentStatusMenu;
    Ref<::CharacterSortMenu> _CharacterSortMenu;
    Ref<::EquipmentSortMenu> _EquipmentSortMenu;
    Ref<::EquipmentSortMenu> _EquipmentChangeSortMenu;
    Ref<::SuddenMultiQuestMenu> _SuddenMultiQuestMenu;
    Ref<::TutorialMenu> _TutorialMenu;
    Ref<::UserThankyouMenu> _UserThankyouMenu;
    Ref<::SupportMenu> _SupportMenu;
    Ref<::ScreenCleaner> _ScreenCleaner;
    Ref<::ConversationMenu> _ConversationMenu;
    // Defined in the source file, which is enough while only that file calls it; a call from
    // another source file would find no definition to link to.
    template <class Overlay>
    void _Create(const Shared<engine::Template>& prefab, Ref<Overlay>& overlay);

    // Being inline, it has its one definition here and needs none in the source file. OnCreated
    // sets it, so the holder created last is the current one.
    static inline Ref<CommonHudManager> _Instance;
};
