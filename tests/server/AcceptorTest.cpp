#include "server/core/Acceptor.h"
#include "engine/platform/TextFormat.h"
#include "server/RawConnection.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

// An acceptor on an I/O context that the test runs by hand, with connections made before it runs, so that what it
// does with what waits in the kernel's queue is counted, not timed.
class AcceptorQueue : public testing::Test
{
    // First, so that it outlives the sockets, the acceptor and the counts of the closing that it holds.
    boost::asio::io_context _Context;

protected:
    void Listen(size_t allowance, std::chrono::seconds firstWordWait = {})
    {
        _Acceptor = std::make_unique<server::Acceptor>(_Context, allowance);
        const auto port = _Acceptor->Bind("127.0.0.1", 0, firstWordWait);
        ASSERT_TRUE(port);
        Port = *port;
    }

    void Connect(const std::string& source, const std::string& bytes = "")
    {
        _Clients.push_back(std::make_unique<RawConnection>(Port, source));
        ASSERT_TRUE(_Clients.back()->IsConnected()) << source;
        if (!bytes.empty())
            ASSERT_TRUE(_Clients.back()->Send(bytes)) << source;
    }

    void Start(bool isCounted)
    {
        _Acceptor->Start([this, isCounted](server::Acceptor::Accepted accepted) {
            Adopted.push_back(accepted.PeerParty().Key());
            _Sockets.push_back(accepted.Into(_Context.get_executor()));
            if (isCounted)
                Closing.push_back(_Acceptor->CountClosing());
        });
    }

    // Runs what is ready, and what becomes so, for a moment.
    void Run(std::chrono::milliseconds moment = std::chrono::milliseconds(100))
    {
        _Context.restart();
        _Context.run_for(moment);
    }

    server::Acceptor& Accepting() { return *_Acceptor; }
    // The acceptor goes as its owner would, though the connections it counts as closing may still be open.
    void Forget() { _Acceptor.reset(); }

    int Port = 0;
    std::vector<std::string> Adopted;
    std::vector<server::Acceptor::Closing> Closing;

private:
    std::unique_ptr<server::Acceptor> _Acceptor;
    std::vector<std::unique_ptr<RawConnection>> _Clients;
    std::vector<boost::asio::ip::tcp::socket> _Sockets;
};

// A batch is handed over by its parties' turns: a client whose connection came behind two crowded networks' in the
// kernel's queue is handed over after at most one of each.
TEST_F(AcceptorQueue, APartyBehindACrowdedBatchIsHandedOverAmongItsFirst)
{
    Listen(server::Acceptor::Batch);
    for (int i = 0; i < 40; ++i)
        Connect(engine::Format("127.0.10.{}", 2 + i));
    for (int i = 0; i < server::Acceptor::Batch - 41; ++i)
        Connect(engine::Format("127.0.11.{}", 2 + i));
    Connect("127.0.77.2");
    Start(false);
    Run();
    ASSERT_EQ(Adopted.size(), size_t{server::Acceptor::Batch});
    const auto honest = std::ranges::find_if(
        Adopted, [](const std::string& key) { return key.find("127.0.77.") != std::string::npos; });
    ASSERT_NE(honest, Adopted.end());
    // In the kernel's order, the last of the 64.
    EXPECT_LE(honest - Adopted.begin(), 2);
}

// Connections counted as closing hold the acceptor back once they fill its allowance, and each that closes lets one
// more of those waiting be taken; none is lost meanwhile.
TEST_F(AcceptorQueue, WaitsWhileTheClosingFillItsAllowance)
{
    constexpr size_t Allowance = 4;
    Listen(Allowance);
    for (int i = 0; i < 10; ++i)
        Connect(engine::Format("127.0.12.{}", 2 + i));
    Start(true);
    Run();
    EXPECT_EQ(Adopted.size(), Allowance);
    Run();
    EXPECT_EQ(Adopted.size(), Allowance);

    Closing.erase(Closing.begin());
    Run();
    EXPECT_EQ(Adopted.size(), Allowance + 1);

    Closing.clear();
    Run();
    EXPECT_EQ(Adopted.size(), Allowance + 1 + Allowance);
    Closing.clear();
    Run();
    EXPECT_EQ(Adopted.size(), size_t{10});
}

// Stopping lets go of what the acceptor calls, though its state lives on while the connections it counts as closing
// close: an owner that has gone meanwhile is handed none of those that still wait in the kernel's queue.
TEST_F(AcceptorQueue, AStoppedAcceptorHandsNothingToItsGoneOwnerWhileItsRefusalsClose)
{
    constexpr size_t Allowance = 4;
    Listen(Allowance);
    for (int i = 0; i < 10; ++i)
        Connect(engine::Format("127.0.13.{}", 2 + i));
    struct Owner
    {
        std::vector<server::Acceptor::Accepted> refused;
    };
    auto owner = std::make_unique<Owner>();
    auto held = std::make_shared<int>();
    const std::weak_ptr<int> callback = held;
    bool isGone = false;
    int handedLate = 0;
    server::Acceptor* acceptor = &Accepting();
    acceptor->Start([this, owner = owner.get(), acceptor, held = std::move(held), &isGone,
                     &handedLate](server::Acceptor::Accepted accepted) {
        handedLate += isGone;
        owner->refused.push_back(std::move(accepted));
        Closing.push_back(acceptor->CountClosing());
    });
    Run();
    ASSERT_EQ(Closing.size(), Allowance);

    // One refusal closes just before the owner stops and goes, so that the acceptor has another turn to take.
    Closing.erase(Closing.begin());
    Accepting().Stop();
    Forget();
    owner.reset();
    isGone = true;
    EXPECT_TRUE(callback.expired()) << "the acceptor's state still holds what it calls";
    Run();
    Closing.clear();
    Run();
    EXPECT_EQ(handedLate, 0);
}

// For a protocol whose client speaks first, the kernel holds a connection back until its first bytes come: one that
// has spoken is handed over at once, whatever waits silent before it, and a silent one only once the wait is over, as
// it stands.
TEST_F(AcceptorQueue, AConnectionThatMustSpeakFirstIsHandedOverOnceItHasSpoken)
{
    Listen(server::Acceptor::Batch, std::chrono::seconds(1));
    Connect("127.0.10.2");
    Connect("127.0.11.2", "hello");
    Start(false);
    Run();
    ASSERT_EQ(Adopted.size(), 1u);
    EXPECT_NE(Adopted[0].find("127.0.11."), std::string::npos);
    Run(std::chrono::milliseconds(3000));
    ASSERT_EQ(Adopted.size(), 2u) << "the silent connection was never handed over";
    EXPECT_NE(Adopted[1].find("127.0.10."), std::string::npos);
}

// A connection that ranks is handed over as it is taken, before the turn takes what waits behind it in the kernel's
// queue: its rank goes with it. Handed over at the end of the turn, it waited for all 39 of the crowd's.
TEST_F(AcceptorQueue, AConnectionThatRanksIsHandedOverBeforeThoseTakenBehindIt)
{
    Listen(server::Acceptor::Batch);
    for (int n = 0; n < 40; ++n)
        Connect(engine::Format("127.0.{}.2", 10 + n), n == 3 ? "whole" : "part");
    size_t judged = 0;
    std::optional<size_t> judgedAtHandOver;
    Accepting().Start(
        [&](server::Acceptor::Accepted accepted) {
            if (accepted.Rank() > 0)
                judgedAtHandOver = judged;
            Adopted.push_back(accepted.PeerParty().Key());
        },
        [&](const server::Acceptor::Accepted& accepted) {
            ++judged;
            std::array<char, 8> arrived;
            return std::string_view(arrived.data(), accepted.Peek(arrived)) == "whole" ? 1 : 0;
        });
    Run();
    EXPECT_EQ(Adopted.size(), 40u);
    EXPECT_EQ(judgedAtHandOver, 4u) << "connections taken before the one that ranks was handed over";
}
