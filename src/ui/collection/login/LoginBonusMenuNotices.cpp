/*
 * Shows the ranking, the web notices and the login conversations, and remembers what the player
 * has already seen. Notices are requested while the queue is being built, filtered against a saved
 * list of hidden ids and shown one by one in the web window; ticking a notice adds its id to that
 * list. Conversations come last and are limited by saved view counts, checked before playing and
 * raised afterwards. Both saved lists are changed in memory and then flushed, so each change needs
 * its Flush.
 */
#include "ui/collection/login/LoginBonusMenu.h"

#include "app/overlay/WebWindow.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/TextTables.h"
#include "net/api/PacketSystem.h"
#include "net/api/UserDataSystem.h"
#include "net/api/requests/AccountRequests.h"
#include "ui/collection/login/LoginRankingListControllerLimited.h"
#include "ui/framework/overlays/CommonHudManager.h"
#include "ui/system/conversation/ConversationMenu.h"
#include "userdata/persist/PersistConversation.h"
#include "userdata/persist/PersistHiddenEventInfo.h"

#include <algorithm>

namespace login_bonus_menu_notices
{

// A view_count of 0 in the master data stands for no limit.
constexpr int EveryLogin = 0;

std::vector<int>& HiddenNotices()
{
    return PersistHiddenEventInfo::info.Data().HiddenEventInfo;
}

bool IsHidden(int noticeId)
{
    return std::ranges::count(HiddenNotices(), noticeId) > 0;
}

// The pointer leads into the saved vector, so it must not be kept across a push_back, which may
// move the elements. Null means the conversation has not been counted yet.
PersistConversation::ConversationInfo* FindViews(int conversationId)
{
    auto& seen = PersistConversation::info.Data().ConversationInfoList;
    const auto found = std::ranges::find(seen, conversationId, &PersistConversation::ConversationInfo::Id);
    return found != seen.end() ? &*found : nullptr;
}

// With a view_count of 2, a conversation plays when it has no record or a Count of 1, and stops at
// a Count of 2. One without a record plays whatever its limit.
bool MayPlay(const MasterDataConversationInfoRow& conversation)
{
    const PersistConversation::ConversationInfo* views = FindViews(conversation.id);
    return conversation.view_count == EveryLogin || !views || views->Count < conversation.view_count;
}

// The first view adds a record with a Count of 1. With a limit of 3, later views make it 2 and
// then 3, after which MayPlay refuses. Unlimited conversations are set back to 0 instead, so their
// count does not grow; MayPlay ignores it anyway.
void CountView(const MasterDataConversationInfoRow& conversation)
{
    if (PersistConversation::ConversationInfo* views = FindViews(conversation.id))
        views->Count = conversation.view_count == EveryLogin ? 0 : views->Count + 1;
    else
        PersistConversation::info.Data().ConversationInfoList.push_back({conversation.id, 1});
    PersistConversation::info.Flush();
}

} // namespace login_bonus_menu_notices

engine::Task LoginBonusMenu::_RankingSequence()
{
    _SetUpRanking();
    _RequestStart(CanvasType::RANKING);
    co_await AwaitVisit(CanvasType::RANKING);
}

void LoginBonusMenu::_SetUpRanking()
{
    RankingListControllerLimited->SetEnabled(true);
    // The number of rows is in place before the scroll is enabled.
    RankingListControllerLimited->max = static_cast<int>(UserDataSystem::Instance()->GetRankingTotalRanking().size());
    RankingInfiniteScroll->SetEnabled(true);
}

engine::Task LoginBonusMenu::_RequestInfoListSequence()
{
    const auto request = PacketSystem::Instance()->CreatePacket<PacketObjectInfoList>();
    request->Send();
    co_await engine::Until([request] { return request->IsDone(); });
    // Cleared before the result is checked, so a failed request leaves an empty queue:
    // EVENT_INFORMATION is then not queued and the greeting goes on without notices.
    _InfoQueue.clear();
    request->IsUsed = true;
    if (!request->IsSuccess)
        co_return;
    for (const api::Info& notice : request->ReceiveData->urls)
    {
        if (!login_bonus_menu_notices::IsHidden(notice.id))
            _InfoQueue.push_back(New<api::Info>(notice));
    }
}

engine::Task LoginBonusMenu::_InformationSequence()
{
    if (const auto link = MasterDataSystem::Instance()->GetLinkDataByLinkType(LINK_TYPE::SUBMENU_NOTIFICATION))
    {
        const Ref<WebWindow> window = CommonHudManager::Instance()->WebWindow();
        window->RequestStart(link->url, WebWindow::CallType::Internal, "", "", link->link_tytle);
        co_await AwaitVisit(window);
    }
    // Queued even if there is no link to show. It lands behind EVENT_INFORMATION, which is already
    // waiting by now, so conversations start after the notices.
    _ProcessQueue.push_back(ProcessType::CONVERSATION);
}

engine::Task LoginBonusMenu::_EventInformationSequence()
{
    using namespace login_bonus_menu_notices;
    const Ref<WebWindow> window = CommonHudManager::Instance()->WebWindow();
    // Moves the notices out of the member, leaving it empty; the loop keeps the moved list alive
    // across its waits.
    for (const Shared<api::Info>& notice : std::exchange(_InfoQueue, {}))
    {
        // Without this reset, a tick on one notice could carry over and hide the next.
        _IsNoticeTicked = false;
        window->EventWebViewRequestStart(notice->url, "お知らせ", "この通知はもう表示しない",
                                         [self = Ref<LoginBonusMenu>(this)](bool isTicked) {
                                             // The window may report back after the menu is gone,
                                             // so the reference is checked first.
                                             if (self)
                                                 self->_IsNoticeTicked = isTicked;
                                         });
        co_await AwaitVisit(window);
        // The second check keeps an id from being saved twice.
        if (_IsNoticeTicked && !IsHidden(notice->id))
        {
            HiddenNotices().push_back(notice->id);
            PersistHiddenEventInfo::info.Flush();
        }
        _ProcessQueue.push_back(ProcessType::CONVERSATION);
    }
}

engine::Task LoginBonusMenu::_ConversationSequence()
{
    // Asks for the current list of open conversations first; the list below is read only after
    // that update is done.
    UserDataSystem::Instance()->RequestUpdateConversationOpenList();
    co_await engine::While([] { return UserDataSystem::Instance()->IsUpdating(); });

    const Ref<ConversationMenu> player = CommonHudManager::Instance()->ConversationMenu();
    for (const auto& conversation :
         MasterDataSystem::Instance()->GetConversationInfoLimitedListById(CONVERSATION_DEFINE::CALL_TYPE::HOME_LOGIN))
    {
        if (!login_bonus_menu_notices::MayPlay(*conversation))
            continue;
        // The conversation player may still be closing after the previous conversation, so the
        // next one waits until it is idle.
        co_await engine::While([player] { return player->IsBusy(); });
        // Has to be set before RequestStart. Set afterwards, it could overwrite an end callback
        // that came at once, and the wait below would never finish.
        _IsConversationRunning = true;
        player->RequestStart(conversation->id, nullptr, [self = Ref<LoginBonusMenu>(this)] {
            if (self)
                self->OnCallBackEndConversation();
        });
        co_await engine::While([this] { return _IsConversationRunning; });
        // Counted after the end, so a conversation that was cut off does not use up a view.
        login_bonus_menu_notices::CountView(*conversation);
    }
}
