#pragma once

#include "net/multi/wire/SocketData.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <deque>
#include <functional>
#include <memory>

namespace server::multi
{

/// One client's connection to a matching or session server: reads whole frames, checks their seal and unscrambles
/// them; scrambles, seals and queues what is sent. A peer that sends a broken stream, falls silent or stops
/// reading is cut off, so that it cannot hold anyone else up.
class FrameLink : public std::enable_shared_from_this<FrameLink>
{
public:
    using Socket = boost::asio::ip::tcp::socket;
    using Wire = std::shared_ptr<const std::vector<uint8_t>>;
    /// Takes the frame unscrambled, and as it travelled.
    using FrameHandler = std::function<void(FrameLink& link, const SocketData& frame, const Wire& wire)>;

    static constexpr size_t MostQueuedBytes = size_t{1} << 20;

    FrameLink(Socket socket, uint32_t key);

    /// Reads until the link closes; `onClose` runs once, on the link's strand.
    void Start(FrameHandler onFrame, std::function<void(FrameLink& link)> onClose);
    /// Any thread. The frame's header is complete; scrambling and the seal are added here.
    void Send(const SocketData& frame);
    /// Closes once everything queued has gone out.
    void SendAndClose(const SocketData& frame);
    /// Any thread. A frame that is scrambled and sealed already.
    void Pass(const Wire& wire) { Enqueue(wire, false); }
    /// Closes after this long without a frame from the peer. When `isRenewedByFrames` is false, what the peer sends
    /// does not put the end off: only the owner's next call does.
    void SetIdleLimit(std::chrono::milliseconds limit, bool isRenewedByFrames = true);
    void Close();
    /// Any thread. Closes once everything queued has gone out.
    void CloseWhenSent();
    /// Runs `step` on the link's strand after this long, unless the link has closed by then.
    void After(std::chrono::steady_clock::duration wait, std::function<void()> step);
    /// The address by which the peer reached this server.
    std::string LocalAddress() const;
    /// Who the peer is, as the bounds on one client count it (`ClientAddressOf`), as it was when the link opened.
    const std::string& PeerAddress() const { return _PeerAddress; }
    Socket::executor_type Executor() { return _Socket.get_executor(); }

    // What the server that owns the link knows of its peer; the link's strand only.
    uint32_t UserId = 0;
    uint32_t Room = 0;
    bool HasSeat = false; ///< A seat has been given to the link, or asked for on it.
    int Misses = 0;       ///< Rooms named in a row that were not there.
    int Answers = 0;      ///< Requests that the server has answered on the link.

private:
    void ReadSome();
    void TakeFrames();
    void OnFrame(SocketData frame);
    void Enqueue(Wire bytes, bool thenClose);
    void WriteNext();
    void ArmIdle();

    Socket _Socket;
    std::string _PeerAddress;
    boost::asio::steady_timer _Idle;
    uint32_t _Key;
    std::chrono::milliseconds _IdleLimit{10000};
    bool _IsIdleRenewedByFrames = true;
    FrameHandler _OnFrame;
    std::function<void(FrameLink&)> _OnClose;
    std::array<uint8_t, 8192> _Chunk{};
    std::vector<uint8_t> _Inbox; ///< What has come and is not yet a whole frame: less than one frame and one chunk.
    std::deque<Wire> _Queue;
    size_t _QueuedBytes = 0;
    bool _IsWriting = false;
    bool _CloseWhenSent = false;
    bool _IsClosed = false;
};

} // namespace server::multi
