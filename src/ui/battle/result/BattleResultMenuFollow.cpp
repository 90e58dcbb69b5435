#include "ui/battle/result/BattleResultMenu.h"

#include "battle/stage/BattleContext.h"
#include "core/Defines.h"
#include "net/api/UserDataSystem.h"
#include "ui/battle/hud/HudSupport.h"
#include "ui/character/cards/PlayerStatus.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/framework/overlays/Dialog.h"
#include "ui/framework/widgets/OptionalParts.h"
#include "userdata/UserDataPlayer.h"
#include "userdata/boxes/UserDataSharedPlayer.h"

#include <algorithm>

namespace battle_result_menu_follow
{
constexpr const char* LimitTitle = "フォロー枠が足りません";
constexpr const char* LimitMessage =
    "最大フォロー枠を超えています\n99人に収まるように\n追加するフォローする人を減らしてください";

bool ExceedsLimit(size_t added)
{
    return UserDataSystem::Instance()->CountFollowPlayers() + static_cast<int>(added) > DEFINES::PLAYER_MAX_FOLLOWED;
}
} // namespace battle_result_menu_follow

void BattleResultMenu::OnFollowYes()
{
    using namespace battle_result_menu_follow;
    if (_Mode != ModeType::FOLLOW || _IsFollowRequested)
        return;
    hud::Play("system_decide_01");
    const std::vector<std::string> chosen = _IsMulti() ? _GetFollowMultiPlayerId() : std::vector{_GetFollowPlayerId()};
    if (chosen.empty())
        return _CallbackOnFollowConfirmed();
    if (ExceedsLimit(chosen.size()))
    {
        _RequestEnd(CanvasType::FOLLOW_MULTI);
        return _Tell(LimitMessage, LimitTitle, &BattleResultMenu::_SetupFollow);
    }

    _IsFollowRequested = true;
    UserDataSystem::Instance()->RequestAddFollowMulti(
        chosen, [self = Ref<BattleResultMenu>(this)](const auto& succeeded, const auto& failed) {
            if (self && self->_Mode == ModeType::FOLLOW)
                self->_OnFollowResult(succeeded, failed);
        });
}

void BattleResultMenu::OnFollowNo()
{
    hud::Play("system_decide_01");
    _CallbackOnFollowConfirmed();
}

bool BattleResultMenu::_IsMulti() const
{
    return _Context.BattleContext->QuestCategory == QUEST_CATEGORY::MULTI;
}

bool BattleResultMenu::_IsFollowValid() const
{
    if (_IsMulti())
        return true;
    for (const BattleContext::PartyMemberInfo& member : _Context.BattleContext->PartyMember)
    {
        if (member.PlayerId == "dummy")
            return false;
        const auto lender =
            member.PlayerId == _OwnPlayerId() ? nullptr : UserDataSystem::Instance()->GetSharedPlayer(member.ShortId);
        if (lender && !lender->IsFollow)
            return true;
    }
    return false;
}

std::string BattleResultMenu::_GetFollowPlayerId() const
{
    const auto& party = _Context.BattleContext->PartyMember;
    const auto lender =
        std::ranges::find_if(party, [this](const auto& member) { return member.PlayerId != _OwnPlayerId(); });
    return lender == party.end() ? "" : lender->PlayerId;
}

std::vector<std::string> BattleResultMenu::_GetFollowMultiPlayerId() const
{
    std::vector<std::string> chosen;
    for (const Ref<MultiFollowStatus>& row : Players)
    {
        if (row->Toggle->IsOn())
            chosen.push_back(row->PlayerID);
    }
    return chosen;
}

void BattleResultMenu::_SetupFollow()
{
    using namespace battle_result_menu_follow;
    _Mode = ModeType::FOLLOW;
    PremiumEffect->SetActive(false);
    if (_IsMulti())
    {
        StartTask(_RefreshCoPlayers(), "_RefreshCoPlayers");
        return;
    }
    if (ExceedsLimit(1))
        return _Tell("ホームに戻り\nフォローを外してください", LimitTitle,
                     &BattleResultMenu::_CallbackOnFollowConfirmed);
    const auto lender = UserDataSystem::Instance()->GetSharedPlayer(_GetFollowPlayerId());
    FollowPlayerName->SetText(lender ? lender->Player->name : "");
    _RequestStart(CanvasType::FOLLOW);
}

// The co-players were looked up as they joined the room, and the battle just won may have raised their rank since: the
// rows show them as the server has them now.
engine::Task BattleResultMenu::_RefreshCoPlayers()
{
    const BattleContext& battle = *_Context.BattleContext;
    std::vector<int64_t> shortIds;
    for (const BattleContext::PartyMemberInfo& member : battle.PartyMember)
    {
        if (!member.HasMissedBattle && member.PlayerId != _OwnPlayerId() && member.ShortId != 0 &&
            std::ranges::count(shortIds, member.ShortId) == 0)
            shortIds.push_back(member.ShortId);
    }
    const bool isSudden = battle.IsSuddenMulti;
    const Ref<UserDataSystem> users = UserDataSystem::Instance();
    for (const int64_t shortId : shortIds)
    {
        // A look-up that fails leaves the record as it was: the row is still offered, with what was known.
        if (isSudden)
            users->RequestPlayerSearchForSuddenMulti(shortId);
        else
            users->RequestPlayerSearch(shortId);
        co_await engine::While([users] { return users->IsUpdating(); });
    }
    _SetUpMultiFollow();
}

void BattleResultMenu::_SetUpMultiFollow()
{
    for (const Ref<MultiFollowStatus>& row : std::exchange(Players, {}))
        row->GetNode()->Destroy();

    bool isAnyoneNew = false;
    for (const BattleContext::PartyMemberInfo& member : _Context.BattleContext->PartyMember)
    {
        // A member whose device never reached the battle did not play it with the player.
        if (member.HasMissedBattle)
            continue;
        const bool isListed =
            std::ranges::any_of(Players, [&member](const auto& row) { return row->PlayerID == member.PlayerId; });
        const auto player = isListed || member.PlayerId == _OwnPlayerId()
                                ? nullptr
                                : UserDataSystem::Instance()->GetSharedPlayer(member.PlayerId);
        if (!player)
            continue;
        const Ref<MultiFollowStatus> row = result::Copy(MultiFollowPlayerPrefab, MultiFollowPlayersRectTransform);
        Players.push_back(row);
        row->PlayerID = member.PlayerId;
        row->Card->SetPlayer(player->Player, member.Character);
        row->Card->SetFollow(player->IsFollow);
        // A partner not yet followed is offered ticked, so that the offer's OK follows them, while the follow list has
        // room: a row that would start over the limit would leave the player no OK until they unticked it.
        row->Toggle->SetIsOn(false);
        row->Toggle->SetIsOn(!player->IsFollow &&
                             !battle_result_menu_follow::ExceedsLimit(_GetFollowMultiPlayerId().size() + 1));
        row->SetCommon(row->Card->Name);
        if (player->IsFollow)
            row->SetFollow();
        row->SetCallBackOnToggle([self = Ref<BattleResultMenu>(this)](bool isOn) { self->CallbackFollowCount(isOn); });
        isAnyoneNew = isAnyoneNew || !player->IsFollow;
    }
    parts::SetNumber(MaxFollowText, DEFINES::PLAYER_MAX_FOLLOWED);
    CallbackFollowCount(false);
    if (isAnyoneNew)
        _RequestStart(CanvasType::FOLLOW_MULTI);
    else
        _End();
}

// The choice is counted from the ticked rows rather than kept beside them, so that it is always what OK would send.
void BattleResultMenu::CallbackFollowCount(bool /*isOn*/)
{
    using namespace battle_result_menu_follow;
    const size_t willFollowCount = _GetFollowMultiPlayerId().size();
    CurrentFollowNum->Color = willFollowCount > 0 ? ColorWillFollowCount : ColorDefaultFollowCount;
    parts::SetNumber(CurrentFollowNum,
                     UserDataSystem::Instance()->CountFollowPlayers() + static_cast<int>(willFollowCount));

    const bool isOverLimit = ExceedsLimit(willFollowCount);
    MultiFollowButton->SetActive(!isOverLimit);
    DammyMultiFollowButton->SetActive(isOverLimit);
    // Any tick that leaves the choice past the limit says so again, unticking one of too many included.
    if (isOverLimit)
        _Tell(LimitMessage, LimitTitle, nullptr);
}

void BattleResultMenu::_OnFollowResult(const std::vector<std::string>& succeeded,
                                       const std::vector<std::string>& failed)
{
    const char* message = succeeded.empty() ? "相手のフォロワー数がいっぱいです"
                          : failed.empty()  ? "フォローしました。"
                                            : "フォロワー数がいっぱいのユーザーはフォローできませんでした。";
    // The question has been answered: its window makes way, so that the outcome does not stand on top of it.
    _RequestEnd(CanvasType::FOLLOW);
    _Tell(message, "フォロー", &BattleResultMenu::_CallbackOnFollowConfirmed);
}

void BattleResultMenu::_CallbackOnFollowConfirmed()
{
    _End();
    _RequestEnd(CanvasType::FOLLOW);
}

void BattleResultMenu::_Tell(const std::string& message, const std::string& title, void (BattleResultMenu::*onOk)())
{
    const auto answer = [self = Ref<BattleResultMenu>(this), onOk] {
        if (self && onOk)
            (self.Get()->*onOk)();
    };
    CommonHudManager::Instance()->Dialog()->RequestStart(message, false, answer, {}, title);
}
