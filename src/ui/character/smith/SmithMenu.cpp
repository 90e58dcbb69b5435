/*
 * Runs the smith's page and its sale page by opening and closing canvases of one menu. On the sale
 * page, a tap in the equipment list changes the ids in _SmithSellEquipmentIds, and
 * _UpdateSmithSell redraws gold, count, status panel and sell button from them. Selling goes from
 * the sell button through a confirmation dialog to a user data edit, after which the page is
 * filled anew. The sale page opens through the task _StartSmithSell, which masks the buttons
 * meanwhile; the sort window returns through the same task. RequestStart has to come first, since
 * it stores the resources and callbacks that the handlers use.
 */
#include "ui/character/smith/SmithMenu.h"

#include "app/overlay/AllButtonMasking.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/SkillTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/EquipmentStatus.h"
#include "ui/character/equipment/EquipmentList.h"
#include "ui/character/equipment/EquipmentStatusMenu.h"
#include "ui/character/sort/EquipmentSortMenu.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/HomeBgManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/home/view/HomeViewManager.h"
#include "ui/home/view/HomeViewRootManager.h"
#include "ui/shop/exchange/ChangeItemMenu.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/persist/PersistNewInfo.h"
#include "userdata/persist/PersistProgress.h"

// The handlers that code hooks up itself, such as OnCallbackSmithSellSelect in RequestStart, are
// not listed here.
REFLECT(SmithMenu, HudManagerBase,
        FIELDS(SmithSellEquipmentList, SmithSellEarnGold, SmithSellSelectCount, EquipmentEquipmentStatus,
               EquipmentCount, SortedText, Orderedtext, NoEquipmentText, NoEquipmentSortedText, EquipmentSellButton),
        METHODS(OnSmithBack, OnSmithBuySapphire, OnSmithChangeItem, OnSmithSell, OnSmithSellBack, OnSmithSellSell,
                OnOpenEquipmentSortWindow));

namespace smith_menu
{

constexpr const char* SmithModel = "other_em031";
constexpr int SmithAnchor = 1;
constexpr int TutorialPage = 7;
// OnFrame alternates these two times: the comment stays for 5 seconds, goes, and comes back 3
// seconds later.
constexpr float CommentShownSeconds = 5.0f;
constexpr float CommentHiddenSeconds = 3.0f;
// The lowest rarity that adds the red rarity warning to the sale's question: a piece of rarity 3
// passes without it, one of rarity 4 brings it.
constexpr int WarnedRarity = 4;
constexpr const char* SellTitle = "装備売却";

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void PlayCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

// Passes no callbacks, so nothing on the page depends on how the player closes the notice.
void Tell(const std::string& message, const std::string& title)
{
    CommonHudManager::Instance()->Dialog()->RequestStart(message, "OK", "", false, nullptr, nullptr, title);
}

// The user data without a tag, asked for anew at each call. The sale writes through the data
// tagged EQUIPMENT_SELL instead.
Shared<UserDataUser> Live()
{
    return UserDataSystem::Instance()->GetUserData();
}

Ref<EquipmentSortMenu> Sorter()
{
    return CommonHudManager::Instance()->EquipmentSortMenu();
}

Ref<AllButtonMasking> Mask()
{
    return CommonHudManager::Instance()->AllButtonMasking();
}

// The result can be null for an id without a master row, so callers test it before reading gold or
// rarity.
Shared<MasterDataEquipmentRow> RowOf(const UserDataEquipment& piece)
{
    return MasterDataSystem::Instance()->EquipmentData().GetData(piece.equipment_id);
}

// A canvas that is still fading in counts as started but is in transition, so it does not pass
// yet.
bool IsFullyOpen(const Ref<CanvasGroupManager>& canvas)
{
    return canvas->IsStartingOrRunning() && !canvas->IsTransition();
}

/// How the owned count stands against the box's room.
std::string CountColor(size_t count, int capacity)
{
    // A negative capacity is raised to 0 before the cast; as a size_t it would become a huge
    // number and every count would look white. With room for 100, 99 pieces give white, 100 orange
    // and 101 red.
    const auto room = static_cast<size_t>(std::max(capacity, 0));
    if (count == room)
        return "orange";
    return count > room ? "red" : "white";
}

} // namespace smith_menu

// Runs on each visit to the smith. The canvases, background and view are set every time, while the
// part below the _IsSetUp test runs on the first visit alone.
void SmithMenu::RequestStart(Ref<HomeRootResources> resources, Ref<HomeViewRootManager> homeViewRootManager,
                             std::function<void()> onClose, LockCallback onLock)
{
    using namespace smith_menu;
    _Resources = resources;
    _HomeViewRootManager = homeViewRootManager;
    _OnClose = std::move(onClose);
    _OnLock = std::move(onLock);
    _RequestStart({CanvasType::ROOT, CanvasType::SMITH});
    _Resources->HomeBg()->RequestStart(HomeBgManager::CanvasType::SMITH);
    _HomeViewRootManager->GetView<HomeViewManager>(HomeViewRootManager::ViewType::SMITH)
        ->SetOther(SmithModel, SmithAnchor);
    _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::SMITH);

    // The exchange returns the old value, so later visits leave here. Without it, each visit would
    // add another click handler, and with two of them one tap would select a piece and deselect it
    // again.
    if (std::exchange(_IsSetUp, true))
        return;
    PersistProgress::Progress& progress = PersistProgress::progress.Data();
    if (!progress.DoneTutorialSmith)
    {
        // The flag is stored before the tutorial is asked for, so the tutorial is not requested
        // again even if the player quits while it is open.
        progress.DoneTutorialSmith = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(TutorialPage);
    }
    SmithSellEquipmentList->OnClick.Add(this, &SmithMenu::OnCallbackSmithSellSelect);
}

void SmithMenu::RequestEnd()
{
    // Pieces lose their new mark when the player leaves the smith, and only if the sale page was
    // opened during the visit. The exchange clears the flag for the next visit.
    if (std::exchange(_OpenedSellEquipment, false))
        smith_menu::Live()->SetAllEquipmentsAsOld();
    if (_HomeViewRootManager)
        _HomeViewRootManager->SetView(HomeViewRootManager::ViewType::NONE);
    _RequestEndAllCanvases();
}

// Drives the speech comment. The timer counts down only while the smith's canvas is fully open, so
// during a sale it stands still and goes on from its remainder afterwards. It starts at 0, which
// makes the first comment appear on the first frame that gets past this test.
void SmithMenu::OnFrame()
{
    using namespace smith_menu;
    if (!_IsCanvasCountValid() || !IsFullyOpen(CanvasOf(CanvasType::SMITH)))
        return;
    _SmithCommentTimer = std::max(0.0f, _SmithCommentTimer - engine::Time::Delta());
    if (_SmithCommentTimer > 0.0f)
        return;
    const Ref<CanvasGroupManager> comment = CanvasOf(CanvasType::SMITH_COMMENT);
    // A comment that is open or still moving takes the other branch and is closed, so a new one
    // starts only from a canvas at rest.
    if (!comment->IsStartingOrRunning() && !comment->IsTransition())
    {
        _RequestStart(CanvasType::SMITH_COMMENT);
        _SmithCommentTimer = CommentShownSeconds;
        AudioSystem::Instance()->Play("home_vo_smith");
    }
    else
    {
        _RequestEnd(CanvasType::SMITH_COMMENT);
        _SmithCommentTimer = CommentHiddenSeconds;
    }
}

void SmithMenu::OnSmithBack()
{
    smith_menu::PlayCancel();
    // Closed first, so that the view which the caller shows again is not put away with the smith's.
    RequestEnd();
    if (_OnClose)
        _OnClose();
}

void SmithMenu::OnSmithBuySapphire()
{
    smith_menu::PlayDecide();
    CommonHudManager::Instance()->SapphireMenu()->RequestStart();
}

// The first callback clears the smith's page away for the exchange, the second brings it back.
// Both capture a Ref and test it, because they may run when this menu is gone.
void SmithMenu::OnSmithChangeItem()
{
    smith_menu::PlayDecide();
    const Ref<SmithMenu> self = this;
    _Resources->ChangeItemMenu()->RequestStart(
        [self] {
            if (!self)
                return;
            self->_Resources->HomeDock()->HideFooterMenu();
            self->_RequestEnd({CanvasType::SMITH, CanvasType::SMITH_COMMENT});
        },
        [self] {
            if (self)
                self->_ChangeItemClose();
        });
}

// The comment canvas is not started here: OnFrame brings it back once the smith's canvas is fully
// open and the timer has run out.
void SmithMenu::_ChangeItemClose()
{
    _RequestStart(CanvasType::SMITH);
    _Resources->HomeDock()->UnhideFooterMenu();
}

// Entering from the smith's page begins with an empty selection. The clearing is done here and not
// in _StartSmithSell, because returning from a cancelled sort window must keep the selection.
void SmithMenu::OnSmithSell()
{
    smith_menu::PlayDecide();
    _SmithSellEquipmentIds.clear();
    _EquipmentId.clear();
    StartTask(_StartSmithSell(), "_StartSmithSell");
}

// Opens the sale page under a button mask. The list is filled once the sale canvas has begun to
// open, and the mask is lifted only when the dock's footer has stopped moving, so no tap lands on
// a half-changed screen. Each path through the task has to reach the RequestEnd of the mask.
engine::Task SmithMenu::_StartSmithSell()
{
    using namespace smith_menu;
    Mask()->RequestStart();
    _Resources->HomeDock()->HideFooterMenu();
    _OpenedSellEquipment = true;
    _RequestStartAndEnd({CanvasType::SMITH_SELL_BG, CanvasType::SMITH_SELL},
                        {CanvasType::SMITH, CanvasType::SMITH_COMMENT});
    co_await engine::Until([this] { return CanvasOf(CanvasType::SMITH_SELL)->IsStartingOrRunning(); });
    _SetupSmithSell();
    const Ref<HomeDockManager> dock = _Resources->HomeDock();
    co_await engine::While([dock] { return dock->CanvasOf(HomeDockManager::CanvasType::FOOTER)->IsBusy(); });
    Mask()->RequestEnd();
}

// Rebuilds the sale page from the live user data, both on opening and after a sale. The count
// covers all owned pieces, including those that the sort filters hide: 120 pieces with room for
// 100 read 120/100, with the 120 in red.
void SmithMenu::_SetupSmithSell()
{
    using namespace smith_menu;
    const Shared<UserDataUser> user = Live();
    const UserDataEquipments owned = user->GetEquipments();
    const int capacity = user->player->max_equipment;
    parts::SetText(EquipmentCount, "<color=" + CountColor(owned.size(), capacity) + ">" + std::to_string(owned.size()) +
                                       "</color>/" + std::to_string(capacity));
    _WriteSortLabels();
    // The list is set before _UpdateSmithSell, which marks the selection in it and reads from it
    // whether there is anything to show.
    SmithSellEquipmentList->SetList(Sorter()->ExecSort(owned), "");
    _UpdateSmithSell();
}

void SmithMenu::_WriteSortLabels()
{
    parts::SetText(SortedText, smith_menu::Sorter()->GetSortTypeString());
    parts::SetText(Orderedtext, smith_menu::Sorter()->GetSortOrderString());
}

// Toggles a piece in the selection. The tapped id goes to _EquipmentId whatever the outcome, so
// the status panel also shows a piece that was refused.
void SmithMenu::OnCallbackSmithSellSelect(const std::string& equipmentId)
{
    using namespace smith_menu;
    PlayDecide();
    _EquipmentId = equipmentId;
    const auto selected = std::ranges::find(_SmithSellEquipmentIds, equipmentId);
    const Shared<UserDataEquipment> piece = Live()->GetEquipment(equipmentId);
    // Deselecting is tested first: with 20 pieces selected, a tap on one of them still removes it,
    // while a tap on a 21st brings the notice. Worn and bookmarked pieces are refused next, and an
    // id without a piece changes nothing.
    if (selected != _SmithSellEquipmentIds.end())
        _SmithSellEquipmentIds.erase(selected);
    else if (std::ssize(_SmithSellEquipmentIds) >= SELL_MAX_COUNT)
        Tell(engine::FormatText("装備売却は{0}個まで選択できます。", SELL_MAX_COUNT), SellTitle);
    else if (piece && piece->is_equiped)
    {
        const auto wearer = Live()->GetCharacter(piece->character_player_character_id);
        // The wearer or the master row can be missing; the notice then simply lacks the name.
        const auto form =
            wearer ? MasterDataSystem::Instance()->CharacterData().GetData(wearer->character_id) : nullptr;
        Tell((form ? form->name() : std::string()) + "が装備中のため\n売却できません。", SellTitle);
    }
    else if (piece && piece->is_bookmark)
        Tell("<size=36>お気に入りに設定されている武器のため\n売却できません。</size>", SellTitle);
    else if (piece)
        _SmithSellEquipmentIds.push_back(equipmentId);
    _UpdateSmithSell();
}

// Redraws everything that depends on the selection or the shown piece. It computes from scratch,
// so it must be called after each change to _SmithSellEquipmentIds or _EquipmentId.
void SmithMenu::_UpdateSmithSell()
{
    using namespace smith_menu;
    const Shared<UserDataUser> user = Live();
    SmithSellEquipmentList->SetSelected(_SmithSellEquipmentIds);

    // Adds up the base gold: pieces worth 1200 and 300 show 1,500. An id whose piece or master row
    // is not found adds nothing to the gold, yet still counts in the number selected.
    int64_t gold = 0;
    for (const std::string& id : _SmithSellEquipmentIds)
    {
        const auto piece = user->GetEquipment(id);
        if (const auto row = piece ? RowOf(*piece) : nullptr)
            gold += row->base_gold;
    }
    parts::SetText(SmithSellEarnGold, engine::FormatText("{0:#,0}", gold));
    parts::SetNumber(SmithSellSelectCount, std::ssize(_SmithSellEquipmentIds));

    // The shown piece need not be selected. With no id, or an id that is no longer owned, the
    // panel is emptied and its lock buttons are hidden.
    const Shared<UserDataEquipment> shown = _EquipmentId.empty() ? nullptr : user->GetEquipment(_EquipmentId);
    if (!shown)
    {
        EquipmentEquipmentStatus->ClearEquipment();
        EquipmentEquipmentStatus->SetShowButtonLock(false);
        EquipmentEquipmentStatus->SetShowButtonUnLock(false);
    }
    else
    {
        const Ref<SmithMenu> self = this;
        // One callback serves both lock buttons; OnListLock gets just the id.
        const auto onLock = [self](const std::string& id) {
            if (self)
                self->OnListLock(id);
        };
        EquipmentEquipmentStatus->SetEquipment(shown);
        EquipmentEquipmentStatus->SetShowButtonLock(shown->is_bookmark);
        EquipmentEquipmentStatus->SetShowButtonUnLock(true);
        EquipmentEquipmentStatus->SetButtonCallback(
            [self](const std::string& id) {
                if (self)
                    self->OnDetail(id);
            },
            onLock, onLock);
    }

    // A list still being built has no entries yet, so it must not count as empty, or a notice
    // would flash up. Of the two notices, the first means that the player owns nothing, the second
    // that the filters hide everything.
    const bool listEmpty = SmithSellEquipmentList->EquipmentStatuses().empty() && !SmithSellEquipmentList->IsBuilding();
    parts::Show(NoEquipmentText, user->equipments.empty() && listEmpty);
    parts::Show(NoEquipmentSortedText, !user->equipments.empty() && listEmpty);
    EquipmentSellButton->Interactable = !_SmithSellEquipmentIds.empty();
}

void SmithMenu::OnDetail(const std::string& equipmentId)
{
    smith_menu::PlayDecide();
    CommonHudManager::Instance()->EquipmentStatusMenu()->RequestStart(smith_menu::Live()->GetEquipment(equipmentId));
    // Opening the details also marks the piece as seen. The id is stored once, and file and list
    // are updated only when it is new.
    std::vector<std::string>& seen = PersistNewInfo::info.Data().OldEquipments;
    if (std::ranges::count(seen, equipmentId) == 0)
    {
        seen.push_back(equipmentId);
        PersistNewInfo::info.Flush();
        SmithSellEquipmentList->UpdateList();
    }
}

// The owner's callback changes the lock first, so that the refreshed list shows the new state. The
// piece leaves the selection in either case, since a bookmarked piece may not be sold; to sell an
// unlocked one, the player taps it again.
void SmithMenu::OnListLock(const std::string& equipmentId)
{
    smith_menu::PlayDecide();
    if (_OnLock)
        _OnLock(equipmentId);
    SmithSellEquipmentList->UpdateList();
    std::erase(_SmithSellEquipmentIds, equipmentId);
    _UpdateSmithSell();
    SmithSellEquipmentList->SetFrameSelected(equipmentId);
}

void SmithMenu::OnOpenEquipmentSortWindow()
{
    using namespace smith_menu;
    PlayDecide();
    const Ref<SmithMenu> self = this;
    Sorter()->RequestStart(
        [self] {
            if (self)
                self->_OnOpenEquipmentSortWindowOk();
        },
        [self] {
            if (self)
                self->_OnOpenEquipmentSortWindowCancel();
        });
    // Stops the list from creating further entries while its page is closed; _StartSmithSell sets
    // the list again on return.
    SmithSellEquipmentList->StopInstanceEquipmentCoroutine();
    _RequestEnd({CanvasType::SMITH_SELL_BG, CanvasType::SMITH_SELL});
}

void SmithMenu::_OnOpenEquipmentSortWindowOk()
{
    smith_menu::Sorter()->RequestEnd();
    StartTask(_StartSmithSell(), "_StartSmithSell");
    _SmithSellEquipmentIds.clear();
    _EquipmentId.clear();
    _WriteSortLabels();
    _RequestStart({CanvasType::SMITH_SELL_BG, CanvasType::SMITH_SELL});
}

// Keeps the selection and the shown piece, unlike the OK path, where the new sorting may hide
// pieces that were selected.
void SmithMenu::_OnOpenEquipmentSortWindowCancel()
{
    smith_menu::Sorter()->RequestEnd();
    StartTask(_StartSmithSell(), "_StartSmithSell");
    _RequestStart({CanvasType::SMITH_SELL_BG, CanvasType::SMITH_SELL});
}

// Leaves the selection as it is; OnSmithSell clears it at the next entry.
void SmithMenu::OnSmithSellBack()
{
    smith_menu::PlayCancel();
    SmithSellEquipmentList->StopInstanceEquipmentCoroutine();
    _Resources->HomeDock()->UnhideFooterMenu();
    _RequestStartAndEnd(CanvasType::SMITH, {CanvasType::SMITH_SELL_BG, CanvasType::SMITH_SELL});
}

// Each warning appears at most once, however many pieces call for it, and the two are independent:
// a piece of rarity 3 with a precious ability brings just the second. Ids without a piece are
// skipped.
std::string SmithMenu::ConfirmationOf(const std::vector<std::string>& equipmentIds)
{
    using namespace smith_menu;
    const Shared<UserDataUser> user = Live();
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    bool isRare = false;
    bool isPrecious = false;
    for (const std::string& id : equipmentIds)
    {
        const auto piece = user->GetEquipment(id);
        if (!piece)
            continue;
        if (const auto row = RowOf(*piece); row && row->rare >= WarnedRarity)
            isRare = true;
        for (const UserDataPassiveSkill& skill : piece->passive_skills)
        {
            if (const auto ability = master.PassiveSkillData().GetData(skill.skill_id); ability && ability->is_precious)
                isPrecious = true;
        }
    }
    std::string message = "選択した装備品を売却します。\nよろしいですか？";
    if (isRare)
        message += "\n<color=red><size=32>※レア4以上の装備品が含まれています </size></color>";
    if (isPrecious)
        message += "\n<color=red><size=32>※貴重なアビリティ付きの装備品が含まれています</size></color>";
    return message;
}

void SmithMenu::OnSmithSellSell()
{
    using namespace smith_menu;
    // While an earlier edit is being applied, the tap is ignored without sound or notice.
    if (UserDataSystem::Instance()->IsApplying())
        return;
    PlayDecide();
    if (_SmithSellEquipmentIds.empty())
    {
        Tell("売却する装備が選択されていません。", "売却できません");
        return;
    }
    const Ref<SmithMenu> self = this;
    CommonHudManager::Instance()->Dialog()->RequestStart(
        ConfirmationOf(_SmithSellEquipmentIds), true,
        [self] {
            if (self)
                self->OnCallbackSmithSellConfirmed();
        },
        nullptr, "売却確認", false);
}

// Sells the selection in one edit. If the edit cannot be started, the method returns with the
// selection untouched, so the player can try again.
void SmithMenu::OnCallbackSmithSellConfirmed()
{
    using namespace smith_menu;
    AudioSystem::Instance()->Play("system_sell_item");
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    const int before = Live()->player->gold;
    if (!users->StartUserDataEdit(UserDataTag::EQUIPMENT_SELL))
        return;
    users->GetUserData(UserDataTag::EQUIPMENT_SELL)->SetSell(_SmithSellEquipmentIds);
    users->ApplyEdit();
    // The message reports the change in the player's gold across ApplyEdit, not the sum shown on
    // the page: from 5000 to 6500 gives 1500.
    const int gained = Live()->player->gold - before;

    StartTask(_SmithSellDialog("装備品を" + std::to_string(gained) + "ゴールドで売却しました"));
    // Cleared only after SetSell has received the ids, and before the page is filled again, so
    // that no sold piece stays selected.
    _EquipmentId.clear();
    _SmithSellEquipmentIds.clear();
    _SetupSmithSell();
}

// Takes the message by value, because the task goes on after the caller's temporary string is
// gone. The notice waits until the user data has finished updating, with the buttons masked until
// then.
engine::Task SmithMenu::_SmithSellDialog(std::string message)
{
    using namespace smith_menu;
    Mask()->RequestStart();
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    Tell(message, "売却完了");
    Mask()->RequestEnd();
}
