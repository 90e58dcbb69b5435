/*
 * Shows the present box page by page and receives presents singly or by the page. Opening clears
 * the last visit's state, fetches the box and builds the rows before any canvas is shown. Both
 * kinds of receipt send a request whose callback rebuilds the page and shows a dialog, while the
 * task that sent it keeps the spinner up until UserDataSystem is idle. A successful receipt sets
 * _IsReceived, which makes closing refresh the player's data and run the caller's callback.
 */
#include "ui/collection/present/PresentMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/platform/TextFormat.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/CharacterTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/reward/MultiStatus.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/boxes/UserDataPresentBox.h"

REFLECT(PresentMenu, HudManagerBase,
        FIELDS(PresentPerPage, PresentBase, ListRoot, Page, PageMax, ReceiveAllButton, DammyGrayButton, Scrollrect,
               NotPresent),
        OPTIONAL_FIELDS(PageArrows), METHODS(OnListBack, OnListPageChange, OnListReceivePage));

namespace present_menu
{

/// The key item whose holding limit the server keeps, so that a present of it may stay in the box. Its refusal is
/// the one that the box names; the item tables hold no such item yet, and the rule stays for when they do.
constexpr int KeyItemId = 29;

constexpr const char* ReceiveTitle = "受け取り";
constexpr const char* PageReceiveTitle = "一括受け取り";
constexpr const char* NothingReceived = "プレゼントを受け取れませんでした。";
constexpr const char* PartlyReceived = "\n<size=32><color=#be141bff>一部、受け取りができませんでした。</color></size>";
constexpr const char* CharacterNotice =
    "\n\n<size=32><color=#be141bff>"
    "既に所持しているキャラクターを受け取った場合は\nそのキャラクターのラックと勇者ポイントが1"
    "上昇します。</color></size>";

// From the tables alone: a receipt names what was received, whether or not its icon is loaded.
std::string NameOf(const UserDataPresent& present)
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const int id = present.material_id;
    switch (present.MaterialType())
    {
    // Items and orbs share one table.
    case MATERIAL_TYPE::ITEM:
    case MATERIAL_TYPE::ORB:
        if (const auto item = master->ItemData().GetData(id))
            return item->name;
        break;
    case MATERIAL_TYPE::EQUIPMENT:
        if (const auto equipment = master->EquipmentData().GetData(id))
            return equipment->name;
        break;
    case MATERIAL_TYPE::CHARACTER:
        if (const auto character = master->CharacterData().GetData(id))
            return character->name();
        break;
    case MATERIAL_TYPE::GOLD: return "ゴールド";
    case MATERIAL_TYPE::FREE_COIN: return "サファイア";
    case MATERIAL_TYPE::MONSTER:
    case MATERIAL_TYPE::MAX: break;
    }
    // Reached by kinds with no name here and by ids their table does not hold.
    return "";
}

void ShowResult(const std::string& message, const char* title, std::function<void()> onOk = {})
{
    CommonHudManager::Instance()->Dialog()->RequestStart(message, "OK", "", false, std::move(onOk), {}, title);
}

} // namespace present_menu

void PresentMenu::RequestStart(std::function<void()> callbackOnClose)
{
    parts::SetText(Page, "");
    parts::SetText(PageMax, "");
    // Rows of an earlier visit go at once, so they cannot be seen while the new data loads.
    for (const Ref<MultiStatus>& row : _PresentStatuses)
        row->GetNode()->Destroy();
    _PresentStatuses.clear();
    _CurrentPage = 0;
    parts::Hide(NotPresent);
    // Has to start false, or closing would refresh the data and run the callback after a visit
    // that received nothing.
    _IsReceived = false;
    _CallbackOnClose = std::move(callbackOnClose);
    StartTask(_WaitDataAndSetUp());
}

int PresentMenu::_MaxPresent() const
{
    return UserDataSystem::Instance()->GetPresentCount();
}

int PresentMenu::_MaxPage() const
{
    // With 10 to a page, 21 presents give 20 / 10 = 2, the third page, and 20 give 19 / 10 = 1. An
    // empty box gives -1 / 10, which integer division cuts to 0. The max keeps a page size of 0
    // from dividing by zero.
    return (_MaxPresent() - 1) / std::max(PresentPerPage, 1);
}

engine::Task PresentMenu::AwaitIdle()
{
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    spinner->RequestEnd();
}

engine::Task PresentMenu::_WaitDataAndSetUp()
{
    UserDataSystem::Instance()->RequestUpdatePresentData();
    co_await AwaitIdle();
    _UpdateNotPresent();
    _SetUpPage();
    // Opened last, so the player first sees the box with its rows in place.
    _RequestStartAllCanvases();
}

void PresentMenu::_UpdateNotPresent()
{
    parts::Show(NotPresent, UserDataSystem::Instance()->GetPresentCount() == 0);
}

void PresentMenu::_SetUpPage()
{
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    // A receipt can take away the last page. With 11 presents and page 1 shown, receiving one
    // leaves 10, so _MaxPage falls to 0 and page 0 is shown instead.
    _CurrentPage = std::min(_CurrentPage, _MaxPage());
    for (const Ref<engine::Node>& child : ListRoot->Children())
        child->Destroy();
    _PresentStatuses.clear();

    const int first = PresentPerPage * _CurrentPage;
    // The last page may be short: page 2 of 25 presents runs from index 20 to 24.
    for (int index = first; index < first + PresentPerPage && index < _MaxPresent(); ++index)
    {
        const Ref<MultiStatus> row = engine::Instantiate(PresentBase, ListRoot);
        row->GetNode()->SetActive(true);
        row->SetPresent(userData->GetPresent(index));
        // The row reports its present's id, not its index, so the receipt does not depend on the
        // place in the box.
        row->SetButtonCallback([self = Ref<PresentMenu>(this)](const std::string& id) {
            if (self)
                self->_OnCallbackListReceive(id);
        });
        _PresentStatuses.push_back(row);
    }
    parts::Show(ReceiveAllButton, !_PresentStatuses.empty());
    parts::Show(DammyGrayButton, _PresentStatuses.empty());
    // Pages count from 0 inside and from 1 on screen.
    parts::SetText(Page, std::to_string(_CurrentPage + 1));
    parts::SetText(PageMax, std::to_string(_MaxPage() + 1));
    for (const Ref<engine::Node>& arrow : PageArrows)
        parts::Show(arrow, _MaxPage() > 0);
    if (Scrollrect)
        Scrollrect->SetVerticalNormalizedPosition(1.0f);
}

void PresentMenu::OnListPageChange(int change)
{
    AudioSystem::Instance()->Play("system_swipe");
    _CurrentPage += change;
    // Turning past either end wraps round. With three pages, +1 from page 2 gives 3 and goes to 0,
    // and -1 from page 0 goes to 2. A single page comes back to itself.
    if (_CurrentPage < 0)
        _CurrentPage = _MaxPage();
    else if (_CurrentPage > _MaxPage())
        _CurrentPage = 0;
    _SetUpPage();
}

void PresentMenu::_OnCallbackListReceive(const std::string& id)
{
    AudioSystem::Instance()->Play("system_decide_01");
    StartTask(_ReceiveOne(id));
}

// The id is taken by value, for the coroutine outlives the press and the row that reported it may
// be destroyed meanwhile.
engine::Task PresentMenu::_ReceiveOne(std::string id)
{
    UserDataSystem::Instance()->RequestPresentReceive(
        id, [self = Ref<PresentMenu>(this)](const Presents& received, const Presents& notReceived) {
            if (self)
                self->_CallbackReceiveCheck(received, notReceived);
        });
    // The text is made from the row while it still stands: a successful receipt rebuilds the page,
    // and its callback shows Message.
    ToSingleMessage(id);
    co_await AwaitIdle();
}

void PresentMenu::OnListReceivePage()
{
    AudioSystem::Instance()->Play("system_decide_01");
    StartTask(_ReceivePage());
}

engine::Task PresentMenu::_ReceivePage()
{
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    std::vector<int> indexes;
    // The same range as in _SetUpPage, so the request covers the presents on the page shown and no
    // others.
    const int first = PresentPerPage * _CurrentPage;
    for (int index = first; index < first + PresentPerPage && index < _MaxPresent(); ++index)
        indexes.push_back(index);
    userData->RequestPresentReceive(
        indexes, [self = Ref<PresentMenu>(this)](const Presents& received, const Presents& notReceived) {
            if (self)
                self->_CallbackPageReceiveCheckCount(received, notReceived);
        });
    co_await AwaitIdle();
}

void PresentMenu::_CallbackReceiveCheck(const Presents& received, const Presents& notReceived)
{
    using namespace present_menu;
    // Nothing received leaves the page and _IsReceived as they were; the dialog adds the key
    // item's limit if that was among the refusals.
    if (received.empty())
    {
        ShowResult(NothingReceived + _CreateKeyUnreceivedMessage(notReceived), ReceiveTitle);
        return;
    }
    _IsReceived = true;
    // The page is rebuilt behind the dialog, but the notice of an empty box waits until OK is
    // pressed.
    _SetUpPage();
    ShowResult(Message, ReceiveTitle, [self = Ref<PresentMenu>(this)] {
        if (self)
            self->_UpdateNotPresent();
    });
}

void PresentMenu::_CallbackPageReceiveCheckCount(const Presents& received, const Presents& notReceived)
{
    using namespace present_menu;
    if (received.empty())
    {
        ShowResult(NothingReceived + _CreateKeyUnreceivedMessage(notReceived), PageReceiveTitle);
        return;
    }
    _IsReceived = true;
    _SetUpPage();
    // Built from what the server says was received, not from what was asked for, since some
    // presents may have been refused.
    Message = ToAllMessage(received);
    if (!notReceived.empty())
    {
        // With some refused, OK has no further action, so the empty-box notice is not checked.
        ShowResult(Message + PartlyReceived + _CreateKeyUnreceivedMessage(notReceived), PageReceiveTitle);
        return;
    }
    ShowResult(Message, PageReceiveTitle, [self = Ref<PresentMenu>(this)] {
        if (self)
            self->_UpdateNotPresent();
    });
}

std::string PresentMenu::_CreateKeyUnreceivedMessage(const Presents& notReceived)
{
    using namespace present_menu;
    const auto isKeyItem = [](const Shared<UserDataPresent>& present) {
        return present->MaterialType() == MATERIAL_TYPE::ITEM && present->material_id == KeyItemId;
    };
    // The first match is enough, for the text names the item and not how many were refused.
    const auto keyItem = std::ranges::find_if(notReceived, isKeyItem);
    // An empty string lets the callers append the result without a test.
    if (keyItem == notReceived.end())
        return "";
    return engine::Format("\n<size=32><color=#be141bff>{0}の所持上限を超えています。</color></size>",
                          NameOf(**keyItem));
}

void PresentMenu::ToSingleMessage(const std::string& id)
{
    for (const Ref<MultiStatus>& row : _PresentStatuses)
    {
        if (row->Id() != id)
            continue;
        Message = row->ObjectName() + "×" + row->ShownCount() + " を受け取りました。";
        if (row->IsCharacter())
            Message += present_menu::CharacterNotice;
    }
}

// Lines are matched by name, not by id, and keep the order in which each name first came. Gold of
// 500 and 700 becomes one line, "ゴールド×1,200", while two presents of one character stay two lines.
std::string PresentMenu::ToAllMessage(const Presents& received)
{
    struct Line
    {
        std::string Name;
        int Count = 0;
    };
    std::vector<Line> lines;
    bool hasCharacter = false;
    for (const Shared<UserDataPresent>& present : received)
    {
        const std::string name = present_menu::NameOf(*present);
        if (present->MaterialType() == MATERIAL_TYPE::CHARACTER)
        {
            lines.push_back({name, present->count});
            hasCharacter = true;
            continue;
        }
        bool isAdded = false;
        for (Line& line : lines)
        {
            if (line.Name == name)
            {
                line.Count += present->count;
                isAdded = true;
            }
        }
        if (!isAdded)
            lines.push_back({name, present->count});
    }

    std::string message;
    for (const Line& line : lines)
        message += engine::FormatText("{0}×{1:#,0}\n", line.Name, line.Count);
    // Every line above ends in a line break, so this stands on a line of its own.
    message += "を受け取りました。";
    if (hasCharacter)
        message += present_menu::CharacterNotice;
    return message;
}

void PresentMenu::OnListBack()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    StartTask(_Close());
}

// The canvases stay up during the refresh, and the callback runs before they close. A visit that
// received nothing closes at once.
engine::Task PresentMenu::_Close()
{
    if (_IsReceived)
    {
        UserDataSystem::Instance()->RequestUpdateUserData();
        co_await AwaitIdle();
        if (_CallbackOnClose)
            _CallbackOnClose();
    }
    _RequestEndAllCanvases();
}
