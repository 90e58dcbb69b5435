/*
 * Opens a paged list of stamps in a multiplayer battle, records the one that is tapped and closes
 * again. Request filters and sorts the stamps, fills the pages through AddStamp and ties each
 * button to OnStamp. A tap or OnCancel sets the result, then starts a short banish task that ends
 * in Cancel. Cancel keeps the result, so it can still be read once the menu has closed;
 * ClearResult wipes it. CurrentPriority decides whether a new request may replace the list that is
 * open.
 */
#include "ui/battle/hud/widgets/BattleHudCommunicationMenu.h"

#include "engine/animation/Animator.h"
#include "engine/ui/Widgets.h"
#include "ui/battle/BattleHudGameContext.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/framework/menu/CanvasGroupManagerOld.h"
#include "ui/framework/widgets/InfiniteScroll.h"
#include "userdata/persist/PersistSetting.h"

#include <algorithm>

REFLECT(BattleStampGroup, engine::Component, FIELDS(_StampAnimatorList, _StampAnchorList));
REFLECT(BattleHudCommunicationMenu, engine::Component,
        FIELDS(Root, StampBase, StampIdForSmash, StampIdForKillTheLashEnemy, StampIdForGetRainbowBox,
               StampIdForGetItRecovered, StampIdForDied, CommunicaitonPlate, InfiniteScrollStampGroup, ScrollButtonList,
               PlatePlacement));

namespace battle_hud_communication_menu
{
constexpr int PicksPerOpening = 3;
constexpr float ShortListTime = 4.0f;
constexpr float BanishTime = 0.1f;
constexpr float OpenInterval = 0.01f;
constexpr float CloseInterval = 0.06f;
constexpr float PageLingerTime = 1.0f;
} // namespace battle_hud_communication_menu

// Slots are handed out in order and never given back, so a page must be new when its filling
// starts. Going past the last anchor makes at() throw.
Ref<engine::Button> BattleStampGroup::AddStamp(Shared<engine::Sprite> picture)
{
    _StampAnchorList.at(_ActiveCount)->GetComponent<engine::Image>()->Sprite = std::move(picture);
    return StampButton(_ActiveCount++);
}

Ref<engine::Button> BattleStampGroup::StampButton(int slot) const
{
    return _StampAnchorList.at(slot)->GetComponent<engine::Button>();
}

void BattleStampGroup::OpenButtonList()
{
    GetNode()->SetActive(true);
    // The node can still be inactive here if a parent is off. The slots are then shown at once
    // instead of one by one in a task.
    if (GetNode()->IsActive())
    {
        StartTask(_Open(), "_Open");
        return;
    }
    for (const Ref<engine::Animator>& slot : _StampAnimatorList)
        hud::Show(slot, true);
}

void BattleStampGroup::CloseButtonList(int buttonNum)
{
    // An opening that is still running would go on popping stamps in during the close, and an
    // earlier close would switch the page off too soon.
    StopTask("_Open");
    StopTask("_Close");
    if (GetNode()->IsActive())
        StartTask(_Close(buttonNum), "_Close");
    else
        GetNode()->SetActive(false);
}

// Starts with the slots hidden, so that _Open can reveal them in turn and unused ones stay off.
void BattleStampGroup::OnEnabled()
{
    for (const Ref<engine::Animator>& slot : _StampAnimatorList)
        hud::Show(slot, false);
}

void BattleStampGroup::_Trigger(int slot, std::string_view trigger)
{
    // A page may be closed before _Open has reached its last slots; those are still hidden and get
    // no trigger.
    if (slot != NoSlot && _StampAnimatorList[slot]->GetNode()->IsActiveSelf())
        _StampAnimatorList[slot]->SetTrigger(trigger);
}

engine::Task BattleStampGroup::_Open()
{
    for (int slot = 0; slot < _ActiveCount; ++slot)
    {
        // Must come before the trigger, since _Trigger skips hidden slots.
        hud::Show(_StampAnimatorList[slot], true);
        _Trigger(slot, "OnOpen");
        co_await engine::Seconds(battle_hud_communication_menu::OpenInterval);
    }
}

// The tapped stamp reacts first and the others follow at intervals. With 8 stamps and one tapped,
// that takes 7 x 0.06 = 0.42 seconds, and the page goes off a second later.
engine::Task BattleStampGroup::_Close(int buttonNum)
{
    _Trigger(buttonNum, "OnTapAndClose");
    for (int slot = 0; slot < _ActiveCount; ++slot)
    {
        if (slot == buttonNum)
            continue;
        co_await engine::Seconds(battle_hud_communication_menu::CloseInterval);
        _Trigger(slot, "OnClose");
    }
    co_await engine::Seconds(battle_hud_communication_menu::PageLingerTime);
    GetNode()->SetActive(false);
}

void BattleHudCommunicationMenu::Request(const BattleHudGameContext& game, int listType)
{
    // A lower number ranks higher: while the open list holds HIGH (10), a type of 11 or more is
    // turned away and leaves the current result alone.
    if (static_cast<int>(CurrentPriority) < listType)
        return;
    _IsResult = false;
    _StampId = 0;
    StampCount = battle_hud_communication_menu::PicksPerOpening;
    CurrentPriority = StampPriority::NONE;
    if (game.QuestCategory != QUEST_CATEGORY::MULTI)
        return;

    // A null pointer means no filter, whereas an empty id list would remove every stamp.
    const std::vector<int>* ids = _IdsOf(listType);
    IsAllStampMode = ids == nullptr;
    _StampDataList = StampBase->StampDataList();
    std::erase_if(_StampDataList,
                  [ids](const StampFormat& stamp) { return ids && std::ranges::count(*ids, stamp.Id) == 0; });
    std::ranges::sort(_StampDataList, {},
                      [](const StampFormat& stamp) { return std::pair(stamp.ViewOrder, stamp.Id); });
    // Other short lists keep NONE, so a later request can replace them. The whole catalogue is
    // protected unless the player's setting lets stamps interrupt it.
    if (listType == StampListType::KILL_THE_LAST_ENEMY)
        CurrentPriority = StampPriority::HIGH;
    else if (IsAllStampMode && !PersistSetting::setting.Data().IsInterruptStampForce)
        CurrentPriority = StampPriority::MAX;

    // A banish task left from the last closing would call Cancel and shut the list that is opening
    // now.
    _Banishing.Stop();
    PlatePlacement->SetBool("IsAllStampMode", IsAllStampMode);
    Root->Call();
    _SetupStampButton();
    for (const Ref<BattleStampGroup>& page : _Pages())
        page->OpenButtonList();
    // Restarts the countdown for a new short list. The whole catalogue gets none and waits for the
    // player.
    StopTask("_CloseLater");
    if (!IsAllStampMode && GetNode()->IsActive())
        StartTask(_CloseLater(), "_CloseLater");
}

void BattleHudCommunicationMenu::OnStamp(int stampId)
{
    // The banish delay leaves the buttons live for a moment, so further taps can arrive. Up to
    // three are accepted and the latest id wins, while the animation stays with the first.
    if (StampCount < 1)
        return;
    --StampCount;
    hud::Play("system_decide_01");
    _IsResult = true;
    _StampId = stampId;
    _Banish(static_cast<int>(std::ranges::find(_StampDataList, stampId, &StampFormat::Id) - _StampDataList.begin()));
}

void BattleHudCommunicationMenu::OnCancel()
{
    hud::Play("system_cancel_01");
    _IsResult = false;
    _StampId = 0;
    _Banish(BattleStampGroup::NoSlot);
}

void BattleHudCommunicationMenu::Cancel()
{
    // Remembers the scroll position for the next full opening; short lists start at 0 and must not
    // overwrite it.
    if (IsAllStampMode)
        PreScrollAncherPos = InfiniteScrollStampGroup->GetPreDiffFramePosition();
    CurrentPriority = StampPriority::NONE;
    StopTask("_CloseLater");
    Root->Cancel();
    CommunicaitonPlate->SetActive(false);
}

void BattleHudCommunicationMenu::ClearResult()
{
    _IsResult = false;
    _StampId = 0;
    CommunicaitonPlate->SetActive(false);
}

void BattleHudCommunicationMenu::AutoTapStamp()
{
    // An empty list asks for no pages, and front() needs one.
    if (!IsBusy() || _StampDataList.empty())
        return;
    const Ref<BattleStampGroup> page = _Pages().front();
    // Raising the click takes the same path as a real tap, through OnStamp.
    page->StampButton(engine::Random::Range(0, page->GetActiveButtonCount()))->OnClick.Raise();
}

bool BattleHudCommunicationMenu::IsBusy() const
{
    return Root->IsBusy();
}

void BattleHudCommunicationMenu::OnCreated()
{
    Root->Setup();
    CommunicaitonPlate->SetActive(false);
}

// Points into this menu's own lists, so the caller must not keep the pointer beyond the menu's
// life. Types without a case get the whole catalogue.
const std::vector<int>* BattleHudCommunicationMenu::_IdsOf(int listType) const
{
    switch (listType)
    {
    case StampListType::KILL_THE_LAST_ENEMY: return &StampIdForKillTheLashEnemy;
    case StampListType::SMASH: return &StampIdForSmash;
    case StampListType::GET_RAINBOW_BOX: return &StampIdForGetRainbowBox;
    case StampListType::GET_IT_RECOVERED: return &StampIdForGetItRecovered;
    case StampListType::DIED: return &StampIdForDied;
    default: return nullptr;
    }
}

std::vector<Ref<BattleStampGroup>> BattleHudCommunicationMenu::_Pages() const
{
    std::vector<Ref<BattleStampGroup>> pages;
    for (const Ref<engine::Node>& cell : InfiniteScrollStampGroup->ItemList())
        pages.push_back(cell->GetComponent<BattleStampGroup>());
    return pages;
}

void BattleHudCommunicationMenu::_SetupStampButton()
{
    constexpr int SlotCount = BattleStampGroup::SlotCount;
    // Rounds up: 8 stamps need one page, 9 need two, and none need zero.
    const int pageCount = (static_cast<int>(_StampDataList.size()) + SlotCount - 1) / SlotCount;
    InfiniteScrollStampGroup->SetPreAnchoredPosition(IsAllStampMode ? PreScrollAncherPos : 0.0f);
    InfiniteScrollStampGroup->InitScroll(pageCount);

    const std::vector<Ref<BattleStampGroup>> pages = _Pages();
    for (size_t i = 0; i < _StampDataList.size(); ++i)
    {
        // The handler holds its own copy of the id, because the next Request rebuilds
        // _StampDataList.
        pages[i / SlotCount]->AddStamp(_StampDataList[i].Sprite)->OnClick.Add(this, [this, id = _StampDataList[i].Id] {
            Log::Info("スタンプ押した: {}", id);
            OnStamp(id);
        });
    }
    for (const Ref<engine::Animator>& button : ScrollButtonList)
    {
        hud::Show(button, false);
        hud::Show(button, pageCount > 1);
    }
}

void BattleHudCommunicationMenu::_Banish(int index)
{
    if (!_Banishing.IsRunning())
        _Banishing = StartTask(StampBanishAnimationAsync(index), "StampBanishAnimationAsync");
}

engine::Task BattleHudCommunicationMenu::StampBanishAnimationAsync(int index)
{
    constexpr int SlotCount = BattleStampGroup::SlotCount;
    for (const Ref<engine::Animator>& button : ScrollButtonList)
        button->SetTrigger("OnClose");
    const std::vector<Ref<BattleStampGroup>> pages = _Pages();
    // Index 10 is slot 2 of page 1. NoSlot also works: -1 / 8 is 0 and -1 % 8 is -1, so page 0
    // receives NoSlot like the rest.
    for (int page = 0; page < std::ssize(pages); ++page)
        pages[page]->CloseButtonList(page == index / SlotCount ? index % SlotCount : BattleStampGroup::NoSlot);
    // Much shorter than the pages' own closing, which is not awaited.
    co_await engine::Seconds(battle_hud_communication_menu::BanishTime);
    Cancel();
}

engine::Task BattleHudCommunicationMenu::_CloseLater()
{
    co_await engine::Seconds(battle_hud_communication_menu::ShortListTime);
    // Closes as if the player had cancelled, sound included.
    OnCancel();
}
