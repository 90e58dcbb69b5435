// The arena's ranking pages: the ranked players of this season and the last, and the point breakdown of one of them.
#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ArenaTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/event/arena/ArenaRankingListItem.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/InfiniteScroll.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/boxes/UserDataArena.h"

namespace arena_menu_rankings
{
// Places below this are shown as "1000位以下".
constexpr int LowestShownPlace = 1000;
// The point detail shows this many entries, 0 where the player has fewer.
constexpr int DetailRows = 5;

// Resumes the caller when the user data system has no update running. The request has to be made
// before this is awaited.
engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

Ref<ConnectionWaiting> Waiting()
{
    return CommonHudManager::Instance()->ConnectionWaiting();
}

void Play(const char* bank)
{
    AudioSystem::Instance()->Play(bank);
}
} // namespace arena_menu_rankings

// Chooses the season by RankingListType, so the page and its rows change season together. The
// result may be null, which callers check.
Shared<UserDataArenaRankingList> ArenaMenu::ShownRankingList() const
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    return RankingListType == LIST_TYPE::NOW ? users->GetArenaNowRankingListData()
                                             : users->GetArenaBeforeRankingListData();
}

Shared<UserDataArenaRankingPointDetail> ArenaMenu::ShownPointDetail() const
{
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    return RankingListType == LIST_TYPE::NOW ? users->GetArenaNowRankingPointDetailData()
                                             : users->GetArenaBeforeRankingPointDetailData();
}

void ArenaMenu::OnRankingButton()
{
    arena_menu_rankings::Play("system_decide_01");
    // The page opens on the current season, whatever was shown on the last visit.
    RankingListType = LIST_TYPE::NOW;
    StartTask(_WaitUpdateAndSetupRanking(), "_WaitUpdateAndSetupRanking");
}

// Loads both seasons before the page opens. That is why OnChangeRankingListType can switch by
// redrawing alone, without a request or a wait.
engine::Task ArenaMenu::_WaitUpdateAndSetupRanking()
{
    using namespace arena_menu_rankings;
    Waiting()->RequestStart();
    UserDataSystem::Instance()->RequestUpdateArenaNowRankingList(VsPlayerId);
    co_await WhileUpdating();
    UserDataSystem::Instance()->RequestUpdateArenaBeforeRankingList(VsPlayerId);
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    // Comes after both waits, since it reads the lists just loaded, and before the canvases are
    // requested, so the page appears filled.
    SetupRanking();
    _RequestStart({CanvasType::RANKING, CanvasType::BG1});
}

void ArenaMenu::OnChangeRankingListType()
{
    arena_menu_rankings::Play("system_decide_01");
    RankingListType = RankingListType == LIST_TYPE::NOW ? LIST_TYPE::BEFORE : LIST_TYPE::NOW;
    SetupRanking();
}

// A tab's position in the list is compared with the numeric value of LIST_TYPE, so the order of
// the tabs and that of the enum must agree.
void ArenaMenu::SetArenaRankingTabs()
{
    for (int i = 0; i < std::ssize(ArenaRankingTabs); ++i)
        ArenaRankingTabs[i]->SetActive(i == static_cast<int>(RankingListType));
}

// Redraws the page from data already loaded: the tabs, the player's own line and the list. It
// sends nothing, so it can be called on each change of season.
void ArenaMenu::SetupRanking()
{
    using namespace arena_menu_rankings;
    const auto world = MasterDataSystem::Instance()->ArenaWorldData().GetData(WorldId);
    // Tabs appear just for worlds of type 1. Other types, and a world without a row, have all tabs
    // hidden.
    if (world && world->vsplayer_type == 1)
        SetArenaRankingTabs();
    else
        for (const Ref<engine::Node>& tab : ArenaRankingTabs)
            tab->SetActive(false);

    const auto list = ShownRankingList();
    const auto self = list ? list->rankingSelf : nullptr;
    // An entry with an empty player id counts as no entry, the same as a missing list.
    if (self && !self->player_id.empty())
    {
        // Place 1000 is still shown as a number with \"位\". Place 1001, and a place of 0 as well,
        // become 1000 with \"位以下\".
        const bool isShown = self->ranking >= 1 && self->ranking <= LowestShownPlace;
        parts::SetText(YouRank, isShown ? std::to_string(self->ranking) : std::to_string(LowestShownPlace));
        parts::SetText(YouRankLabel, isShown ? "位" : "位以下");
        parts::SetText(YouRankPoint, std::to_string(self->total_point));
        // The active and the disabled button are two separate nodes, so both are switched on each
        // branch to keep exactly one visible.
        YouPointDetailButton->SetActive(true);
        YouPointDetailButtonDisable->SetActive(false);
        parts::SetSprite(YouIcon, [&] { return ArenaRankingListItem::FaceOf(*self); });
    }
    else
    {
        parts::SetAll("-", YouRank, YouRankPoint);
        YouPointDetailButton->SetActive(false);
        YouPointDetailButtonDisable->SetActive(true);
    }
    RankingList->Reflesh();
}

void ArenaMenu::OnBackRanking()
{
    arena_menu_rankings::Play("system_cancel_01");
    _RequestEnd({CanvasType::RANKING, CanvasType::BG1});
}

void ArenaMenu::OnRankingDetailSelf()
{
    arena_menu_rankings::Play("system_decide_01");
    const auto list = ShownRankingList();
    // Falls back to an empty id if there is no own entry. SetupRanking hides this button in that
    // case, so the fallback is just a guard against null.
    SelectedRankingPlayerId = list && list->rankingSelf ? list->rankingSelf->player_id : "";
    StartTask(_WaitUpdateAndSetupRankingDetail(), "_WaitUpdateAndSetupRankingDetail");
}

void ArenaMenu::OnRankingDetail(const std::string& id)
{
    arena_menu_rankings::Play("system_decide_01");
    SelectedRankingPlayerId = id;
    StartTask(_WaitUpdateAndSetupRankingDetail(), "_WaitUpdateAndSetupRankingDetail");
}

// Loads the points of SelectedRankingPlayerId for the season shown. Both callers set that id
// before starting the task, as it is read from the menu and not passed in.
engine::Task ArenaMenu::_WaitUpdateAndSetupRankingDetail()
{
    using namespace arena_menu_rankings;
    Waiting()->RequestStart();
    // The handle is kept over the wait because its result is known only afterwards. IsUpdating
    // tells that the update ended, not whether it succeeded.
    const auto detailed =
        RankingListType == LIST_TYPE::NOW
            ? UserDataSystem::Instance()->RequestUpdateArenaNowRankingPointDetail(VsPlayerId, SelectedRankingPlayerId)
            : UserDataSystem::Instance()->RequestUpdateArenaBeforeRankingPointDetail(VsPlayerId,
                                                                                     SelectedRankingPlayerId);
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    // A refused detail leaves the points of the player looked at before, which are not this one's.
    if (!detailed->IsSuccess)
    {
        CommonHudManager::Instance()->Dialog()->RequestStart("ベストスコアを取得できませんでした。", "OK", "", false,
                                                             nullptr, nullptr, "ベストスコア");
        co_return;
    }
    _OnRankingDetail();
}

void ArenaMenu::_OnRankingDetail()
{
    // The cells are built before the canvases are requested, so the page does not open with
    // another player's points.
    SetupRankingDetails();
    _RequestStart({CanvasType::RANKING_DETAILS, CanvasType::BG2});
}

void ArenaMenu::SetupRankingDetails()
{
    // The user data system has its own enum for the season, so the menu's value is translated
    // before the lookup.
    const auto type =
        RankingListType == LIST_TYPE::NOW ? UserDataSystem::ArenaListType::NOW : UserDataSystem::ArenaListType::BEFORE;
    if (const auto player = UserDataSystem::Instance()->GetArenaRankingPlayer(type, SelectedRankingPlayerId))
        parts::SetText(TotalPoint, std::to_string(player->total_point));
    // The cells of the last visit are removed first; otherwise each visit would add five more
    // below them.
    for (const Ref<engine::Node>& cell : _PointDetailCells)
        cell->Destroy();
    _PointDetailCells.clear();
    const auto detail = ShownPointDetail();
    for (int i = 0; i < arena_menu_rankings::DetailRows; ++i)
    {
        const Ref<engine::Node> cell = engine::Instantiate(PointDetailListItemBase, PointDetailListBase);
        cell->Name = std::to_string(i);
        cell->SetActive(true);
        // Points of 30 and 20 fill the five rows with 30, 20, 0, 0, 0. A sixth entry would not be
        // shown, and a missing detail gives five zeros.
        const int point = detail && i < std::ssize(detail->point_detail) ? detail->point_detail[i] : 0;
        cell->GetComponentInChildren<ArenaRankingDetailListItem>()->SetRanking(i, point, false);
        _PointDetailCells.push_back(cell);
    }
}

void ArenaMenu::OnBackRankingDetail()
{
    arena_menu_rankings::Play("system_cancel_01");
    // Ends the detail page and BG2 alone. RANKING and BG1 are left out, so the ranking beneath
    // stays open.
    _RequestEnd({CanvasType::RANKING_DETAILS, CanvasType::BG2});
}
