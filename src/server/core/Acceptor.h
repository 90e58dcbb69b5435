#pragma once

#include "server/core/Party.h"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace server
{

/// A listener's acceptor, whose turns strangers share. Each turn takes up to `Batch` connections waiting in the
/// kernel's queue, so that a client whose connection comes behind a crowd's waits for a few of the network threads'
/// turns rather than one for each of the crowd's, and hands them to its owner by their parties' turns (`FairQueue`),
/// so that within a batch an honest party's connection comes after at most one of each other party's, however many of
/// one crowded network's came before it in the kernel's queue.
///
/// A connection that its owner refuses, or gives up to make room, may still hold its descriptor for a while, its
/// refusal being written and read for a moment before it closes. The owner counts each such connection with a
/// `Closing` handle until it has closed, and the acceptor takes no more connections in a turn than the allowance has
/// room for beside them, then waits for some to close: so however fast a crowd connects, it holds no more than the
/// owner's pool and the allowance of the process's descriptors, while what waits in the kernel's queue is taken, and
/// answered, in its turn.
///
/// A crowd that reopens each connection as soon as it is refused keeps as many of them in the kernel's queue as the
/// pool and the allowance leave out, and a client's new connection waits behind all of them there. So an owner may rank
/// each connection as it is taken (`Ranking`): those that rank have the allowance's last quarter kept for them, and
/// once what waits is more than the room beside that quarter, the acceptor goes on taking it, a few batches a turn,
/// and resets at once every connection beyond that room that does not rank, rather than leaving it in the kernel's
/// queue in front of those that do. Those that rank are handed over as they are taken, not behind the rest of the turn.
class Acceptor
{
    struct State;

public:
    static constexpr int Batch = 64;
    /// What a turn takes at most from the kernel's queue where its owner ranks connections, resetting those beyond its
    /// room that do not rank.
    static constexpr int DrainBatch = 4 * Batch;

    /// A connection taken from the kernel's queue, its descriptor held until it is made a socket.
    class Accepted
    {
    public:
        Accepted(int descriptor, const boost::asio::ip::tcp::endpoint& peer);
        Accepted(Accepted&& other) noexcept;
        Accepted& operator=(Accepted&&) = delete;
        ~Accepted();

        /// The connection as a socket whose steps run on `executor`; closed when that fails.
        boost::asio::ip::tcp::socket Into(const boost::asio::any_io_executor& executor);
        const boost::asio::ip::tcp::endpoint& Peer() const { return _Peer; }
        const Party& PeerParty() const { return _Party; }
        /// Copies what has already arrived on it, up to the size of `into`, leaving it to be read; gives how much.
        size_t Peek(std::span<char> into) const;
        /// How the owner's `Ranking` judged it, 0 where the owner ranks nothing.
        int Rank() const { return _Rank; }

    private:
        friend struct State;
        int _Descriptor;
        boost::asio::ip::tcp::endpoint _Peer;
        Party _Party;
        int _Rank = 0;
    };

    /// Counts one connection beyond the owner's pool until it is let go of.
    using Closing = std::shared_ptr<void>;

    /// At most `allowance` connections counted as closing at once; its turns run on a strand of `context`.
    Acceptor(boost::asio::io_context& context, size_t allowance);
    ~Acceptor();
    Acceptor(const Acceptor&) = delete;
    Acceptor& operator=(const Acceptor&) = delete;

    /// Listens on the address; port 0 takes a free one. Gives the port, or nothing when it cannot be had. For a
    /// protocol whose client always speaks first, `firstWordWait` has the kernel hold a connection back until its first
    /// bytes have come, for about that long at most (it rounds up to its next resend of the handshake's answer, 3 s for
    /// 2 s): so that a connection is judged by what it sends rather than by a silence that only the handshake's pace
    /// made. A connection still silent then is handed over as it stands, as is every one while the kernel answers
    /// handshakes with cookies, its queue of half-open connections being full.
    std::optional<int> Bind(const std::string& address, int port, std::chrono::seconds firstWordWait = {});
    /// How a connection stands as it is taken: 1 for one that is never reset and may take the allowance's last quarter,
    /// 0 for any other. Called on the acceptor's strand; it must not block.
    using Ranking = std::function<int(const Accepted&)>;

    /// Begins taking connections, each handed to `adopt` on the acceptor's strand, ranked by `rank` if it is given.
    void Start(std::function<void(Accepted)> adopt, Ranking rank = nullptr);
    /// Stops taking them, from any thread but within `adopt`; what the kernel still holds is closed with the listening
    /// socket. `adopt` is let go of before this returns, and none is handed over after: so its owner may go though the
    /// acceptor's state lives on while the connections it counts as closing close.
    void Stop();

    /// Counts a connection refused, or given up, until it has closed; from any thread.
    Closing CountClosing();
    size_t ClosingCount() const;

private:
    std::shared_ptr<State> _State;
};

} // namespace server
