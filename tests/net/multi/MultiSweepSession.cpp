/*
 * Runs a shared battle across several game processes: the test process starts the devices and
 * reads the lines they report, while each device runs the peer fixture and writes those lines. The
 * host says "room", guests are then started with that number, and every device says "me" once the
 * session plays. After that the test pulls reports one at a time, each peer's other output and
 * logged lines being gathered along the way. Ending the peers drains what they still have to say,
 * and only then are their logs judged.
 */
#include "net/multi/MultiSweepSession.h"

#include "battle/framework/GameMain.h"
#include "battle/framework/records/BattleDataCharacter.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "engine/platform/Strings.h"
#include "engine/scene/Scenes.h"
#include "net/api/requests/AccountRequests.h"
#include "net/multi/MultiManager.h"
#include "support/engine/EngineTest.h"

#include <fmt/ranges.h>

#include <chrono>
#include <future>
#include <thread>

namespace multi_peer
{
void MultiSweepSession::SetUp()
{
    OnlineFixture::SetUp();
    {
        // The server refuses a device that it does not know, and the game, warning of it, signs up.
        const support::ExpectedLog unknownDevice("/api/player/signin is failed. Code : 403");
        LogIn();
    }
    const auto packet = Exchange<PacketObjectMultiServerActiveMatchingHost>();
    ASSERT_TRUE(packet->IsSuccess);
    _Matching = *packet->ReceiveData;
}

void MultiSweepSession::StartPeers(Role host, std::vector<Role> guests, const std::map<size_t, int>& matchingPorts)
{
    // Gives each device its own copy of the matching reply, so a port changed for one peer leaves
    // the others on the server's own.
    const auto matchingOf = [&](size_t peer) {
        api::MatchingHostReply matching = _Matching;
        if (const auto port = matchingPorts.find(peer); port != matchingPorts.end())
            matching.port = port->second;
        return matching;
    };
    // Set here, so a test may pass the same role for host and guest.
    host.IsHost = true;
    Peers.push_back(Start(matchingOf(0), host));
    // Sized before the first read, since Next() indexes both by peer.
    Output.resize(1 + guests.size());
    Logged.resize(1 + guests.size());
    const std::string room = Next(0);
    // A failed assertion leaves only this function, so the caller has to check for fatal failures
    // before it reads on.
    ASSERT_TRUE(room.starts_with("room ")) << room;
    for (Role& guest : guests)
    {
        // Skips the five characters of "room ": "room 42" gives 42.
        guest.Room = static_cast<uint32_t>(std::stoul(room.substr(5)));
        // The size before the push is the new peer's index: 1 for the first guest, as the host
        // holds 0.
        Peers.push_back(Start(matchingOf(Peers.size()), guest));
    }
    // Read only after every guest has started, because no device says "me" until the room is full.
    // A device that could not connect says "error" instead and fails here with that text.
    for (size_t i = 0; i < Peers.size(); ++i)
    {
        const std::string me = Next(i);
        ASSERT_TRUE(me.starts_with("me ")) << me << "\n" << OutputOf(i);
        UserIds.push_back(me.substr(3));
    }
}

void MultiSweepSession::TearDown()
{
    // Comes before the checks below, as it also collects what the peers log while they end.
    const std::string endings = EndPeers();
    // A sanitizer's own report goes to standard error, and so comes before this.
    EXPECT_TRUE(endings.empty()) << "A device ended badly:\n" << endings;
    EXPECT_TRUE(_Logged.IsQuiet()) << "in the process that started the peers";
    for (size_t peer = 0; peer < Logged.size(); ++peer)
    {
        if (Logged[peer].empty())
            continue;
        testing::Message lines;
        for (const std::string& line : Logged[peer])
            lines << "\n  " << line;
        ADD_FAILURE() << (peer == 0 ? "The host" : engine::Format("Guest {}", peer)) << " logged:" << lines;
    }
    OnlineFixture::TearDown();
}

void MultiSweepSession::KillPeer(size_t peer)
{
    Peers[peer]->Kill();
    _Killed.insert(peer);
}

std::string MultiSweepSession::EndPeers(float stopSeconds)
{
    // All are asked at once, so that their leak checks run side by side.
    std::vector<std::future<engine::ChildProcess::Ending>> endings;
    // Each task refers to an element of Peers, so the list must stay unchanged until every ending
    // has been fetched.
    for (const auto& peer : Peers)
        endings.push_back(std::async(std::launch::async, [&peer, stopSeconds] { return peer->Stop(stopSeconds); }));
    // Fits both lists to the peers really started: if the host never said its room, the guests'
    // entries go.
    Output.resize(Peers.size());
    Logged.resize(Peers.size());
    std::string judged;
    for (size_t i = 0; i < Peers.size(); ++i)
    {
        const engine::ChildProcess::Ending ending = endings[i].get();
        // What it wrote as it ended, such as its test's result.
        while (!Report(*Peers[i], 1, Output[i], &Logged[i]).empty())
        {
        }
        if (!_Killed.contains(i) && !ending.IsClean())
            judged +=
                engine::Format("device {} {}; the last lines of its output:\n{}\n", i, ending.Describe(), OutputOf(i));
    }
    Peers.clear();
    _Killed.clear();
    return judged;
}

std::string MultiSweepSession::Next(size_t peer)
{
    return Report(*Peers[peer], PeerPatienceSeconds, Output[peer], &Logged[peer]);
}

std::string MultiSweepSession::NextBesideTurns(size_t peer, int* turns)
{
    std::string line = Next(peer);
    // Reports "turn 1", "turn 2", "done" add 2 to the caller's count, which is not reset here, and
    // return "done". An empty report ends the loop too.
    for (; line.starts_with("turn "); line = Next(peer))
    {
        if (turns)
            ++*turns;
    }
    return line;
}

void SweepPeer::SetUp()
{
    CatchStop();
    BattleFixture::SetUp();
}

void SweepPeer::TearDown()
{
    support::SetFramePacing({});
    BattleFixture::TearDown();
    // Last, so that what the fixture logs while it is torn down is told as well.
    TellLogged();
}

SweepPeer::Outcome SweepPeer::Await(const std::function<bool()>& condition, int maxFrames)
{
    bool isMet = false;
    // The condition is asked first, so one that holds in the same frame as a stop request still
    // counts as met.
    Outcome outcome = BattleFixture::Await([&] { return (isMet = condition()) || IsAskedToStop(); }, maxFrames);
    if (outcome && !isMet)
        return testing::AssertionFailure() << "asked to stop while it waited";
    return outcome;
}

void SweepPeer::StayUntilStopped(const Role& role, const MultiManager& manager)
{
    // The stop request is part of the condition here, which makes it a success rather than the
    // failure Await() otherwise reports.
    ASSERT_TRUE(Await([&] { return manager.IsError() || IsAskedToStop(); }, 36000));
    if (role.Ending == "fails")
        ADD_FAILURE() << "this device was told to fail as it stops";
    else if (role.Ending == "leaks")
    {
        // Lost as it is made; the store through a volatile keeps the allocation from being optimised away.
        [[maybe_unused]] int* volatile leaked = new int[16];
        leaked = nullptr;
    }
    else if (role.Ending == "hangs")
    {
        // Long past any wait of the sweep, but not for ever, should the sweep itself be gone.
        std::this_thread::sleep_for(std::chrono::minutes(5));
    }
}

testing::AssertionResult SweepPeer::EnterBattle(const Role& role, MultiManager& manager)
{
    if (Outcome joined = Await([&] { return manager.IsConnect() || manager.IsError(); }); !joined)
        return joined;
    if (manager.IsError())
    {
        SayError(manager);
        return testing::AssertionSuccess();
    }
    // Said before waiting for the members: the starting process launches the guests only after
    // reading this line, so saying it later would leave both sides waiting.
    if (role.IsHost)
        Say(engine::Format("room {}", manager.GetSessionId()));
    if (Outcome gathered = Await([&] { return manager.getConnectUserCount() == role.Members; }, 36000); !gathered)
        return gathered << " for every member";
    if (role.IsHost)
        manager.GameStart();
    if (Outcome playing = Await([&] { return manager.mRno == MATCH_RNO::SESSION_PLAYING; }); !playing)
        return playing << " for the session to play";
    Say(engine::Format("me {}", manager.getUserId()));

    // Sorted by room order so that every device deals the same slots to the same members; with
    // three members, four slots go 0, 1, 2, 0.
    std::vector<Shared<MultiUserInfo>> members = manager.getUserInfo();
    std::ranges::stable_sort(members, {}, &MultiUserInfo::order);
    BattleContext::Instance()->InitUserData();
    const auto& party = BattleContext::Instance()->PlayerBattleDataCharacterList;
    for (size_t slot = 0; slot < party.size(); ++slot)
        party[slot]->userId = members[slot % members.size()]->userId;
    engine::Scenes::Load("battle");
    // The stage may not exist yet in the first frames after the load, hence the null check first.
    if (Outcome battle = Await([] { return StageCtrl::Instance() && StageCtrl::Instance()->IsBattle; }); !battle)
        return battle << " for the battle";
    if (!GameMain::Instance()->IsMulti)
        return testing::AssertionFailure() << "the battle is not shared";
    return testing::AssertionSuccess();
}

void SayError(const MultiManager& manager)
{
    Say(engine::Format("error {} {}", static_cast<int>(manager.GetError()), manager.GetErrorString()[0]));
}

std::string MultiSweepSession::OutputOf(size_t peer) const
{
    return fmt::format("{}", fmt::join(Output[peer], "\n"));
}
} // namespace multi_peer
