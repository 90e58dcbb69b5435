#include "server/core/Acceptor.h"

#include "server/core/FairQueue.h"

#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>

namespace server
{
namespace acceptor
{
namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// Holds accepting back for a moment when the process is out of descriptors or memory, which would otherwise spin.
constexpr auto Pause = std::chrono::milliseconds(50);

// What the kernel says of a connection that was gone before it was taken, or of a call cut short: the next waits.
bool IsForOneConnection(int error)
{
    switch (error)
    {
    case EINTR:
    case ECONNABORTED:
    case EPROTO:
    case ENETDOWN:
    case ENOPROTOOPT:
    case EHOSTDOWN:
    case ENONET:
    case EHOSTUNREACH:
    case EOPNOTSUPP:
    case ENETUNREACH:
    case EPERM: return true;
    default: return false;
    }
}
} // namespace acceptor

Acceptor::Accepted::Accepted(int descriptor, const boost::asio::ip::tcp::endpoint& peer)
    : _Descriptor(descriptor), _Peer(peer), _Party(Party::Of(peer.address()))
{
}

Acceptor::Accepted::Accepted(Accepted&& other) noexcept
    : _Descriptor(std::exchange(other._Descriptor, -1)), _Peer(other._Peer), _Party(std::move(other._Party)),
      _Rank(other._Rank)
{
}

Acceptor::Accepted::~Accepted()
{
    if (_Descriptor >= 0)
        ::close(_Descriptor);
}

size_t Acceptor::Accepted::Peek(std::span<char> into) const
{
    if (_Descriptor < 0)
        return 0;
    const ssize_t got = ::recv(_Descriptor, into.data(), into.size(), MSG_PEEK | MSG_DONTWAIT);
    return got > 0 ? static_cast<size_t>(got) : 0;
}

boost::asio::ip::tcp::socket Acceptor::Accepted::Into(const boost::asio::any_io_executor& executor)
{
    boost::asio::ip::tcp::socket socket(executor);
    const int descriptor = std::exchange(_Descriptor, -1);
    boost::system::error_code error;
    socket.assign(_Peer.protocol(), descriptor, error);
    if (error)
        ::close(descriptor);
    return socket;
}

struct Acceptor::State : std::enable_shared_from_this<Acceptor::State>
{
    State(boost::asio::io_context& context, size_t allowance)
        : Listening(boost::asio::make_strand(context)), Allowance(std::max<size_t>(allowance, 1))
    {
    }

    boost::asio::ip::tcp::acceptor Listening;
    boost::asio::steady_timer Pause{Listening.get_executor()};
    // Held while connections are handed over, so that a stop lets go of what it calls only between two turns.
    std::mutex AdoptMutex;
    std::function<void(Accepted)> Adopt;
    // Set before the first turn, and let go of with `Adopt`, under its lock.
    Ranking Rank;
    std::atomic<bool> IsRanking = false;
    const size_t Allowance;
    std::atomic<size_t> Closing = 0;
    // It waits for connections counted as closing to close, and nothing else will start its next turn.
    std::atomic<bool> IsHeld = false;

    size_t Room() const
    {
        const size_t closing = Closing;
        return closing < Allowance ? Allowance - closing : 0;
    }

    void Next()
    {
        boost::asio::post(Listening.get_executor(), [self = shared_from_this()] { self->Turn(); });
    }

    void WaitForConnections()
    {
        Listening.async_wait(boost::asio::ip::tcp::acceptor::wait_read,
                             [self = shared_from_this()](const boost::system::error_code& error) {
                                 if (error == boost::asio::error::operation_aborted || !self->Listening.is_open())
                                     return;
                                 if (error)
                                     return self->PauseAWhile();
                                 self->Turn();
                             });
    }

    void PauseAWhile()
    {
        Pause.expires_after(acceptor::Pause);
        Pause.async_wait([self = shared_from_this()](const boost::system::error_code& error) {
            if (!error && self->Listening.is_open())
                self->Turn();
        });
    }

    // The allowance's last quarter, kept for connections that rank.
    size_t Kept() const { return IsRanking ? Allowance / 4 : 0; }

    // Takes what the allowance has room for of what waits, up to a batch, and hands it over by the parties' turns,
    // except those that rank, which are handed over as they are taken: a client's whole request waits for no crowd's
    // connections taken behind it. Those that do not rank take no more than the room left beside the kept quarter.
    // Where the owner ranks, it takes up to a few batches all the same, and resets at once each connection beyond that
    // room that does not rank, so that none of them is left in the kernel's queue in front of those that do; it waits
    // for closings only once the allowance is full.
    void Turn()
    {
        if (!Listening.is_open())
            return;
        const size_t free = Room();
        if (free == 0)
            return Hold();
        const size_t room = std::min<size_t>(free, Batch);
        const size_t unrankedRoom = std::min(room, free > Kept() ? free - Kept() : 0);
        const size_t most = IsRanking ? DrainBatch : room;
        size_t handed = 0;
        size_t unranked = 0;
        FairQueue turns(0);
        enum class Then
        {
            Continue,
            Wait,
            Pause,
        } then = Then::Continue;
        for (size_t taken = 0; taken < most && handed < room;)
        {
            sockaddr_storage address = {};
            socklen_t length = sizeof(address);
            const int descriptor = ::accept4(Listening.native_handle(), reinterpret_cast<sockaddr*>(&address), &length,
                                             SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (descriptor < 0)
            {
                if (errno == EAGAIN || errno == EWOULDBLOCK)
                    then = Then::Wait;
                else if (acceptor::IsForOneConnection(errno))
                    continue;
                else
                    then = Then::Pause;
                break;
            }
            ++taken;
            boost::asio::ip::tcp::endpoint peer;
            if (length > peer.capacity())
            {
                ::close(descriptor);
                continue;
            }
            std::memcpy(peer.data(), &address, length);
            peer.resize(length);
            auto accepted = std::make_shared<Accepted>(descriptor, peer);
            if (IsRanking)
            {
                const std::scoped_lock lock(AdoptMutex);
                accepted->_Rank = Rank ? std::clamp(Rank(*accepted), 0, 1) : 0;
                if (accepted->_Rank > 0)
                {
                    ++handed;
                    // Stopped meanwhile: it closes with its handle, unseen.
                    if (Adopt)
                        Adopt(std::move(*accepted));
                    continue;
                }
            }
            if (unranked == unrankedRoom)
            {
                // Closed at once, holding nothing, and its client told so by a reset.
                const linger now = {.l_onoff = 1, .l_linger = 0};
                ::setsockopt(descriptor, SOL_SOCKET, SO_LINGER, &now, sizeof(now));
                continue;
            }
            ++handed;
            ++unranked;
            turns.Post(accepted->PeerParty(), [this, accepted] {
                if (Adopt)
                    Adopt(std::move(*accepted));
            });
        }
        {
            // Stopped meanwhile: what was taken closes with its handles, unseen.
            const std::scoped_lock lock(AdoptMutex);
            while (turns.RunNext())
            {
            }
        }
        switch (then)
        {
        case Then::Wait: return WaitForConnections();
        case Then::Pause: return PauseAWhile();
        case Then::Continue:
            // Another turn, behind the work that is ready meanwhile.
            return Next();
        }
    }

    // Waits for a connection counted as closing to close; one that closed meanwhile has found it not yet held.
    void Hold()
    {
        IsHeld = true;
        if (Room() > 0 && IsHeld.exchange(false))
            Next();
    }

    void Closed()
    {
        if (Closing.fetch_sub(1) <= Allowance && IsHeld.exchange(false))
            Next();
    }
};

Acceptor::Acceptor(boost::asio::io_context& context, size_t allowance)
    : _State(std::make_shared<State>(context, allowance))
{
}

Acceptor::~Acceptor()
{
    Stop();
}

std::optional<int> Acceptor::Bind(const std::string& address, int port, std::chrono::seconds firstWordWait)
{
    using boost::asio::ip::tcp;
    boost::system::error_code error;
    const auto ip = boost::asio::ip::make_address(address, error);
    if (error)
        return std::nullopt;
    tcp::acceptor& listening = _State->Listening;
    const tcp::endpoint endpoint(ip, static_cast<boost::asio::ip::port_type>(port));
    // Only SO_REUSEADDR, so that a second server on the same port fails rather than sharing it unnoticed. The backlog
    // bounds both the connections waiting to be accepted and, where the kernel answers a flood with cookies, those
    // half open; a cookie's connection skips the wait for its first bytes. So the machine's own setting decides it
    // (Linux takes the least of this and `net.core.somaxconn`), not the 4,096 that the headers name.
    if (listening.open(endpoint.protocol(), error) || listening.set_option(tcp::acceptor::reuse_address(true), error) ||
        listening.bind(endpoint, error) || listening.listen(std::numeric_limits<int>::max(), error) ||
        listening.native_non_blocking(true, error))
    {
        listening.close(error);
        return std::nullopt;
    }
    if (const int seconds = static_cast<int>(firstWordWait.count());
        seconds > 0 &&
        ::setsockopt(listening.native_handle(), IPPROTO_TCP, TCP_DEFER_ACCEPT, &seconds, sizeof(seconds)) != 0)
    {
        listening.close(error);
        return std::nullopt;
    }
    return listening.local_endpoint().port();
}

void Acceptor::Start(std::function<void(Accepted)> adopt, Ranking rank)
{
    {
        const std::scoped_lock lock(_State->AdoptMutex);
        _State->Adopt = std::move(adopt);
        _State->IsRanking = rank != nullptr;
        _State->Rank = std::move(rank);
    }
    _State->Next();
}

void Acceptor::Stop()
{
    std::function<void(Accepted)> adopt;
    Ranking rank;
    {
        const std::scoped_lock lock(_State->AdoptMutex);
        adopt = std::move(_State->Adopt);
        _State->Adopt = nullptr;
        rank = std::move(_State->Rank);
        _State->Rank = nullptr;
    }
    // Let go of outside the lock, in case what it holds stops something else.
    adopt = nullptr;
    rank = nullptr;
    boost::asio::post(_State->Listening.get_executor(), [state = _State] {
        boost::system::error_code ignored;
        state->Listening.close(ignored);
        state->Pause.cancel();
    });
}

Acceptor::Closing Acceptor::CountClosing()
{
    ++_State->Closing;
    // It points at the state so that it tests true, as a handle that counts something.
    return Closing(_State.get(), [state = _State](void*) { state->Closed(); });
}

size_t Acceptor::ClosingCount() const
{
    return _State->Closing;
}

} // namespace server
