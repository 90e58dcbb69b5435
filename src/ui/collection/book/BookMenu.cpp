/*
 * Opens and closes the picture book, fetches which entries the player has obtained, and fills its
 * lists a few rows per frame. RequestStart comes first: its task shows the top page and stores the
 * server's answers in _BookLists and _BraveAwakeningCharacterList, which the list tasks then read.
 * Choosing a kind empties the old rows, starts a named setup task and swaps canvases; the back
 * handlers stop that task by the same name. RequestEnd closes the canvases, stops the list tasks
 * and clears the rows. The home follows through Mode and the IsStart and IsEnd flags.
 */
#include "ui/collection/book/BookMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/GrowthTables.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/records/RecordLists.h"
#include "net/api/requests/CollectionRequests.h"
#include "ui/collection/book/CharacterBookStatus.h"
#include "ui/collection/book/EquipmentBookStatus.h"
#include "ui/collection/book/MonsterBookStatus.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/home/dock/HomeDockManager.h"

// The static_cast singles out one overload, since a bare &BookMenu::OnTopCharacterDetail2D would
// be ambiguous.
REFLECT(BookMenu, HudManagerBase,
        FIELDS(IconGenerateSpeed, CharacterButton, EquipmentButton, MonsterButton, CharacterList, EquipmentList,
               MonsterList, NowCharacterNum, MaxCharacterNum, NowEquipmentNum, MaxEquipmentNum, NowMonsterNum,
               MaxMonsterNum, ScrollRects, CharacterName, CharacterTitle, CharacterDetail, CharacterCV, CharacterGender,
               CharacterLimit, Active2DText, Active3DText, CharacterIconLL, EquipmentName, EquipmentDetail,
               AccessoryName, AccessoryDetail, Accessory, MonsterName, MonsterDetail, MonsterRace, MonsterElement,
               ScrollbarRotateYCharacter, ScrollbarRotateYEquipment, ScrollbarRotateYEnemy, ScrollbarZCharacter,
               ScrollbarZEquipment, ScrollbarZEnemy, CharacterFrame, EquipmentFrame, EnemyFrame, CharacterHideButton,
               EquipmentHideButton, EnemyHideButton, CharacterUnHideButton, EquipmentUnHideButton, EnemyUnHideButton),
        OPTIONAL_FIELDS(CharacterWeaponType, EquipmentWeaponType, _CharacterProfileTextScrollRect, CharacterListTitle),
        METHODS(OnTopCharacter, OnTopBraveAwakeningCharacter, OnTopEquipment, OnTopMonster, OnCharacterBack,
                OnBraveAwakeningCharacterBack, OnEquipmentBack, OnMonstartBack, OnTopBack, OnTopCharacterDetail,
                OnCharacterDetailBack, OnEquipmentDetailBack, OnMonsterDetailBack, OnCharacterVoiceActivate,
                OnMonsterVoiceActivate, OnHideFrame, OnUnHideFrame, OnReset, OnValueChangedRotateY, OnValueChangedZ,
                OnValueChangedY),
        // The 2D switch takes no row; the rows call the other form from code.
        table.Method<BookMenu, static_cast<void (BookMenu::*)()>(&BookMenu::OnTopCharacterDetail2D)>(
            "OnTopCharacterDetail2D"));

namespace book_menu
{

using CanvasType = BookMenu::CanvasType;

// The character list serves both the characters and their brave awakenings; its heading says which is on show.
constexpr const char* CharacterListTitleText = "キャラクター図鑑";
constexpr const char* BraveAwakeningListTitleText = "勇者覚醒図鑑";

// Every player counts these equipment entries as obtained.
constexpr int AlwaysOwnedEquipment[] = {1, 31, 50, 75, 105, 131, 154};
// Number of slots in _BookLists, which is indexed by the numeric value of MATERIAL_TYPE. It has to
// stay above the highest value used as an index, since at() throws for 8 or more.
constexpr int MaterialTypeCount = 8;
// Must hold the same texts that the OnTop handlers pass to _OpenList, as tasks are stopped by
// name. A new list needs its name here too, or _RequestEnd would clear the rows while its task
// could still add more.
constexpr const char* ListTasks[] = {"_SetupCharacterList", "_SetupBraveAwakeningCharacterList", "_SetupEquipmentList",
                                     "_SetupMonsterList"};

void PlayDecide()
{
    AudioSystem::Instance()->Play("system_decide_01");
}

void PlayCancel()
{
    AudioSystem::Instance()->Play("system_cancel_01");
}

// Counts book entries rather than obtained ids, so duplicate ids and ids without an entry do not
// raise the number. With entries 1, 2 and 31 and obtained ids 1, 1, 31 and 900, the result is 2.
int CountObtained(const MasterRows<MasterDataBookBookRow>& entries, const std::vector<int>& obtained)
{
    return static_cast<int>(
        std::ranges::count_if(entries, [&](const auto& entry) { return records::Contains(obtained, entry->book_id); }));
}

// Walks a copy of the child list, so the loop does not depend on how the container's own list
// changes while children are destroyed.
void DestroyChildren(const Ref<engine::Node>& container)
{
    // Removed at once from the layout, as their destruction waits for the frame's end.
    for (const Ref<engine::Node>& child : std::vector(container->Children()))
    {
        child->SetActive(false);
        child->Destroy();
    }
}

// Sends the request until it succeeds; the request service shows its own dialogs for each failure.
template <class Packet, class Prepare>
engine::Task SendUntilSuccess(Prepare prepare, std::function<void(const Packet&)> onSuccess)
{
    const auto request = PacketSystem::Instance()->CreatePacket<Packet>();
    // Runs once, as each retry sends the same request object again. The number of tries has no
    // limit, so code after the co_await can rely on the reply having been handled.
    prepare(*request);
    request->Send();
    while (true)
    {
        co_await engine::Until([request] { return request->IsDone(); });
        if (request->IsSuccess)
            break;
        request->Send();
    }
    onSuccess(*request);
    request->IsUsed = true;
}

} // namespace book_menu

void BookMenu::OnCreated()
{
    _ActiveColor = engine::Color::Parse("#FEA202").value();
    _InActiveColor = engine::Color::Parse("#FFFFFF").value();
}

void BookMenu::RequestStart(const Ref<HomeDockManager>& home_dock)
{
    // Both flags are cleared before the task starts; an IsStart left over from an earlier visit
    // would let OnTopBack act before the home has shown its view.
    IsStart = false;
    IsEnd = false;
    _HomeDock = home_dock;
    StartTask(_RequestStart(), "_RequestStart");
}

void BookMenu::RequestEnd()
{
    StartTask(_RequestEnd(), "_RequestEnd");
}

engine::Task BookMenu::_RequestStart()
{
    // The call is qualified because this class's own _RequestStart hides the base's. The top page
    // is requested before the lists are fetched.
    HudManagerBase::_RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});
    co_await _ProcessBookPacket();
}

engine::Task BookMenu::_ProcessBookPacket()
{
    using namespace book_menu;
    // Starts from empty slots at each opening, so ids from an earlier visit do not pile up. The
    // outer vector is not resized while the loop runs, which keeps the reference to each slot
    // valid while a reply is awaited.
    _BookLists.assign(MaterialTypeCount, {});
    const Ref<ConnectionWaiting> spinner = CommonHudManager::Instance()->ConnectionWaiting();
    spinner->RequestStart();
    for (const MATERIAL_TYPE type : {MATERIAL_TYPE::CHARACTER, MATERIAL_TYPE::EQUIPMENT, MATERIAL_TYPE::MONSTER})
    {
        std::vector<int>& obtained = _BookLists.at(static_cast<size_t>(type));
        co_await SendUntilSuccess<PacketObjectBookList>(
            [type](PacketObjectBookList& request) { request.SendData->material_type = static_cast<int>(type); },
            [&obtained, type](const PacketObjectBookList& request) {
                for (const api::BookInfo& book : request.ReceiveData->book_list)
                    obtained.push_back(book.book_id);
                // Appended without looking for duplicates; a repeated id changes nothing, since
                // the lists and the counter only test for membership.
                if (type == MATERIAL_TYPE::EQUIPMENT)
                    obtained.insert(obtained.end(), std::begin(AlwaysOwnedEquipment), std::end(AlwaysOwnedEquipment));
            });
    }
    co_await _RequestUpdateBraveAwakeningListSequence();
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    // The brave awakening list filters its entries by the ids updated here, so the spinner stays
    // until the update is over.
    users->RequestUpdateOpenLimitBreakList();
    co_await engine::While([users] { return users->IsUpdating(); });
    spinner->RequestEnd();
}

engine::Task BookMenu::_RequestUpdateBraveAwakeningListSequence()
{
    co_await book_menu::SendUntilSuccess<PacketObjectBookLimitbreakCharacterList>(
        [](PacketObjectBookLimitbreakCharacterList&) {},
        [this](const PacketObjectBookLimitbreakCharacterList& request) {
            // Cleared only once a reply has succeeded, so the previous ids stay in place while the
            // request is being repeated.
            _BraveAwakeningCharacterList.clear();
            for (const api::BookInfo& book : request.ReceiveData->book_list)
                _BraveAwakeningCharacterList.push_back(book.book_id);
        });
}

engine::Task BookMenu::_RequestEnd()
{
    _RequestEndAllCanvases();
    // The rows stay until the canvases are no longer busy. The tasks are stopped before the
    // clearing, because one paused between frames could otherwise resume and add rows to an
    // emptied list.
    co_await engine::While([this] { return IsBusy(); });
    _StopListTasks();
    _ClearCharacterList();
    _ClearEquipmentList();
    _ClearMonsterList();
}

BookMenu::ModeType BookMenu::Mode() const
{
    // The first busy canvas in this order wins, which settles the moments when two are busy at
    // once: with TOP and CHARACTER both busy, the answer is TOP. The order is not the enum's, as
    // CHARACTER_DETAIL_2D comes ahead of CHARACTER_DETAIL.
    static constexpr std::pair<CanvasType, ModeType> Order[] = {
        {CanvasType::TOP, ModeType::TOP},
        {CanvasType::CHARACTER, ModeType::CHARACTER},
        {CanvasType::CHARACTER_DETAIL_2D, ModeType::CHARACTER_DETAIL_2D},
        {CanvasType::CHARACTER_DETAIL, ModeType::CHARACTER_DETAIL},
        {CanvasType::EQUIPMENT, ModeType::EQUIPMENT},
        {CanvasType::EQUIPMENT_DETAIL, ModeType::EQUIPMENT_DETAIL},
        {CanvasType::MONSTAER, ModeType::MONSTAER},
        {CanvasType::MONSTAER_DETAIL, ModeType::MONSTAER_DETAIL},
        {CanvasType::ACCESSORY_DETAIL, ModeType::ACCESSORY_DETAIL},
    };
    // Tested before CanvasOf is used, here and in _IsOpen, so that asking too early gives NONE or
    // false instead of looking up a canvas.
    if (!_IsCanvasCountValid())
        return ModeType::NONE;
    for (const auto& [canvas, mode] : Order)
    {
        if (CanvasOf(canvas)->IsBusy())
            return mode;
    }
    return ModeType::NONE;
}

bool BookMenu::_IsOpen(CanvasType canvas) const
{
    return _IsCanvasCountValid() && CanvasOf(canvas)->IsRunning();
}

// Top page and lists ---------------------------------------------------------------------------------------------

void BookMenu::_OpenList(const std::function<engine::Task()>& setup, const char* taskName)
{
    // A detail page may have been left with its frame hidden, so the hidden state is undone before
    // a list opens.
    _IsHide = false;
    _HomeDock->UnhideFooterMenu();
    // All three containers are emptied whichever list opens. Characters and brave awakenings share
    // CharacterList, so rows left there would mix with the new ones.
    _ClearCharacterList();
    _ClearEquipmentList();
    _ClearMonsterList();
    for (const Ref<engine::ScrollView>& scroll : ScrollRects)
        scroll->SetVerticalNormalizedPosition(1.0f);
    // The caller passes a function that makes the task, not a ready task, so no new row can be
    // created before the old ones are cleared.
    StartTask(setup(), taskName);
}

void BookMenu::_ShowCharacterListTitle(const char* title)
{
    if (CharacterListTitle)
        CharacterListTitle->SetText(title);
}

void BookMenu::OnTopCharacter()
{
    book_menu::PlayDecide();
    _ClearDownloadData();
    _OpenList([this] { return _SetupCharacterList(); }, "_SetupCharacterList");
    _ShowCharacterListTitle(book_menu::CharacterListTitleText);
    // Both detail canvases are ended along with TOP, so the list replaces whichever of these pages
    // it was opened from.
    _RequestStartAndEnd({CanvasType::CHARACTER, CanvasType::BG},
                        {CanvasType::TOP, CanvasType::CHARACTER_DETAIL, CanvasType::CHARACTER_DETAIL_2D});
}

void BookMenu::OnTopBraveAwakeningCharacter()
{
    book_menu::PlayDecide();
    _ClearDownloadData();
    _OpenList([this] { return _SetupBraveAwakeningCharacterList(); }, "_SetupBraveAwakeningCharacterList");
    _ShowCharacterListTitle(book_menu::BraveAwakeningListTitleText);
    _RequestStartAndEnd({CanvasType::CHARACTER, CanvasType::BG},
                        {CanvasType::TOP, CanvasType::CHARACTER_DETAIL, CanvasType::CHARACTER_DETAIL_2D});
}

void BookMenu::OnTopEquipment()
{
    book_menu::PlayDecide();
    _OpenList([this] { return _SetupEquipmentList(); }, "_SetupEquipmentList");
    _RequestStartAndEnd({CanvasType::EQUIPMENT, CanvasType::BG},
                        {CanvasType::TOP, CanvasType::EQUIPMENT_DETAIL, CanvasType::ACCESSORY_DETAIL});
}

void BookMenu::OnTopMonster()
{
    book_menu::PlayDecide();
    _OpenList([this] { return _SetupMonsterList(); }, "_SetupMonsterList");
    _RequestStartAndEnd({CanvasType::MONSTAER, CanvasType::BG}, {CanvasType::MONSTAER_DETAIL, CanvasType::TOP});
}

void BookMenu::OnCharacterBack()
{
    book_menu::PlayCancel();
    // Both character lists use the CHARACTER canvas, so both tasks are stopped and the brave
    // awakening handler can simply forward here. Rows already made stay until _OpenList or
    // _RequestEnd clears them.
    StopTask("_SetupCharacterList");
    StopTask("_SetupBraveAwakeningCharacterList");
    _RequestStartAndEnd(CanvasType::TOP, CanvasType::CHARACTER);
}

void BookMenu::OnBraveAwakeningCharacterBack()
{
    OnCharacterBack();
}

void BookMenu::OnEquipmentBack()
{
    book_menu::PlayCancel();
    StopTask("_SetupEquipmentList");
    _RequestStartAndEnd(CanvasType::TOP, CanvasType::EQUIPMENT);
}

void BookMenu::OnMonstartBack()
{
    book_menu::PlayCancel();
    StopTask("_SetupMonsterList");
    _RequestStartAndEnd(CanvasType::TOP, CanvasType::MONSTAER);
}

void BookMenu::OnTopBack()
{
    // Ignored until the home has set IsStart, so the book cannot be left from here while it is
    // still opening.
    if (!IsStart)
        return;
    book_menu::PlayCancel();
    IsEnd = true;
    RequestEnd();
}

void BookMenu::_StopListTasks()
{
    for (const char* task : book_menu::ListTasks)
        StopTask(task);
}

bool BookMenu::_CountRow(int& created) const
{
    // Returns true when the caller should wait a frame, and restarts the count. With
    // IconGenerateSpeed at 3, the calls give false, false, true, then begin again. At zero or
    // below it never pauses, so the whole list is built in one go.
    if (IconGenerateSpeed <= 0 || ++created < IconGenerateSpeed)
        return false;
    created = 0;
    return true;
}

engine::Task BookMenu::_SetupCharacterList()
{
    // Not a coroutine itself; it hands on the task of _SetupBookList. The type of the last
    // parameter selects the OnTopCharacterDetail2D overload that takes a row.
    return _SetupBookList(MATERIAL_TYPE::CHARACTER, CharacterButton, CharacterList, MaxCharacterNum, NowCharacterNum,
                          &CharacterBookStatus::SetCharacter, &BookMenu::OnTopCharacterDetail2D);
}

engine::Task BookMenu::_SetupBraveAwakeningCharacterList()
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    // Only awakenings whose identity_id is open get a row, obtained or not. These entries come
    // from their own table and their obtained ids from a separate list, so _SetupBookList cannot
    // serve them.
    const auto open = UserDataSystem::Instance()->GetEnabledLimitBreakCharacterIdentityIdList();
    std::vector<Shared<MasterDataCharacterLimitBreakCharacterRow>> entries;
    std::ranges::copy_if(master->CharacterLimitBreakCharacter(), std::back_inserter(entries),
                         [&](const auto& entry) { return records::Contains(open, entry->identity_id); });
    // Being stable, the sort keeps entries with the same book_id in table order.
    std::ranges::stable_sort(entries, {}, [](const auto& entry) { return entry->book_id; });
    parts::SetNumber(MaxCharacterNum, std::ssize(entries));
    parts::SetNumber(NowCharacterNum, std::ssize(_BraveAwakeningCharacterList));
    int created = 0;
    for (const auto& entry : entries)
    {
        const Ref<CharacterBookStatus> row = engine::Instantiate(CharacterButton, CharacterList);
        if (records::Contains(_BraveAwakeningCharacterList, entry->book_id))
            row->SetLimitBreakCharacter(entry->book_id);
        else
            row->SetUnGet(entry->book_id);
        row->button->OnClick.Add(this, [this, row] { OnTopCharacterDetail2D(row); });
        row->GetNode()->SetActive(true);
        if (_CountRow(created))
            co_await engine::NextFrame();
    }
}

engine::Task BookMenu::_SetupEquipmentList()
{
    return _SetupBookList(MATERIAL_TYPE::EQUIPMENT, EquipmentButton, EquipmentList, MaxEquipmentNum, NowEquipmentNum,
                          &EquipmentBookStatus::Set, &BookMenu::OnTopEquipmentDetail);
}

engine::Task BookMenu::_SetupMonsterList()
{
    return _SetupBookList(MATERIAL_TYPE::MONSTER, MonsterButton, MonsterList, MaxMonsterNum, NowMonsterNum,
                          &MonsterBookStatus::Set, &BookMenu::OnTopMonsterDetail);
}

// One list of the book's entries of a kind, in book order: a face for each obtained entry, a silhouette for the rest.
template <class Row>
engine::Task BookMenu::_SetupBookList(MATERIAL_TYPE type, Ref<Row> prefab, Ref<engine::Node> list,
                                      Ref<engine::Text> maxNum, Ref<engine::Text> nowNum,
                                      std::type_identity_t<void (Row::*)(int)> show,
                                      std::type_identity_t<void (BookMenu::*)(Ref<Row>)> open)
{
    // Row is deduced from prefab alone, as type_identity_t keeps show and open out of the
    // deduction. An overloaded handler, or a setter inherited from a base row, can therefore be
    // passed by plain name.
    const auto entries = MasterDataSystem::Instance()->GetVisibleBookDataByType(type);
    // This reference is held across the frame pauses below, so _BookLists must not be rebuilt
    // while the task runs.
    const std::vector<int>& obtained = _BookLists.at(static_cast<size_t>(type));
    parts::SetNumber(maxNum, std::ssize(entries));
    parts::SetNumber(nowNum, book_menu::CountObtained(entries, obtained));
    int created = 0;
    for (const auto& entry : entries)
    {
        const Ref<Row> row = engine::Instantiate(prefab, list);
        if (records::Contains(obtained, entry->book_id))
            (row.Get()->*show)(entry->book_id);
        else
            row->SetUnGet(entry->book_id);
        // The row is captured by value, because the loop variable is gone by the time of a tap.
        // Activation comes last, once the face and the handler are set.
        row->button->OnClick.Add(this, [this, row, open] { (this->*open)(row); });
        row->GetNode()->SetActive(true);
        if (_CountRow(created))
            co_await engine::NextFrame();
    }
}

void BookMenu::_ClearCharacterList()
{
    book_menu::DestroyChildren(CharacterList);
}

void BookMenu::_ClearEquipmentList()
{
    book_menu::DestroyChildren(EquipmentList);
}

void BookMenu::_ClearMonsterList()
{
    book_menu::DestroyChildren(MonsterList);
}
