#include "server/multi/FrameListener.h"
#include "engine/platform/TextFormat.h"
#include "server/HeldFront.h"
#include "server/RawConnection.h"
#include "server/core/NetworkFront.h"

#include <boost/asio/post.hpp>

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>

namespace frame_listener_test
{
using namespace std::chrono_literals;
using server::multi::FrameLink;
using server::multi::FrameListener;

constexpr uint32_t Key = 0x1234;
// What the owner tells a refused newcomer, or a link that gives its place up: that the server is crowded.
const std::vector<uint8_t> CrowdedWord{0x42, 0x42, 0x42};

// The owner's answer to a refused newcomer's first frame, whatever it asked.
std::vector<SocketData> TellCrowded(const SocketData& /*first*/ = {})
{
    SocketData word = SocketData::FromPayload(CrowdedWord);
    word.setDataSize(static_cast<uint16_t>(word.getSize()));
    return {word};
}

// A whole frame, sealed as a peer seals it.
std::string Sealed()
{
    SocketData frame = SocketData::FromPayload(std::vector<uint8_t>(20, 9));
    frame.setDataSize(static_cast<uint16_t>(frame.getSize()));
    frame.encode(Key);
    frame.setCrc();
    return {frame.data.begin(), frame.data.end()};
}

// The owner's check of a key, as these tests' owners make it where they check one: a frame whose payload begins with
// the mark shows the account that the rest of it names. Any other frame has spoken and shown nothing.
constexpr uint8_t KeyMark = 0x4b;
std::optional<std::string> ShowsKey(const SocketData& frame)
{
    const auto payload = frame.Payload();
    if (payload.empty() || payload[0] != KeyMark)
        return std::nullopt;
    return std::string(payload.begin() + 1, payload.end());
}

// A whole frame with a key that `ShowsKey` accepts, for this account.
std::string Keyed(const std::string& account = "")
{
    std::vector<uint8_t> payload{KeyMark};
    payload.insert(payload.end(), account.begin(), account.end());
    SocketData frame = SocketData::FromPayload(payload);
    frame.setDataSize(static_cast<uint16_t>(frame.getSize()));
    frame.encode(Key);
    frame.setCrc();
    return {frame.data.begin(), frame.data.end()};
}

// The payload of the frame that `bytes` start with, or nothing where they are not a whole sealed frame.
std::vector<uint8_t> WordOf(const std::string& bytes)
{
    SocketData word;
    word.data.assign(bytes.begin(), bytes.end());
    if (word.data.size() < size_t{MULTI_DATA::EMPTY_FRAME_SIZE} || !word.checkCrc())
        return {};
    word.decode(Key);
    const auto payload = word.Payload();
    return {payload.begin(), payload.end()};
}

// Has the front start `listener` with these handlers on its network threads, and stop it.
void Serve(server::NetworkFront& front, FrameListener& listener, std::function<void(FrameLink&)> onOpen,
           FrameLink::FrameHandler onFrame, std::function<void(FrameLink&)> onClose, FrameListener::Refusal refusal,
           FrameListener::Vouch vouch = {})
{
    front.AddListener(
        {.Start = [&listener, onOpen = std::move(onOpen), onFrame = std::move(onFrame), onClose = std::move(onClose),
                   refusal = std::move(refusal),
                   vouch = std::move(vouch)] { listener.Start(onOpen, onFrame, onClose, refusal, vouch); },
         .Stop = [&listener] { listener.Stop(); }});
}

// Whether `isDone` comes true within a patience that a loaded machine under the sanitizer leaves room for.
template <class Condition>
bool Await(const Condition& isDone)
{
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!isDone() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    return isDone();
}

bool AwaitCount(const std::atomic<int>& count, int least)
{
    return Await([&] { return count >= least; });
}

// A listener's limits of `links` descriptors, and bytes enough for whatever a test sends. Its links that show nothing
// keep their places however long a loaded machine takes, unless a test says otherwise.
FrameListener::Limits LimitsOf(size_t links, std::chrono::milliseconds silentGrace, size_t linksPerAddress = 64)
{
    return {.Links = links,
            .LinksPerAddress = linksPerAddress,
            .MostPartialBytes = 1 << 20,
            .MostQueuedBytes = 1 << 20,
            .SilentGrace = silentGrace,
            .UnshownLife = std::chrono::minutes(10)};
}

// Runs a front's network threads on a thread of its own, stopped on every way out of a test before the listener
// goes; whatever the network threads still wait on in `Releases` is released first, so that they can stop.
struct Running
{
    explicit Running(server::NetworkFront& front) : Thread([this, &front] { front.Run(Stop); }) {}
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;
    ~Running()
    {
        for (auto* pending : Releases)
            pending->set_value();
        Stop = true;
        Thread.join();
    }

    std::vector<std::promise<void>*> Releases;
    std::atomic<bool> Stop = false;
    std::thread Thread;
};

// A multiplayer listener of its own in this process on one network thread, which can be held still while links' bytes
// pile up in the kernel, so that the order in which their steps then run is counted rather than timed.
class FrameListenerTurns : public testing::Test
{
protected:
    static constexpr int Networks = 10;
    static constexpr int Crowd = 300;
    // Behind an address of the crowd's first network, so that its party held more than its share as it came.
    static constexpr const char* Served = "127.0.10.250";

    void SetUp() override
    {
        rlimit limit = {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4 * Crowd));
        setrlimit(RLIMIT_NOFILE, &limit);
        _Listener = std::make_unique<FrameListener>(
            _Front.Ready(), Key,
            FrameListener::Limits{
                .Links = 4 * Crowd, .LinksPerAddress = 64, .MostPartialBytes = 1 << 20, .MostQueuedBytes = 1 << 20});
        const auto port = _Listener->Bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        Port = *port;
        Serve(
            _Front, *_Listener, [this](FrameLink&) { ++Opened; },
            [this](FrameLink& link, const SocketData&, const FrameLink::Wire&) {
                // The one peer that the owner serves, as a server serves a seated member.
                if (link.PeerAddress() != Served)
                    return;
                link.MarkServed();
                ClosedBeforeServed = Closed.load();
                ++ServedFrames;
            },
            [this](FrameLink&) { ++Closed; }, {});
        _Running = std::thread([this] { _Front.Run(_Stop); });
    }

    void TearDown() override
    {
        Release();
        _Stop = true;
        if (_Running.joinable())
            _Running.join();
    }

    // Holds the front's one thread until Release, so that whatever the peers send meanwhile waits in the kernel.
    void Hold()
    {
        std::promise<void> held;
        boost::asio::post(_Front.Context(), [this, &held] {
            held.set_value();
            _Released.wait();
        });
        ASSERT_EQ(held.get_future().wait_for(5s), std::future_status::ready);
    }

    void Release()
    {
        if (!_IsReleased.exchange(true))
            _Release.set_value();
    }

    int Port = 0;
    std::atomic<int> Opened = 0;
    std::atomic<int> Closed = 0;
    std::atomic<int> ClosedBeforeServed = -1;
    std::atomic<int> ServedFrames = 0;

private:
    server::NetworkFront _Front{1};
    std::unique_ptr<FrameListener> _Listener;
    std::atomic<bool> _Stop = false;
    std::thread _Running;
    std::promise<void> _Release;
    std::shared_future<void> _Released = _Release.get_future().share();
    std::atomic<bool> _IsReleased = false;
};

// A crowd from a few networks has each sent a broken frame, then a link that its owner has served sends one, all of it
// in the kernel's hands before the network thread turns to any: the served link's frame is handled before most of the
// crowd's, which first come, first served would have put it behind (all 300 of them), though it came as a newcomer of
// one of the crowd's networks.
TEST_F(FrameListenerTurns, AServedLinksFrameIsHandledBeforeMostOfACrowdsNewcomers)
{
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Crowd; ++i)
        crowd.push_back(
            std::make_unique<RawConnection>(Port, engine::Format("127.0.{}.{}", 10 + i % Networks, 2 + i / Networks)));
    ASSERT_TRUE(AwaitCount(Opened, Crowd));
    RawConnection served(Port, Served);
    ASSERT_TRUE(served.Send(Sealed()));
    ASSERT_TRUE(AwaitCount(ServedFrames, 1));
    // Every link has started and waits for its peer's bytes.
    std::this_thread::sleep_for(100ms);
    Hold();
    // A size too small for any frame: each of these links is closed as soon as it is read.
    for (const auto& newcomer : crowd)
        ASSERT_TRUE(newcomer->Send(std::string("\x01\x00\x01", 3)));
    ASSERT_TRUE(served.Send(Sealed()));
    std::this_thread::sleep_for(100ms);
    Release();
    ASSERT_TRUE(AwaitCount(ServedFrames, 2));
    ASSERT_TRUE(AwaitCount(Closed, Crowd));
    // With the crowd's steps in one first-come queue with the served link's, all 300, and as many with the served link
    // left among the newcomers of its network, whose turns it would wait for.
    RecordProperty("closed_first", ClosedBeforeServed.load());
    EXPECT_LT(ClosedBeforeServed, Crowd / 10) << ClosedBeforeServed << " of the crowd's links were closed first";
}

// One player's key on links from 300 networks, and another player's link, each link's next frame waiting in the kernel
// while the one network thread is held: the other player's frame is handled after a few of the crowd's, as the crowd's
// links take their turns on the network threads as their one account. Were each link's turns its network's, the other
// player's would come after one of each of the 300 networks, and a crowd of thousands would hold it for seconds.
TEST(FrameListenerTurnsOfAnAccount, AnotherPlayersFrameWaitsForAFewOfOneAccountsLinksFromManyNetworks)
{
    constexpr int Crowd = 300;
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4 * Crowd));
    setrlimit(RLIMIT_NOFILE, &limit);
    server::NetworkFront front{1};
    // Each link is handed over with its key, as a game's is, its request sent as it connects.
    FrameListener listener(front.Ready(), Key,
                           {.Links = 4 * Crowd,
                            .LinksPerAddress = 64,
                            .MostPartialBytes = 1 << 20,
                            .MostQueuedBytes = 1 << 20,
                            .FirstWordWait = FrameListener::GamesFirstWordWait});
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> crowdFrames = 0;
    std::atomic<int> playerFrames = 0;
    std::atomic<int> crowdFirst = -1;
    Serve(
        front, listener, [](FrameLink&) {},
        [&](FrameLink&, const SocketData& frame, const FrameLink::Wire&) {
            if (ShowsKey(frame) != "player:2")
                ++crowdFrames;
            else if (++playerFrames == 2)
                crowdFirst = crowdFrames - Crowd;
        },
        {}, TellCrowded, ShowsKey);
    Running running(front);
    HeldFront held(front.Context());
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Crowd; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(*port, engine::Format("127.{}.{}.2", 20 + i / 200, i % 200)));
        ASSERT_TRUE(crowd.back()->Send(Keyed("player:1")));
    }
    ASSERT_TRUE(AwaitCount(crowdFrames, Crowd));
    RawConnection player(*port, "127.250.0.2");
    ASSERT_TRUE(player.Send(Keyed("player:2")));
    ASSERT_TRUE(AwaitCount(playerFrames, 1));
    // Every link has started and waits for its peer's bytes.
    std::this_thread::sleep_for(100ms);
    held.Hold();
    for (const auto& link : crowd)
        ASSERT_TRUE(link->Send(Keyed("player:1")));
    ASSERT_TRUE(player.Send(Keyed("player:2")));
    // Every frame waits in the kernel before the network thread goes on.
    ASSERT_TRUE(Await([&] {
        return player.IsTakenByPeer() &&
               std::ranges::all_of(crowd, [](const auto& link) { return link->IsTakenByPeer(); });
    }));
    held.Release();
    ASSERT_TRUE(AwaitCount(playerFrames, 2));
    ASSERT_TRUE(AwaitCount(crowdFrames, 2 * Crowd));
    RecordProperty("crowd_first", crowdFirst.load());
    EXPECT_LT(crowdFirst, Crowd / 10) << crowdFirst << " of the crowd's frames were handled first";
}

// A listener on one network thread whose turns are so short that a crowd of accounts, each of its own network, has had
// theirs by the time it comes again, unless a test sets them longer; the owner answers nothing.
// `ComeAgainBesideANewPlayer` has the crowd hold a link each and let it go, as a crowd does that asks again as soon as
// it is answered, then open its links again with their keys, and a player new to the listener behind them, all of it in
// the kernel's hands while the network thread is held.
class FrameListenerAccountsPastTheirTurns : public testing::Test
{
protected:
    void Start(size_t links, int crowd, std::chrono::milliseconds turn = 1ms)
    {
        Crowd = crowd;
        rlimit limit = {};
        getrlimit(RLIMIT_NOFILE, &limit);
        limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4 * Crowd));
        setrlimit(RLIMIT_NOFILE, &limit);
        _Listener =
            std::make_unique<FrameListener>(_Front.Ready(), Key,
                                            FrameListener::Limits{.Links = links,
                                                                  .LinksPerAddress = 64,
                                                                  .MostPartialBytes = 1 << 20,
                                                                  .MostQueuedBytes = 1 << 20,
                                                                  .LinksPerAccount = 1,
                                                                  .Turn = turn,
                                                                  .FirstWordWait = FrameListener::GamesFirstWordWait});
        const auto port = _Listener->Bind("127.0.0.1", 0);
        ASSERT_TRUE(port);
        _Port = *port;
        Serve(
            _Front, *_Listener, [](FrameLink&) {},
            [this](FrameLink&, const SocketData& frame, const FrameLink::Wire&) {
                if (ShowsKey(frame) != "player:new")
                    ++CrowdFrames;
                else if (++PlayerFrames == 1)
                    CrowdFirst = CrowdFrames - Crowd;
            },
            [this](FrameLink&) { ++Closed; }, TellCrowded, ShowsKey);
        _Running = std::make_unique<Running>(_Front);
    }

    // The crowd's accounts come and go, and come again with the new player; where `isRefusedFirst`, the new player's
    // account was told that the server is crowded while the crowd's first links held every place.
    void ComeAgainBesideANewPlayer(bool isRefusedFirst = false)
    {
        {
            const auto first = CrowdOpens();
            ASSERT_TRUE(AwaitCount(CrowdFrames, Crowd));
            if (isRefusedFirst)
            {
                RawConnection refused(_Port, "127.250.0.2");
                ASSERT_TRUE(refused.Send(Keyed("player:new")));
                ASSERT_EQ(WordOf(refused.ReceiveUntilClosed(5)), CrowdedWord) << "the new player found a place at once";
            }
        }
        // Gone, so that each account comes again holding nothing, within its share.
        ASSERT_TRUE(AwaitCount(Closed, Crowd));
        _Held.Hold();
        Again = CrowdOpens();
        Player = std::make_unique<RawConnection>(_Port, "127.250.0.2");
        ASSERT_TRUE(Player->Send(Keyed("player:new")));
        _Held.Release();
    }

    int Crowd = 0;
    std::atomic<int> CrowdFrames = 0;
    std::atomic<int> PlayerFrames = 0;
    // The crowd's requests of its second links handled before the new player's.
    std::atomic<int> CrowdFirst = -1;
    std::atomic<int> Closed = 0;
    std::vector<std::unique_ptr<RawConnection>> Again;
    std::unique_ptr<RawConnection> Player;

private:
    std::vector<std::unique_ptr<RawConnection>> CrowdOpens() const
    {
        std::vector<std::unique_ptr<RawConnection>> crowd;
        for (int i = 0; i < Crowd; ++i)
        {
            crowd.push_back(
                std::make_unique<RawConnection>(_Port, engine::Format("127.{}.{}.2", 20 + i / 200, i % 200)));
            EXPECT_TRUE(crowd.back()->Send(Keyed(engine::Format("player:{}", i))));
        }
        return crowd;
    }

    server::NetworkFront _Front{1};
    std::unique_ptr<FrameListener> _Listener;
    int _Port = 0;
    std::unique_ptr<Running> _Running;
    HeldFront _Held{_Front.Context()};
};

// 300 accounts that have had their turn come again: the new player's request is handled after a few of the crowd's,
// its account being within its first turn. With every account's steps taking the same turns, it would come after one
// of each of the 300, and a crowd of 4,000 would hold it for half a second at each of its steps on a busy server.
TEST_F(FrameListenerAccountsPastTheirTurns, ANewPlayersStepsGoBeforeThoseOfAccountsThatHaveHadTheirTurn)
{
    Start(1200, 300);
    ComeAgainBesideANewPlayer();
    ASSERT_TRUE(AwaitCount(PlayerFrames, 1));
    ASSERT_TRUE(AwaitCount(CrowdFrames, 2 * Crowd));
    RecordProperty("crowd_first", CrowdFirst.load());
    EXPECT_LT(CrowdFirst, Crowd / 10) << CrowdFirst << " of the crowd's requests were handled first";
}

// The crowd's second links fill the listener, each request waiting unread: none has been answered, so none may go to a
// turn. The new player takes the place of one of them, which is told that the server is crowded, rather than being
// told so itself.
TEST_F(FrameListenerAccountsPastTheirTurns, ANewPlayerTakesThePlaceOfALinkUnreadOfAnAccountThatHasHadItsTurn)
{
    constexpr size_t Links = 40;
    // Every served place, a thirty-second part of the descriptors answering refusals.
    Start(Links, static_cast<int>(Links - FrameListener::RefusalLinksOf(Links)));
    ComeAgainBesideANewPlayer();
    ASSERT_TRUE(AwaitCount(PlayerFrames, 1)) << "the new player was told that the server is crowded";
    ASSERT_TRUE(AwaitCount(CrowdFrames, 2 * Crowd - 1));
    // The link that gave its place up is closed once told, which its owner hears.
    ASSERT_TRUE(AwaitCount(Closed, Crowd + 1));
    const auto told = std::ranges::count_if(
        Again, [](const auto& link) { return WordOf(link->ReceiveAtMost(64, 0)) == CrowdedWord; });
    EXPECT_EQ(told, 1) << "links of the crowd told that the server is crowded";
}

// As above, where the new player takes none of the crowd's unread links: their accounts are within their turns, or the
// new player's account was refused a moment before and theirs were not, as a crowd that asks again as soon as it is
// refused always is, standing after them as in the line for a turn. A player whose request waited unread while the
// network threads were busy lost its link so to a crowd of accounts new to the listener, reopening as soon as refused,
// on a loaded machine.
struct UnreadLinksKept
{
    const char* name;
    std::chrono::milliseconds turn;
    bool isRefusedFirst;
};

class FrameListenerUnreadLinksKept : public FrameListenerAccountsPastTheirTurns,
                                     public testing::WithParamInterface<UnreadLinksKept>
{
};

TEST_P(FrameListenerUnreadLinksKept, TheNewPlayerIsToldTheServerIsCrowded)
{
    constexpr size_t Links = 40;
    Start(Links, static_cast<int>(Links - FrameListener::RefusalLinksOf(Links)), GetParam().turn);
    ComeAgainBesideANewPlayer(GetParam().isRefusedFirst);
    EXPECT_EQ(WordOf(Player->ReceiveUntilClosed(5)), CrowdedWord) << "the new player took a place";
    ASSERT_TRUE(AwaitCount(CrowdFrames, 2 * Crowd)) << "a link of the crowd gave its place up unread";
    EXPECT_EQ(PlayerFrames, 0);
    EXPECT_EQ(std::ranges::count_if(Again, [](const auto& link) { return link->HasHeard(); }), 0)
        << "links of the crowd told that the server is crowded";
}

INSTANTIATE_TEST_SUITE_P(Cases, FrameListenerUnreadLinksKept,
                         testing::Values(UnreadLinksKept{"OfAccountsWithinTheirTurns", std::chrono::minutes(10), false},
                                         UnreadLinksKept{"ForANewcomerRefusedLately", 1ms, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A listener of 64 descriptors, on one network thread, whose owner answers a refused newcomer's first frame with a
// word of its own. A thirty-second part of the descriptors answers refused newcomers and the rest serve, so that the
// two together never hold more than the listener's descriptors: once a crowd of networks, one link each, fills the
// served part, each further newcomer waits for its request in a refusal's place, or beyond them is told the owner's
// word at once, before it asks, and closed; a newcomer that asks without a key is told the owner's word, and closed,
// where the silent links are within their grace; one that shows a key takes the place of the oldest all the same.
TEST(FrameListenerRefusals, AFullListenerAnswersNewcomersInAThirtySecondPartOfItsDescriptors)
{
    constexpr size_t Links = 64;
    constexpr int Served = 62;
    constexpr int Refused = 2;
    constexpr int Beyond = 6;
    server::NetworkFront front(1);
    // The crowd's silent links keep their places however long a loaded machine takes.
    FrameListener listener(front.Ready(), Key, LimitsOf(Links, std::chrono::minutes(10)));
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> opened = 0;
    Serve(
        front, listener,
        [&](FrameLink& link) {
            // Served links outlast the test however long a loaded machine takes.
            link.SetIdleLimit(60s);
            ++opened;
        },
        [](FrameLink&, const SocketData&, const FrameLink::Wire&) {}, [](FrameLink&) {}, TellCrowded, ShowsKey);
    const Running running(front);

    // One link from each of as many networks as the listener has descriptors, and a few more, none of them asking.
    const auto from = [](int network) { return engine::Format("127.0.{}.2", 10 + network); };
    std::vector<std::unique_ptr<RawConnection>> crowd;
    const auto opening = std::chrono::steady_clock::now();
    for (int i = 0; i < static_cast<int>(Links) + Beyond; ++i)
        crowd.push_back(std::make_unique<RawConnection>(*port, from(i)));
    // A link closed at once is seen so within a moment; a refused one waits for its request for `RefusalLife`, and a
    // served one for far longer.
    const auto waitFor = FrameListener::RefusalLife + 5s;
    std::vector<std::optional<std::chrono::steady_clock::duration>> closedAfter(crowd.size());
    std::vector<std::string> heard(crowd.size());
    while (std::chrono::steady_clock::now() - opening < waitFor)
    {
        for (size_t i = 0; i < crowd.size(); ++i)
        {
            if (closedAfter[i])
                continue;
            heard[i] += crowd[i]->ReceiveAtMost(4096, 0);
            if (crowd[i]->WasClosedByPeer())
                closedAfter[i] = std::chrono::steady_clock::now() - opening;
        }
        std::this_thread::sleep_for(10ms);
    }
    const auto late = FrameListener::RefusalLife - 100ms;
    const auto count = [&](const auto& isOf) { return std::ranges::count_if(closedAfter, isOf); };
    EXPECT_EQ(opened, Served);
    EXPECT_EQ(count([](const auto& closed) { return !closed; }), Served);
    EXPECT_EQ(count([&](const auto& closed) { return closed && *closed >= late; }), Refused)
        << "refused newcomers held for their request";
    EXPECT_EQ(count([&](const auto& closed) { return closed && *closed < late; }), Beyond)
        << "newcomers closed at once";
    for (size_t i = 0; i < crowd.size(); ++i)
    {
        if (closedAfter[i] && *closedAfter[i] < late)
            EXPECT_EQ(WordOf(heard[i]), CrowdedWord) << "a newcomer beyond the refusals was dropped unanswered";
    }

    // A newcomer that asks without a key, now that the refusals' places are free, is told the owner's word and closed.
    RawConnection asking(*port, from(static_cast<int>(Links) + Beyond));
    ASSERT_TRUE(asking.Send(Sealed()));
    EXPECT_EQ(WordOf(asking.ReceiveUntilClosed(5)), CrowdedWord);
    EXPECT_TRUE(asking.WasClosedByPeer());
    // One that shows a key is served in the place of the oldest silent link, which is told the word.
    RawConnection keyed(*port, from(static_cast<int>(Links) + Beyond + 1));
    ASSERT_TRUE(keyed.Send(Keyed()));
    ASSERT_TRUE(AwaitCount(opened, Served + 1)) << "a newcomer that showed a key took no silent link's place";
    EXPECT_EQ(WordOf(crowd.front()->ReceiveUntilClosed(5)), CrowdedWord) << "the oldest silent link kept its place";
    EXPECT_EQ(keyed.ReceiveAtMost(4096, 0.2), "");
    EXPECT_FALSE(keyed.WasClosedByPeer());
}

// A listener of 64 descriptors, 62 of them serving, full of links that have said nothing, from as many networks but for
// the first, whose two links are the first two. Once they have been silent for the grace: a newcomer from a fresh
// network that says nothing takes no place, not even from the network that holds two; of two that have asked by the
// time they are accepted, one takes the place of that network's newest, as its share gives it, and the other, though
// that place was the silent longest's too, the next silent link's; the next newcomer is served in place of the link
// silent longest, while one that has spoken keeps its place, as does every other, also one that asked a moment before;
// one accepted before it asked is served once it has; one behind an address that holds its cap already takes nothing,
// whether it had asked as it came or asks after; and two that ask at once for the one silent place left take it once.
// Each link that gives its place up is told the owner's word for a crowded server, as a refused newcomer is,
// not dropped. The newcomers but the late one are accepted while the network thread is held, so that what they sent
// has come.
TEST(FrameListenerRefusals, ANewcomerThatAsksTakesThePlaceOfTheLinkSilentLongest)
{
    constexpr int Served = 62;
    constexpr auto Grace = 200ms;
    server::NetworkFront front(1);
    FrameListener listener(front.Ready(), Key, LimitsOf(64, Grace, 1));
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> opened = 0;
    std::atomic<int> closed = 0;
    std::mutex lock;
    std::vector<std::string> spoke;
    Serve(
        front, listener,
        [&](FrameLink& link) {
            link.SetIdleLimit(60s);
            ++opened;
        },
        [&](FrameLink& link, const SocketData&, const FrameLink::Wire&) {
            const std::scoped_lock held(lock);
            spoke.push_back(link.PeerAddress());
        },
        [&](FrameLink&) { ++closed; }, TellCrowded);
    std::promise<void> holding;
    Running running(front);
    // Holds the one network thread until `release`.
    const auto hold = [&] {
        holding = {};
        running.Releases = {&holding};
        std::promise<void> held;
        boost::asio::post(front.Context(), [&held, released = holding.get_future()] {
            held.set_value();
            released.wait();
        });
        return held.get_future().wait_for(5s) == std::future_status::ready;
    };
    const auto release = [&] {
        running.Releases.clear();
        holding.set_value();
    };
    const auto spoken = [&] {
        const std::scoped_lock held(lock);
        return spoke;
    };
    const std::string frame = Sealed();
    // Whether what a link was told before it closed is the owner's word.
    const auto isToldCrowded = [](RawConnection& link) {
        const std::string bytes = link.ReceiveUntilClosed(5);
        return link.WasClosedByPeer() && WordOf(bytes) == CrowdedWord;
    };

    // Opened one by one, so that the listener took them in order; the first then speaks. The second is the first's
    // network's too.
    const auto from = [](int network) { return engine::Format("127.0.{}.2", 10 + network); };
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Served; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(*port, i == 1 ? "127.0.10.3" : from(i)));
        ASSERT_TRUE(Await([&] { return opened == i + 1; })) << "link " << i;
    }
    ASSERT_TRUE(crowd[0]->Send(frame));
    ASSERT_TRUE(Await([&] { return spoken().size() == 1; }));
    std::this_thread::sleep_for(Grace + 100ms);
    const auto isOpen = [&](int i) {
        return crowd[static_cast<size_t>(i)]->ReceiveAtMost(4096, 0.1).empty() &&
               !crowd[static_cast<size_t>(i)]->WasClosedByPeer();
    };

    // Accepted in one turn: one of the two that ask takes the place that its share gives it, the network of two's
    // newest, which is the link silent longest too; the other the next silent link's, not that one, given up already.
    ASSERT_TRUE(hold());
    RawConnection quiet(*port, from(Served + 1));
    RawConnection asking(*port, from(Served));
    RawConnection other(*port, from(Served + 4));
    ASSERT_TRUE(asking.Send(frame));
    ASSERT_TRUE(other.Send(frame));
    std::this_thread::sleep_for(100ms);
    release();
    ASSERT_TRUE(Await([&] { return spoken().size() == 3; })) << "a newcomer that asked was not served";
    const auto heardFirst = spoken();
    for (const std::string& newcomer : {from(Served), from(Served + 4)})
        EXPECT_NE(std::ranges::find(heardFirst, newcomer), heardFirst.end()) << newcomer;
    EXPECT_TRUE(isToldCrowded(*crowd[1])) << "the network of two kept both its places, or was not told";
    EXPECT_TRUE(isToldCrowded(*crowd[2])) << "the link silent longest kept its place, or was not told";

    // The link silent longest asks while the thread is held, as the next newcomer does: it has spoken and keeps its
    // place (the link's own test holds that a request still unread in the kernel counts as spoken).
    ASSERT_TRUE(hold());
    ASSERT_TRUE(crowd[3]->Send(frame));
    std::this_thread::sleep_for(50ms);
    RawConnection next(*port, from(Served + 2));
    ASSERT_TRUE(next.Send(frame));
    std::this_thread::sleep_for(100ms);
    release();
    ASSERT_TRUE(Await([&] { return spoken().size() == 5; })) << "the next newcomer that asked was not served";
    const auto heard = spoken();
    EXPECT_NE(std::ranges::find(heard, from(Served + 2)), heard.end());
    EXPECT_EQ(next.ReceiveAtMost(4096, 0.2), "");
    EXPECT_FALSE(next.WasClosedByPeer());
    EXPECT_TRUE(isToldCrowded(*crowd[4])) << "the link silent longest kept its place, or was not told";
    for (int i : {0, 3, 5, Served - 1})
        EXPECT_TRUE(isOpen(i)) << "link " << i;

    // A newcomer accepted before its request came waits among the refused, and is served once it has asked.
    RawConnection late(*port, from(Served + 3));
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(late.Send(frame));
    ASSERT_TRUE(Await([&] { return spoken().size() == 6; })) << "the newcomer that asked late was not served";
    EXPECT_EQ(spoken()[5], from(Served + 3));
    EXPECT_TRUE(isToldCrowded(*crowd[5])) << "the link silent longest kept its place, or was not told";
    EXPECT_FALSE(late.IsClosedByPeer());

    // Its address holds its one link already: the silent keep their places, and it is refused.
    ASSERT_TRUE(hold());
    RawConnection second(*port, from(Served + 2));
    ASSERT_TRUE(second.Send(frame));
    std::this_thread::sleep_for(100ms);
    release();
    EXPECT_TRUE(isToldCrowded(second)) << "a newcomer beyond its address's cap was served, or not told";
    EXPECT_EQ(opened, Served + 4);
    EXPECT_TRUE(isOpen(6));

    // The crowd speaks but its last, the one silent place left. A newcomer behind the address at its cap that waits
    // among the refused and then asks takes nothing; of two from fresh networks that wait and then ask at once, one
    // takes the silent place and the other is told the server is crowded, the owner told of every close: the pool
    // holds its places, and no more.
    for (int i = 6; i < Served - 1; ++i)
        ASSERT_TRUE(crowd[static_cast<size_t>(i)]->Send(frame));
    ASSERT_TRUE(Await([&] { return spoken().size() == Served - 1; }));
    RawConnection capped(*port, from(Served + 2));
    RawConnection one(*port, from(Served + 5));
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(capped.Send(frame));
    EXPECT_TRUE(isToldCrowded(capped)) << "a newcomer beyond its address's cap was served once it asked, or not told";
    EXPECT_TRUE(isOpen(Served - 1)) << "the last silent link gave its place up for a newcomer beyond its cap";
    RawConnection two(*port, from(Served + 6));
    std::this_thread::sleep_for(100ms);
    ASSERT_TRUE(hold());
    ASSERT_TRUE(one.Send(frame));
    ASSERT_TRUE(two.Send(frame));
    std::this_thread::sleep_for(100ms);
    release();
    ASSERT_TRUE(Await([&] { return spoken().size() == Served; })) << "neither newcomer took the silent place";
    EXPECT_TRUE(isToldCrowded(*crowd[Served - 1])) << "the last silent link kept its place, or was not told";
    const auto heardLast = spoken();
    const bool isOneServed = std::ranges::find(heardLast, from(Served + 5)) != heardLast.end();
    EXPECT_TRUE(isToldCrowded(isOneServed ? two : one)) << "both newcomers took the one silent place";
    EXPECT_EQ(spoken().size(), size_t{Served});
    EXPECT_EQ(opened, Served + 5);
    EXPECT_EQ(opened - closed, Served) << "the served links are not the pool's places";
}

// A listener of 33 descriptors: 32 serve and one answers a refused newcomer. Once silent links from as many networks
// hold the served places, two more networks' silent newcomers come: one holds the refusal's place and waits for its
// request, the other is answered at once, before it asks, either as it comes or as it is displaced from that place.
// Both send their requests, which show no key, while the owner's word for the one answered at once is being made: each
// is told the word and its link ends in order, where a request left unread at the close made it a reset, which may take
// the word with it.
TEST(FrameListenerRefusals, ARequestThatLandsAsANewcomerIsAnsweredAtOnceMakesNoReset)
{
    constexpr int Served = 32;
    std::atomic<bool> isArmed = false;
    std::promise<void> refusing;
    std::promise<void> sent;
    server::NetworkFront front(1);
    FrameListener listener(front.Ready(), Key, LimitsOf(Served + 1, std::chrono::minutes(10)));
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> opened = 0;
    Serve(
        front, listener,
        [&](FrameLink& link) {
            link.SetIdleLimit(60s);
            ++opened;
        },
        [](FrameLink&, const SocketData&, const FrameLink::Wire&) {}, [](FrameLink&) {},
        [&](const SocketData& first) {
            // The word for a newcomer that has not asked waits until both requests are on
            // their way, and a while more for them to land.
            if (first.data.empty() && isArmed.exchange(false))
            {
                refusing.set_value();
                sent.get_future().wait_for(10s);
                std::this_thread::sleep_for(200ms);
            }
            return TellCrowded(first);
        },
        ShowsKey);
    const Running running(front);
    const auto from = [](int network) { return engine::Format("127.0.{}.2", 10 + network); };
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Served; ++i)
        crowd.push_back(std::make_unique<RawConnection>(*port, from(i)));
    ASSERT_TRUE(AwaitCount(opened, Served));
    ASSERT_EQ(opened, Served);

    RawConnection waiting(*port, from(Served));
    std::this_thread::sleep_for(100ms);
    isArmed = true;
    RawConnection refused(*port, from(Served + 1));
    ASSERT_EQ(refusing.get_future().wait_for(10s), std::future_status::ready);
    const std::string frame = Sealed();
    ASSERT_TRUE(waiting.Send(frame));
    ASSERT_TRUE(refused.Send(frame));
    sent.set_value();
    const std::array<std::string, 2> told{waiting.ReceiveUntilClosed(5), refused.ReceiveUntilClosed(5)};
    // A reset that follows the end comes a moment later.
    std::this_thread::sleep_for(200ms);
    for (size_t i = 0; i < told.size(); ++i)
    {
        RawConnection* link = i == 0 ? &waiting : &refused;
        EXPECT_EQ(WordOf(told[i]), CrowdedWord);
        EXPECT_TRUE(link->WasClosedByPeer());
        EXPECT_FALSE(link->WasResetByPeer()) << "the link ended in a reset";
    }
}

// A listener of 33 descriptors on two network threads, its 32 served places full of silent links from as many
// networks but one, whose network holds one; a silent newcomer from a fresh network waits among the refused. A place
// comes free, and a second link of that one network takes it: while the owner is told of it, the waiting newcomer
// asks without a key, and its share among the links that have shown none displaces the network of two's newest, the
// link being opened. That link is told the server is
// crowded, and its owner, told it had opened, is told it has closed, however the two threads meet.
TEST(FrameListenerRefusals, ALinkDisplacedAsItOpensIsReportedClosedToItsOwner)
{
    constexpr int Served = 32;
    const std::string opening = "127.0.10.3";
    std::promise<void> isOpening;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    server::NetworkFront front(2);
    FrameListener listener(front.Ready(), Key, LimitsOf(Served + 1, std::chrono::minutes(10)));
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> opened = 0;
    std::atomic<int> closed = 0;
    std::atomic<int> heard = 0;
    Serve(
        front, listener,
        [&](FrameLink& link) {
            link.SetIdleLimit(60s);
            ++opened;
            if (link.PeerAddress() == opening)
            {
                isOpening.set_value();
                released.wait_for(10s);
            }
        },
        [&](FrameLink&, const SocketData&, const FrameLink::Wire&) { ++heard; }, [&](FrameLink&) { ++closed; },
        TellCrowded, ShowsKey);
    Running running(front);
    running.Releases = {&release};

    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Served; ++i)
        crowd.push_back(std::make_unique<RawConnection>(*port, engine::Format("127.0.{}.2", 10 + i)));
    ASSERT_TRUE(AwaitCount(opened, Served));
    RawConnection waiting(*port, "127.0.60.2");
    std::this_thread::sleep_for(100ms);
    crowd[1].reset();
    ASSERT_TRUE(AwaitCount(closed, 1));

    RawConnection displaced(*port, opening);
    ASSERT_EQ(isOpening.get_future().wait_for(10s), std::future_status::ready);
    ASSERT_TRUE(waiting.Send(Sealed()));
    // Where the newcomer may judge the link being opened meanwhile, it has done so by now.
    const std::string told = displaced.ReceiveUntilClosed(1);
    running.Releases.clear();
    release.set_value();
    EXPECT_EQ(WordOf(told + displaced.ReceiveUntilClosed(5)), CrowdedWord);
    EXPECT_TRUE(AwaitCount(heard, 1)) << "the newcomer that asked was not served";
    EXPECT_TRUE(AwaitCount(closed, 2)) << "the displaced link's owner was never told it closed";
    EXPECT_EQ(opened, Served + 2);
}

// A listener of 33 descriptors on two network threads, its 32 served places full of silent links from as many
// networks. Once they have been silent for the grace, a newcomer from a fresh network that has asked takes the place
// of the one silent longest; while the owner is told of the newcomer, that link sends its request at last, which its
// strand reads before it can give its place up. The request is answered with the owner's word for a crowded server,
// not served by the owner and then cut; the newcomer is served.
TEST(FrameListenerRefusals, ARequestThatComesAsItsPlaceIsGivenUpIsToldTheServerIsCrowded)
{
    constexpr int Served = 32;
    const std::string newcomer = "127.0.60.2";
    std::promise<void> isOpening;
    std::promise<void> release;
    const std::shared_future<void> released = release.get_future().share();
    server::NetworkFront front(2);
    FrameListener listener(front.Ready(), Key, LimitsOf(Served + 1, 200ms));
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> opened = 0;
    std::atomic<int> closed = 0;
    std::mutex lock;
    std::vector<std::string> heard;
    Serve(
        front, listener,
        [&](FrameLink& link) {
            link.SetIdleLimit(60s);
            ++opened;
            if (link.PeerAddress() == newcomer)
            {
                isOpening.set_value();
                released.wait_for(10s);
            }
        },
        [&](FrameLink& link, const SocketData&, const FrameLink::Wire&) {
            const std::scoped_lock held(lock);
            heard.push_back(link.PeerAddress());
        },
        [&](FrameLink&) { ++closed; }, TellCrowded);
    // Both network threads are held until what the newcomer sends has come, so that it has asked as it is accepted.
    std::promise<void> resume;
    const std::shared_future<void> resumed = resume.get_future().share();
    Running running(front);
    running.Releases = {&release, &resume};
    const auto until = std::chrono::steady_clock::now() + 10s;
    const auto from = [](int network) { return engine::Format("127.0.{}.2", 10 + network); };
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Served; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(*port, from(i)));
        while (opened < i + 1 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(opened, Served);
    std::this_thread::sleep_for(300ms);
    std::array<std::promise<void>, 2> held;
    for (auto& thread : held)
        boost::asio::post(front.Context(), [&thread, resumed] {
            thread.set_value();
            resumed.wait();
        });
    for (auto& thread : held)
        ASSERT_EQ(thread.get_future().wait_for(5s), std::future_status::ready);
    const std::string frame = Sealed();
    RawConnection asking(*port, newcomer);
    ASSERT_TRUE(asking.Send(frame));
    std::this_thread::sleep_for(100ms);
    running.Releases = {&release};
    resume.set_value();

    ASSERT_EQ(isOpening.get_future().wait_for(10s), std::future_status::ready);
    ASSERT_TRUE(crowd[0]->Send(frame));
    // Its strand has read it by now, and waits to tell the listener it has spoken.
    std::this_thread::sleep_for(300ms);
    running.Releases.clear();
    release.set_value();
    const std::string told = crowd[0]->ReceiveUntilClosed(5);
    EXPECT_EQ(WordOf(told), CrowdedWord) << "the link was cut unanswered";
    while (closed < 1 && std::chrono::steady_clock::now() < until + 5s)
        std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(100ms);
    const std::scoped_lock heardLock(lock);
    EXPECT_EQ(std::ranges::count(heard, from(0)), 0) << "the owner served the link that gave its place up";
    EXPECT_EQ(std::ranges::count(heard, newcomer), 1) << "the newcomer was not served";
    EXPECT_EQ(closed, 1);
}

// A listener of 33 descriptors: 32 serve and one answers a refused newcomer. Once links from as many networks hold the
// served places, all but the first having spoken, newcomers from one address come one after another: one that asks
// after the silent link's grace is served in its place, and each after it waits for its request in the refusal's place
// and is answered, whether the one before it was served, answered, displaced from that place by a newcomer from
// elsewhere, or closed by its peer before it asked. A place that was not given back would stay the address's, and its
// every later newcomer would be answered at once, before it asks. One that sends two requests together is answered
// once.
TEST(FrameListenerRefusals, ARefusedNewcomerGivesItsPlaceBackHoweverItGoes)
{
    constexpr int Served = 32;
    constexpr auto Grace = 200ms;
    constexpr const char* Player = "127.0.90.2";
    server::NetworkFront front(1);
    FrameListener listener(front.Ready(), Key, LimitsOf(Served + 1, Grace));
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> opened = 0;
    std::atomic<int> frames = 0;
    std::atomic<int> answeredRequests = 0;
    Serve(
        front, listener,
        [&](FrameLink& link) {
            link.SetIdleLimit(60s);
            ++opened;
        },
        [&](FrameLink&, const SocketData&, const FrameLink::Wire&) { ++frames; }, [](FrameLink&) {},
        [&](const SocketData& first) {
            if (!first.data.empty())
                ++answeredRequests;
            return TellCrowded();
        });
    const Running running(front);
    const std::string frame = Sealed();
    // Whether a newcomer from the player's address is held for its requests, and answered once for them: the listener
    // may not have seen the last one go yet, so one answered at once, before it asks, is followed by another a moment
    // later.
    const auto isHeldForItsRequest = [&](int requests = 1) {
        const auto until = std::chrono::steady_clock::now() + 8s;
        while (std::chrono::steady_clock::now() < until)
        {
            RawConnection newcomer(*port, Player);
            if (!newcomer.ReceiveAtMost(4096, 0.2).empty() || newcomer.WasClosedByPeer())
                continue;
            const int before = answeredRequests;
            std::string sent;
            for (int i = 0; i < requests; ++i)
                sent += frame;
            if (newcomer.Send(sent) && !newcomer.ReceiveUntilClosed(5).empty() && answeredRequests == before + 1)
                return true;
        }
        return false;
    };

    const auto from = [](int network) { return engine::Format("127.0.{}.2", 10 + network); };
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Served; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(*port, from(i)));
        ASSERT_TRUE(Await([&] { return opened == i + 1; })) << "link " << i;
        if (i > 0)
            ASSERT_TRUE(crowd.back()->Send(frame));
    }
    ASSERT_TRUE(Await([&] { return frames == Served - 1; }));
    std::this_thread::sleep_for(Grace + 100ms);

    // Accepted before it asks, among the refused; served in the silent link's place once it has.
    RawConnection promoted(*port, Player);
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(promoted.Send(frame));
    ASSERT_TRUE(Await([&] { return frames == Served; })) << "the newcomer that asked late was not served";
    EXPECT_EQ(opened, Served + 1);
    EXPECT_TRUE(isHeldForItsRequest()) << "after one was served";
    EXPECT_TRUE(isHeldForItsRequest()) << "after one was answered";

    RawConnection displaced(*port, Player);
    std::this_thread::sleep_for(200ms);
    RawConnection elsewhere(*port, from(Served));
    displaced.ReceiveUntilClosed(5);
    EXPECT_TRUE(displaced.WasClosedByPeer()) << "a newcomer from elsewhere took no place from the address";
    ASSERT_TRUE(elsewhere.Send(frame));
    elsewhere.ReceiveUntilClosed(5);
    EXPECT_TRUE(isHeldForItsRequest()) << "after one was displaced";

    {
        RawConnection quiet(*port, Player);
        std::this_thread::sleep_for(200ms);
    }
    EXPECT_TRUE(isHeldForItsRequest()) << "after one closed before it asked";
    EXPECT_TRUE(isHeldForItsRequest(2)) << "two requests together were not answered once";
    EXPECT_EQ(opened, Served + 1);
}

// A listener of 33 descriptors: 32 serve. A newcomer accepted among the refused before it asked is served once it has,
// in the place of the network that holds two; a second link of its address is served later, in a place come free.
// The first keeps talking, the second not: when a newcomer from elsewhere takes the place of the address's idlest
// link, it is the second's, for the first's frames since it was served mark its place as active.
TEST(FrameListenerRefusals, AServedRefusedNewcomersFramesMarkItsPlaceActive)
{
    constexpr int Served = 32;
    constexpr const char* Player = "127.0.90.2";
    server::NetworkFront front(1);
    FrameListener listener(front.Ready(), Key, LimitsOf(Served + 1, std::chrono::minutes(10)));
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> opened = 0;
    std::atomic<int> closed = 0;
    std::atomic<int> frames = 0;
    Serve(
        front, listener,
        [&](FrameLink& link) {
            link.SetIdleLimit(60s);
            ++opened;
        },
        [&](FrameLink&, const SocketData&, const FrameLink::Wire&) { ++frames; }, [&](FrameLink&) { ++closed; },
        TellCrowded);
    const Running running(front);
    const std::string frame = Sealed();

    // As many networks as places, but the first holds two.
    const auto from = [](int network) { return engine::Format("127.0.{}.2", 10 + network); };
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Served; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(*port, i == 1 ? "127.0.10.3" : from(i)));
        ASSERT_TRUE(Await([&] { return opened == i + 1; })) << "link " << i;
        ASSERT_TRUE(crowd.back()->Send(frame));
        ASSERT_TRUE(Await([&] { return frames == i + 1; })) << "link " << i;
    }
    RawConnection talking(*port, Player);
    std::this_thread::sleep_for(200ms);
    ASSERT_TRUE(talking.Send(frame));
    ASSERT_TRUE(Await([&] { return opened == Served + 1 && closed == 1; })) << "the newcomer that asked was not served";
    crowd.back().reset();
    ASSERT_TRUE(Await([&] { return closed == 2; }));
    RawConnection idle(*port, Player);
    ASSERT_TRUE(idle.Send(frame));
    ASSERT_TRUE(Await([&] { return opened == Served + 2 && frames == Served + 2; }));

    // Past the period in which a link's activity is marked once.
    std::this_thread::sleep_for(1500ms);
    ASSERT_TRUE(talking.Send(frame));
    ASSERT_TRUE(Await([&] { return frames == Served + 3; }));
    RawConnection newcomer(*port, from(Served));
    ASSERT_TRUE(newcomer.Send(frame));
    ASSERT_TRUE(Await([&] { return closed == 3; })) << "the newcomer took no place";
    idle.ReceiveUntilClosed(5);
    EXPECT_TRUE(idle.WasClosedByPeer()) << "the idle link kept its place";
    EXPECT_EQ(talking.ReceiveAtMost(4096, 0.2), "");
    EXPECT_FALSE(talking.WasClosedByPeer()) << "the talking link gave its place up";
}

// A listener of 64 descriptors, 62 serving and two answering refused newcomers, on one network thread, whose owner
// counts the links it opens, gives each a minute to stay idle, records who has spoken and tells a refused newcomer the
// server is crowded; its crowd comes from eight networks in turn.
struct CrowdedListener
{
    static constexpr int Links = 64;
    static constexpr int Served = Links - 2;
    static constexpr int Networks = 8;

    explicit CrowdedListener(std::chrono::milliseconds silentGrace) : CrowdedListener(LimitsOf(Links, silentGrace)) {}

    // With these limits, and the owner's check of keys where it makes one; it also counts the links that close.
    explicit CrowdedListener(const FrameListener::Limits& limits, FrameListener::Vouch vouch = {})
        : Listener(Front.Ready(), Key, limits), Port(Listener.Bind("127.0.0.1", 0))
    {
        Serve(
            Front, Listener,
            [this](FrameLink& link) {
                link.SetIdleLimit(60s);
                ++Opened;
            },
            [this](FrameLink& link, const SocketData& frame, const FrameLink::Wire&) {
                if (InPlayFrom == link.PeerAddress())
                {
                    link.MarkInPlay(true);
                    const std::scoped_lock held(_Lock);
                    _InPlay = link.weak_from_this();
                }
                if (PlayOf)
                    if (const auto quiet = PlayOf(link.PeerAddress()))
                        link.MarkInPlayFor(*quiet);
                if (IsAnswering && UnansweredFrom != link.PeerAddress())
                    link.Send(frame);
                const std::scoped_lock held(_Lock);
                _Spoke.push_back(link.PeerAddress());
            },
            [this](FrameLink&) { ++Closed; }, TellCrowded, std::move(vouch));
        _Running.emplace(Front);
    }

    // The address of the crowd's `i`th link: its networks in turn, each round from a further address.
    static std::string CrowdAt(int i) { return engine::Format("127.0.{}.{}", 10 + i % Networks, 2 + i / Networks); }

    // Opens the crowd's links `first` up to `last` into `crowd`, each once the owner has opened the one before it.
    // Each from the address that `from` names for it, and sending what `bytesOf` gives it, if anything, once opened.
    testing::AssertionResult OpenCrowd(int first, int last, std::vector<std::unique_ptr<RawConnection>>& crowd,
                                       const std::function<std::string(int)>& from = CrowdAt,
                                       const std::function<std::string(int)>& bytesOf = {})
    {
        for (int i = first; i < last; ++i)
        {
            crowd.push_back(std::make_unique<RawConnection>(*Port, from(i)));
            if (!Await([&] { return Opened == i + 1; }))
                return testing::AssertionFailure() << "crowd link " << i << " was not opened";
            if (const std::string bytes = bytesOf ? bytesOf(i) : std::string();
                !bytes.empty() && !crowd.back()->Send(bytes))
                return testing::AssertionFailure() << "crowd link " << i << " could not send";
        }
        return testing::AssertionSuccess();
    }

    // Limits under which the links wait for their frames however long a loaded machine takes, those that send nothing
    // being silent past their grace after `silentGrace`.
    static FrameListener::Limits Patient(std::chrono::milliseconds silentGrace = std::chrono::minutes(10))
    {
        FrameListener::Limits limits = LimitsOf(Links, silentGrace);
        limits.Frames.FrameTime = std::chrono::minutes(10);
        return limits;
    }

    // An address in the `n`th of many networks.
    static std::string ManyNetworks(int n) { return engine::Format("127.{}.{}.2", 1 + n / 200, n % 200); }

    // Fills the served places with a link from each of as many networks, each sending a byte once opened but the
    // first `silent`.
    testing::AssertionResult FillWithBytes(std::vector<std::unique_ptr<RawConnection>>& crowd, int silent = 0)
    {
        return OpenCrowd(0, Served, crowd, ManyNetworks,
                         [silent](int i) { return std::string(i >= silent ? 1 : 0, '\0'); });
    }

    // Fills `count` served places with links that show keys, each from the network and of the account that the
    // functions name for it, one at a time.
    testing::AssertionResult FillWithKeys(int count, const std::function<std::string(int)>& networkOf,
                                          const std::function<std::string(int)>& accountOf,
                                          std::vector<std::unique_ptr<RawConnection>>& crowd)
    {
        for (int i = 0; i < count; ++i)
        {
            crowd.push_back(std::make_unique<RawConnection>(*Port, networkOf(i)));
            if (!crowd.back()->Send(Keyed(accountOf(i))) ||
                !Await([&] { return Spoke().size() == static_cast<size_t>(i + 1); }))
                return testing::AssertionFailure() << "crowd link " << i << " was not served";
        }
        return testing::AssertionSuccess();
    }

    // Whether the listener has closed the link, given a moment.
    static bool IsClosed(RawConnection& link)
    {
        link.ReceiveUntilClosed(0.2);
        return link.WasClosedByPeer();
    }

    // A link from `from`, once the listener has taken it from the kernel alone: one that finds no served place shows
    // nothing of it as it is accepted, and the acceptor hands a batch's connections over by their parties' turns.
    std::unique_ptr<RawConnection> Opening(const std::string& from) const
    {
        auto link = std::make_unique<RawConnection>(*Port, from);
        EXPECT_TRUE(Await([&] { return link->IsAcceptedHere() || link->HasHeard(); })) << from << " was not accepted";
        return link;
    }

    // Whether a newcomer that waits among the refused, every served place held, is served once it shows a key, and
    // kept.
    testing::AssertionResult ServesOnceKeyed(RawConnection& player)
    {
        if (!player.Send(Keyed()))
            return testing::AssertionFailure() << "the player could not send its key";
        if (!Await([&] { return Opened == Served + 1; }))
            return testing::AssertionFailure() << "the player was not served once it showed its key";
        if (const std::string told = player.ReceiveAtMost(4096, 0.2); !told.empty() || player.WasClosedByPeer())
            return testing::AssertionFailure() << "the player was told something once served, or closed";
        return testing::AssertionSuccess();
    }

    // The addresses of the links whose frames the owner has handled, in the order it handled them.
    std::vector<std::string> Spoke()
    {
        const std::scoped_lock held(_Lock);
        return _Spoke;
    }

    // Holds the one network thread until `Release`, so that what the peers send meanwhile waits in the kernel.
    bool Hold()
    {
        _Holding = {};
        _Running->Releases = {&_Holding};
        std::promise<void> held;
        boost::asio::post(Front.Context(), [&held, released = _Holding.get_future()] {
            held.set_value();
            released.wait();
        });
        return held.get_future().wait_for(5s) == std::future_status::ready;
    }

    void Release()
    {
        _Running->Releases.clear();
        _Holding.set_value();
    }

    // The owner ends the play of the link it holds in play, as the guess guard does once a join has waited, and waits
    // until the link's strand has run what that posted.
    bool EndPlay()
    {
        std::shared_ptr<FrameLink> link;
        {
            const std::scoped_lock held(_Lock);
            link = _InPlay.lock();
        }
        if (!link)
            return false;
        std::promise<void> ended;
        boost::asio::post(link->Executor(), [link, &ended] {
            link->MarkInPlay(false);
            boost::asio::post(link->Executor(), [&ended] { ended.set_value(); });
        });
        return ended.get_future().wait_for(10s) == std::future_status::ready;
    }

    // The address whose link the owner holds in play once it has spoken, whether the owner answers each frame (by
    // sending it back), and the address whose frames it never answers; set before any link comes.
    std::string InPlayFrom;
    /// How long the owner holds a link of this address in play once it has spoken, if at all.
    std::function<std::optional<std::chrono::milliseconds>(const std::string& address)> PlayOf;
    bool IsAnswering = false;
    std::string UnansweredFrom;
    server::NetworkFront Front{1};
    FrameListener Listener;
    const std::optional<int> Port;
    std::atomic<int> Opened = 0;
    std::atomic<int> Closed = 0;

private:
    std::mutex _Lock;
    std::vector<std::string> _Spoke;
    std::weak_ptr<FrameLink> _InPlay;
    std::promise<void> _Holding;
    // Last, so that the network threads stop before anything they reach goes.
    std::optional<Running> _Running;
};

// Full of silent links from the crowd's networks, whose next two links wait among the refused. A newcomer from a
// network that holds nothing, accepted before its request comes, takes one of those two waiting places; the crowd's
// further links, from its own networks and from fresh ones that hold nothing, come after it, each accepted alone. Every
// crowd network holds served places besides, so the newcomer's holds the least and keeps its waiting place: each of
// those links is told the server is crowded, but one fresh network's, which takes the crowd's other waiting place, and
// the newcomer is served once its request comes, in the place of the heaviest network's idlest link. Judged by what
// they held among the refused alone, the crowd's next link took the place of the newcomer, the newest there, before it
// asked.
TEST(FrameListenerRefusals, ANewcomerWaitingForItsRequestKeepsItsPlaceAgainstACrowdThatHoldsTheServed)
{
    constexpr int Served = CrowdedListener::Served;
    constexpr const char* Player = "127.0.90.2";
    // The crowd's silent links keep their places however long a loaded machine takes: the newcomer is served by its
    // share alone.
    CrowdedListener host(std::chrono::minutes(10));
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.OpenCrowd(0, Served, crowd));
    std::vector<std::unique_ptr<RawConnection>> waiting;
    for (int i = Served; i < Served + 2; ++i)
        waiting.push_back(host.Opening(CrowdedListener::CrowdAt(i)));

    // Within the newcomer's three seconds to ask.
    auto player = host.Opening(Player);
    // However long a loaded machine takes to tell the one whose place the newcomer took.
    EXPECT_TRUE(Await([&] { return std::ranges::any_of(waiting, [](const auto& link) { return link->HasHeard(); }); }));
    const auto isTold = [](RawConnection& link, double seconds) {
        const std::string told = link.ReceiveUntilClosed(seconds);
        return link.WasClosedByPeer() && WordOf(told) == CrowdedWord;
    };
    EXPECT_EQ(std::ranges::count_if(waiting, [&](const auto& link) { return isTold(*link, 0.1); }), 1)
        << "the newcomer took no crowd link's waiting place, or that link was not told";
    std::vector<std::unique_ptr<RawConnection>> crowdLater;
    for (int i = Served + 2; i < Served + 2 + CrowdedListener::Networks; ++i)
        crowdLater.push_back(host.Opening(CrowdedListener::CrowdAt(i)));
    std::vector<std::unique_ptr<RawConnection>> fresh;
    for (int network = 0; network < 3; ++network)
        fresh.push_back(host.Opening(engine::Format("127.0.{}.2", 60 + network)));
    ASSERT_FALSE(player->HasHeard()) << "the crowd displaced the newcomer from its waiting place";
    ASSERT_TRUE(player->Send(Sealed()));
    ASSERT_TRUE(Await([&] { return !host.Spoke().empty(); })) << "the newcomer was not served once it asked";
    EXPECT_EQ(host.Spoke(), std::vector<std::string>{Player});
    EXPECT_EQ(host.Opened, Served + 1);
    EXPECT_EQ(player->ReceiveAtMost(4096, 0.2), "");
    EXPECT_FALSE(player->WasClosedByPeer());
    for (size_t i = 0; i < crowdLater.size(); ++i)
        EXPECT_TRUE(isTold(*crowdLater[i], 5)) << "crowd link " << i << " took a place, or was not told";
    // Whichever of them the acceptor handed over first, should a loaded machine have taken them in one batch; the one
    // that waits is closed at the end of its time to ask, told nothing.
    EXPECT_EQ(std::ranges::count_if(fresh, [&](const auto& link) { return isTold(*link, 5); }), 2)
        << "a fresh network's link other than the first took a waiting place, or one was not told";
}

// A LAN party behind one address holds 20 served links that have spoken, the crowd of eight networks the other 42 with
// silent links and both waiting places. The party's next player, accepted before it asks, as a slow phone is, takes a
// crowd link's waiting place, and once it asks a silent crowd link's served place: the party's links that play weigh
// nothing among the refusals.
TEST(FrameListenerRefusals, APartysSlowNewcomerWaitsAmongTheRefusedBesideItsServedLinksThatHaveSpoken)
{
    constexpr int FromParty = 20;
    constexpr const char* Party = "127.0.90.2";
    CrowdedListener host(300ms);
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> party;
    for (int i = 0; i < FromParty; ++i)
    {
        // Opened before it speaks, as a player's link is, so that it weighs among the refusals until it has spoken.
        party.push_back(std::make_unique<RawConnection>(*host.Port, Party));
        ASSERT_TRUE(Await([&] { return host.Opened == i + 1; })) << "party link " << i;
        ASSERT_TRUE(party.back()->Send(Sealed()));
        ASSERT_TRUE(Await([&] { return host.Spoke().size() == static_cast<size_t>(i + 1); })) << "party link " << i;
    }
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.OpenCrowd(FromParty, CrowdedListener::Served, crowd));
    // The crowd's served links silent past their grace; its waiting links within their three seconds.
    std::this_thread::sleep_for(400ms);
    std::vector<std::unique_ptr<RawConnection>> waiting;
    for (int i = CrowdedListener::Served; i < CrowdedListener::Links; ++i)
        waiting.push_back(host.Opening(CrowdedListener::CrowdAt(i)));

    auto player = host.Opening(Party);
    ASSERT_FALSE(player->HasHeard()) << "the party's newcomer was told the server is crowded before it asked";
    EXPECT_EQ(std::ranges::count_if(
                  waiting, [](const auto& link) { return WordOf(link->ReceiveAtMost(4096, 0.1)) == CrowdedWord; }),
              1)
        << "the newcomer took no crowd link's waiting place, or that link was not told";
    ASSERT_TRUE(player->Send(Sealed()));
    ASSERT_TRUE(Await([&] { return host.Spoke().size() == FromParty + 1; }))
        << "the newcomer was not served once it asked";
    EXPECT_EQ(host.Spoke().back(), Party);
    EXPECT_EQ(player->ReceiveAtMost(4096, 0.2), "");
    EXPECT_FALSE(player->WasClosedByPeer());
}

// A listener of 33 descriptors, 32 serving and one answering a refused newcomer, full of links that have asked, six of
// them from one address, as a party behind one address plays. The address's next newcomer, accepted before it asks,
// still waits among the refused for its request, which is answered: its served links weigh there against its share,
// but take no waiting place of its own.
TEST(FrameListenerRefusals, AnAddressHoldingServedLinksStillHasItsNewcomerWaitForItsRequest)
{
    constexpr int Served = 32;
    constexpr int FromParty = 6;
    constexpr const char* Party = "127.0.90.2";
    server::NetworkFront front(1);
    FrameListener listener(front.Ready(), Key, LimitsOf(Served + 1, std::chrono::minutes(10)));
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> opened = 0;
    std::atomic<int> answeredRequests = 0;
    Serve(
        front, listener,
        [&](FrameLink& link) {
            link.SetIdleLimit(60s);
            ++opened;
        },
        [](FrameLink&, const SocketData&, const FrameLink::Wire&) {}, [](FrameLink&) {},
        [&](const SocketData& first) {
            if (!first.data.empty())
                ++answeredRequests;
            return TellCrowded();
        });
    const Running running(front);
    const std::string frame = Sealed();
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Served; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(*port, i < FromParty ? std::string(Party)
                                                                             : engine::Format("127.0.{}.2", 10 + i)));
        ASSERT_TRUE(Await([&] { return opened == i + 1; })) << "link " << i;
        ASSERT_TRUE(crowd.back()->Send(frame));
    }

    RawConnection newcomer(*port, Party);
    EXPECT_EQ(newcomer.ReceiveAtMost(4096, 0.3), "") << "told before it asked";
    ASSERT_FALSE(newcomer.WasClosedByPeer());
    ASSERT_TRUE(newcomer.Send(frame));
    EXPECT_EQ(WordOf(newcomer.ReceiveUntilClosed(5)), CrowdedWord);
    EXPECT_EQ(answeredRequests, 1) << "its request was not the one answered";
    EXPECT_EQ(opened, Served);
}

// A listener of 64 descriptors, 62 serving, whose owner checks keys: its places are held by 14 links that have shown
// a key, 32 that have sent a byte once accepted and no more, and 16 silent ones, each from a network of its own, all
// silent well within their grace. A newcomer that sends a byte takes none of their places. Newcomers that show a key
// take them, whatever the networks' shares: the silent links' first, oldest first, however many of those that spoke
// the listener has yet to find so, each told the owner's word, then those that spoke. Once every place is held by a
// link that has shown a key, the shares decide among them, and a crowd of more networks than places takes no turns: the
// next is told the server is crowded.
TEST(FrameListenerRanks, ALinkThatShowsAKeyTakesThePlaceOfTheOldestThatShowsLessWhateverTheShares)
{
    constexpr int Shown = 14;
    constexpr int Spoken = 32;
    constexpr int Silent = 16;
    constexpr int Served = CrowdedListener::Served;
    static_assert(Shown + Spoken + Silent == Served);
    CrowdedListener host(CrowdedListener::Patient(), ShowsKey);
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.OpenCrowd(0, Served, crowd, CrowdedListener::ManyNetworks, [](int i) {
        return i < Shown ? Keyed("player:" + std::to_string(i)) : std::string(i < Shown + Spoken ? 1 : 0, '\0');
    }));
    ASSERT_TRUE(Await([&] { return host.Spoke().size() == size_t{Shown}; }));
    const auto isOpen = [&](int i) {
        return crowd[static_cast<size_t>(i)]->ReceiveAtMost(4096, 0).empty() &&
               !crowd[static_cast<size_t>(i)]->WasClosedByPeer();
    };
    // Whether a newcomer from the `n`th fresh network, sending `bytes`, is served: the owner is told of it at once,
    // where the links that spoke are cut at their frame's deadline. One that is not served is told so, or closed at
    // the end of a refused newcomer's time to ask; either is waited for, so that a slow listener's silence is no
    // refusal.
    std::vector<std::unique_ptr<RawConnection>> newcomers;
    const auto isServed = [&](int n, const std::string& bytes) {
        const int opened = host.Opened;
        newcomers.push_back(std::make_unique<RawConnection>(*host.Port, CrowdedListener::ManyNetworks(600 + n)));
        if (!newcomers.back()->Send(bytes))
            return false;
        EXPECT_TRUE(Await([&] { return host.Opened > opened || newcomers.back()->HasHeard(); }))
            << "newcomer " << n << " was neither served nor refused";
        return host.Opened > opened;
    };

    ASSERT_FALSE(isServed(0, std::string(1, '\0'))) << "a newcomer that sent a byte took a place";
    for (int i = 0; i < Silent; ++i)
    {
        ASSERT_TRUE(isServed(1 + i, Keyed())) << "newcomer " << i;
        EXPECT_EQ(WordOf(crowd[static_cast<size_t>(Shown + Spoken + i)]->ReceiveUntilClosed(5)), CrowdedWord)
            << "the oldest silent link kept its place, or was not told: " << i;
        if (i + 1 < Silent)
            EXPECT_TRUE(isOpen(Shown + Spoken + i + 1)) << "a silent link gave its place up before an older one";
    }
    for (int i = 0; i < Spoken; ++i)
    {
        ASSERT_TRUE(isServed(1 + Silent + i, Keyed())) << "newcomer " << Silent + i;
        crowd[static_cast<size_t>(Shown + i)]->ReceiveUntilClosed(5);
        EXPECT_TRUE(crowd[static_cast<size_t>(Shown + i)]->WasClosedByPeer())
            << "the oldest link that spoke kept its place: " << i;
    }
    const int newcomer = 1 + Silent + Spoken;
    ASSERT_FALSE(isServed(newcomer, Keyed())) << "a crowd of more networks than places took turns";
    EXPECT_EQ(WordOf(newcomers.back()->ReceiveUntilClosed(5)), CrowdedWord);
    for (int i = 0; i < Shown; ++i)
        EXPECT_TRUE(isOpen(i)) << "a link that showed its key lost its place: " << i;
}

// Links that show no key hold their places for the frame's time at most, though the listener has room: one that
// says nothing is told the owner's word, one that sends a byte or a whole frame without a key is closed, and one that
// shows a key stays.
TEST(FrameListenerRanks, ALinkThatShowsNoKeyHoldsItsPlaceForAFramesTimeAtMost)
{
    constexpr auto Life = 400ms;
    FrameListener::Limits limits = LimitsOf(16, std::chrono::minutes(10));
    limits.UnshownLife = Life;
    CrowdedListener host(limits, ShowsKey);
    ASSERT_TRUE(host.Port);
    const auto opening = std::chrono::steady_clock::now();
    RawConnection silent(*host.Port, "127.0.10.2");
    RawConnection byte(*host.Port, "127.0.11.2");
    RawConnection unkeyed(*host.Port, "127.0.12.2");
    RawConnection keyed(*host.Port, "127.0.13.2");
    ASSERT_TRUE(byte.Send(std::string(1, '\0')));
    ASSERT_TRUE(unkeyed.Send(Sealed()));
    ASSERT_TRUE(keyed.Send(Keyed()));
    EXPECT_EQ(WordOf(silent.ReceiveUntilClosed(5)), CrowdedWord) << "a silent link was not told, or kept its place";
    for (RawConnection* link : {&byte, &unkeyed})
    {
        link->ReceiveUntilClosed(5);
        EXPECT_TRUE(link->WasClosedByPeer()) << "a link that showed no key kept its place";
    }
    EXPECT_GE(std::chrono::steady_clock::now() - opening, Life - 50ms);
    EXPECT_EQ(keyed.ReceiveAtMost(4096, 0.5), "");
    EXPECT_FALSE(keyed.WasClosedByPeer()) << "a link that showed its key lost its place";
}

// A listener of 33 descriptors, 32 serving, where each account holds one link whatever the pool holds. One player's
// key from 32 networks holds every place, as the pool had room. Another player's newcomer takes the place of that
// account's idlest; the first player's next newcomer that of its own idlest, not the other's; and the other's second
// that of its own first.
TEST(FrameListenerRanks, AnAccountBeyondItsLinksGivesItsPlacesUpFirst)
{
    constexpr int Served = 32;
    FrameListener::Limits limits = LimitsOf(Served + 1, std::chrono::minutes(10));
    limits.LinksPerAccount = 1;
    CrowdedListener host(limits, ShowsKey);
    ASSERT_TRUE(host.Port);
    const auto network = [](int n) { return engine::Format("127.0.{}.2", 10 + n); };
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(Served, network, [](int) { return "player:1"; }, crowd));
    const auto isClosed = CrowdedListener::IsClosed;
    // A newcomer of this account, from a fresh network, served by the time its frame reaches the owner.
    const auto served = [&](int n, const std::string& account) {
        auto link = std::make_unique<RawConnection>(*host.Port, network(Served + n));
        const size_t heard = host.Spoke().size();
        EXPECT_TRUE(link->Send(Keyed(account)));
        EXPECT_TRUE(Await([&] { return host.Spoke().size() > heard; })) << account << " was not served";
        return link;
    };

    const auto other = served(0, "player:2");
    EXPECT_TRUE(isClosed(*crowd[0])) << "the account beyond its links kept its idlest";
    EXPECT_FALSE(isClosed(*crowd[1]));
    const auto again = served(1, "player:1");
    EXPECT_TRUE(isClosed(*crowd[1])) << "the account's newcomer took no place of its own";
    EXPECT_FALSE(isClosed(*other)) << "the account's newcomer took another's place";
    const auto second = served(2, "player:2");
    EXPECT_TRUE(isClosed(*other)) << "the other account's second link took no place of its own";
    EXPECT_FALSE(isClosed(*crowd[2])) << "the other account's second link took the first account's place";
    EXPECT_FALSE(isClosed(*again));
    EXPECT_EQ(host.Opened - host.Closed, Served);
}

// A listener of 33 descriptors, 32 serving, full of links that have shown the keys of as many accounts, from as many
// networks, each holding the one link an account may hold: nobody holds more than its share. A newcomer of another
// account is refused while every link is within its turn. Once they have held their places a turn, the next newcomer
// takes the idlest's, passing over the idlest of all, which its owner holds in play; the account whose link went sits
// the next turn out, and a further account's newcomer takes the next idlest. Once its owner ends its play, the idlest
// link takes the next turn.
TEST(FrameListenerRanks, AccountsWithinTheirSharesTakeTurnsButNeverAtALinkInPlayOrWithinItsTurn)
{
    constexpr int Served = 32;
    constexpr auto Turn = 2s;
    FrameListener::Limits limits = LimitsOf(Served + 1, std::chrono::minutes(10));
    limits.LinksPerAccount = 1;
    limits.Turn = Turn;
    const auto network = [](int n) { return engine::Format("127.0.{}.2", 10 + n); };
    CrowdedListener host(limits, ShowsKey);
    host.InPlayFrom = network(0);
    host.IsAnswering = true;
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(Served, network, [](int i) { return engine::Format("player:{}", i); }, crowd));
    const auto filled = std::chrono::steady_clock::now();
    const auto isClosed = CrowdedListener::IsClosed;
    // A newcomer of this account from the `n`th further network, and whether it was served.
    const auto comes = [&](int n, const std::string& account) {
        auto link = std::make_unique<RawConnection>(*host.Port, network(Served + n));
        const size_t heard = host.Spoke().size();
        EXPECT_TRUE(link->Send(Keyed(account)));
        const bool isServed =
            Await([&] { return host.Spoke().size() > heard || link->HasHeard(); }) && host.Spoke().size() > heard;
        return std::pair(std::move(link), isServed);
    };

    auto [early, isEarlyServed] = comes(0, "player:100");
    ASSERT_LT(std::chrono::steady_clock::now() - filled, Turn) << "the machine was too slow to judge a turn";
    EXPECT_FALSE(isEarlyServed) << "a newcomer took a place within its holder's turn";
    EXPECT_EQ(WordOf(early->ReceiveUntilClosed(5)), CrowdedWord);
    EXPECT_EQ(host.Closed, 0) << "a link lost its place within its turn";

    std::this_thread::sleep_for(Turn - (std::chrono::steady_clock::now() - filled) + 200ms);
    const auto [first, isFirstServed] = comes(1, "player:101");
    EXPECT_TRUE(isFirstServed) << "a newcomer found no place that had had its turn";
    EXPECT_FALSE(isClosed(*crowd[0])) << "a link in play lost its place";
    EXPECT_TRUE(isClosed(*crowd[1])) << "the idlest link that had had its turn kept its place";
    auto [again, isAgainServed] = comes(2, "player:1");
    EXPECT_FALSE(isAgainServed) << "the account whose place went took another's at once";
    EXPECT_EQ(WordOf(again->ReceiveUntilClosed(5)), CrowdedWord);
    const auto [second, isSecondServed] = comes(3, "player:102");
    EXPECT_TRUE(isSecondServed);
    EXPECT_TRUE(isClosed(*crowd[2])) << "the next idlest link kept its place";
    EXPECT_FALSE(isClosed(*crowd[0]) || isClosed(*crowd[3]) || isClosed(*first));
    EXPECT_EQ(host.Opened - host.Closed, Served);

    // Once its owner ends its play, without a word from its peer, the idlest link of all takes the next turn.
    ASSERT_TRUE(host.EndPlay());
    const auto [third, isThirdServed] = comes(4, "player:103");
    EXPECT_TRUE(isThirdServed);
    EXPECT_TRUE(isClosed(*crowd[0])) << "a link kept its place against the turns after its play ended";
    EXPECT_FALSE(isClosed(*crowd[3])) << "a turn passed over the idlest link once its play ended";
}

// A listener of 66 descriptors, 64 serving, full of keyed links of as many accounts and networks, the 40 idlest of
// which their owner holds in play as they speak, more than a newcomer's turn has ever looked at; the idlest of all for
// a turn's time only. Once every account has had its turn, a newcomer takes the place of that idlest link, whose play
// is over, and the next newcomer that of the idlest link beyond all those in play, which keep theirs.
TEST(FrameListenerRanks, ATurnGoesToTheIdlestLinkNotInPlayHoweverManyAreAndOnlyWhileItsPlayLasts)
{
    constexpr int Served = 64;
    constexpr int InPlay = 40;
    constexpr auto Turn = 2s;
    FrameListener::Limits limits = LimitsOf(Served + 2, std::chrono::minutes(10));
    limits.LinksPerAccount = 1;
    limits.Turn = Turn;
    const auto network = [](int n) { return engine::Format("127.0.{}.2", 10 + n); };
    CrowdedListener host(limits, ShowsKey);
    host.IsAnswering = true;
    host.PlayOf = [&](const std::string& address) -> std::optional<std::chrono::milliseconds> {
        for (int n = 0; n < InPlay; ++n)
            if (address == network(n))
                return n == 0 ? std::chrono::milliseconds(Turn) : std::chrono::milliseconds(std::chrono::hours(1));
        return std::nullopt;
    };
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(Served, network, [](int i) { return engine::Format("player:{}", i); }, crowd));
    for (auto& link : crowd)
        ASSERT_FALSE(link->ReceiveAtMost(4096, 5).empty()) << "a crowd link was not answered";
    std::this_thread::sleep_for(Turn + 200ms);
    std::vector<std::unique_ptr<RawConnection>> players;
    for (int n = 0; n < 2; ++n)
    {
        const int closed = host.Closed;
        const size_t heard = host.Spoke().size();
        players.push_back(std::make_unique<RawConnection>(*host.Port, network(Served + n)));
        ASSERT_TRUE(players.back()->Send(Keyed(engine::Format("player:{}", 100 + n))));
        EXPECT_TRUE(Await([&] { return host.Spoke().size() > heard || players.back()->HasHeard(); }) &&
                    host.Spoke().size() > heard)
            << "newcomer " << n << " found no place";
        EXPECT_TRUE(Await([&] { return host.Closed == closed + 1; }));
    }
    EXPECT_TRUE(CrowdedListener::IsClosed(*crowd[0])) << "a link kept its place in play past its play's end";
    EXPECT_TRUE(CrowdedListener::IsClosed(*crowd[InPlay])) << "the idlest link not in play kept its place";
    EXPECT_EQ(host.Closed, 2) << "a link in play lost its place";
}

// Limits of `links` descriptors under which an account holds one link whatever the pool holds and accounts take turns
// of `turn`; links that show nothing keep their places however long a loaded machine takes.
FrameListener::Limits TurnsOf(size_t links, std::chrono::milliseconds turn)
{
    FrameListener::Limits limits = LimitsOf(links, std::chrono::minutes(10));
    limits.LinksPerAccount = 1;
    limits.Turn = turn;
    return limits;
}

// A newcomer that shows the key of this account from this address, and whether the owner was handed its frame.
std::pair<std::unique_ptr<RawConnection>, bool> KeyedNewcomer(CrowdedListener& host, const std::string& from,
                                                              const std::string& account)
{
    auto link = std::make_unique<RawConnection>(*host.Port, from);
    const size_t heard = host.Spoke().size();
    EXPECT_TRUE(link->Send(Keyed(account)));
    const bool isServed =
        Await([&] { return host.Spoke().size() > heard || link->HasHeard(); }) && host.Spoke().size() > heard;
    return {std::move(link), isServed};
}

// A LAN party of 20 players behind one address and 12 players of networks of their own hold every place, each with
// its own account: the party's network holds far more than its share, and a newcomer from a further network would
// take its idlest link's place by the shares alone. It does not while the party's links are within their turn, nor,
// once they have had it, while the owner has not answered their requests: the newcomer then takes its turn at the
// idlest answered link of another network, and the party keeps every place.
TEST(FrameListenerRanks, AKeyedLinkWithinItsTurnOrUnansweredKeepsItsPlaceAgainstTheNetworksShares)
{
    constexpr int Served = 32;
    constexpr int Party = 20;
    constexpr auto Turn = 3s;
    const FrameListener::Limits limits = TurnsOf(Served + 1, Turn);
    const std::string lan = "127.0.50.2";
    const auto at = [&](int i) { return i < Party ? lan : engine::Format("127.0.{}.2", 60 + i); };
    CrowdedListener host(limits, ShowsKey);
    host.IsAnswering = true;
    host.UnansweredFrom = lan;
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(Served, at, [](int i) { return engine::Format("player:{}", i); }, crowd));
    const auto filled = std::chrono::steady_clock::now();

    auto [early, isEarlyServed] = KeyedNewcomer(host, "127.0.200.2", "player:100");
    ASSERT_LT(std::chrono::steady_clock::now() - filled, Turn) << "the machine was too slow to judge a turn";
    EXPECT_FALSE(isEarlyServed) << "a newcomer took the place of a link within its turn by the shares";
    EXPECT_EQ(WordOf(early->ReceiveUntilClosed(5)), CrowdedWord);
    EXPECT_EQ(host.Closed, 0) << "a link lost its place within its turn";

    std::this_thread::sleep_for(Turn - (std::chrono::steady_clock::now() - filled) + 300ms);
    const auto [later, isLaterServed] = KeyedNewcomer(host, "127.0.201.2", "player:101");
    EXPECT_TRUE(isLaterServed) << "a newcomer found no answered link that had had its turn";
    EXPECT_TRUE(Await([&] { return host.Closed == 1; }));
    for (int i = 0; i < Party; ++i)
        EXPECT_FALSE(CrowdedListener::IsClosed(*crowd[i])) << "the party's unanswered link " << i << " lost its place";
    EXPECT_TRUE(CrowdedListener::IsClosed(*crowd[Party])) << "the idlest answered link kept its place";
}

// As `ShowsKey`, a key whose account is named "fought:" and more showing a player who has fought.
std::optional<FrameListener::Player> ShowsKeyAndFight(const SocketData& frame)
{
    auto account = ShowsKey(frame);
    if (!account)
        return std::nullopt;
    const bool hasFought = account->starts_with("fought:");
    return FrameListener::Player(std::move(*account), hasFought);
}

// Links in play keep their places against the shares only within their party's share of the places in play. A crowd
// of 20 accounts from one network and 12 players of networks of their own, all in play, hold every place: a newcomer
// from a further network takes the place of the crowd's idlest, far over its share among the networks in play, while
// every player keeps its own. Beside 24 accounts of as many networks that are not in play, a LAN party of 8 behind
// one address in play holds far more than its network's share of the pool, but well within its share of those in
// play: a newcomer takes its turn at the idlest link not in play, and the party keeps every place. A newcomer who has
// fought takes the crowd's idlest as one who never fought does, though no link of its own kind is there to share.
TEST(FrameListenerRanks, ALinkInPlayKeepsItsPlaceAgainstTheSharesOnlyWithinItsPartysShareOfThoseInPlay)
{
    constexpr int Served = 32;
    constexpr auto Turn = 1s;
    const FrameListener::Limits limits = TurnsOf(Served + 1, Turn);
    struct Case
    {
        const char* name;
        int group;             // links of the one network, from addresses of their own or, for a LAN party, one
        bool isLan;            // behind one address
        bool isOthersInPlay;   // whether the networks of one link each are in play
        bool isGroupGivingWay; // whether the one network gives a place up, rather than another network
        const char* newcomer = "player:100";
    };
    // A newcomer who has fought takes by the shares whatever one who never fought could: a place in play of a crowd
    // of accounts that never fought, over its share.
    for (const Case& c :
         {Case{"a crowd over its share", 20, false, true, true},
          Case{"a LAN party within its share", 8, true, false, false},
          Case{"a crowd over its share, a newcomer who has fought", 20, false, true, true, "fought:100"}})
    {
        SCOPED_TRACE(c.name);
        const auto at = [&](int i) {
            if (i < c.group)
                return c.isLan ? std::string("127.0.50.2") : engine::Format("127.0.50.{}", 2 + i);
            return engine::Format("127.0.{}.2", 60 + i);
        };
        CrowdedListener host(limits, ShowsKeyAndFight);
        host.IsAnswering = true;
        host.PlayOf = [&](const std::string& address) -> std::optional<std::chrono::milliseconds> {
            if (address.starts_with("127.0.50.") || c.isOthersInPlay)
                return std::chrono::milliseconds(std::chrono::hours(1));
            return std::nullopt;
        };
        ASSERT_TRUE(host.Port);
        std::vector<std::unique_ptr<RawConnection>> crowd;
        ASSERT_TRUE(host.FillWithKeys(Served, at, [](int i) { return engine::Format("player:{}", i); }, crowd));
        for (auto& link : crowd)
            ASSERT_FALSE(link->ReceiveAtMost(4096, 5).empty()) << "a link was not answered";
        std::this_thread::sleep_for(Turn + 300ms);

        const auto [newcomer, isServed] = KeyedNewcomer(host, "127.0.200.2", c.newcomer);
        EXPECT_TRUE(isServed) << "the newcomer found no place";
        EXPECT_TRUE(Await([&] { return host.Closed == 1; }));
        int groupClosed = 0;
        int othersClosed = 0;
        for (int i = 0; i < Served; ++i)
            if (CrowdedListener::IsClosed(*crowd[i]))
                ++(i < c.group ? groupClosed : othersClosed);
        EXPECT_EQ(groupClosed, c.isGroupGivingWay ? 1 : 0) << "links of the one network that lost their places";
        EXPECT_EQ(othersClosed, c.isGroupGivingWay ? 0 : 1) << "links of the other networks that lost their places";
    }
}

// Four players who have fought behind one address, and accounts that never have, each from a network of its own, hold
// every place, all within their turns; the idlest of those that never fought has not been answered, the next is in
// play. A newcomer who has fought, from the four's address, whose network holds far more than its share, takes the
// place of the idlest answered link not in play of one who never fought, and every other link keeps its own. By the
// shares and turns alone it found none.
TEST(FrameListenerRanks, APlayerWhoHasFoughtTakesTheIdlestAnsweredPlaceNotInPlayOfOneWhoNeverFought)
{
    constexpr int Served = 32;
    constexpr int Fought = 4;
    const FrameListener::Limits limits = TurnsOf(Served + 1, std::chrono::minutes(10));
    const std::string lan = "127.0.50.2";
    const auto at = [&](int i) { return i < Fought ? lan : engine::Format("127.0.{}.2", 60 + i); };
    const auto account = [](int i) {
        return i < Fought ? engine::Format("fought:{}", i) : engine::Format("player:{}", i);
    };
    CrowdedListener host(limits, ShowsKeyAndFight);
    host.IsAnswering = true;
    host.UnansweredFrom = at(Fought);
    host.PlayOf = [&](const std::string& address) -> std::optional<std::chrono::milliseconds> {
        if (address == at(Fought + 1))
            return std::chrono::milliseconds(std::chrono::hours(1));
        return std::nullopt;
    };
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(Served, at, account, crowd));
    for (int i = 0; i < Served; ++i)
        if (i != Fought)
            ASSERT_FALSE(crowd[i]->ReceiveAtMost(4096, 5).empty()) << "link " << i << " was not answered";

    const auto [newcomer, isServed] = KeyedNewcomer(host, lan, "fought:new");
    EXPECT_TRUE(isServed) << "a player who has fought found no place";
    EXPECT_TRUE(Await([&] { return host.Closed == 1; }));
    for (int i = 0; i < Served; ++i)
        EXPECT_EQ(CrowdedListener::IsClosed(*crowd[i]), i == Fought + 2) << "link " << i;
}

// A LAN party of 20 players who have fought behind one address, and 12 links of its own network each, hold every place,
// all answered, past their turns and not in play: the party's network holds far more than its share, so that the
// shares alone would give its idlest link up. A newcomer who never fought takes no place of a player who has: where
// the 12 never fought it takes its turn at the idlest of theirs, and where they have fought too it is refused; a
// newcomer who has fought, from a further network, then takes a place of the party's by the shares among those who
// fought.
TEST(FrameListenerRanks, ANewcomerWhoNeverFoughtTakesNoPlaceOfOneWhoHasWhateverTheShares)
{
    constexpr int Served = 32;
    constexpr int Party = 20;
    constexpr auto Turn = 1s;
    const std::string lan = "127.0.50.2";
    const auto at = [&](int i) { return i < Party ? lan : engine::Format("127.0.{}.2", 60 + i); };
    for (const bool isEveryoneFought : {false, true})
    {
        SCOPED_TRACE(isEveryoneFought ? "every link of a player who has fought" : "the party's links alone");
        const auto account = [&](int i) {
            return engine::Format("{}:{}", i < Party || isEveryoneFought ? "fought" : "player", i);
        };
        CrowdedListener host(TurnsOf(Served + 1, Turn), ShowsKeyAndFight);
        host.IsAnswering = true;
        ASSERT_TRUE(host.Port);
        std::vector<std::unique_ptr<RawConnection>> crowd;
        ASSERT_TRUE(host.FillWithKeys(Served, at, account, crowd));
        for (auto& link : crowd)
            ASSERT_FALSE(link->ReceiveAtMost(4096, 5).empty()) << "a link was not answered";
        std::this_thread::sleep_for(Turn + 300ms);

        auto [fresh, isFreshServed] = KeyedNewcomer(host, "127.0.200.2", "player:new");
        EXPECT_EQ(isFreshServed, !isEveryoneFought) << "whether a newcomer who never fought found a place";
        if (isEveryoneFought)
            EXPECT_EQ(WordOf(fresh->ReceiveUntilClosed(5)), CrowdedWord);
        else
            EXPECT_TRUE(Await([&] { return host.Closed == 1; }));
        for (int i = 0; i < Party; ++i)
            EXPECT_FALSE(CrowdedListener::IsClosed(*crowd[i])) << "the party's link " << i << " lost its place";
        if (!isEveryoneFought)
        {
            EXPECT_TRUE(CrowdedListener::IsClosed(*crowd[Party])) << "the idlest link of one who never fought";
            continue;
        }
        EXPECT_EQ(host.Closed, 0);
        const auto [fought, isFoughtServed] = KeyedNewcomer(host, "127.0.201.2", "fought:new");
        EXPECT_TRUE(isFoughtServed) << "a newcomer who has fought found no place by the shares";
        EXPECT_TRUE(Await([&] { return host.Closed == 1; }));
        int partyClosed = 0;
        int othersClosed = 0;
        for (int i = 0; i < Served; ++i)
            if (CrowdedListener::IsClosed(*crowd[i]))
                ++(i < Party ? partyClosed : othersClosed);
        EXPECT_EQ(partyClosed, 1) << "the party's links that lost their places";
        EXPECT_EQ(othersClosed, 0) << "the other networks' links that lost their places";
    }
}

// Players who have fought, each from a network of its own, hold every place within their turns. A newcomer who never
// fought finds no place and waits in the line for a turn; the turns end while it waits, and it is offered each place
// that may go, but takes none: it is told that the server is crowded once its wait is over. A newcomer who has fought,
// coming after it, stands before it in the line and takes the idlest link's turn.
TEST(FrameListenerRanks, ANewcomerWhoNeverFoughtWaitingInTheLineTakesNoPlaceOfOneWhoHas)
{
    constexpr int Served = 32;
    constexpr auto Turn = 1s;
    FrameListener::Limits limits = TurnsOf(Served + 1, Turn);
    limits.TurnWait = FrameListener::GamesTurnWait;
    const auto network = [](int n) { return engine::Format("127.0.{}.2", 10 + n); };
    CrowdedListener host(limits, ShowsKeyAndFight);
    host.IsAnswering = true;
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(Served, network, [](int i) { return engine::Format("fought:{}", i); }, crowd));
    const auto filled = std::chrono::steady_clock::now();

    RawConnection fresh(*host.Port, network(Served));
    ASSERT_TRUE(fresh.Send(Keyed("player:new")));
    ASSERT_LT(std::chrono::steady_clock::now() - filled, Turn) << "the machine was too slow to judge a turn";
    std::this_thread::sleep_for(Turn - (std::chrono::steady_clock::now() - filled) + 300ms);
    const auto [fought, isFoughtServed] = KeyedNewcomer(host, network(Served + 1), "fought:new");
    EXPECT_TRUE(isFoughtServed) << "a newcomer who has fought found no turn";
    EXPECT_EQ(WordOf(fresh.ReceiveUntilClosed(10)), CrowdedWord) << "the waiter who never fought";
    const auto spoke = host.Spoke();
    EXPECT_EQ(std::ranges::count(spoke, network(Served)), 0) << "the waiter who never fought was seated";
    EXPECT_EQ(host.Closed, 1) << "links of players who have fought that lost their places";
    EXPECT_TRUE(CrowdedListener::IsClosed(*crowd[0])) << "the idlest link kept its place against the turn";
}

// Players who never fought, each from a network of its own, hold every place in play, past their turns. A newcomer
// who never fought finds no place and waits in the line; a newcomer who has fought, coming after it, finds no place of
// its own kind to take either and waits too, yet stands before it. The last link's play then ends: its place, of one
// who never fought, answered, past its turn and not in play, may go to either, and goes to the one who has fought.
TEST(FrameListenerRanks, ANewcomerWhoHasFoughtStandsInTheLineBeforeOneWhoNeverFoughtThatCameFirst)
{
    constexpr int Served = 32;
    constexpr auto Turn = 1s;
    constexpr auto LastPlay = 1500ms;
    FrameListener::Limits limits = TurnsOf(Served + 1, Turn);
    limits.TurnWait = FrameListener::GamesTurnWait;
    static_assert(LastPlay < FrameListener::GamesTurnWait, "the place must come free while the first waiter waits");
    const auto network = [](int n) { return engine::Format("127.0.{}.2", 10 + n); };
    CrowdedListener host(limits, ShowsKeyAndFight);
    host.IsAnswering = true;
    host.PlayOf = [&](const std::string& address) -> std::optional<std::chrono::milliseconds> {
        if (address == network(Served - 1))
            return LastPlay;
        return std::chrono::milliseconds(std::chrono::hours(1));
    };
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(Served, network, [](int i) { return engine::Format("player:{}", i); }, crowd));

    RawConnection fresh(*host.Port, network(Served));
    ASSERT_TRUE(fresh.Send(Keyed("player:new")));
    const auto [fought, isFoughtServed] = KeyedNewcomer(host, network(Served + 1), "fought:new");
    EXPECT_TRUE(isFoughtServed) << "the newcomer who has fought did not take the place that came free";
    EXPECT_EQ(WordOf(fresh.ReceiveUntilClosed(10)), CrowdedWord) << "the waiter who never fought";
    EXPECT_EQ(std::ranges::count(host.Spoke(), network(Served)), 0) << "the waiter who never fought was seated";
    EXPECT_TRUE(CrowdedListener::IsClosed(*crowd[Served - 1])) << "the link whose play ended kept its place";
    EXPECT_EQ(host.Closed, 1) << "links that lost their places";
}

// A crowd of accounts within their first turns, each from a network of its own, holds every place, and a newcomer of
// another account waits in the line for a turn. While the one network thread is held, every link of the crowd sends a
// frame, which waits in the kernel, and the crowd's turns end: the newcomer is offered a place as the thread goes on,
// and takes it before more than a few of the crowd's frames are handled. Where the offer waited in the lines as the
// newcomer's steps, it came after a frame of each of the crowd's accounts, which ranked as high as its own, and a crowd
// of thousands reopening as soon as answered held a newcomer's room back for a second.
TEST(FrameListenerRanks, ANewcomerOfferedAPlaceFromTheLineTakesItBeforeTheCrowdsWaitingSteps)
{
    constexpr size_t Links = 128;
    const int crowdSize = static_cast<int>(Links - FrameListener::RefusalLinksOf(Links));
    constexpr auto Turn = 1s;
    FrameListener::Limits limits = TurnsOf(Links, Turn);
    limits.TurnWait = FrameListener::GamesTurnWait;
    CrowdedListener host(limits, ShowsKey);
    host.IsAnswering = true;
    ASSERT_TRUE(host.Port);
    const auto account = [](int i) { return engine::Format("player:{}", i); };
    const auto opening = std::chrono::steady_clock::now();
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < crowdSize; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(*host.Port, CrowdedListener::ManyNetworks(i)));
        ASSERT_TRUE(crowd.back()->Send(Keyed(account(i))));
    }
    ASSERT_TRUE(Await([&] { return host.Spoke().size() == static_cast<size_t>(crowdSize); }));
    ASSERT_TRUE(Await([&] { return std::ranges::all_of(crowd, [](const auto& link) { return link->HasHeard(); }); }))
        << "the crowd's requests were not answered";
    const auto filled = std::chrono::steady_clock::now();
    const std::string from = "127.0.250.2";
    RawConnection newcomer(*host.Port, from);
    ASSERT_TRUE(newcomer.Send(Keyed("player:new")));
    ASSERT_TRUE(Await([&] { return newcomer.IsReadHere(); }));

    ASSERT_TRUE(host.Hold());
    ASSERT_LT(std::chrono::steady_clock::now() - opening, Turn) << "the machine was too slow to judge a turn";
    ASSERT_FALSE(newcomer.HasHeard() || newcomer.WasClosedByPeer()) << "the newcomer did not wait in the line";
    ASSERT_EQ(host.Spoke().size(), static_cast<size_t>(crowdSize)) << "the newcomer found a place within the turns";
    for (int i = 0; i < crowdSize; ++i)
        ASSERT_TRUE(crowd[i]->Send(Keyed(account(i))));
    ASSERT_TRUE(
        Await([&] { return std::ranges::all_of(crowd, [](const auto& link) { return link->IsTakenByPeer(); }); }));
    // The turns run out while the thread is held: a time of the listener's rules, waited out.
    std::this_thread::sleep_until(filled + Turn + 200ms);
    host.Release();
    ASSERT_TRUE(Await([&] { return std::ranges::count(host.Spoke(), from) == 1; })) << "the newcomer found no place";
    const auto spoke = host.Spoke();
    const auto crowdFirst = std::ranges::find(spoke, from) - spoke.begin() - crowdSize;
    RecordProperty("crowd_first", static_cast<int>(crowdFirst));
    EXPECT_LT(crowdFirst, crowdSize / 10) << crowdFirst << " of the crowd's frames were handled first";
}

// A crowd of accounts within their turns holds every place, and as many newcomers of further accounts as the line
// holds wait there. Then the crowd gives most of its places up at once, and a burst of newcomers of further accounts,
// standing as the waiters do, comes: the waiters take places at once, and so does the burst, there being room for
// all. The line offered one place a period to its first, and a newcomer standing behind it was refused while it
// waited, however many places were free: beside thousands of accounts that reopen as soon as answered, the line
// stayed full of them, the pool stood all but empty, and a player waited for a hundred of them at each step.
TEST(FrameListenerRanks, PlacesThatComeFreeGoToTheWholeLineAtOnceAndToNewcomersBeyondIt)
{
    constexpr size_t Links = 512;
    const int served = static_cast<int>(Links - FrameListener::RefusalLinksOf(Links));
    const int waiting = static_cast<int>(FrameListener::RefusalLinksOf(Links));
    constexpr int Freed = 200;
    constexpr int Burst = 20;
    rlimit limit = {};
    getrlimit(RLIMIT_NOFILE, &limit);
    limit.rlim_cur = std::max<rlim_t>(limit.rlim_cur, std::min<rlim_t>(limit.rlim_max, 4 * Links));
    setrlimit(RLIMIT_NOFILE, &limit);
    // No turn ends within the test: only places that come free go to the line.
    FrameListener::Limits limits = TurnsOf(Links, std::chrono::minutes(10));
    limits.TurnWait = FrameListener::GamesTurnWait;
    CrowdedListener host(limits, ShowsKey);
    ASSERT_TRUE(host.Port);
    const auto account = [](int i) { return engine::Format("player:{}", i); };
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(served, CrowdedListener::ManyNetworks, account, crowd));
    std::vector<std::unique_ptr<RawConnection>> waiters;
    for (int i = 0; i < waiting; ++i)
    {
        waiters.push_back(std::make_unique<RawConnection>(*host.Port, CrowdedListener::ManyNetworks(served + i)));
        ASSERT_TRUE(waiters.back()->Send(Keyed(account(served + i))));
    }
    ASSERT_TRUE(
        Await([&] { return std::ranges::all_of(waiters, [](const auto& link) { return link->IsReadHere(); }); }));
    ASSERT_FALSE(std::ranges::any_of(waiters, [](const auto& link) { return link->HasHeard(); }))
        << "a newcomer was refused rather than waiting in the line";
    ASSERT_EQ(host.Spoke().size(), static_cast<size_t>(served)) << "a waiter found a place while the crowd held all";

    for (int i = 0; i < Freed; ++i)
        crowd[i].reset();
    ASSERT_TRUE(Await([&] { return host.Closed == Freed; }));
    std::vector<std::unique_ptr<RawConnection>> burst;
    for (int i = 0; i < Burst; ++i)
    {
        burst.push_back(
            std::make_unique<RawConnection>(*host.Port, CrowdedListener::ManyNetworks(served + waiting + i)));
        ASSERT_TRUE(burst.back()->Send(Keyed(account(served + waiting + i))));
    }
    EXPECT_TRUE(Await([&] { return host.Spoke().size() == static_cast<size_t>(served + waiting + Burst); }))
        << host.Spoke().size() - served << " of the " << waiting + Burst << " newcomers found places";
    const auto told = std::ranges::count_if(
        burst, [](const auto& link) { return WordOf(link->ReceiveAtMost(64, 0.2)) == CrowdedWord; });
    EXPECT_EQ(told, 0) << "newcomers told that the server is crowded while places were free";
}

// A listener full of keyed links of as many accounts, which have all had their turns, and which the crowd then cuts and
// opens again at once, each showing its key anew: every link is young. A newcomer of another account takes the place
// of the idlest link whose request has been answered, however young, but never that of one whose request the owner
// has not answered, however old: a crowd that reopens faster than anything of a turn never keeps a player out so, and
// no request is cut before its answer.
TEST(FrameListenerRanks, ALinkMayGoToAnothersTurnOnceAnsweredHoweverYoungButNeverBefore)
{
    constexpr int Served = 16;
    constexpr auto Turn = 2s;
    FrameListener::Limits limits = LimitsOf(Served + 1, std::chrono::minutes(10));
    limits.LinksPerAccount = 1;
    limits.Turn = Turn;
    const auto network = [](int n) { return engine::Format("127.0.{}.2", 10 + n); };
    const auto account = [](int i) { return engine::Format("player:{}", i); };
    CrowdedListener host(limits, ShowsKey);
    host.IsAnswering = true;
    host.UnansweredFrom = network(0);
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(Served, network, account, crowd));
    std::this_thread::sleep_for(Turn + 200ms);
    // The unanswered link stays the oldest and idlest; every other one is cut and opened again, one at a time.
    for (int i = 1; i < Served; ++i)
    {
        const int closed = host.Closed;
        crowd[i].reset();
        ASSERT_TRUE(Await([&] { return host.Closed == closed + 1; }));
        const size_t heard = host.Spoke().size();
        crowd[i] = std::make_unique<RawConnection>(*host.Port, network(i));
        ASSERT_TRUE(crowd[i]->Send(Keyed(account(i))));
        ASSERT_TRUE(Await([&] { return host.Spoke().size() > heard; }))
            << "crowd link " << i << " was not served again";
        ASSERT_EQ(crowd[i]->ReceiveAtMost(4096, 5).empty(), false) << "crowd link " << i << " was not answered";
    }
    const int closed = host.Closed;
    RawConnection player(*host.Port, network(Served));
    const size_t heard = host.Spoke().size();
    ASSERT_TRUE(player.Send(Keyed(account(Served))));
    EXPECT_TRUE(Await([&] { return host.Spoke().size() > heard || player.HasHeard(); }) && host.Spoke().size() > heard)
        << "the player found no place among answered links";
    EXPECT_TRUE(Await([&] { return host.Closed == closed + 1; }));
    EXPECT_FALSE(CrowdedListener::IsClosed(*crowd[0])) << "a link lost its place before its request was answered";
    EXPECT_TRUE(CrowdedListener::IsClosed(*crowd[1])) << "the idlest answered link kept its place";
}

// A listener full of links that have sent a byte each, from as many networks, whose two waiting places are held by a
// silent crowd's newcomers, silent past their grace. A player's newcomer, accepted before its request comes, takes one
// of those by its network's turn. The crowd's next links, each from a fresh network and with its byte sent before it is
// accepted, are answered at once, taking no turns at the waiting places, and the player is served once it shows its
// key. Where such links waited there too, the first of them took the player's place, the newest, before it asked.
TEST(FrameListenerRanks, ACrowdSendingAByteALinkTakesNoTurnsWhereAPlayerWaitsForItsRequest)
{
    constexpr int Served = CrowdedListener::Served;
    CrowdedListener host(CrowdedListener::Patient(300ms), ShowsKey);
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithBytes(crowd));
    const auto network = CrowdedListener::ManyNetworks;
    std::vector<std::unique_ptr<RawConnection>> waiting;
    for (int i = Served; i < Served + 2; ++i)
        waiting.push_back(host.Opening(network(i)));
    // Silent past their grace, which runs from when the listener took them: a time of the listener's rules, waited out.
    std::this_thread::sleep_for(300ms + 100ms);
    auto player = host.Opening("127.0.90.2");
    EXPECT_TRUE(Await([&] { return std::ranges::any_of(waiting, [](const auto& link) { return link->HasHeard(); }); }))
        << "the player's newcomer took no waiting place";

    ASSERT_TRUE(host.Hold());
    std::vector<std::unique_ptr<RawConnection>> bytes;
    for (int i = Served + 2; i < Served + 8; ++i)
    {
        bytes.push_back(std::make_unique<RawConnection>(*host.Port, network(i)));
        ASSERT_TRUE(bytes.back()->Send(std::string(1, '\0')));
    }
    // Each waits with its byte in the kernel for the network thread.
    ASSERT_TRUE(
        Await([&] { return std::ranges::all_of(bytes, [](const auto& link) { return link->IsTakenByPeer(); }); }));
    host.Release();
    for (size_t i = 0; i < bytes.size(); ++i)
        EXPECT_EQ(WordOf(bytes[i]->ReceiveUntilClosed(5)), CrowdedWord)
            << "crowd link " << i << " was not told at once";
    ASSERT_FALSE(player->HasHeard()) << "the crowd took the player's waiting place";
    EXPECT_TRUE(host.ServesOnceKeyed(*player));
}

// Players who have fought hold every place within their turns, and the line's two places among the refused are held:
// first by one who has fought and asks again at once after its wait for a turn ended in a refusal, then by one who
// never fought and asks once. A silent newcomer, who may be a player, takes the hasty waiter's place, though that one
// has fought and stands before the other: where only the last in the line was looked at, the newcomer was told at
// once that the server is crowded while a waiter who was refused lately held its place.
TEST(FrameListenerRanks, ASilentNewcomerTakesTheHastyWaitersPlaceWhoeverStandsBehindIt)
{
    constexpr int Links = 64;
    constexpr int Served = Links - 2;
    constexpr auto Wait = 1500ms;
    FrameListener::Limits limits = TurnsOf(Links, std::chrono::minutes(1));
    limits.TurnWait = Wait;
    const auto network = [](int n) { return engine::Format("127.0.{}.2", 10 + n); };
    CrowdedListener host(limits, ShowsKeyAndFight);
    host.IsAnswering = true;
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithKeys(Served, network, [](int i) { return engine::Format("fought:{}", i); }, crowd));

    RawConnection first(*host.Port, "127.0.150.2");
    ASSERT_TRUE(first.Send(Keyed("fought:hasty")));
    ASSERT_EQ(WordOf(first.ReceiveUntilClosed(10)), CrowdedWord) << "the first wait for a turn";
    const auto refused = std::chrono::steady_clock::now();
    RawConnection hasty(*host.Port, "127.0.150.2");
    ASSERT_TRUE(hasty.Send(Keyed("fought:hasty")));
    RawConnection calm(*host.Port, "127.0.151.2");
    ASSERT_TRUE(calm.Send(Keyed("player:calm")));
    ASSERT_TRUE(Await([&] { return hasty.IsReadHere() && calm.IsReadHere(); }));
    auto silent = host.Opening("127.0.152.2");
    ASSERT_LT(std::chrono::steady_clock::now() - refused, Wait) << "the machine was too slow to judge a wait";
    EXPECT_FALSE(CrowdedListener::IsClosed(*silent)) << "the silent newcomer found no waiting place";
    EXPECT_EQ(WordOf(hasty.ReceiveUntilClosed(0.5)), CrowdedWord) << "the hasty waiter kept its place";
    EXPECT_FALSE(calm.HasHeard() || calm.WasClosedByPeer()) << "the waiter who asked once lost its place";
    EXPECT_EQ(host.Closed, 0);
}

// A listener full of links that have sent a byte each but the oldest, which is silent. While the network thread is
// held, that oldest link sends its key and a newcomer shows one too: the newcomer takes the place of the next oldest,
// for a key that waits in the kernel, unread, has been shown.
TEST(FrameListenerRanks, AKeyThatWaitsUnreadInTheKernelHasBeenShown)
{
    constexpr int Served = CrowdedListener::Served;
    CrowdedListener host(CrowdedListener::Patient(), ShowsKey);
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithBytes(crowd, 1));
    // The listener has read every byte, and knows which links have spoken.
    ASSERT_TRUE(Await([&] { return std::ranges::all_of(crowd, [](const auto& link) { return link->IsReadHere(); }); }));
    ASSERT_TRUE(host.Hold());
    ASSERT_TRUE(crowd[0]->Send(Keyed()));
    ASSERT_TRUE(Await([&] { return crowd[0]->IsTakenByPeer(); }));
    RawConnection newcomer(*host.Port, CrowdedListener::ManyNetworks(Served));
    ASSERT_TRUE(newcomer.Send(Keyed()));
    ASSERT_TRUE(Await([&] { return newcomer.IsTakenByPeer(); }));
    host.Release();
    ASSERT_TRUE(Await([&] { return host.Spoke().size() == 2; })) << "a link that showed its key was not served";
    crowd[1]->ReceiveUntilClosed(5);
    EXPECT_TRUE(crowd[1]->WasClosedByPeer()) << "the oldest link that only spoke kept its place";
    EXPECT_EQ(crowd[0]->ReceiveAtMost(4096, 0.2), "");
    EXPECT_FALSE(crowd[0]->WasClosedByPeer()) << "the link whose key waited in the kernel lost its place";
}

// A listener full of links that have sent a byte each, from as many networks, one of whose two waiting places is held
// by a crowd's link silent past its grace. A player's newcomer, accepted before its request comes, waits in the other.
// The crowd's next links, each from a fresh network and accepted before its byte comes, take turns only at the place of
// the one silent past its grace: the first of them takes it, the rest are answered at once, and the player, its
// request a moment slow, is served once it shows its key. Where a crowd's turn went to the newest waiting place, the
// first of them took the player's before it asked.
TEST(FrameListenerRanks, APlayerAcceptedBeforeItsRequestComesKeepsItsWaitingPlaceAgainstACrowdsTurns)
{
    constexpr int Served = CrowdedListener::Served;
    CrowdedListener host(CrowdedListener::Patient(1s), ShowsKey);
    ASSERT_TRUE(host.Port);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    ASSERT_TRUE(host.FillWithBytes(crowd));
    const auto network = CrowdedListener::ManyNetworks;
    auto stale = host.Opening(network(Served));
    std::this_thread::sleep_for(1100ms);
    auto player = host.Opening("127.0.90.2");

    std::vector<std::unique_ptr<RawConnection>> fresh;
    for (int i = Served + 1; i < Served + 5; ++i)
        fresh.push_back(host.Opening(network(i)));
    ASSERT_FALSE(player->HasHeard()) << "a crowd's turn took the player's waiting place";
    EXPECT_EQ(WordOf(stale->ReceiveUntilClosed(5)), CrowdedWord) << "the link silent past its grace kept its place";
    for (size_t i = 1; i < fresh.size(); ++i)
        EXPECT_EQ(WordOf(fresh[i]->ReceiveUntilClosed(5)), CrowdedWord) << "crowd link " << i << " was not told";
    EXPECT_FALSE(fresh[0]->HasHeard()) << "the first took no turn at the stale link's place";
    EXPECT_TRUE(host.ServesOnceKeyed(*player));
}

// A listener of 224 descriptors, 217 of them served and full of links that have sent a byte each, and 7 answering
// refused newcomers. Seven players of a LAN party behind one address are accepted before their requests come, and wait
// among the refused: then each shows its key and is served. Four an address waited there, and the rest were told at
// once that the server was crowded.
TEST(FrameListenerRanks, ALanPartyAcceptedBeforeItsRequestsComeWaitsAmongTheRefusedWhole)
{
    constexpr int Links = 224;
    constexpr int Refusals = 7;
    static_assert(Refusals == Links / 32);
    constexpr int Served = Links - Refusals;
    FrameListener::Limits limits = LimitsOf(Links, std::chrono::minutes(10));
    limits.Frames.FrameTime = std::chrono::minutes(10);
    server::NetworkFront front(1);
    FrameListener listener(front.Ready(), Key, limits);
    const auto port = listener.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    std::atomic<int> opened = 0;
    std::atomic<int> heard = 0;
    Serve(
        front, listener,
        [&](FrameLink& link) {
            link.SetIdleLimit(60s);
            ++opened;
        },
        [&](FrameLink&, const SocketData&, const FrameLink::Wire&) { ++heard; }, [](FrameLink&) {}, TellCrowded,
        ShowsKey);
    const Running running(front);
    std::vector<std::unique_ptr<RawConnection>> crowd;
    for (int i = 0; i < Served; ++i)
    {
        crowd.push_back(std::make_unique<RawConnection>(*port, CrowdedListener::ManyNetworks(i)));
        ASSERT_TRUE(Await([&] { return opened == i + 1; })) << "crowd link " << i;
        ASSERT_TRUE(crowd.back()->Send(std::string(1, '\0')));
    }

    std::vector<std::unique_ptr<RawConnection>> party;
    for (int i = 0; i < Refusals; ++i)
    {
        party.push_back(std::make_unique<RawConnection>(*port, "127.0.90.2"));
        std::this_thread::sleep_for(20ms);
    }
    for (size_t i = 0; i < party.size(); ++i)
        EXPECT_FALSE(party[i]->HasHeard()) << "party player " << i << " was told before it asked";
    for (size_t i = 0; i < party.size(); ++i)
        ASSERT_TRUE(party[i]->Send(Keyed(engine::Format("lan{}", i))));
    EXPECT_TRUE(Await([&] { return heard == Refusals; })) << "the party's players were not all served";
    for (size_t i = 0; i < party.size(); ++i)
        EXPECT_FALSE(party[i]->IsClosedByPeer()) << "party player " << i;
}

} // namespace frame_listener_test
