// The road from the top page to a battle: the party choice, the confirmation against one opponent, departure and the
// day's stamina recovery.
#include "app/overlay/ConnectionWaiting.h"
#include "app/overlay/UseSapphireDialog.h"
#include "core/Defines.h"
#include "core/audio/AudioSystem.h"
#include "engine/scene/Template.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/ArenaTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/ArenaRequests.h"
#include "ui/character/cards/PartyMenuEditPartyPage.h"
#include "ui/character/party/PartyMenu.h"
#include "ui/character/status/CharacterStatusMenu.h"
#include "ui/event/arena/ArenaCharacterStatus.h"
#include "ui/event/arena/ArenaMenu.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "ui/framework/widgets/SnapScrollRects.h"
#include "ui/home/HomeRootResources.h"
#include "ui/shop/sapphire/SapphireMenu.h"
#include "userdata/UserDataCharacterTacticsList.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataArena.h"

namespace arena_menu_confirm
{
// Polls IsUpdating and lets the awaiting task go on once it is false. Callers make their request
// first and await this right after it, so a following step reads data from a finished update.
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

const UserDataUser& User()
{
    return *UserDataSystem::Instance()->GetUserData();
}

/// While a drag wraps round, the view shows a copy that lies outside its pages.
int ShownPage(const HorizontalCycleSnapScrollRect& view)
{
    // Adding the page count before the modulo brings the copies on both sides back into range:
    // with three pages, -1 becomes 2 and 3 becomes 0. A view without pages gives 0, which also
    // avoids a modulo by zero.
    return view.PageCount() == 0 ? 0 : (view.CurrentPage() + view.PageCount()) % view.PageCount();
}

// The reason for the offer comes first, so the same text can serve different shortages. The price
// follows RECOVERY_SAPPHIRE_STAMINA, while the five recovered points and the limit of once a day
// are fixed wording in the string.
std::string RecoveryOffer(const std::string& lack)
{
    return lack + " \n\n  サファイア×" + std::to_string(ArenaMenu::RECOVERY_SAPPHIRE_STAMINA) +
           "を消費して \r\nスタミナを5回復しますか？\n\n<color=red>スタミナ回復は</color>\n<color=red>1日に1回しか行う"
           "ことができません</color>";
}
} // namespace arena_menu_confirm

// The party choice ---------------------------------------------------------------------------------------------------

void ArenaMenu::SetupPartySelect()
{
    _SetupPartySelect(TopPartyScrollRect, TopPartyPageRoot, TopPartyNumber);
}

// Builds one page for each party the user may choose and puts the view on the current one. It
// starts by destroying the former pages, so it can run again after the parties were edited.
void ArenaMenu::_SetupPartySelect(Ref<HorizontalCycleSnapScrollRect> scroller, Ref<engine::Node> root,
                                  Ref<engine::Text> number)
{
    using namespace arena_menu_confirm;
    // May be null, in which case the cards below get no tactics set.
    const auto tactics = UserDataSystem::Instance()->GetCharacterTacticsList();
    for (const Ref<PartyMenuEditPartyPage>& page : _PartyPages)
        page->GetNode()->Destroy();
    _PartyPages.clear();
    // Runs in step with _PartyPages: entry i is the party number shown on page i. Both lists must
    // be cleared and filled together, or a page would select the wrong party.
    _SelectablePartyNumbers.clear();

    // Counts on across all the parties instead of starting again for each page, so no two cards of
    // the choice share an index.
    int cardIndex = 0;
    // Party numbers start at 1 and may have gaps, page indices start at 0 and have none. If
    // parties 1, 3 and 4 are selectable, party 3 is page 1.
    for (int party = 1; party <= DEFINES::PLAYER_MAX_PARTY; ++party)
    {
        if (!User().IsPartySelectable(party))
            continue;
        _SelectablePartyNumbers.push_back(party);
        const Ref<PartyMenuEditPartyPage> page = engine::Instantiate(PartyPageBasePrefab, root);
        page->GetNode()->SetActive(true);
        PartyMenuEditPartyPage::Cards cards;
        // A member may be null for an empty place. It still gets a card here, so the place stays
        // visible in the layout.
        for (const Shared<UserDataCharacter>& member : User().GetPartyCharacters(party))
        {
            const Ref<ArenaCharacterStatus> card = engine::Instantiate(PartyPageCharacterBasePrefab, page->ContentRoot);
            card->SetCharacter(member);
            card->SetIndex(cardIndex++);
            // The callbacks hold a Ref to the menu, not a bare this, since they run later, when a
            // card is pressed.
            card->SetOnDetail(CharacterStatus::Callback(
                [self = Ref<ArenaMenu>(this)](const std::string& id) { self->CallbackCharacterDetailStatus(id); }));
            card->SetCommand(tactics && member ? tactics->GetTacticsSetById(member->id) : nullptr);
            card->SetCallback(
                [self = Ref<ArenaMenu>(this)](const std::string& id) { self->CallbackCharacterTactics(id); });
            cards.push_back(card);
        }
        page->LayoutPageContent(cards, true);
        _PartyPages.push_back(page);
    }

    // With fewer than two pages there is nothing to turn to, so the arrows are hidden and, further
    // down, dragging is locked.
    const bool canTurn = _PartyPages.size() >= 2;
    for (const Ref<engine::Node>& arrow : TopPartyArrows)
        arrow->SetActive(canTurn);
    // With selectable parties 1, 3 and 4, a current party 3 gives index 1. A current party 2 is
    // not found, so the index becomes 0 and the current party becomes 1.
    const auto found = std::ranges::find(_SelectablePartyNumbers, _PartyNumber);
    // A current party that cannot be chosen gives way to the first that can.
    _CurrentPartyPageIndex =
        found == _SelectablePartyNumbers.end() ? 0 : static_cast<int>(found - _SelectablePartyNumbers.begin());
    // With no selectable party the index is 0 without a page behind it, so the list must not be
    // read and _PartyNumber stays as it was.
    if (!_SelectablePartyNumbers.empty())
        _PartyNumber = _SelectablePartyNumbers[_CurrentPartyPageIndex];
    // A view that is locked would stay on the copy in front of its first page.
    scroller->Horizontal = true;
    scroller->SetContentItems(_PartyPages);
    // The index is settled before the view moves to it. _UpdateCurrentPartyNumber compares the
    // view against this index and would otherwise take the set-up for a swipe, with its sound.
    scroller->ChangePosition(_CurrentPartyPageIndex, true);
    scroller->Horizontal = canTurn;
    _ShowPartyPointers();
    if (!_SelectablePartyNumbers.empty())
        parts::SetText(number, std::to_string(_SelectablePartyNumbers[_CurrentPartyPageIndex]));
}

// Shows as many pointers as there are selectable parties and lights the one of the current page.
// It reads _SelectablePartyNumbers and _CurrentPartyPageIndex, so both must be up to date before
// the call.
void ArenaMenu::_ShowPartyPointers()
{
    // Icons beyond the number of parties are hidden: with five icons and three parties, icons 0 to
    // 2 stay.
    for (int i = 0; i < std::ssize(PartyPointerIcons); ++i)
        PartyPointerIcons[i]->SetActive(i < std::ssize(_SelectablePartyNumbers));
    for (int i = 0; i < std::ssize(PartyPointerActiveIcons); ++i)
        PartyPointerActiveIcons[i]->SetActive(i == _CurrentPartyPageIndex);
}

// Carries a turn of the view over to the chosen party. Dragging and the arrows move just the view;
// _PartyNumber, the pointers and the number text follow here. Calling it again on the same page
// does nothing, so the swipe sound plays once for each change.
void ArenaMenu::_UpdateCurrentPartyNumber()
{
    if (_SelectablePartyNumbers.empty())
        return;
    const int page = arena_menu_confirm::ShownPage(*TopPartyScrollRect);
    // The upper bound keeps the lookup below inside the list if the view holds more pages than
    // there are party numbers.
    if (page == _CurrentPartyPageIndex || page >= std::ssize(_SelectablePartyNumbers))
        return;
    arena_menu_confirm::Play("system_swipe");
    _CurrentPartyPageIndex = page;
    _PartyNumber = _SelectablePartyNumbers[page];
    _ShowPartyPointers();
    parts::SetText(TopPartyNumber, std::to_string(_PartyNumber));
}

// Moves the view by step pages and wraps at both ends: of three pages, step -1 from page 0 gives
// (0 - 1 + 3) % 3 = 2, and step 1 from page 2 gives 0. The chosen party is left to
// _UpdateCurrentPartyNumber.
void ArenaMenu::OnPartyArrow(int step)
{
    const int count = TopPartyScrollRect->PageCount();
    // Besides skipping a pointless move with one page, this keeps a count of zero away from the
    // modulo.
    if (count > 1)
        TopPartyScrollRect->ChangePosition((TopPartyScrollRect->CurrentPage() + step + count) % count, false);
}

void ArenaMenu::OnPartyEdit()
{
    arena_menu_confirm::Play("system_decide_01");
    // The party menu gets SetupPartySelect as its callback, because the pages here hold cards made
    // from the parties as they were before the edit.
    _HomeRootResources->PartyMenu()->RequestStartEdit(_HomeRootResources,
                                                      [self = Ref<ArenaMenu>(this)] { self->SetupPartySelect(); });
}

void ArenaMenu::CallbackCharacterDetailStatus(const std::string& id)
{
    // The id is looked up among the user's own characters. One that is not found gives neither a
    // sound nor a menu.
    if (const auto character = arena_menu_confirm::User().GetCharacter(id))
    {
        arena_menu_confirm::Play("system_decide_01");
        CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(character, true);
    }
}

// The counterpart for the other side: the id belongs to a character of the selected opponent, so
// the status menu is given the opponent along with it instead of a character of the user.
void ArenaMenu::CallbackOpponentCharacterDetailStatus(const std::string& id)
{
    if (const auto opponent = _SelectedOpponent())
    {
        arena_menu_confirm::Play("system_decide_01");
        CommonHudManager::Instance()->CharacterStatusMenu()->RequestStart(opponent, id);
    }
}

// The battle confirmation --------------------------------------------------------------------------------------------

void ArenaMenu::OnChallengeOpponent(int index)
{
    arena_menu_confirm::Play("system_decide_01");
    IsSetupConfirm = true;
    // Must be set before SetupBattleConfirm, which fetches the opponent's party by this value. The
    // canvases are requested last, when their contents are filled in.
    _SelectedMatchingPlayerId = index;
    SetupBattleConfirm();
    _RequestStart({CanvasType::BATTLE_CONFIRM, CanvasType::BG1});
}

// Fills both sides of the confirmation from the current party and the selected opponent, and works
// out on the way whether the restriction is met, which OnDepartureBattleConfirm checks later.
void ArenaMenu::SetupBattleConfirm()
{
    const auto opponent = _SelectedOpponent();
    parts::SetText(PartyNameSelf, "自分のパーティ");
    parts::SetText(PartyNameNpc, opponent ? opponent->name + "のパーティ" : "");
    // Has to come before the two list calls. They can lower the flag but do not raise it, so a
    // reset between or after them would lose a failed check.
    IsMeetArenaCondition = true;
    const auto onOwnDetail = [self = Ref<ArenaMenu>(this)](const std::string& id) {
        self->CallbackCharacterDetailStatus(id);
    };
    // The user's own pages are kept in _OpponentPartyPages and the opponent's in
    // _ConfirmPartyPages. The two calls need separate lists, since each call destroys the pages in
    // the list it is given.
    _SetupOpponentPartyList(BattleConfirmPartyPageRoot, arena_menu_confirm::User().GetPartyCharacters(_PartyNumber),
                            _OpponentPartyPages, onOwnDetail);
    const auto onOpponentDetail = [self = Ref<ArenaMenu>(this)](const std::string& id) {
        self->CallbackOpponentCharacterDetailStatus(id);
    };
    _SetupOpponentPartyList(
        BattleConfirmNpcPartyPageRoot,
        UserDataSystem::Instance()->GetArenaArenaData()->GetPartyCharacters(_SelectedMatchingPlayerId),
        _ConfirmPartyPages, onOpponentDetail);
    _SetupBattleConfirmStamina();
}

// Replaces whatever is in pages with one new page for the given characters. It serves both sides;
// they differ in the root, the list that owns the page and the callback for a card's detail.
void ArenaMenu::_SetupOpponentPartyList(Ref<engine::Node> root,
                                        const std::vector<Shared<UserDataCharacter>>& characters,
                                        std::vector<Ref<PartyMenuEditPartyPage>>& pages,
                                        std::function<void(const std::string&)> onDetail)
{
    for (const Ref<PartyMenuEditPartyPage>& page : pages)
        page->GetNode()->Destroy();
    pages.clear();
    const Ref<PartyMenuEditPartyPage> page = engine::Instantiate(PartyPageVsBasePrefab, root);
    page->GetNode()->SetActive(true);
    PartyMenuEditPartyPage::Cards cards;
    for (int i = 0; i < std::ssize(characters); ++i)
    {
        // Empty places get no card here, but a card keeps the index of its place: a party of A,
        // none, B gives two cards with the indices 0 and 2.
        if (!characters[i])
            continue;
        const Ref<CharacterStatus> card = engine::Instantiate(OpponentDetailCharacterBasePrefab, page->ContentRoot);
        card->SetCharacter(characters[i]);
        card->SetIndex(i);
        card->SetOnDetail(CharacterStatus::Callback(onDetail));
        // One character that fails is enough to clear the flag for the whole confirmation. The
        // card is marked as well, so the player can see which one it is.
        if (!CheckRestriction(*characters[i]))
        {
            IsMeetArenaCondition = false;
            card->SetRestricted();
        }
        cards.push_back(card);
    }
    page->LayoutPageContent(cards, true);
    pages.push_back(page);
}

// A world without an info row, or a row without a condition, restricts nothing. Otherwise race and
// job must both be allowed; a matching race alone does not pass.
bool ArenaMenu::CheckRestriction(const UserDataCharacter& character) const
{
    const auto info =
        FirstRow(MasterDataSystem::Instance()->ArenaInfo(), [&](const auto& row) { return row.world_id == WorldId; });
    const auto condition = info ? info->Condition() : nullptr;
    return !condition || (condition->CheckRace(character.Race()) && condition->CheckJob(character.JobType()));
}

void ArenaMenu::OnDepartureBattleConfirm()
{
    using namespace arena_menu_confirm;
    Play("system_decide_01");
    // Checked before the stamina, so a player whose party may not fight is not first led into
    // paying for a recovery.
    if (!IsMeetArenaCondition)
    {
        SharedDialog()->RequestStart("バトルのパーティ制限を満たしていません。\nパーティを編成しなおしてください。",
                                     "はい", "", false, nullptr, nullptr, "出撃制限");
        return;
    }
    if (NowStamina != 0 || _IsStaminaRecovering)
    {
        // Without an opponent the press has no effect beyond the sound. The opponent's id is
        // stored before _IsDecided is raised, so code that sees the flag finds the id in place.
        if (const auto opponent = _SelectedOpponent())
        {
            _SelectedOpponentPartyId = opponent->player_id;
            _IsDecided = true;
        }
        return;
    }
    // The arena data tells whether a recovery is still open today. If so, the offer leads on
    // through _CallConfirmUseSapphire; if not, the player gets a plain notice.
    if (UserDataSystem::Instance()->GetArenaArenaData()->arenaData.arenaPlayer.can_stamina_recovery)
        _OfferRecovery("バトルを開始するためのスタミナが足りません。");
    else
        SharedDialog()->RequestStart(
            "バトルを開始するためのスタミナが足りません。\n\n今日はすでに一回、スタミナを回復し"
            "ました。\nこれ以上スタミナを回復することができません。",
            "はい", "", false, nullptr, nullptr, "スタミナ不足");
}

// Undoes OnChallengeOpponent: it clears the same flag and ends the same pair of canvases, so the
// two lists of canvases have to stay alike.
void ArenaMenu::OnBackBattleConfirm()
{
    arena_menu_confirm::Play("system_cancel_01");
    IsSetupConfirm = false;
    _RequestEnd({CanvasType::BATTLE_CONFIRM, CanvasType::BG1});
}

// The day's stamina recovery ----------------------------------------------------------------------------------------

void ArenaMenu::_OfferRecovery(const std::string& lack)
{
    // First step of the recovery. Accepting leads to the sapphire dialog, then to the check of the
    // balance, and from there to the request or to the shop. Nothing is sent before the last step.
    arena_menu_confirm::SharedDialog()->RequestStart(
        arena_menu_confirm::RecoveryOffer(lack), true,
        [self = Ref<ArenaMenu>(this)] { self->_CallConfirmUseSapphire(); }, nullptr, "スタミナの回復");
}

void ArenaMenu::_CallConfirmUseSapphire()
{
    CommonHudManager::Instance()->UseSapphireDialog()->RequestStart(
        RECOVERY_SAPPHIRE_STAMINA, [self = Ref<ArenaMenu>(this)] { self->_ConfirmRaidStaminaSapphireEnough(); },
        nullptr);
}

// Decides between the recovery and the way to the shop. The total balance is compared with the
// price, and a balance equal to it is enough.
void ArenaMenu::_ConfirmRaidStaminaSapphireEnough()
{
    if (arena_menu_confirm::User().player->TotalCoin() < RECOVERY_SAPPHIRE_STAMINA)
        _CallNeedSapphireDialog();
    else
        _RecoveryRaidStamina();
}

void ArenaMenu::_CallNeedSapphireDialog()
{
    arena_menu_confirm::SharedDialog()->RequestStart(
        "サファイアが不足しています。\n購入画面を開きますか？", true,
        [] { CommonHudManager::Instance()->SapphireMenu()->RequestStart(); }, nullptr, "回復できません");
}

void ArenaMenu::_RecoveryRaidStamina()
{
    // Raised before the task starts, so the flag covers the whole recovery. Both endings of
    // _ProcessRecoverStamina lower it again.
    _IsStaminaRecovering = true;
    StartTask(_ProcessRecoverStamina(), "_ProcessRecoverStamina");
}

// Sends the recovery, waits for its outcome, and on success reloads the data before showing the
// new stamina. The waiting overlay stays up over all of this and has to be ended on both branches.
engine::Task ArenaMenu::_ProcessRecoverStamina()
{
    using namespace arena_menu_confirm;
    // Kept for the closing message, since NowStamina is overwritten further down. A recovery from
    // 0 to 5 is reported as 0→5.
    const int before = NowStamina;
    Waiting()->RequestStart();
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectArenaStaminaRecovery>();
    request->SendData->vsplayer_id = VsPlayerId;
    request->Send();
    for (;;)
    {
        // Success ends the loop, and so does a failure marked as a process error, which is a final
        // answer with an error code. Any other failure is sent again, for as long as it keeps
        // occurring.
        if (request->IsSuccess || (request->IsFailed && request->IsProcessError))
            break;
        if (request->IsFailed)
            request->Send();
        // Gives the frame back between the checks. Without it the loop would spin and the game
        // would stand still.
        co_await engine::NextFrame();
    }

    if (request->IsSuccess)
    {
        // The arena data is reloaded first and the player's real-time information after it, each
        // awaited before the next step, as both report through the same IsUpdating state.
        UserDataSystem::Instance()->RequestUpdateArenaData(WorldId, false);
        co_await WhileUpdating();
        UserDataSystem::Instance()->RequestUpdatePlayerRealTimeInfo();
        co_await WhileUpdating();
        Waiting()->RequestEnd();
        // Taken from the reloaded arena data, so it must follow the waits above. The displays and
        // the callback come after it because they are to show the new value.
        NowStamina = UserDataSystem::Instance()->GetArenaArenaData()->arenaData.arenaPlayer.now_stamina;
        _SetupStamina();
        _SetupBattleConfirmStamina();
        if (_OnUpdateStamina)
            _OnUpdateStamina();
        SharedDialog()->RequestStart("回復しました。\r\n" + std::to_string(before) + "→" + std::to_string(NowStamina),
                                     "OK", "", false, nullptr, nullptr, "スタミナ回復");
        _IsStaminaRecovering = false;
    }
    else
    {
        // Nothing was reloaded on this branch, so NowStamina and its displays stay as they were.
        Waiting()->RequestEnd();
        _IsStaminaRecovering = false;
        // A reference into the request, which the local handle keeps alive. Codes other than the
        // two known here end in the message for an unknown error.
        const std::string& code = request->ErrorCode;
        SharedDialog()->RequestStart(code == "PVP102"   ? "スタミナは最大です。"
                                     : code == "PVP101" ? "スタミナ回復限度を超えています。"
                                                        : "不明なエラーが発生しました。",
                                     "はい", "", false, nullptr, nullptr, "エラー");
    }
    // Set on both branches, and last, after the result and the error code have been read.
    request->IsUsed = true;
}
