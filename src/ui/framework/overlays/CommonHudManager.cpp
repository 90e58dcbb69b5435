#include "ui/framework/overlays/CommonHudManager.h"

#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/overlays/Fader.h"
#include "ui/framework/overlays/Flasher.h"
#include "ui/framework/overlays/Notification.h"
#include "ui/framework/overlays/NowLoading.h"
#include "ui/framework/overlays/TipsMenu.h"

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
    // TODO(SapphireMenu): create and close it; likewise MigrateExecMenu, VelmarMembersMenu, SettingMenu, SupportMenu,
    // UserThankyouMenu, SuddenMultiQuestMenu, CharacterStatusMenu and EquipmentStatusMenu.
    // TODO(EquipmentSortMenu): create and close both instances and CharacterSortMenu, and Initialize the three here.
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
}
