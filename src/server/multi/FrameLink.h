#pragma once

#include "net/multi/wire/SocketData.h"
#include "server/core/Party.h"
#include "server/core/ReadyWork.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace server::multi
{

/// What the links of one listener may hold in memory together: the bytes of frames that have begun to come and are
/// not whole yet, and the bytes queued for peers that have not taken them yet. Each link counts its own in and out;
/// beyond the budget, a link that holds more than its part of it is judged at its next step, so that none of the
/// budget's checks walks the other links.
struct LinkBudget
{
    size_t MostPartialBytes = 0;
    size_t MostQueuedBytes = 0;
    std::atomic<size_t> PartialBytes = 0;
    std::atomic<size_t> QueuedBytes = 0;
    std::atomic<size_t> Links = 0;

    /// What one link may hold while the budget is spent: an even part of it.
    size_t PartialShare() const { return MostPartialBytes / std::max<size_t>(1, Links.load()); }
    size_t QueuedShare() const { return MostQueuedBytes / std::max<size_t>(1, Links.load()); }
};

/// What one link takes of its peer and holds for it.
struct FrameLimits
{
    /// A frame that says it is larger cuts the link at once.
    size_t MostFrameBytes = 16 * 1024;
    /// A frame must come whole within this long of its first byte, and a second more for each
    /// `LeastBytesPerSecond` bytes that it holds.
    std::chrono::milliseconds FrameTime{3000};
    size_t LeastBytesPerSecond = 4096;
    /// Once the queue holds this much, what fills it is judged. While the peer is reading (something it was sent has
    /// gone out within `StallTime`), the member that put the most of it there is cut and what it queued dropped; a
    /// peer that reads nothing for that long cannot keep up with anyone, and is cut itself. A fresh backlog may grow
    /// to `MostQueuedBytes` while it is too young to tell the two apart, unless the listener's budget is spent.
    size_t FairBacklog = 256 * 1024;
    size_t MostQueuedBytes = 1024 * 1024;
    std::chrono::milliseconds StallTime{5000};
    /// What the kernel may hold of the queue on the link's socket. Left to itself it may grow the buffer to megabytes:
    /// a backlog that the queue never sees, and a socket that tells the link it may write again only once a good part
    /// of them has drained, so that a slow reader that keeps reading looks stalled and is cut in its filler's place.
    int SendBufferBytes = 16 * 1024;
};

/// One client's connection to a matching or session server: reads whole frames, checks their seal and unscrambles
/// them; scrambles, seals and queues what is sent. A peer that sends a broken stream, falls silent, sends a frame too
/// slowly or stops reading is cut off, so that it cannot hold anyone else up.
class FrameLink : public std::enable_shared_from_this<FrameLink>
{
public:
    using Socket = boost::asio::ip::tcp::socket;
    using Clock = std::chrono::steady_clock;
    using Wire = std::shared_ptr<const std::vector<uint8_t>>;
    /// Takes the frame unscrambled, and as it travelled.
    using FrameHandler = std::function<void(FrameLink& link, const SocketData& frame, const Wire& wire)>;
    /// Who put a frame into the queue: a member of the link's room, by its user id, or 0 for the server itself.
    using Sender = uint32_t;

    using Limits = FrameLimits;

    /// `standing` names the line of the network threads' ready work that the socket's executor runs the link's steps
    /// in, when it runs them so.
    FrameLink(Socket socket, uint32_t key, Limits limits = {}, std::shared_ptr<LinkBudget> budget = {},
              std::shared_ptr<ReadyWork::Standing> standing = {});
    ~FrameLink();

    /// Reads until the link closes; `onClose` runs once, on the link's strand, before the peer can see the end.
    void Start(FrameHandler onFrame, std::function<void(FrameLink& link)> onClose);
    /// Any thread. The frame's header is complete; scrambling and the seal are added here.
    void Send(const SocketData& frame);
    /// The link's strand. Closes once everything queued has gone out; what the peer sends meanwhile is dropped unread
    /// by the owner, since this was the link's last word.
    void SendAndClose(const SocketData& frame);
    /// Any thread. A frame that is scrambled and sealed already, from a member of the link's room.
    void Pass(const Wire& wire, Sender from) { Enqueue(wire, false, from); }
    /// Answers a newcomer that the listener has no place for, in the one step that refuses it, without starting the
    /// link: the first frame, if it has come whole, is read and given to `refuse` (an empty frame if it has not), the
    /// answer's frames are written together if the socket takes them at once, what else has come is dropped so that
    /// the end is no reset that could take the answer with it, and the link is closed.
    void RefuseAtOnce(const std::function<std::vector<SocketData>(const SocketData& first)>& refuse);
    /// The link's strand. A served link whose place goes to another: one whose peer has sent nothing yet is answered
    /// as a refused newcomer is (`RefuseAtOnce`), so that a game whose request was on its way is told why; one that
    /// has sent something, whose owner may have served it, is closed; one that has had its last word (`SendAndClose`)
    /// closes once that has gone.
    void GiveUpPlace(const std::function<std::vector<SocketData>(const SocketData& first)>& refuse);
    /// Runs on the link's strand when a member that sends to this link is to be cut for filling its queue.
    void OnHeavySender(std::function<void(Sender)> cut) { _CutSender = std::move(cut); }
    /// Closes after this long without a frame from the peer. When `isRenewedByFrames` is false, what the peer sends
    /// does not put the end off: only the owner's next call does.
    void SetIdleLimit(std::chrono::milliseconds limit, bool isRenewedByFrames = true);
    /// How long until the idle limit closes the link, as things stand. The link's strand.
    Clock::duration LifeLeft() const { return _Idle.expiry() - Clock::now(); }
    /// Any thread. Whether the peer has sent anything yet: bytes that the link has read, or that the kernel holds for
    /// it still, unread while the link waits for its turn of the network threads.
    bool HasHeard() const;
    /// Any thread. Whether the link has read anything itself: until it has, its request waits unread in the kernel, and
    /// giving its place up answers it as a refused newcomer's (`GiveUpPlace`).
    bool HasRead() const { return _HasRead.load(std::memory_order_relaxed); }
    /// Any thread. The first frame, whole and well sealed, that the kernel holds for the link while it has read
    /// nothing yet, unscrambled and left where it is; none otherwise. So the listener can tell what a newcomer or a
    /// link waiting for its turn has shown before its strand reads it.
    std::optional<SocketData> PeekFirstFrame() const;
    /// The server has served the peer (a seat, a room): whatever its network's crowd does, the link's steps go ahead
    /// of crowded networks' newcomers, and what becomes ready for it runs at once on the thread that finds it so.
    void MarkServed();
    /// Any thread. Whether the owner holds the link to be in play, as a seat in a battle that has begun: a place that
    /// the listener never hands to another party's turn. `MarkInPlay` holds it so until it is told otherwise;
    /// `MarkInPlayFor` while the owner renews it (`RenewPlay`) within `quiet` each time, and never past `end`.
    void MarkInPlay(bool isInPlay);
    void MarkInPlayFor(Clock::duration quiet, Clock::time_point end = Clock::time_point::max());
    /// Any thread. Puts the end of a bounded play off to `quiet` from now, where the link is in play still, but never
    /// past the end that the play was given.
    void RenewPlay();
    bool IsInPlay() const { return InPlayUntil() > Clock::now(); }
    /// Until when the link is in play, as things stand: `Clock::time_point::max()` until told otherwise.
    Clock::time_point InPlayUntil() const { return Clock::time_point(Clock::duration(_InPlayUntil.load())); }
    /// Any thread. Whether a frame of the server's own has been written to the peer in full: its request has been
    /// answered, and its place may go without losing that answer.
    bool HasBeenAnswered() const { return _HasBeenAnswered.load(std::memory_order_relaxed); }
    /// Runs on the link's strand once the link has been answered, and whenever it is marked in or out of play (not as
    /// play is renewed). Set before the link starts or on its strand.
    void OnStanding(std::function<void()> changed) { _OnStanding = std::move(changed); }
    /// The link's strand.
    void Close();
    /// Any thread. Closes once everything queued has gone out.
    void CloseWhenSent();
    /// Runs `step` on the link's strand after this long, unless the link has closed by then; a step put off so goes
    /// with the link as it closes. The link's strand only.
    void After(std::chrono::steady_clock::duration wait, std::function<void()> step);
    /// The address by which the peer reached this server.
    std::string LocalAddress() const;
    /// Who the peer is, as the bounds on one client count it (`ClientAddressOf`), as it was when the link opened.
    const std::string& PeerAddress() const { return _PeerAddress; }
    /// Who the peer is at each level of nesting, as it was when the link opened.
    const Party& PeerParty() const { return _PeerParty; }
    Socket::executor_type Executor() { return _Socket.get_executor(); }

    // What the server that owns the link knows of its peer; the link's strand only.
    uint32_t UserId = 0;
    uint32_t Room = 0;
    bool HasSeat = false;   ///< A seat has been given to the link, or asked for on it.
    int Answers = 0;        ///< Requests that the server has answered on the link.
    bool IsWaiting = false; ///< A request on the link waits for its turn before it is judged.

private:
    struct Queued
    {
        Wire Bytes;
        Sender From = 0;
    };

    void ReadSome();
    void TakeFrames();
    void HoldPartial(size_t bytes);
    void OnFrame(SocketData frame);
    void Enqueue(Wire bytes, bool thenClose, Sender from);
    /// The queue has grown beyond what is fair; false when the link itself was cut.
    bool JudgeBacklog(Clock::time_point now);
    bool IsCut(Sender sender) const;
    void WriteNext();
    void ArmIdle();
    /// Tells the owner's standing handler, on the link's strand, that the link's play has changed.
    void NoteStanding();
    void ArmFrameDeadline(size_t frameBytes);

    Socket _Socket;
    /// The socket's descriptor as it was opened, which other threads may ask the kernel about.
    const int _Descriptor;
    std::atomic<bool> _HasRead = false;
    /// Since the clock's epoch: until when the link is in play, how long each renewal holds it so (0: none), and the
    /// latest that any renewal may hold it to.
    std::atomic<Clock::rep> _InPlayUntil = Clock::time_point::min().time_since_epoch().count();
    std::atomic<Clock::rep> _PlayQuiet = 0;
    std::atomic<Clock::rep> _PlayEnd = Clock::time_point::max().time_since_epoch().count();
    std::atomic<bool> _HasBeenAnswered = false;
    std::string _PeerAddress;
    Party _PeerParty;
    boost::asio::steady_timer _Idle;
    boost::asio::steady_timer _FrameDeadline;
    uint32_t _Key;
    Limits _Limits;
    std::shared_ptr<LinkBudget> _Budget;
    std::shared_ptr<ReadyWork::Standing> _Standing;
    /// The steps put off by `After` that have yet to run.
    std::vector<std::shared_ptr<boost::asio::steady_timer>> _PutOff;
    std::chrono::milliseconds _IdleLimit{10000};
    bool _IsIdleRenewedByFrames = true;
    FrameHandler _OnFrame;
    std::function<void(FrameLink&)> _OnClose;
    std::function<void(Sender)> _CutSender;
    std::function<void()> _OnStanding;
    /// What has come and is not yet a whole frame; counted in the budget as `_PartialBytes`.
    std::vector<uint8_t> _Inbox;
    size_t _PartialBytes = 0;
    bool _IsFrameTimed = false; ///< The frame deadline runs for the frame at the head of the inbox.
    std::deque<Queued> _Queue;
    size_t _QueuedBytes = 0;
    std::map<Sender, size_t> _QueuedBySender;
    /// Members cut for what they queued here, the latest few: frames of theirs that were on their way are dropped.
    static constexpr size_t MostCutSenders = 16;
    std::deque<Sender> _CutSenders;
    /// Since when the queue has held something, and when something last went out of it.
    Clock::time_point _BacklogSince;
    std::optional<Clock::time_point> _LastSent;
    bool _IsWriting = false;
    bool _CloseWhenSent = false;
    bool _IsEnding = false; ///< Its last frame is queued: nothing more that comes is handed to the owner.
    bool _IsClosed = false;
};

} // namespace server::multi
