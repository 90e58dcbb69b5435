/*
 * Runs the arena's opening, top page and closing. RequestStart stores home's callbacks and starts
 * a task that fetches the arena data step by step, then opens the top page in its challenge form
 * or its closed form. The pages read what UserDataSystem holds, so a fetch must have finished
 * before they are filled. Stamina is copied from there into NowStamina and drawn as icons, and
 * opponents are referred to by their position in the matching list. Leaving restores home's music
 * and calls home back before the canvases close.
 */
#include "ui/event/arena/ArenaMenu.h"

#include "app/GameDateTimeSystem.h"
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/WebWindow.h"
#include "core/ListExtension.h"
#include "core/audio/AudioSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ArenaTables.h"
#include "net/api/UserDataSystem.h"
#include "ui/character/cards/PartyMenuEditPartyPage.h"
#include "ui/character/cards/SkillStatus.h"
#include "ui/event/arena/ArenaCharacterStatus.h"
#include "ui/event/arena/ArenaOpponentListItem.h"
#include "ui/event/arena/ArenaTacticsSelectSkillItem.h"
#include "ui/framework/icons/IconHolderSystem.h"
#include "ui/framework/icons/IndexedIconHolders.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/InfiniteScroll.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/system/tutorial/TutorialMenu.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataArena.h"
#include "userdata/boxes/UserDataRewardCounts.h"
#include "userdata/persist/PersistProgress.h"

REFLECT(ArenaMenu, HudManagerBase,
        FIELDS(ImageBg, RankText, RankPoint, ArenaRewardBadge, OpponentListItemBase, OpponentListBase, StaminaIcons,
               StaminaPlusText, PartyPageBasePrefab, PartyPageCharacterBasePrefab, TopPartyNumber, TopPartyScrollRect,
               TopPartyPageRoot, PartyPageVsBasePrefab, OpponentDetailCharacterBasePrefab, BattleConfirmPartyPageRoot,
               BattleConfirmNpcPartyPageRoot, BattleConfirmStaminaIcons, BattleConfirmStaminaPlusText, RewardList,
               RewardReceiveAllButton, RewardReceiveAllButtonDisable, YouPointDetailButton, YouPointDetailButtonDisable,
               PointDetailListItemBase, PointDetailListBase, RankingList, CommandButtonList, CommandButtonSprites,
               SettingFinishButton, SettingFinishButtonDisable, GrayOut, TacticsSelectMagicBase, TacticsSelectMagicItem,
               SkillDetail),
        OPTIONAL_FIELDS(TournamentNameText, TournamentRuleText, TournamentPeriodText, BackButton, InformationButton,
                        RankingButton, ReloadOpponentButton, PartyPointerIcons, PartyPointerActiveIcons, TopPartyArrows,
                        PartyName, OpponentDetailPartyPageRoot, PartyNameSelf, PartyNameNpc, CurrentRank,
                        RankRewardPoint, ArenaRewardTabs, EmptyText, YouIcon, YouRank, YouRankLabel, YouRankPoint,
                        ArenaRankingTabs, TotalPoint, TacticsCharacterIcon, TacticsCharacterName, TacticsCharacterHp,
                        TacticsCharacterAtk, TacticsCharacterMgc, TacticsCharacterDef, ExclusiveSwitch),
        METHODS(OnBackButton, OnInformation, OnUpdateOpponentList, OnDepartureBattleConfirm, OnBackBattleConfirm,
                OnPartyEdit, OnPartyArrow, OnRewardButton, OnChangeRewardListType, OnPointRewardReceiveAll,
                OnBackRewardButton, OnRankingButton, OnChangeRankingListType, OnBackRanking, OnRankingDetailSelf,
                OnBackRankingDetail, OnTacticsExclusiveSwitch, OnSelectCommandButton, OnSettingFinish,
                OnInformationTactics, OnBackTacticsSetting, OnBackTacticsSkillDetail));

namespace arena_menu
{
constexpr int FirstVisitTutorial = 29;
constexpr const char* ArenaMusic = "bgm_00022";
constexpr const char* HomeMusic = "bgm_00004";
constexpr float MusicFade = 0.2f;
constexpr const char* NotOpenMessage = "現在、大会は開催されていません。\n大会が開催されるまでお待ちください。";
constexpr const char* NotOpenTitle = "アリーナ";

// Requests return at once and share one busy flag, so each is followed by this wait before the
// next is sent or its answer read.
engine::Task WhileUpdating()
{
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
}

Ref<ConnectionWaiting> Waiting()
{
    return CommonHudManager::Instance()->ConnectionWaiting();
}

Ref<Dialog> SharedDialog()
{
    return CommonHudManager::Instance()->Dialog();
}

void Play(const char* bank)
{
    AudioSystem::Instance()->Play(bank);
}

// Gives the info row of a world; callers check for null, as a world may have none.
Shared<MasterDataArenaInfoRow> InfoOf(int worldId)
{
    return FirstRow(MasterDataSystem::Instance()->ArenaInfo(),
                    [&](const auto& row) { return row.world_id == worldId; });
}
} // namespace arena_menu

ArenaMenu::ArenaMenu() : HudManagerBase(CanvasType::BG2) {}

// Opening and closing -----------------------------------------------------------------------------------------------

void ArenaMenu::RequestStart(int worldId, std::function<void()> onBack, std::function<void()> onUpdateStamina,
                             Ref<HomeRootResources> resources)
{
    WorldId = worldId;
    _OnBack = std::move(onBack);
    _OnUpdateStamina = std::move(onUpdateStamina);
    _HomeRootResources = resources;
    // Both flags go down before the requests start, so OnFrame leaves the party pages of an
    // earlier visit alone while the new data loads.
    IsSetupTop = false;
    IsSetupConfirm = false;
    // The choice starts from the party the player uses elsewhere.
    _PartyNumber = UserDataSystem::Instance()->GetUserData()->player->party_number;

    // The background is picked from the world list already held, before the first request, so it
    // does not wait for the network. Without the world or the banner holder the current picture
    // stays.
    const auto worlds = UserDataSystem::Instance()->GetArenaWorldListData();
    const auto world = worlds ? worlds->GetWorld(WorldId) : nullptr;
    const Ref<IconHolderArenaBannerS> banners = IconHolderSystem::Instance()->ArenaBannerS;
    if (world && banners)
        ImageBg->Sprite = world->vsplayer_type == 1 ? banners->GetBgNormal() : banners->GetBgSpecial();
    StartTask(_WaitUpdateAndSetup(), "_WaitUpdateAndSetup");
}

void ArenaMenu::RequestEnd()
{
    _RequestEndAllCanvases();
}

engine::Task ArenaMenu::_WaitUpdateAndSetup()
{
    using namespace arena_menu;
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    Waiting()->RequestStart();
    users->RequestUpdateUserData();
    co_await WhileUpdating();
    // The returned object is filled in while the request runs, so its IsSuccess means something
    // only after the wait below.
    const auto listed = users->RequestUpdateArenaData(WorldId, false);
    co_await WhileUpdating();
    // A refused list leaves nothing of this arena to show, and what an earlier visit left is not this arena's now: the
    // player is told that it is not open and goes back to the map.
    if (!listed->IsSuccess || !users->GetArenaArenaData())
    {
        Waiting()->RequestEnd();
        SharedDialog()->RequestStart(
            NotOpenMessage, false, [self = Ref<ArenaMenu>(this)] { self->_Leave(); }, nullptr, NotOpenTitle);
        co_return;
    }
    // Has to come before the reward requests, which are sent with VsPlayerId. A world that is not
    // listed gives 0.
    const auto world = users->GetArenaWorldListData()->GetWorld(WorldId);
    VsPlayerId = world ? world->vsplayer_id : 0;
    QuestId = users->GetArenaArenaData()->arenaData.quest_id;
    users->RequestUpdateArenaRewardCheck(VsPlayerId);
    co_await WhileUpdating();
    users->RequestUpdateArenaRewardCount(VsPlayerId);
    co_await WhileUpdating();
    users->RequestUpdateCharacterTacticsList();
    co_await WhileUpdating();
    Waiting()->RequestEnd();

    // A world that is not listed counts as closed, and testing it first keeps the date from being
    // read through null. The closing moment itself is already closed: QuestClosedAt 12:00 at 12:00
    // opens the commentary.
    if (!world || world->QuestClosedAt <= GameDateTimeSystem::Now())
    {
        SetupTopOuterPeriod();
        _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP, CanvasType::COMMENTARY});
    }
    else
    {
        SetupTop();
        _RequestStart({CanvasType::ROOT, CanvasType::BG, CanvasType::TOP});
    }
}

void ArenaMenu::OnFrame()
{
    // SetupTopOuterPeriod never raises IsSetupTop, so the scroller is not followed after the
    // challenge period, when no party pages were built for it.
    if (IsSetupTop && !IsSetupConfirm)
        _UpdateCurrentPartyNumber();
}

// The top page ------------------------------------------------------------------------------------------------------

// What the top page shows in and after the challenge period: the badge, the information, the names.
void ArenaMenu::_SetupTopCommon()
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto world = master->ArenaWorldData().GetData(WorldId);
    const auto info = arena_menu::InfoOf(WorldId);
    const auto condition = info ? info->Condition() : nullptr;
    _UpdateRewardBadge();
    // Kept for OnInformation, which opens the page with this address and title.
    _EventInfoUrl = world ? world->url : "";
    _EventInfoTitle = world ? world->web_title : "";
    parts::Show(InformationButton, world && world->is_info);
    parts::SetText(TournamentNameText, world ? world->name : "");
    parts::SetText(TournamentRuleText, condition ? condition->name : "");
    parts::SetText(TournamentPeriodText, "");
}

// Fills the page for an arena that is open. The arena data must have arrived, since it is
// dereferenced unchecked.
void ArenaMenu::SetupTop()
{
    const Ref<MasterDataSystem> master = MasterDataSystem::Instance();
    const auto& player = UserDataSystem::Instance()->GetArenaArenaData()->arenaData.arenaPlayer;
    _SetupTopCommon();
    parts::SetText(RankText, std::to_string(player.rank));

    if (const auto info = arena_menu::InfoOf(WorldId))
    {
        const auto ranks = master->GetArenaRankByRankGroupId(info->rank_group_id);
        const auto current = FirstRow(ranks, [&](const auto& row) { return row.rank == player.rank; });
        const auto top = IEnumerableUtility::FindMax(ranks, [](const auto& row) { return row->rank; });
        // The highest rank has nothing left to reach. For the others the figure is the points to
        // the first total above the border: with border_point_upper 999 and total_point 950 it is
        // 50, which makes 1000.
        if (current && current == top)
            parts::SetText(RankPoint, "MAX");
        else if (current)
            parts::SetText(RankPoint, std::to_string(current->border_point_upper - player.total_point + 1));
    }
    _UpdateStamina();
    SetupPartySelect();
    _UpdateOpponentList();
    // Raised after the party pages are built, because from now on OnFrame reads them.
    IsSetupTop = true;

    auto& progress = PersistProgress::progress.Data();
    if (!progress.DoneArena)
    {
        // Saved before the tutorial opens, so a player who quits in the middle of it is not shown
        // it again.
        progress.DoneArena = true;
        PersistProgress::progress.Flush();
        CommonHudManager::Instance()->TutorialMenu()->RequestCount(arena_menu::FirstVisitTutorial);
    }
}

void ArenaMenu::SetupTopOuterPeriod()
{
    _SetupTopCommon();
    // Copied directly instead of through _UpdateStamina, so home's stamina callback is not called
    // when the arena is closed.
    NowStamina = UserDataSystem::Instance()->GetArenaArenaData()->arenaData.arenaPlayer.now_stamina;
    _SetupStamina();
}

void ArenaMenu::_UpdateRewardBadge()
{
    const auto count = UserDataSystem::Instance()->GetArenaRewardCountData();
    // No count yet is treated like zero and hides the badge.
    ArenaRewardBadge->SetActive(count && count->count > 0);
}

// Call this after each fetch that may have changed the stamina; it renews the copy, redraws it and
// lets home redraw its own.
void ArenaMenu::_UpdateStamina()
{
    NowStamina = UserDataSystem::Instance()->GetArenaArenaData()->arenaData.arenaPlayer.now_stamina;
    _SetupStamina();
    if (_OnUpdateStamina)
        _OnUpdateStamina();
}

// Lights icons from the first on and returns what did not fit. With five icons, stamina 7 lights
// all five and returns 2, while stamina 3 lights three, hides two and returns 0.
int ArenaMenu::ShowStaminaIcons(const std::vector<Ref<engine::Node>>& icons, int stamina)
{
    int rest = stamina;
    for (const Ref<engine::Node>& icon : icons)
    {
        icon->SetActive(rest >= 1);
        if (rest > 0)
            --rest;
    }
    return rest;
}

void ArenaMenu::_SetupStamina()
{
    // One call both draws the icons and gives the surplus for the text, which reads "0" when the
    // icons are enough.
    StaminaPlusText->SetText(std::to_string(ShowStaminaIcons(StaminaIcons, NowStamina)));
}

void ArenaMenu::_SetupBattleConfirmStamina()
{
    BattleConfirmStaminaPlusText->SetText(std::to_string(ShowStaminaIcons(BattleConfirmStaminaIcons, NowStamina)));
}

void ArenaMenu::_UpdateOpponentList()
{
    // The rows are rebuilt from nothing, since each holds a position in the old list that a new
    // list would make wrong.
    for (const Ref<engine::Node>& cell : _OpponentListCells)
        cell->Destroy();
    _OpponentListCells.clear();
    const auto& opponents = UserDataSystem::Instance()->GetArenaArenaData()->matchingList;
    for (int i = 0; i < std::ssize(opponents); ++i)
    {
        const Ref<engine::Node> cell = engine::Instantiate(OpponentListItemBase, OpponentListBase);
        cell->Name = std::to_string(i);
        // Switched on explicitly, so the template itself may stay hidden in the scene.
        cell->SetActive(true);
        const Ref<ArenaOpponentListItem> row = cell->GetComponentInChildren<ArenaOpponentListItem>();
        row->SetOpponent(*opponents[i], i);
        // The row reports its position in matchingList, not a player's id.
        row->_OnChallenge = [self = Ref<ArenaMenu>(this)](int index) { self->OnChallengeOpponent(index); };
        _OpponentListCells.push_back(cell);
    }
}

// Refreshing costs one stamina. With 2 left it asks for confirmation; with 1 left it does so only
// if a recovery is still available, as the player would otherwise end with none. With 0 left it
// offers the recovery, or explains that today's has been used.
void ArenaMenu::OnUpdateOpponentList()
{
    arena_menu::Play("system_decide_01");
    const bool canRecover = UserDataSystem::Instance()->GetArenaArenaData()->arenaData.arenaPlayer.can_stamina_recovery;
    if (NowStamina != 0 || _IsStaminaRecovering)
    {
        if (NowStamina == 1 && !canRecover)
        {
            arena_menu::SharedDialog()->RequestStart("残りのスタミナが1のため、\n更新は行えません。", "はい", "", false,
                                                     nullptr, nullptr, "スタミナ不足");
            return;
        }
        arena_menu::SharedDialog()->RequestStart(
            "<color=red>スタミナを1消費して</"
            "color>\nマッチングリストを更新します。\nよろしいですか？\n\n（現在表示されて"
            "いる対戦相手が\n再度表示される可能性があります）",
            true,
            [self = Ref<ArenaMenu>(this)] {
                self->StartTask(self->_WaitUpdateOpponentList(), "_WaitUpdateOpponentList");
            },
            nullptr, "リスト更新");
        return;
    }
    if (canRecover)
        _OfferRecovery("リストを更新するためのスタミナが足りません。");
    else
        arena_menu::SharedDialog()->RequestStart("リストを更新するためのスタミナが足りません。\n\n今日はすでに一回、ス"
                                                 "タミナを回復しました。\nこれ以上スタミナ"
                                                 "を回復することができません。",
                                                 "はい", "", false, nullptr, nullptr, "スタミナ不足");
}

engine::Task ArenaMenu::_WaitUpdateOpponentList()
{
    using namespace arena_menu;
    Waiting()->RequestStart();
    // The flag is true here and false on opening: this request asks for new opponents and spends
    // the stamina, while opening just reads the current state.
    UserDataSystem::Instance()->RequestUpdateArenaData(WorldId, true);
    co_await WhileUpdating();
    Waiting()->RequestEnd();
    // The same answer carries the new stamina and the new list, so both are redrawn once the wait
    // is over.
    _UpdateStamina();
    _UpdateOpponentList();
}

void ArenaMenu::OnInformation()
{
    arena_menu::Play("system_decide_01");
    CommonHudManager::Instance()->WebWindow()->RequestStart(_EventInfoUrl, WebWindow::CallType::Internal, "", "",
                                                            _EventInfoTitle);
}

void ArenaMenu::OnBackButton()
{
    arena_menu::Play("system_cancel_01");
    _Leave();
}

// Shared by the back button and the message that the arena is not open. RequestEnd differs: it
// closes the canvases without touching the music or calling home.
void ArenaMenu::_Leave()
{
    using namespace arena_menu;
    AudioSystem::Instance()->Stop(ArenaMusic, MusicFade);
    Play(HomeMusic);
    if (_OnBack)
        _OnBack();
    _RequestEndAllCanvases();
}

// An opponent's party on a page of its own. Nothing in the menu opens it yet; it lays the party out as the battle
// confirmation does.
void ArenaMenu::SetupOpponentDetail()
{
    const auto opponent = _SelectedOpponent();
    if (!opponent)
        return;
    parts::SetText(PartyName, opponent->name + "のパーティ");
    if (OpponentDetailPartyPageRoot)
        _SetupOpponentPartyList(
            OpponentDetailPartyPageRoot, opponent->GetCharactersSortedPosition(), _OpponentPartyPages,
            [self = Ref<ArenaMenu>(this)](const std::string& id) { self->CallbackOpponentCharacterDetailStatus(id); });
}

// Gives null when the index lies outside the current list. The index starts at 0, so an empty list
// also gives null: 0 >= 0 holds.
Shared<UserDataArenaMatchingPlayer> ArenaMenu::_SelectedOpponent() const
{
    const auto& opponents = UserDataSystem::Instance()->GetArenaArenaData()->matchingList;
    if (_SelectedMatchingPlayerId < 0 || _SelectedMatchingPlayerId >= std::ssize(opponents))
        return nullptr;
    return opponents[_SelectedMatchingPlayerId];
}
