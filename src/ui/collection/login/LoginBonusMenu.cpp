/*
 * Plays everything shown on arrival as one queue of steps, one after another. RequestStart opens
 * the backdrop and starts a task that fetches the login bonus data, sorts it by kind and fills
 * _ProcessQueue; _Process then takes steps off the front until none are left and finishes through
 * RequestEnd. Steps and close handlers do not call each other: a step opens a canvas and waits for
 * as long as it is busy, while the handler merely closes that canvas, which lets the waiting step
 * go on. The queue, the sorted groups and the badge flag are the state that the steps share.
 */
#include "ui/collection/login/LoginBonusMenu.h"

#include "app/overlay/ConnectionWaiting.h"
#include "core/audio/AudioSystem.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Widgets.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/MissionTables.h"
#include "masterdata/tables/RaidTables.h"
#include "net/api/NewAuthSystem.h"
#include "net/api/UserDataSystem.h"
#include "ui/collection/login/LoginBonusRewardStatus.h"
#include "ui/collection/login/LoginRankingListControllerLimited.h"
#include "ui/framework/menu/CanvasGroupManager.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/home/HomeRootResources.h"
#include "ui/home/dock/HomeDockManager.h"
#include "ui/system/tutorial/TutorialEndImg.h"
#include "userdata/boxes/UserDataLoginBonus.h"
#include "userdata/boxes/UserDataWorldChunk.h"

REFLECT(LoginBonusMenu, HudManagerBase,
        FIELDS(LoginBonusRewardListBase, LoginBonusWindowTitle, LoginBonusListRoot, LoginBonusRewardGridLayoutGroup,
               LoginBonusRewardFrame, LoginBonusBannerFrame, LoginBonusBannerImage, LoginBonusBannerText,
               LoginBonusSpecialLoginBonusEffect, LoginBonusEventLoginBonusCompleteEffect, LoginBonusListElementMax,
               LoginBonusCloseButton, LoginBonusCloseButtonGray, RewardDialogTitle, RewardDialogSammary,
               RewardDialogStatus, VipLoginBonusRewardStatus, VipLoginBonusBanner, VipLoginDayCount,
               VipLoginBonusRewardListRoot, RankingInfiniteScroll, RankingListControllerLimited),
        METHODS(OnLoginBonusClose, OnRankingClose, OnRewardDialogClose, OnVipLoginBonusClose));

void LoginBonusMenu::RequestStart(Ref<HomeRootResources> resources, std::function<void()> onClose, bool isTutorialEnd)
{
    // Both values are stored before the task starts, because its later steps read _HomeResources
    // and its end consumes _OnClose.
    _HomeResources = resources;
    _OnClose = std::move(onClose);
    _RequestStart({CanvasType::ROOT, CanvasType::BG});
    StartTask(_RequestStartSequence(isTutorialEnd));
}

void LoginBonusMenu::RequestEnd()
{
    UserDataSystem::Instance()->ClearLoginBonus();
    _RequestEndAllCanvases();
    // Taking the callback out before calling it leaves _OnClose empty, so a second RequestEnd,
    // even one made from inside the callback, does not run it again. An empty callback is skipped.
    if (const std::function<void()> onClose = std::exchange(_OnClose, nullptr))
        onClose();
}

void LoginBonusMenu::OnLoginBonusClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _RequestEnd(CanvasType::LOGIN_BONUS);
}

void LoginBonusMenu::OnRankingClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _RequestEnd(CanvasType::RANKING);
}

void LoginBonusMenu::OnRewardDialogClose()
{
    AudioSystem::Instance()->Play("system_decide_01");
    // The dialog and its backdrop are opened as a pair by _RewardDialogSequence, so they have to
    // be closed as a pair; that step waits for REWARD_DIALOG alone.
    _RequestEnd({CanvasType::REWARD_DIALOG, CanvasType::DIALOG_BG});
}

void LoginBonusMenu::OnVipLoginBonusClose()
{
    AudioSystem::Instance()->Play("system_cancel_01");
    _RequestEnd(CanvasType::VIP_LOGIN_BONUS);
}

engine::Task LoginBonusMenu::_RequestStartSequence(bool isTutorialEnd)
{
    // The waiting overlay covers all requests made in _Initialize, the notice list included, and
    // is taken away before the first step can open a page.
    CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    co_await _Initialize(isTutorialEnd);
    CommonHudManager::Instance()->ConnectionWaiting()->RequestEnd();
    StartTask(_Process());
}

engine::Task LoginBonusMenu::_Initialize(bool isTutorialEnd)
{
    _NeedUpdatePresentBadge = false;
    // PlayEffect switches these nodes on just for as long as an effect plays, so they have to
    // start out hidden.
    LoginBonusSpecialLoginBonusEffect->GetNode()->SetActive(false);
    LoginBonusEventLoginBonusCompleteEffect->GetNode()->SetActive(false);
    UserDataSystem::Instance()->RequestLoginBonusReceived();
    // The groups read below come from this request, so they may be sorted only once the update has
    // finished.
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    _InitializeEachLoginBonusFromUserData();
    co_await _InitializeProcessQueue(isTutorialEnd);
}

// Splits the received groups into two single slots and two lists. If several NORMAL or SPECIAL
// groups come in, the last one wins, while EVENT and VIP groups are all kept in the order
// received. The slots and lists are emptied first, so nothing is left from an earlier start.
void LoginBonusMenu::_InitializeEachLoginBonusFromUserData()
{
    _ReceivedNormalLoginBonusRewardGroup = _NowSpecialLoginBonusRewardGroup = nullptr;
    _ReceivedEventLoginBonusRewardGroupQueue.clear();
    _ReceivedVipLoginBonusRewardGroupQueue.clear();
    for (const Group& group : UserDataSystem::Instance()->GetLoginBonusRewardGroupList())
    {
        const Shared<Bonus> bonus = BonusOf(group);
        // Groups without a master data row are dropped here, which is why the page code can use
        // the result of BonusOf without a null check. A SPECIAL group is kept even if it was not
        // given today, because the normal page still shows a banner counting down to its next
        // reward.
        if (!bonus || (!group->is_give && bonus->LoginBonusType() != LOGIN_BONUS_TYPE::SPECIAL))
            continue;
        switch (bonus->LoginBonusType())
        {
        case LOGIN_BONUS_TYPE::NORMAL: _ReceivedNormalLoginBonusRewardGroup = group; break;
        case LOGIN_BONUS_TYPE::SPECIAL: _NowSpecialLoginBonusRewardGroup = group; break;
        case LOGIN_BONUS_TYPE::EVENT: _ReceivedEventLoginBonusRewardGroupQueue.push_back(group); break;
        case LOGIN_BONUS_TYPE::VIP: _ReceivedVipLoginBonusRewardGroupQueue.push_back(group); break;
        }
    }
}

// Decides what is shown and in which order. A first login of the day with a normal bonus and a
// ranking gives LOGIN_BONUS, VIP_LOGIN_BONUS, RANKING, INFORMATION and, if notices remain,
// EVENT_INFORMATION. A later login with nothing new gives just VIP_LOGIN_BONUS and CONVERSATION.
engine::Task LoginBonusMenu::_InitializeProcessQueue(bool isTutorialEnd)
{
    const auto queueIf = [this](bool condition, ProcessType process) {
        if (condition)
            _ProcessQueue.push_back(process);
    };
    const bool hasInvitationReward = isTutorialEnd && NewAuthSystem::Instance()->IsSuddenlyMultiCleared();
    const bool hasNormalBonus = _ReceivedNormalLoginBonusRewardGroup != nullptr;
    const bool hasEventBonus = !_ReceivedEventLoginBonusRewardGroupQueue.empty();
    // The flag is cleared as soon as it has been turned into a step, so the invitation reward is
    // not shown again on the next start. Without isTutorialEnd the flag is neither read nor
    // cleared.
    if (hasInvitationReward)
        NewAuthSystem::Instance()->SetSuddenlyMultiCleared(false);

    _ProcessQueue.clear();
    queueIf(isTutorialEnd, ProcessType::TUTORIAL_END_IMAGE);
    queueIf(hasInvitationReward, ProcessType::SUDDENLY_MULTI_BONUS);
    queueIf(hasNormalBonus, ProcessType::LOGIN_BONUS);
    queueIf(hasEventBonus, ProcessType::EVENT_LOGIN_BONUS);
    // Needs no condition: with no VIP groups the step's loop runs zero times and no page opens.
    _ProcessQueue.push_back(ProcessType::VIP_LOGIN_BONUS);
    queueIf(HasRankingToShow(), ProcessType::RANKING);

    // Notices come with the day's first login only; they queue the conversations themselves.
    if (!hasNormalBonus && !hasEventBonus)
    {
        _ProcessQueue.push_back(ProcessType::CONVERSATION);
        co_return;
    }
    _ProcessQueue.push_back(ProcessType::INFORMATION);
    // Has to finish before the next line, since it fills _InfoQueue.
    co_await _RequestInfoListSequence();
    queueIf(!_InfoQueue.empty(), ProcessType::EVENT_INFORMATION);
}

// Looks at the first open event only. Each lookup yields null when the one before it did, so a
// missing event, world list or world ends in false. The ranking shows while its world is a ranking
// world whose rewards are not open yet, and only if there are entries to list.
bool LoginBonusMenu::HasRankingToShow()
{
    const Ref<UserDataSystem> userData = UserDataSystem::Instance();
    const std::vector<int> events = userData->GetRankingOpenListReceived();
    const auto event =
        events.empty() ? nullptr : MasterDataSystem::Instance()->RankingInfoData().GetData(events.front());
    const Shared<UserDataWorldChunk> worlds = event ? userData->GetRankingWorldChunkData() : nullptr;
    const Shared<UserDataWorld> world = worlds ? worlds->GetWorld(event->world_id) : nullptr;
    return world && world->is_ranking && !world->is_reward_open && !userData->GetRankingTotalRanking().empty();
}

engine::Task LoginBonusMenu::_Process()
{
    while (!_ProcessQueue.empty())
    {
        const ProcessType process = _ProcessQueue.front();
        // The step is removed before it runs, because steps may append to the queue while they
        // run; the loop condition then picks up what they added.
        _ProcessQueue.pop_front();
        co_await Run(process);
    }
    // Pages only set the flag, so the badge costs one request at the end however many bonuses were
    // shown.
    if (_NeedUpdatePresentBadge)
        co_await RefreshPresentBadge();
    RequestEnd();
}

// Not a coroutine itself: it hands the chosen step's task to _Process, which awaits it. A
// ProcessType without a case of its own would end up in the conversation step.
engine::Task LoginBonusMenu::Run(ProcessType process)
{
    switch (process)
    {
    case ProcessType::TUTORIAL_END_IMAGE: return _TutorialEndImageSequence();
    case ProcessType::SUDDENLY_MULTI_BONUS: return _SuddenlyMultiBonusSequence();
    case ProcessType::LOGIN_BONUS: return _LoginBonusSequence();
    case ProcessType::EVENT_LOGIN_BONUS: return _EventLoginBonusSequence();
    case ProcessType::VIP_LOGIN_BONUS: return _VipLoginBonusSequence();
    case ProcessType::RANKING: return _RankingSequence();
    case ProcessType::INFORMATION: return _InformationSequence();
    case ProcessType::EVENT_INFORMATION: return _EventInformationSequence();
    case ProcessType::CONVERSATION: break;
    }
    return _ConversationSequence();
}

engine::Task LoginBonusMenu::RefreshPresentBadge()
{
    CommonHudManager::Instance()->ConnectionWaiting()->RequestStart();
    UserDataSystem::Instance()->RequestUpdatePlayerRealTimeInfo();
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });
    // The badge is redrawn after the wait so that it reflects the player data just requested.
    _HomeResources->HomeDock()->UpdatePresentBadge();
    CommonHudManager::Instance()->ConnectionWaiting()->RequestEnd();
}

engine::Task LoginBonusMenu::_TutorialEndImageSequence()
{
    const Ref<TutorialEndImg> welcome = _HomeResources->TutorialEndImg();
    welcome->RequestStart();
    co_await AwaitVisit(welcome);
}

// Both wait for "busy", not "running": a window can be closed before it has fully opened.

engine::Task LoginBonusMenu::AwaitVisit(Ref<HudManagerBase> menu)
{
    // An opening that was only just requested may not count as busy yet, and without this first
    // wait the second would end at once. In turn, calling this with no opening requested waits for
    // good.
    co_await engine::Until([menu] { return menu->IsBusy(); });
    co_await engine::While([menu] { return menu->IsBusy(); });
}

engine::Task LoginBonusMenu::AwaitVisit(CanvasType canvas)
{
    // An overlay of this menu's own is followed by its canvas; a page that is already open passes
    // the first wait immediately, which AwaitPageClose relies on.
    const Ref<CanvasGroupManager> page = CanvasOf(canvas);
    co_await engine::Until([page] { return page->IsBusy(); });
    co_await engine::While([page] { return page->IsBusy(); });
}
