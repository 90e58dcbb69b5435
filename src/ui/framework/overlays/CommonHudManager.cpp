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
    _Instance = this;
    GetNode()->KeepAcrossScenes();

    _Create(FaderPrefab, Fader);
    _Create(DialogPrefab, Dialog);
    _Create(NotificationPrefab, Notification);
    _Create(FlasherPrefab, Flasher);
    _Create(NowLoadingPrefab, NowLoading);
    _Create(TipsMenuPrefab, Tips);
    _Create(TransitionPrefab, Transition);
    _Create(ConnectionWaitingPrefab, ConnectionWaiting);
    _Create(ConnectionWaiterPrefab, ConnectionWaiterForSystem);
    _Create(AllButtonMaskingPrefab, AllButtonMasking);
    _Create(ScreenCleanerPrefab, ScreenCleaner);
    _Create(ConfirmClearCachePrefab, ConfirmClearCache);
    _Create(UseSapphireDialogPrefab, UseSapphireDialog);
    _Create(WebWindowPrefab, WebWindow);
    _Create(ConversationMenuPrefab, ConversationMenu);
    _Create(TutorialMenuPrefab, TutorialMenu);
    _Create(CharacterStatusMenuPrefab, CharacterStatusMenu);
    _Create(CharacterSortMenuPrefab, CharacterSortMenu);
    GetNode()->AddComponent<SaveProblemNotice>();
    _Create(SapphireMenuPrefab, SapphireMenu);
    common_hud_manager::Close(SapphireMenu);
    _Create(SettingMenuPrefab, SettingMenu);
    _Create(SupportMenuPrefab, SupportMenu);
    common_hud_manager::Close(SupportMenu);
    _Create(UserThankyouMenuPrefab, UserThankyouMenu);
    common_hud_manager::Close(UserThankyouMenu);
    _Create(MigrateExecMenuPrefab, MigrateExecMenu);
    common_hud_manager::Close(MigrateExecMenu);
    _Create(VelmarMembersMenuPrefab, VelmarMembersMenu);
    common_hud_manager::Close(VelmarMembersMenu);
    _Create(SuddenMultiQuestMenuPrefab, SuddenMultiQuestMenu);
    common_hud_manager::Close(SuddenMultiQuestMenu);
    _Create(EquipmentStatusMenuPrefab, EquipmentStatusMenu);
    _Create(EquipmentSortMenuPrefab, EquipmentSortMenu);
    _Create(EquipmentChangeSortMenuPrefab, EquipmentChangeSortMenu);
    InitializeSortMenus();
}

void CommonHudManager::InitializeSortMenus()
{
    if (CharacterSortMenu)
        CharacterSortMenu->Initialize();
    for (const Ref<::EquipmentSortMenu>& menu : {EquipmentSortMenu, EquipmentChangeSortMenu})
    {
        if (menu)
            menu->Initialize();
    }
}

void CommonHudManager::Initialize()
{
    using common_hud_manager::Close;
    Close(Fader, 0.0f);
    Close(Dialog);
    Close(Notification);
    Close(Flasher);
    Close(NowLoading, 0.0f);
    Close(Tips);
    Close(Transition);
    Close(ConnectionWaiting);
    Close(ConnectionWaiterForSystem, 0.0f);
    Close(AllButtonMasking);
    Close(ScreenCleaner);
    Close(ConfirmClearCache);
    Close(UseSapphireDialog);
    Close(SapphireMenu);
    Close(SettingMenu);
    Close(SupportMenu);
    Close(SuddenMultiQuestMenu);
    Close(WebWindow);
    Close(ConversationMenu);
    Close(TutorialMenu);
    Close(UserThankyouMenu);
    Close(MigrateExecMenu);
    Close(VelmarMembersMenu);
    Close(CharacterStatusMenu);
    Close(CharacterSortMenu);
    Close(EquipmentStatusMenu);
    Close(EquipmentSortMenu);
    Close(EquipmentChangeSortMenu);
}
