/*
 * Builds the shared overlays once, under a node that survives scene changes, and publishes itself
 * through a static reference that other code reads with Instance(). OnCreated first points the
 * hooks of ConnectionPrompts at the current holder, then makes one overlay per template, closes
 * some of the menus at once and sets up the sort menus. Initialize later asks the same overlays to
 * close without destroying them. A template may be unset, so references are tested before they are
 * called through.
 */
#include "ui/framework/overlays/CommonHudManager.h"

#include "app/overlay/AllButtonMasking.h"
#include "app/overlay/ConfirmClearCache.h"
#include "app/overlay/ConnectionWaiter.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/SaveProblemNotice.h"
#include "app/overlay/ScreenCleaner.h"
#include "app/overlay/UseSapphireDialog.h"
#include "app/overlay/WebWindow.h"
#include "net/api/ConnectionPrompts.h"
#include "ui/character/equipment/EquipmentStatusMenu.h"
#include "ui/character/sort/CharacterSortMenu.h"
#include "ui/character/sort/EquipmentSortMenu.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/overlays/Flasher.h"
#include "ui/framework/overlays/Notification.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/framework/overlays/TipsMenu.h"
#include "ui/multi/SuddenMultiQuestMenu.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "ui/system/conversation/ConversationMenu.h"
#include "ui/system/migration/MigrateExecMenu.h"
#include "ui/system/migration/VelmarMembersMenu.h"
#include "ui/system/review/UserThankyouMenu.h"
#include "ui/system/setting/SettingMenu.h"
#include "ui/system/support/SupportMenu.h"
#include "ui/system/tutorial/TutorialMenu.h"

REFLECT(CommonHudManager, engine::Component,
        OPTIONAL_FIELDS(FaderPrefab, DialogPrefab, UseSapphireDialogPrefab, WebWindowPrefab, NotificationPrefab,
                        ConnectionWaiterPrefab, ConnectionWaitingPrefab, FlasherPrefab, NowLoadingPrefab,
                        SapphireMenuPrefab, MigrateExecMenuPrefab, VelmarMembersMenuPrefab, ConfirmClearCachePrefab,
                        SettingMenuPrefab, TipsMenuPrefab, TransitionPrefab, AllButtonMaskingPrefab,
                        CharacterStatusMenuPrefab, EquipmentStatusMenuPrefab, CharacterSortMenuPrefab,
                        EquipmentSortMenuPrefab, EquipmentChangeSortMenuPrefab, SuddenMultiQuestMenuPrefab,
                        TutorialMenuPrefab, UserThankyouMenuPrefab, SupportMenuPrefab, ScreenCleanerPrefab,
                        ConversationMenuPrefab));

namespace common_hud_manager
{
// Hands its arguments on to the overlay's own RequestEnd: Close(_Fader, 0.0f) reaches the form
// that takes a time, Close(_Dialog) the one that takes nothing. An empty reference is skipped. The
// call needs the overlay's complete type, so its header must be included above.
template <class Overlay, class... Arguments>
void Close(const Ref<Overlay>& overlay, Arguments... arguments)
{
    if (overlay)
        overlay->RequestEnd(arguments...);
}

/// The requests' waiting sign and dialogs are this holder's overlays, whichever holder is current when they ask.
void ServeConnectionPrompts()
{
    // Without a holder or a waiter this answers false, so code that polls it sees no wait in
    // progress.
    ConnectionPrompts::IsWaiting = [] {
        const auto hud = CommonHudManager::Instance();
        return hud && hud->ConnectionWaiterForSystem() && hud->ConnectionWaiterForSystem()->IsBusy();
    };
    ConnectionPrompts::StartWaiting = [] {
        if (const auto hud = CommonHudManager::Instance(); hud && hud->ConnectionWaiterForSystem())
            hud->ConnectionWaiterForSystem()->RequestStart();
    };
    ConnectionPrompts::EndWaiting = [](bool atOnce) {
        const auto hud = CommonHudManager::Instance();
        if (!hud || !hud->ConnectionWaiterForSystem())
            return;
        // The zero is what Initialize passes to the same waiter too; otherwise the waiter's form
        // without arguments settles how it closes.
        if (atOnce)
            hud->ConnectionWaiterForSystem()->RequestEnd(0);
        else
            hud->ConnectionWaiterForSystem()->RequestEnd();
    };
    // This reaches the Dialog overload with button texts but no time, so the box opens with its
    // default start time. With no dialog to show, neither OnOk nor OnCancel is called from here.
    ConnectionPrompts::ShowDialog = [](const ConnectionPrompts::Dialog& dialog) {
        if (const auto hud = CommonHudManager::Instance(); hud && hud->Dialog())
            hud->Dialog()->RequestStart(dialog.Message, dialog.Ok, dialog.Cancel, dialog.Cancelable, dialog.OnOk,
                                        dialog.OnCancel, dialog.Title);
    };
    // This reaches further than the waiting sign and the dialog: Initialize closes the menus as
    // well and ends the sudden room's session.
    ConnectionPrompts::CloseOverlays = [] {
        if (const auto hud = CommonHudManager::Instance())
            hud->Initialize();
    };
}
} // namespace common_hud_manager

// Makes the overlay a child of this node and keeps its component. With an empty prefab the
// reference is left as it was, which during OnCreated means empty.
template <class Overlay>
void CommonHudManager::_Create(const Shared<engine::Template>& prefab, Ref<Overlay>& overlay)
{
    if (prefab)
        overlay = engine::Instantiate(prefab, GetNode())->GetComponent<Overlay>();
}

void CommonHudManager::OnCreated()
{
    using common_hud_manager::Close;
    // Set before the overlays are made, so code that asks for Instance() meanwhile gets this
    // holder, though some of its overlays are still empty.
    _Instance = this;
    GetNode()->KeepAcrossScenes();
    common_hud_manager::ServeConnectionPrompts();

    // The overlays become the holder's children in this order.
    _Create(FaderPrefab, _Fader);
    _Create(DialogPrefab, _Dialog);
    _Create(UseSapphireDialogPrefab, _UseSapphireDialog);
    _Create(NotificationPrefab, _Notification);
    // The spinner of the menus and the system's waiting sign come as a pair, or not at all.
    if (ConnectionWaiterPrefab)
    {
        // ConnectionWaiterPrefab decides for both: a ConnectionWaitingPrefab set without it is not
        // used.
        _Create(ConnectionWaitingPrefab, _ConnectionWaiting);
        _Create(ConnectionWaiterPrefab, _ConnectionWaiterForSystem);
    }
    _Create(FlasherPrefab, _Flasher);
    _Create(NowLoadingPrefab, _NowLoading);
    _Create(SapphireMenuPrefab, _SapphireMenu);
    // Asked to close as soon as it exists, like the other menus followed by a Close below;
    // overlays without one keep the state they are created in.
    Close(_SapphireMenu);
    _Create(MigrateExecMenuPrefab, _MigrateExecMenu);
    Close(_MigrateExecMenu);
    _Create(VelmarMembersMenuPrefab, _VelmarMembersMenu);
    Close(_VelmarMembersMenu);
    _Create(ConfirmClearCachePrefab, _ConfirmClearCache);
    _Create(SettingMenuPrefab, _SettingMenu);
    _Create(TipsMenuPrefab, _TipsMenu);
    _Create(TransitionPrefab, _Transition);
    _Create(AllButtonMaskingPrefab, _AllButtonMasking);
    _Create(EquipmentStatusMenuPrefab, _EquipmentStatusMenu);
    _Create(CharacterStatusMenuPrefab, _CharacterStatusMenu);
    _Create(EquipmentSortMenuPrefab, _EquipmentSortMenu);
    _Create(EquipmentChangeSortMenuPrefab, _EquipmentChangeSortMenu);
    _Create(CharacterSortMenuPrefab, _CharacterSortMenu);
    _Create(WebWindowPrefab, _WebWindow);
    _Create(SuddenMultiQuestMenuPrefab, _SuddenMultiQuestMenu);
    // Here the menu is only asked to close, while Initialize calls its EndSession instead.
    Close(_SuddenMultiQuestMenu);
    _Create(TutorialMenuPrefab, _TutorialMenu);
    _Create(UserThankyouMenuPrefab, _UserThankyouMenu);
    Close(_UserThankyouMenu);
    _Create(SupportMenuPrefab, _SupportMenu);
    Close(_SupportMenu);
    _Create(ScreenCleanerPrefab, _ScreenCleaner);
    _Create(ConversationMenuPrefab, _ConversationMenu);
    // Added straight to this node, so it needs no template, and Initialize does not touch it.
    GetNode()->AddComponent<SaveProblemNotice>();
    // Must come after the sort menus are made, because empty references are passed over and the
    // menus would stay without their setup.
    InitializeSortMenus();
}

void CommonHudManager::InitializeSortMenus()
{
    // Both equipment menus are of one class and share the loop; the character menu has a class of
    // its own.
    for (const Ref<::EquipmentSortMenu>& menu : {_EquipmentSortMenu, _EquipmentChangeSortMenu})
    {
        if (menu)
            menu->Initialize();
    }
    if (_CharacterSortMenu)
        _CharacterSortMenu->Initialize();
}

// Overlays built on HudManagerBase only queue the request here, so they may still be on screen
// when this returns. The references stay valid, and the overlays can be opened again.
void CommonHudManager::Initialize()
{
    using common_hud_manager::Close;
    // A time of zero replaces the fader's default end time, so the cover lifts without a gradual
    // fade.
    Close(_Fader, 0.0f);
    // An open question closes unanswered. If a button was pressed but its callback has not run
    // yet, that callback is dropped too.
    Close(_Dialog);
    Close(_UseSapphireDialog);
    Close(_Notification);
    Close(_ConnectionWaiting);
    Close(_ConnectionWaiterForSystem, 0.0f);
    Close(_Flasher);
    Close(_NowLoading, 0.0f);
    Close(_SapphireMenu);
    Close(_MigrateExecMenu);
    Close(_VelmarMembersMenu);
    Close(_ConfirmClearCache);
    Close(_SettingMenu);
    Close(_TipsMenu);
    Close(_Transition);
    Close(_AllButtonMasking);
    Close(_EquipmentStatusMenu);
    Close(_CharacterStatusMenu);
    Close(_EquipmentSortMenu);
    Close(_EquipmentChangeSortMenu);
    Close(_CharacterSortMenu);
    Close(_WebWindow);
    // The sudden room outlives the scenes, but not the player's session.
    if (_SuddenMultiQuestMenu)
        _SuddenMultiQuestMenu->EndSession();
    Close(_TutorialMenu);
    Close(_UserThankyouMenu);
    Close(_SupportMenu);
    Close(_ScreenCleaner);
    Close(_ConversationMenu);
}
