/*
 * Keeps the list of session members and answers questions about it: who is host, who is master,
 * who is connected and who is still shown. A departure takes effect in two stages: isConnect falls
 * at once and an event waits in connectList, while isDisp follows only when getConnectList hands
 * the events out. changePlayUser then gives the characters of those who left to the members still
 * shown. Most look-ups go through getUserInfo, which returns null for an unknown id.
 */
#include "battle/character/PlayerBase.h"
#include "battle/framework/GameMain.h"
#include "net/multi/MultiManager.h"

namespace multi_manager_members
{
using Member = Shared<MultiUserInfo>;

// List order decides between several matches, and no match gives null.
template <class Predicate>
Member First(const std::vector<Member>& members, Predicate matches)
{
    const auto found = std::ranges::find_if(members, [&matches](const Member& member) { return matches(*member); });
    return found != members.end() ? *found : nullptr;
}

/// A member with the characters that it plays.
struct Hand
{
    Member Owner;
    PlayerList Units;
};

// The comparison is strict, so on a tie the earlier hand wins; with hands sorted by party order,
// that is the lower place. Null when nobody else is shown.
Hand* SmallestShownHand(std::vector<Hand>& hands, const Hand& leaver)
{
    Hand* smallest = nullptr;
    for (Hand& hand : hands)
    {
        if (&hand != &leaver && hand.Owner->isDisp && (!smallest || hand.Units.size() < smallest->Units.size()))
        {
            smallest = &hand;
        }
    }
    return smallest;
}
} // namespace multi_manager_members

void MultiManager::createUserInfo(uint32_t id, int64_t memberShortId, bool isMyself)
{
    // A known id keeps its entry with its selection and flags, so the same member list can be
    // applied again and again.
    if (getUserInfo(id))
    {
        return;
    }
    const auto member = New<MultiUserInfo>();
    member->userId = id;
    member->shortId = memberShortId;
    member->isMyself = isMyself;
    member->isConnect = true;
    member->isDisp = true;
    userInfoList.push_back(member);
}

void MultiManager::deleteUserInfo(uint32_t id)
{
    std::erase_if(userInfoList, [id](const auto& member) { return member->userId == id; });
}

int64_t MultiManager::getShortId(uint32_t id) const
{
    const auto member = getUserInfo(id);
    return member ? member->shortId : 0;
}

std::vector<int64_t> MultiManager::GetShortIdList() const
{
    std::vector<int64_t> ids;
    std::ranges::transform(userInfoList, std::back_inserter(ids), [](const auto& member) { return member->shortId; });
    return ids;
}

// Gives -1 for an unknown member, where GetPartyOrder gives 0; the two cannot be swapped freely.
int MultiManager::getPartyOrder(uint32_t id) const
{
    const auto member = getUserInfo(id);
    return member ? member->order : -1;
}

Shared<MultiUserInfo> MultiManager::getUserInfo(uint32_t id) const
{
    return multi_manager_members::First(userInfoList, [id](const auto& member) { return member.userId == id; });
}

// The argument's type alone chooses between session id and short id. A plain int fits both
// overloads equally and does not compile.
Shared<MultiUserInfo> MultiManager::getUserInfo(int64_t memberShortId) const
{
    return multi_manager_members::First(
        userInfoList, [memberShortId](const auto& member) { return member.shortId == memberShortId; });
}

uint32_t MultiManager::getUserId(int64_t memberShortId) const
{
    const auto member = getUserInfo(memberShortId);
    return member ? member->userId : 0;
}

int MultiManager::GetPartyOrder(uint32_t id) const
{
    const auto member = getUserInfo(id);
    return member ? member->order : 0;
}

int MultiManager::GetDispPartyOrder(uint32_t id) const
{
    auto member = getUserInfo(id);
    if (member && !member->isDisp)
    {
        // A member no longer shown is represented by the host, so its place stays usable.
        member = GetHostUserInfo();
    }
    return member ? member->order : 0;
}

// The host is the first connected member in the list, so the role passes to the next one when that
// member drops out.
Shared<MultiUserInfo> MultiManager::GetHostUserInfo() const
{
    return multi_manager_members::First(userInfoList, [](const auto& member) { return member.isConnect; });
}

uint32_t MultiManager::GetHostUserId() const
{
    // Without a session this client counts as its own host.
    if (!_isConnect)
    {
        return userId;
    }
    const auto host = GetHostUserInfo();
    return host ? host->userId : 0;
}

Shared<MultiUserInfo> MultiManager::GetMasterUserInfo() const
{
    return multi_manager_members::First(userInfoList, [](const auto& member) { return member.isMaster; });
}

void MultiManager::setMaster(uint32_t id)
{
    for (const auto& member : userInfoList)
    {
        // Writes every entry, so there is one master at most; an unknown id leaves none.
        member->isMaster = member->userId == id;
    }
}

int MultiManager::getConnectUserCount() const
{
    return static_cast<int>(std::ranges::count_if(userInfoList, [](const auto& member) { return member->isConnect; }));
}

int MultiManager::getDispMemberCount() const
{
    return static_cast<int>(std::ranges::count_if(userInfoList, [](const auto& member) { return member->isDisp; }));
}

bool MultiManager::CheckSyncList(const std::vector<uint32_t>& ids) const
{
    // Waits neither for this client nor for members who left. With 7 as oneself, 9 connected and
    // 12 gone, a list holding just 9 is enough.
    return std::ranges::all_of(userInfoList, [&ids](const auto& member) {
        return member->isMyself || !member->isConnect || std::ranges::find(ids, member->userId) != ids.end();
    });
}

bool MultiManager::IsConnectCreateUser() const
{
    const auto creator = getUserInfo(createUserId);
    // While no creator is known, the answer is true, so nothing is taken for a lost creator.
    return createUserId == 0 || (creator && creator->isConnect);
}

void MultiManager::getConnectList(std::vector<ConnectInfo>& events)
{
    // Empties the queue: each event is handed out once, and checkDisconnect and checkNewConnect no
    // longer see it afterwards.
    events = std::exchange(connectList, {});
    for (const ConnectInfo& event : events)
    {
        if (const auto member = getUserInfo(event.userId))
        {
            // Takes the member's present state, not the event's flag, so several events for one
            // member end in the same result.
            member->isDisp = member->isConnect;
        }
    }
}

bool MultiManager::checkDisconnect(uint32_t id) const
{
    // The first queued event for the id decides; an id without one counts as not disconnected.
    const auto event = std::ranges::find(connectList, id, &ConnectInfo::userId);
    return event != connectList.end() && !event->flag;
}

bool MultiManager::checkNewConnect(uint32_t id) const
{
    const auto event = std::ranges::find(connectList, id, &ConnectInfo::userId);
    return event != connectList.end() && event->flag;
}

bool MultiManager::checkDisconnect() const
{
    // An empty queue gives false.
    return !std::ranges::all_of(connectList, &ConnectInfo::flag);
}

// Relies on isDisp to tell who may receive characters, so getConnectList has to run first;
// otherwise another member who left might still be given some.
void MultiManager::changePlayUser()
{
    using multi_manager_members::Hand;
    std::vector<Hand> hands;
    for (const auto& member : userInfoList)
    {
        Hand& hand = hands.emplace_back(Hand{member, {}});
        std::ranges::copy_if(GameMain::Instance()->Players, std::back_inserter(hand.Units),
                             [&member](const Ref<PlayerBase>& unit) { return unit->PlayUserId == member->userId; });
    }
    std::ranges::stable_sort(hands, {}, [](const Hand& hand) { return hand.Owner->order; });

    for (Hand& leaver : hands)
    {
        if (leaver.Owner->isConnect)
        {
            continue;
        }
        // The hand is emptied before its units are dealt out. Sizes are compared anew for each
        // unit: with two units to give and two hands of one, each hand gets one.
        for (const Ref<PlayerBase>& unit : std::exchange(leaver.Units, {}))
        {
            // With no one left to take it, a unit keeps its PlayUserId.
            if (Hand* heir = multi_manager_members::SmallestShownHand(hands, leaver))
            {
                heir->Units.push_back(unit);
                unit->PlayUserId = heir->Owner->userId;
            }
        }
    }
}

void MultiManager::SetTurnPass()
{
    if (const auto master = GetMasterUserInfo())
    {
        master->isPass = true;
    }
}

bool MultiManager::GetTurnPass() const
{
    // The pass belongs to the current master's entry, so the answer can change as soon as
    // setMaster names another.
    const auto master = GetMasterUserInfo();
    return master && master->isPass;
}
