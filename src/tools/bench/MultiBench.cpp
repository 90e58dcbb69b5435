// How fast a turn reaches the guests through the session server, what it costs on the wire, and how the session
// server keeps up with a hundred rooms of four and two hundred of two, also while others make rooms flat out, and how
// soon a guest hears that its host died.
#include "engine/scene/Frame.h"
#include "net/multi/MultiManager.h"
#include "net/multi/sync/MsgUnitSync.h"
#include "server/SessionPeer.h"
#include "support/engine/EngineTest.h"
#include "tools/bench/BenchServer.h"
#include "tools/bench/FrameSamples.h"
#include "tools/bench/QuickRun.h"

#include <poll.h>

#include <atomic>
#include <thread>

namespace multi_bench
{
using namespace std::chrono_literals;
using Clock = bench::FrameSamples::Clock;

constexpr int Guests = 3;
constexpr auto Patience = 10s;
// The host's turns are this far apart at the least. The game sends a turn's record every few seconds; back to back,
// some 600 bytes each 16 ms, the host would send twice what the session server lets one member keep up for long.
constexpr auto TurnSpacing = 50ms;
constexpr uint16_t RelayChannel = 30100;

/// The loopback address of the n-th member. Each member comes from an address of its own, as players do, so that the
/// bounds that a server sets on one address are not what is measured.
std::string MemberAddress(size_t member)
{
    constexpr size_t PerBlock = 250;
    return engine::Format("127.0.{}.{}", 1 + member / PerBlock, 1 + member % PerBlock);
}

/// A member seated through the matching server by hand, connected to the session server.
std::unique_ptr<SessionPeer> Seat(const bench::BenchServer& server, const api::MatchingHostReply& keys, uint32_t room,
                                  const std::string& from)
{
    SessionPeer matching(server.MatchingPort, keys.first, from.c_str());
    const auto kind = room == 0 ? MULTI_DATA_TYPE::CREATE_SESSION : MULTI_DATA_TYPE::JOIN_SESSION;
    const auto result = matching.Ask(kind, keys.value, room);
    if (!result || result->result != session_wire::Success)
        throw std::runtime_error("The matching server refused a seat");
    auto member = std::make_unique<SessionPeer>(server.SessionPort, keys.first, from.c_str());
    member->UserId = matching.UserId;
    member->SessionTime = matching.SessionTime;
    member->SessionId = matching.SessionId;
    member->WriteSystem(MULTI_DATA_TYPE::CONNECT_SESSION);
    if (!member->AwaitSeat(room == 0))
        throw std::runtime_error("The session server did not seat a member");
    return member;
}

/// A guest's end of the game's own transport: its worker, its socket, and the channel of the turn's record.
class Guest
{
public:
    Guest(const bench::BenchServer& server, const api::MatchingHostReply& keys, uint32_t room, uint16_t channel)
    {
        SessionPeer matching(server.MatchingPort, keys.first);
        const auto result = matching.Ask(MULTI_DATA_TYPE::JOIN_SESSION, keys.value, room);
        if (!result || result->result != session_wire::Success)
            throw std::runtime_error("The matching server refused a guest");
        Channel->networkId = channel;
        _Connection.ConvertKey = keys.first;
        _Connection.addNetworkObject(Channel);
        _Connection.initThread(false);
        _Connection.Reconnect("127.0.0.1", server.SessionPort);
        const auto deadline = Clock::now() + Patience;
        while (!_Connection.isConnect() && Clock::now() < deadline)
            std::this_thread::sleep_for(1ms);

        SocketData connect = SocketData::FromPayload({});
        connect.setDataType(session_wire::SystemType(MULTI_DATA_TYPE::CONNECT_SESSION));
        connect.setDataSize(static_cast<uint16_t>(connect.getSize()));
        connect.setNetworkId(MULTI_DATA::NETWORK_ID_MATCHING);
        connect.setUserId(matching.UserId);
        connect.setSessionTime(matching.SessionTime);
        connect.setSessionId(matching.SessionId);
        _Connection.writeSocket(connect);
        _Connection.sendSocketDataEntry();
    }

    /// Decodes the record once it has come; false while it has not.
    bool Apply(MsgUnitSync& record) const
    {
        const auto arrivals = Channel->TakeArrivals();
        return !arrivals.empty() && record.receiveDataToClass(arrivals.back());
    }

    std::shared_ptr<MultiManagerCtrl> Channel = std::make_shared<MultiManagerCtrl>();

private:
    MultiConnection _Connection;
};

/// A turn's record of four heroes and four foes, each carrying two buffs.
void FillTurn(MsgUnitSync& record)
{
    constexpr int Units = 8;
    constexpr uint8_t BuffBytes = 13;
    record.Num = Units;
    record.Turn = 12;
    for (int i = 0; i < Units; ++i)
    {
        MsgUnitSync::UnitData& unit = record.Data.at(static_cast<size_t>(i));
        unit.Hp = 5000 + i;
        unit.UID = static_cast<uint16_t>(20000 + i);
        unit.Pos = static_cast<uint32_t>(i * 0x01000100);
        unit.BuffNum = 2;
        for (auto& buff : std::span(unit.BuffData).first(2))
        {
            buff.Size = BuffBytes;
            buff.Data[1] = static_cast<uint8_t>(i);
        }
    }
}

int FrameSize(MultiMessageBase& record)
{
    record.messageCreate();
    return record.getSocketData().getSize();
}

void HostTurnToThreeGuests(benchmark::State& state)
{
    try
    {
        bench::BenchServer server;
        const auto keys = server.Ask<api::MatchingHostReply>("/api/multi_server/active_matching_host", api::Empty{});
        const Ref<MultiManager> host = support::Spawn<MultiManager>();
        host->MatchingAddress = keys.host;
        host->MatchingPort = keys.port;
        host->ConvertKey = keys.first;
        host->AuthKey = keys.value;
        host->InitManager(true);
        host->CreateSession(0, 0, 0, CREATE_TYPE::SESSION_SEARCH);
        if (!support::RunUntil([&] { return host->IsConnect() || host->IsError(); }) || host->IsError())
            throw std::runtime_error("The host did not open a room");

        MsgUnitSync record;
        std::vector<std::unique_ptr<Guest>> guests;
        for (int i = 0; i < Guests; ++i)
            guests.push_back(std::make_unique<Guest>(server, keys, host->GetSessionId(), record.NetworkId()));
        if (!support::RunUntil([&] { return host->getConnectUserCount() == 1 + Guests; }))
            throw std::runtime_error("The guests did not all come");

        FillTurn(record);
        MsgUnitSync applied;
        bench::FrameSamples samples;
        for (auto _ : state)
        {
            const auto start = Clock::now();
            record.send();
            host->sendSocketDataEntry();
            for (const auto& guest : guests)
            {
                while (!guest->Apply(applied))
                {
                    if (Clock::now() - start > Patience)
                        throw std::runtime_error("A guest never had the turn");
                    std::this_thread::sleep_for(50us);
                }
            }
            samples.Add(Clock::now() - start);
            state.SetIterationTime(bench::SecondsSince(start));
            std::this_thread::sleep_until(start + TurnSpacing);
        }
        samples.Report(state);
        MsgTurnSync turn;
        MsgTurnEndSync turnEnd;
        state.counters["unit_sync_bytes"] = record.getSocketData().getSize();
        state.counters["turn_bytes"] = record.getSocketData().getSize() + FrameSize(turn) + FrameSize(turnEnd);
        host->FinalManager();
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
    }
}

BENCHMARK(HostTurnToThreeGuests)->Iterations(bench::Runs(200))->UseManualTime()->Unit(benchmark::kMillisecond);

/// Clients that make rooms through the matching server as fast as they can, each create on a connection of its own
/// from one of a few hundred loopback addresses of their own, and never take their seats.
class RoomMakers
{
public:
    RoomMakers(const bench::BenchServer& server, const api::MatchingHostReply& keys, int threads)
    {
        for (int thread = 0; thread < threads; ++thread)
            _Threads.emplace_back([this, &server, keys, thread, threads](const std::stop_token& stop) {
                for (size_t i = static_cast<size_t>(thread); !stop.stop_requested(); i += static_cast<size_t>(threads))
                {
                    const std::string from = engine::Format("127.1.{}.{}", 1 + i % 300 / 250, 1 + i % 250);
                    SessionPeer maker(server.MatchingPort, keys.first, from.c_str());
                    const auto result = maker.Ask(MULTI_DATA_TYPE::CREATE_SESSION, keys.value, 0,
                                                  CREATE_TYPE::SESSION_SEARCH, 10101, 0, 1s);
                    ++_Asked;
                    _Made += result && result->result == session_wire::Success;
                }
            });
    }

    void Stop()
    {
        for (std::jthread& thread : _Threads)
            thread.request_stop();
        _Threads.clear();
    }

    int Asked() const { return _Asked; }
    int Made() const { return _Made; }

private:
    std::atomic<int> _Asked = 0;
    std::atomic<int> _Made = 0;
    std::vector<std::jthread> _Threads;
};

void RelayRounds(benchmark::State& state, int makerThreads)
{
    const auto rooms = static_cast<size_t>(state.range(0));
    const auto guestsPerRoom = static_cast<int>(state.range(1));
    try
    {
        bench::BenchServer server;
        const auto keys = server.Ask<api::MatchingHostReply>("/api/multi_server/active_matching_host", api::Empty{});
        std::vector<std::unique_ptr<SessionPeer>> hosts;
        std::vector<std::unique_ptr<SessionPeer>> guests;
        for (size_t room = 0; room < rooms; ++room)
        {
            hosts.push_back(Seat(server, keys, 0, MemberAddress(hosts.size() + guests.size())));
            for (int i = 0; i < guestsPerRoom; ++i)
                guests.push_back(
                    Seat(server, keys, hosts.back()->SessionId, MemberAddress(hosts.size() + guests.size())));
        }
        // The member lists of the seating, out of the way.
        std::this_thread::sleep_for(200ms);
        for (const auto& peer : hosts)
            peer->TakeFrames();
        for (const auto& peer : guests)
            peer->TakeFrames();

        std::vector<pollfd> watched;
        for (const auto& guest : guests)
            watched.push_back({.fd = guest->Descriptor(), .events = POLLIN});
        bench::FrameSamples samples;
        RoomMakers makers(server, keys, makerThreads);
        const auto makingSince = Clock::now();
        for (auto _ : state)
        {
            // The guests read on a thread of their own, so that a frame is taken as soon as it comes.
            size_t arrived = 0;
            std::thread reader([&] {
                const auto begin = Clock::now();
                while (arrived < guests.size() && Clock::now() - begin < Patience)
                {
                    poll(watched.data(), watched.size(), 100);
                    for (size_t i = 0; i < guests.size(); ++i)
                    {
                        if ((watched[i].revents & POLLIN) == 0)
                            continue;
                        for (const SocketData& frame : guests[i]->TakeFrames())
                        {
                            const auto sent = Clock::time_point(Clock::duration(BitConv::ToInt64(frame.Payload(), 0)));
                            samples.Add(Clock::now() - sent);
                            ++arrived;
                        }
                    }
                }
            });
            const auto start = Clock::now();
            // Every host sends its turn at once; each frame carries the moment it left.
            for (const auto& host : hosts)
            {
                const auto stamp = Clock::now().time_since_epoch().count();
                const auto bytes = BitConv::ToBigendianString(static_cast<int64_t>(stamp));
                std::vector<uint8_t> payload(200);
                std::ranges::copy(bytes, payload.begin());
                host->Write(SocketData::FromPayload(payload), 0, RelayChannel);
            }
            reader.join();
            if (arrived < guests.size())
                throw std::runtime_error("The session server lost relayed frames");
            state.SetIterationTime(bench::SecondsSince(start));
        }
        const double makingSeconds = bench::SecondsSince(makingSince);
        makers.Stop();
        samples.Report(state);
        state.counters["relayed"] = static_cast<double>(samples.Count());
        if (makerThreads > 0)
        {
            state.counters["creates_per_s"] = makers.Asked() / makingSeconds;
            state.counters["rooms_made"] = makers.Made();
        }
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
    }
}

void SessionServerRelay(benchmark::State& state)
{
    RelayRounds(state, 0);
}

/// The same relay while others make rooms flat out: making a room must not slow the rooms that play.
void SessionServerRelayAmidRoomMaking(benchmark::State& state)
{
    constexpr int MakerThreads = 4;
    RelayRounds(state, MakerThreads);
}

BENCHMARK(SessionServerRelayAmidRoomMaking)
    ->ArgNames({"rooms", "guests"})
    ->Args({200, 1})
    ->Iterations(bench::Runs(50))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(SessionServerRelay)
    ->ArgNames({"rooms", "guests"})
    ->Args({1, Guests})
    ->Args({10, Guests})
    ->Args({100, Guests})
    ->Args({200, 1})
    ->Iterations(bench::Runs(50))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A host that dies as a killed process does, its socket closed by the system, and the time until its guest is told.
void KilledHostNoticed(benchmark::State& state)
{
    try
    {
        bench::BenchServer server;
        const auto keys = server.Ask<api::MatchingHostReply>("/api/multi_server/active_matching_host", api::Empty{});
        bench::FrameSamples samples;
        size_t members = 0;
        for (auto _ : state)
        {
            auto host = Seat(server, keys, 0, MemberAddress(members++));
            const auto guest = Seat(server, keys, host->SessionId, MemberAddress(members++));
            std::this_thread::sleep_for(50ms);
            guest->TakeFrames();
            const auto start = Clock::now();
            host.reset();
            if (!guest->Await(MULTI_DATA_TYPE::GET_SESSION_MEMBER_RESULT, Patience))
                throw std::runtime_error("The guest never heard that its host was gone");
            samples.Add(Clock::now() - start);
            state.SetIterationTime(bench::SecondsSince(start));
        }
        samples.Report(state);
    }
    catch (const std::exception& error)
    {
        state.SkipWithError(error.what());
    }
}

BENCHMARK(KilledHostNoticed)->Iterations(bench::Runs(50))->UseManualTime()->Unit(benchmark::kMillisecond);
} // namespace multi_bench
