#include "ui/framework/overlays/CommonHudManager.h"

#include "app/overlay/AllButtonMasking.h"
#include "app/overlay/ConfirmClearCache.h"
#include "app/overlay/ConnectionWaiter.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/SaveProblemNotice.h"
#include "app/overlay/ScreenCleaner.h"
#include "app/overlay/UseSapphireDialog.h"
#include "app/overlay/WebWindow.h"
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
template <class Overlay, class... Arguments>
void Close(const Ref<Overlay>& overlay, Arguments... arguments)
{
    if (overlay)
        overlay->RequestEnd(arguments...);
}
} // namespace common_hud_manager

template <class Overlay>
void CommonHudManager::_Create(const Shared<engine::Template>& prefab, Ref<Overlay>& overlay)
{
    if (prefab)
        overlay = engine::Instantiate(prefab, GetNode())->GetComponent<Overlay>();
}

void CommonHudManager::OnCreated()
{
    using common_hud_manager::Close;
    _Instance = this;
    GetNode()->KeepAcrossScenes();

    // The overlays become the holder's children in this order.
    _Create(FaderPrefab, Fader);
    _Create(DialogPrefab, Dialog);
    _Create(UseSapphireDialogPrefab, UseSapphireDialog);
    _Create(NotificationPrefab, Notification);
    // The spinner of the menus and the system's waiting sign come as a pair, or not at all.
    if (ConnectionWaiterPrefab)
    {
        _Create(ConnectionWaitingPrefab, ConnectionWaiting);
        _Create(ConnectionWaiterPrefab, ConnectionWaiterForSystem);
    }
    _Create(FlasherPrefab, Flasher);
    _Create(NowLoadingPrefab, NowLoading);
    _Create(SapphireMenuPrefab, SapphireMenu);
    Close(SapphireMenu);
    _Create(MigrateExecMenuPrefab, MigrateExecMenu);
    Close(MigrateExecMenu);
    _Create(VelmarMembersMenuPrefab, VelmarMembersMenu);
    Close(VelmarMembersMenu);
    _Create(ConfirmClearCachePrefab, ConfirmClearCache);
    _Create(SettingMenuPrefab, SettingMenu);
    _Create(TipsMenuPrefab, Tips);
    _Create(TransitionPrefab, Transition);
    _Create(AllButtonMaskingPrefab, AllButtonMasking);
    _Create(EquipmentStatusMenuPrefab, EquipmentStatusMenu);
    _Create(CharacterStatusMenuPrefab, CharacterStatusMenu);
    _Create(EquipmentSortMenuPrefab, EquipmentSortMenu);
    _Create(EquipmentChangeSortMenuPrefab, EquipmentChangeSortMenu);
    _Create(CharacterSortMenuPrefab, CharacterSortMenu);
    _Create(WebWindowPrefab, WebWindow);
    _Create(SuddenMultiQuestMenuPrefab, SuddenMultiQuestMenu);
    Close(SuddenMultiQuestMenu);
    _Create(TutorialMenuPrefab, TutorialMenu);
    _Create(UserThankyouMenuPrefab, UserThankyouMenu);
    Close(UserThankyouMenu);
    _Create(SupportMenuPrefab, SupportMenu);
    Close(SupportMenu);
    _Create(ScreenCleanerPrefab, ScreenCleaner);
    _Create(ConversationMenuPrefab, ConversationMenu);
    GetNode()->AddComponent<SaveProblemNotice>();
    InitializeSortMenus();
}

void CommonHudManager::InitializeSortMenus()
{
    for (const Ref<::EquipmentSortMenu>& menu : {EquipmentSortMenu, EquipmentChangeSortMenu})
    {
        if (menu)
            menu->Initialize();
    }
    if (CharacterSortMenu)
        CharacterSortMenu->Initialize();
}

void CommonHudManager::Initialize()
{
    using common_hud_manager::Close;
    Close(Fader, 0.0f);
    Close(Dialog);
    Close(UseSapphireDialog);
    Close(Notification);
    Close(ConnectionWaiting);
    Close(ConnectionWaiterForSystem, 0.0f);
    Close(Flasher);
    Close(NowLoading, 0.0f);
    Close(SapphireMenu);
    Close(MigrateExecMenu);
    Close(VelmarMembersMenu);
    Close(ConfirmClearCache);
    Close(SettingMenu);
    Close(Tips);
    Close(Transition);
    Close(AllButtonMasking);
    Close(EquipmentStatusMenu);
    Close(CharacterStatusMenu);
    Close(EquipmentSortMenu);
    Close(EquipmentChangeSortMenu);
    Close(CharacterSortMenu);
    Close(WebWindow);
    Close(SuddenMultiQuestMenu);
    Close(TutorialMenu);
    Close(UserThankyouMenu);
    Close(SupportMenu);
    Close(ScreenCleaner);
    Close(ConversationMenu);
}
