/*
 * Requests presents, login bonuses and conversations, and serves them from the cache. Receiving
 * presents is the longest path: indexes become ids, the ids are sent, and the answer moves
 * presents out of the box, credits money and reports to the caller. The home and login bonus
 * requests fill one shared record, as do the conversation list and its detail. Getters send
 * nothing and give empty results until an answer has come.
 */
#include "net/api/requests/AccountRequests.h"
#include "net/api/requests/CollectionRequests.h"
#include "net/api/service/RequestQueue.h"
#include "userdata/UserDataUser.h"
#include "userdata/boxes/UserDataConversation.h"
#include "userdata/boxes/UserDataLoginBonus.h"
#include "userdata/boxes/UserDataPresentBox.h"

UserDataSystem::Outcome UserDataSystem::RequestUpdatePresentData()
{
    return Request<PacketObjectPresentList>({}, cache::Into(_Cache._PresentData));
}

UserDataSystem::Outcome UserDataSystem::RequestPresentReceive(const std::string& presentId, PresentCallback onResult)
{
    return ReceivePresents({presentId}, std::move(onResult));
}

UserDataSystem::Outcome UserDataSystem::RequestPresentReceive(const Ids& indexes, PresentCallback onResult)
{
    TextIds presentIds;
    for (const int index : indexes)
    {
        // The first index without a present ends the collecting: indexes 0, 1 and 2 with nothing
        // at 2 send two ids. Ids are sent because the answer names presents by id.
        const auto present = GetPresent(index);
        if (!present)
            break;
        presentIds.push_back(present->id);
    }
    // With nothing to receive, no request is sent and onResult is not called; the caller gets a
    // new outcome instead.
    return presentIds.empty() ? New<RequestOutcome>() : ReceivePresents(presentIds, std::move(onResult));
}

UserDataSystem::Outcome UserDataSystem::ReceivePresents(const TextIds& presentIds, PresentCallback onResult)
{
    return Request<PacketObjectPresentReceive>({presentIds}, [this, presentIds, onResult](const auto& reply) {
        auto& box = cache::Fill(_Cache._PresentData);
        Presents notReceived;
        for (const std::string& id : presentIds)
        {
            // Sending a and b and getting back just a puts b here. An id that the box no longer
            // holds is left out of both lists.
            if (const auto present = box.GetPresent(id); present && !records::Contains(reply.received_present_ids, id))
                notReceived.push_back(present);
        }

        Presents received;
        for (const std::string& id : reply.received_present_ids)
        {
            // Looked up before the removal, and the shared pointer keeps the present alive for the
            // callback afterwards. An id that was already removed is skipped, so one repeated in
            // the answer is credited once.
            const auto present = box.GetPresent(id);
            if (!present)
                continue;
            // Credits the money locally, so the cached amount is right without requesting the user
            // data again.
            if (_Cache._UserData)
                _Cache._UserData->AddMoneyReward(present->MaterialType(), present->count);
            received.push_back(present);
            box.RemovePresent(id);
        }
        // Runs last, so the callback finds the box and the money already updated.
        if (onResult)
            onResult(received, notReceived);
    });
}

int UserDataSystem::GetPresentCount() const
{
    return cache::Read(_Cache._PresentData).GetPresentCount();
}

Shared<UserDataPresent> UserDataSystem::GetPresent(int index) const
{
    // Checks the pointer itself instead of using cache::Read, so a missing box gives null.
    return _Cache._PresentData ? _Cache._PresentData->GetPresent(index) : nullptr;
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateUserPartialData()
{
    // The answer goes into the login bonus record, which is why HasUnreceivedLoginBonus can be
    // asked after this request.
    return Request<PacketObjectHomeEachTimeHome>({}, cache::Into(_Cache._LoginBonusData));
}

UserDataSystem::Outcome UserDataSystem::RequestLoginBonusReceived()
{
    return Request<PacketObjectLoginBonusReceived>({}, cache::Into(_Cache._LoginBonusData));
}

bool UserDataSystem::HasUnreceivedLoginBonus() const
{
    return cache::Read(_Cache._LoginBonusData).IsLoginBonus;
}

std::vector<Shared<UserDataLoginBonusRewardGroup>> UserDataSystem::GetLoginBonusRewardGroupList() const
{
    return cache::Read(_Cache._LoginBonusData).GetRewardGroupList();
}

// Empties the record in place and keeps it, so later reads find no leftover bonus; without a
// record there is nothing to do.
void UserDataSystem::ClearLoginBonus()
{
    if (_Cache._LoginBonusData)
        _Cache._LoginBonusData->Clear();
}

UserDataSystem::Outcome UserDataSystem::RequestUpdateConversationOpenList()
{
    return Request<PacketObjectConversationOpenList>({}, cache::Into(_Cache._ConversationData));
}

// The open list lives in the same record as the detail, so the detail alone is cleared and the
// list stays readable while the request runs.
UserDataSystem::Outcome UserDataSystem::RequestUpdateConversationDetail(int conversationInfoId)
{
    // A refusal must not leave the previous conversation to be played in its place.
    if (_Cache._ConversationData)
        _Cache._ConversationData->ConversationDetail.clear();
    return Request<PacketObjectConversationDetail>({conversationInfoId}, cache::Into(_Cache._ConversationData));
}

std::vector<Shared<UserDataConversationOpenList>> UserDataSystem::GetConversationOpenList() const
{
    return cache::Read(_Cache._ConversationData).ConversationOpenList;
}

std::vector<Shared<UserDataConversationDetail>> UserDataSystem::GetConversationDetail() const
{
    // Returns a copy of the list, so clearing the cached detail for the next request does not
    // empty what the caller holds. The entries themselves are shared.
    return cache::Read(_Cache._ConversationData).ConversationDetail;
}
