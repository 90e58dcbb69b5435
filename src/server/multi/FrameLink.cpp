#include "server/multi/FrameLink.h"

#include "server/core/ClientAddress.h"

#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

#include <sys/ioctl.h>
#include <sys/socket.h>

#include <algorithm>

namespace server::multi
{
namespace asio = boost::asio;

namespace frame_link
{
// The type and the size stay readable in a scrambled frame.
constexpr size_t PrefixSize = 3;
// What one read may take; the inbox grows by this much at a time, so that a link holds no more than what has come.
constexpr size_t ReadStep = 4096;
} // namespace frame_link

FrameLink::FrameLink(Socket socket, uint32_t key, Limits limits, std::shared_ptr<LinkBudget> budget,
                     std::shared_ptr<ReadyWork::Standing> standing)
    : _Socket(std::move(socket)), _Descriptor(_Socket.native_handle()), _Idle(_Socket.get_executor()),
      _FrameDeadline(_Socket.get_executor()), _Key(key), _Limits(limits), _Budget(std::move(budget)),
      _Standing(std::move(standing))
{
    boost::system::error_code error;
    const auto peer = _Socket.remote_endpoint(error);
    _PeerAddress = error ? std::string() : ClientAddressOf(peer.address());
    _PeerParty = Party::Of(error ? boost::asio::ip::address() : peer.address());
    if (_Budget)
        ++_Budget->Links;
}

FrameLink::~FrameLink()
{
    if (!_Budget)
        return;
    _Budget->PartialBytes -= _PartialBytes;
    _Budget->QueuedBytes -= _QueuedBytes;
    --_Budget->Links;
}

void FrameLink::Start(FrameHandler onFrame, std::function<void(FrameLink&)> onClose)
{
    _OnFrame = std::move(onFrame);
    _OnClose = std::move(onClose);
    asio::post(_Socket.get_executor(), [self = shared_from_this()] {
        boost::system::error_code ignored;
        self->_Socket.set_option(asio::ip::tcp::no_delay(true), ignored);
        self->_Socket.set_option(asio::socket_base::send_buffer_size(self->_Limits.SendBufferBytes), ignored);
        self->_Socket.non_blocking(true, ignored);
        self->ArmIdle();
        self->ReadSome();
    });
}

void FrameLink::SetIdleLimit(std::chrono::milliseconds limit, bool isRenewedByFrames)
{
    _IdleLimit = limit;
    _IsIdleRenewedByFrames = isRenewedByFrames;
    ArmIdle();
}

void FrameLink::MarkServed()
{
    if (!_Standing)
        return;
    _Standing->isKnown = true;
    _Standing->isServed = true;
}

void FrameLink::MarkInPlay(bool isInPlay)
{
    _PlayQuiet = 0;
    _PlayEnd = Clock::time_point::max().time_since_epoch().count();
    _InPlayUntil = (isInPlay ? Clock::time_point::max() : Clock::time_point::min()).time_since_epoch().count();
    NoteStanding();
}

void FrameLink::MarkInPlayFor(Clock::duration quiet, Clock::time_point end)
{
    // The end first, so that a renewal on another thread never finds the quiet without it.
    _PlayEnd = end.time_since_epoch().count();
    _PlayQuiet = quiet.count();
    _InPlayUntil = std::min(Clock::now() + quiet, end).time_since_epoch().count();
    NoteStanding();
}

void FrameLink::RenewPlay()
{
    const Clock::rep quiet = _PlayQuiet.load(std::memory_order_relaxed);
    if (quiet <= 0)
        return;
    const Clock::rep now = Clock::now().time_since_epoch().count();
    const Clock::rep end = _PlayEnd.load(std::memory_order_relaxed);
    const Clock::rep renewed = now < end - quiet ? now + quiet : end;
    // Only a play that has not ended is put off: one whose quiet ran out has ended, whatever comes after.
    Clock::rep until = _InPlayUntil.load(std::memory_order_relaxed);
    while (until > now && until < renewed && !_InPlayUntil.compare_exchange_weak(until, renewed))
    {
    }
}

void FrameLink::NoteStanding()
{
    asio::post(_Socket.get_executor(), [weak = weak_from_this()] {
        if (const auto self = weak.lock(); self && self->_OnStanding)
            self->_OnStanding();
    });
}

void FrameLink::ArmIdle()
{
    _Idle.expires_after(_IdleLimit);
    // A limit renewed after the timer ran out, but before its step came, could no longer cancel it: that step finds
    // the link's end put off, and leaves it open, so that what the renewal was made for (an answer) goes out.
    _Idle.async_wait([weak = weak_from_this()](boost::system::error_code error) {
        if (const auto self = weak.lock(); self && !error && self->_Idle.expiry() <= Clock::now())
            self->Close();
    });
}

// A peer that trickles a frame in, a byte now and then, holds memory for as long as it likes unless each frame has an
// end in time.
void FrameLink::ArmFrameDeadline(size_t frameBytes)
{
    _IsFrameTimed = true;
    const auto allowed = _Limits.FrameTime + std::chrono::milliseconds(
                                                 frameBytes * 1000 / std::max<size_t>(1, _Limits.LeastBytesPerSecond));
    _FrameDeadline.expires_after(allowed);
    _FrameDeadline.async_wait([weak = weak_from_this()](boost::system::error_code error) {
        if (const auto self = weak.lock(); self && !error)
            self->Close();
    });
}

// One read takes whatever has come, which may be several frames or a piece of one. The link waits for it holding no
// buffer, so that an idle link costs no more than its own state.
void FrameLink::ReadSome()
{
    _Socket.async_wait(Socket::wait_read, [self = shared_from_this()](boost::system::error_code error) {
        if (error || self->_IsClosed)
            return self->Close();
        const size_t available = self->_Socket.available(error);
        // Marked before the read takes the bytes from the kernel, where `HasHeard` looks first: so that no other
        // thread finds the link silent between the two.
        if (available > 0)
            self->_HasRead.store(true, std::memory_order_relaxed);
        const size_t ready = std::clamp<size_t>(available, 1, frame_link::ReadStep);
        const size_t held = self->_Inbox.size();
        self->_Inbox.resize(held + ready);
        const size_t received =
            error ? 0 : self->_Socket.read_some(asio::buffer(self->_Inbox.data() + held, ready), error);
        self->_Inbox.resize(held + received);
        if (received > 0)
            self->_HasRead.store(true, std::memory_order_relaxed);
        if (error == asio::error::would_block || error == asio::error::try_again)
            return self->ReadSome();
        if (error)
            return self->Close();
        self->TakeFrames();
        if (!self->_IsClosed)
            self->ReadSome();
    });
}

// The kernel is asked first: a read that has emptied its queue since has marked the link before it began. A descriptor
// closed meanwhile answers nothing, and one opened again for another link at most keeps this one's place a little
// longer.
bool FrameLink::HasHeard() const
{
    int pending = 0;
    if (ioctl(_Descriptor, FIONREAD, &pending) == 0 && pending > 0)
        return true;
    return _HasRead.load(std::memory_order_relaxed);
}

// Only while the link has read nothing does the kernel's queue begin with a frame.
std::optional<SocketData> FrameLink::PeekFirstFrame() const
{
    if (_HasRead.load(std::memory_order_relaxed))
        return std::nullopt;
    std::array<uint8_t, frame_link::PrefixSize> prefix{};
    if (recv(_Descriptor, prefix.data(), prefix.size(), MSG_PEEK | MSG_DONTWAIT) != static_cast<ssize_t>(prefix.size()))
        return std::nullopt;
    const auto size = BitConv::ToUInt16(prefix, MULTI_DATA::HEADER_DATA_SIZE);
    if (size < MULTI_DATA::EMPTY_FRAME_SIZE || size > _Limits.MostFrameBytes)
        return std::nullopt;
    SocketData frame;
    frame.data.resize(size);
    if (recv(_Descriptor, frame.data.data(), size, MSG_PEEK | MSG_DONTWAIT) != static_cast<ssize_t>(size) ||
        !frame.checkCrc())
        return std::nullopt;
    frame.decode(_Key);
    return frame;
}

void FrameLink::GiveUpPlace(const std::function<std::vector<SocketData>(const SocketData& first)>& refuse)
{
    // One that has had its last word closes once it is written.
    if (_IsEnding)
        return;
    if (_HasRead.load(std::memory_order_relaxed))
        return Close();
    RefuseAtOnce(refuse);
}

// The type and the size stay readable in a scrambled frame; a size too small for a frame, or larger than the link
// takes, breaks the stream.
void FrameLink::TakeFrames()
{
    size_t taken = 0;
    bool isFrameDone = false;
    while (!_IsClosed && _Inbox.size() - taken >= frame_link::PrefixSize)
    {
        const auto size = BitConv::ToUInt16(std::span(_Inbox).subspan(taken), MULTI_DATA::HEADER_DATA_SIZE);
        if (size < MULTI_DATA::EMPTY_FRAME_SIZE || size > _Limits.MostFrameBytes)
            return Close();
        if (_Inbox.size() - taken < size)
            break;
        SocketData frame;
        frame.data.assign(_Inbox.begin() + static_cast<std::ptrdiff_t>(taken),
                          _Inbox.begin() + static_cast<std::ptrdiff_t>(taken + size));
        taken += size;
        isFrameDone = true;
        OnFrame(std::move(frame));
    }
    if (_IsClosed)
        return;
    _Inbox.erase(_Inbox.begin(), _Inbox.begin() + static_cast<std::ptrdiff_t>(std::min(taken, _Inbox.size())));
    if (_Inbox.empty())
    {
        _IsFrameTimed = false;
        _FrameDeadline.cancel();
        // What the frames took is given back once they have gone through.
        _Inbox.shrink_to_fit();
    }
    else if (isFrameDone || !_IsFrameTimed)
    {
        ArmFrameDeadline(_Inbox.size() >= frame_link::PrefixSize
                             ? BitConv::ToUInt16(_Inbox, MULTI_DATA::HEADER_DATA_SIZE)
                             : _Limits.MostFrameBytes);
    }
    HoldPartial(_Inbox.size());
}

// While the listener's links together hold more unfinished frames than the budget allows, one that holds more than an
// even part of it is cut.
void FrameLink::HoldPartial(size_t bytes)
{
    if (!_Budget)
    {
        _PartialBytes = bytes;
        return;
    }
    _Budget->PartialBytes += bytes;
    _Budget->PartialBytes -= std::exchange(_PartialBytes, bytes);
    if (_Budget->PartialBytes > _Budget->MostPartialBytes && _PartialBytes > _Budget->PartialShare())
        Close();
}

void FrameLink::OnFrame(SocketData frame)
{
    // Frames that came in one read with the one that was answered last would otherwise still be handled, each asking
    // again, while that answer waits to be written.
    if (_IsEnding)
        return;
    if (!frame.checkCrc())
        return Close();
    const auto wire = std::make_shared<const std::vector<uint8_t>>(frame.data);
    frame.decode(_Key);
    if (_IsIdleRenewedByFrames)
        ArmIdle();
    _OnFrame(*this, frame, wire);
}

void FrameLink::Send(const SocketData& frame)
{
    SocketData sealed = frame;
    sealed.encode(_Key);
    sealed.setCrc();
    Enqueue(std::make_shared<std::vector<uint8_t>>(std::move(sealed.data)), false, 0);
}

void FrameLink::SendAndClose(const SocketData& frame)
{
    _IsEnding = true;
    SocketData sealed = frame;
    sealed.encode(_Key);
    sealed.setCrc();
    Enqueue(std::make_shared<std::vector<uint8_t>>(std::move(sealed.data)), true, 0);
}

void FrameLink::Enqueue(Wire bytes, bool thenClose, Sender from)
{
    asio::post(_Socket.get_executor(), [self = shared_from_this(), bytes = std::move(bytes), thenClose, from] {
        if (self->_IsClosed || (from != 0 && self->IsCut(from)))
            return;
        const auto now = Clock::now();
        if (self->_Queue.empty())
        {
            self->_BacklogSince = now;
            self->_LastSent.reset();
        }
        const size_t size = bytes->size();
        self->_Queue.push_back({.Bytes = bytes, .From = from});
        self->_QueuedBytes += size;
        self->_QueuedBySender[from] += size;
        if (self->_Budget)
            self->_Budget->QueuedBytes += size;
        self->_CloseWhenSent = self->_CloseWhenSent || thenClose;
        if (!self->JudgeBacklog(now))
            return;
        if (!self->_IsWriting)
            self->WriteNext();
    });
}

// What a peer is sent is shared among the members that send it: when its backlog grows beyond what is fair, the
// member that put the most of it there goes, for a peer that reads at a fair rate keeps up with the game's own traffic
// from everyone else. A peer that reads slower than that is the one that cannot keep up, and goes itself.
bool FrameLink::JudgeBacklog(Clock::time_point now)
{
    const auto isOverBudget = [this] {
        return _Budget && _Budget->QueuedBytes > _Budget->MostQueuedBytes && _QueuedBytes > _Budget->QueuedShare();
    };
    while (_QueuedBytes > _Limits.FairBacklog || isOverBudget())
    {
        const bool isReading = _LastSent && now - *_LastSent < _Limits.StallTime;
        const bool isYoung = now - _BacklogSince < _Limits.StallTime;
        // The server's own frames and what is left of a member already cut (the frame being written) are not weighed.
        std::optional<std::pair<Sender, size_t>> heaviest;
        for (const auto& [sender, bytes] : _QueuedBySender)
        {
            if (sender != 0 && !IsCut(sender) && (!heaviest || bytes > heaviest->second))
                heaviest = {sender, bytes};
        }
        if (!isReading || !_CutSender || !heaviest)
        {
            // While the listener's budget is spent, no backlog waits to be told apart.
            if (isYoung && _QueuedBytes <= _Limits.MostQueuedBytes && !isOverBudget())
                return true;
            Close();
            return false;
        }
        const Sender cut = heaviest->first;
        _CutSenders.push_back(cut);
        if (_CutSenders.size() > MostCutSenders)
            _CutSenders.pop_front();
        // The frame being written stays: it is partly on its way.
        for (auto queued = _Queue.begin() + (_IsWriting ? 1 : 0); queued != _Queue.end();)
        {
            if (queued->From != cut)
            {
                ++queued;
                continue;
            }
            const size_t size = queued->Bytes->size();
            _QueuedBytes -= size;
            if (_Budget)
                _Budget->QueuedBytes -= size;
            if ((_QueuedBySender[cut] -= size) == 0)
                _QueuedBySender.erase(cut);
            queued = _Queue.erase(queued);
        }
        _CutSender(cut);
    }
    return true;
}

bool FrameLink::IsCut(Sender sender) const
{
    return std::ranges::find(_CutSenders, sender) != _CutSenders.end();
}

void FrameLink::WriteNext()
{
    if (_Queue.empty())
    {
        _IsWriting = false;
        if (_CloseWhenSent)
            Close();
        return;
    }
    _IsWriting = true;
    asio::async_write(_Socket, asio::buffer(*_Queue.front().Bytes),
                      [self = shared_from_this()](boost::system::error_code error, size_t) {
                          if (error || self->_IsClosed)
                              return self->Close();
                          const Queued& sent = self->_Queue.front();
                          if (sent.From == 0 && !self->_HasBeenAnswered.exchange(true, std::memory_order_relaxed) &&
                              self->_OnStanding)
                              self->_OnStanding();
                          const size_t size = sent.Bytes->size();
                          self->_QueuedBytes -= size;
                          self->_LastSent = Clock::now();
                          if (self->_Budget)
                              self->_Budget->QueuedBytes -= size;
                          if (const auto held = self->_QueuedBySender.find(sent.From);
                              held != self->_QueuedBySender.end() && (held->second -= size) == 0)
                              self->_QueuedBySender.erase(held);
                          self->_Queue.pop_front();
                          self->WriteNext();
                      });
}

void FrameLink::Close()
{
    if (_IsClosed)
        return;
    _IsClosed = true;
    _Idle.cancel();
    _FrameDeadline.cancel();
    // A step put off for later (a join waiting its turn at the guess guard) would otherwise hold its timer, and with
    // it the network threads of a server that is stopping, for the rest of its wait.
    for (const auto& timer : std::exchange(_PutOff, {}))
        timer->cancel();
    if (_Budget)
    {
        _Budget->QueuedBytes -= _QueuedBytes;
        _Budget->PartialBytes -= _PartialBytes;
    }
    _QueuedBytes = 0;
    _PartialBytes = 0;
    _Queue.clear();
    _QueuedBySender.clear();
    _Inbox = {};
    // The owner gives back what the link held (a member's seat among it) before the peer can see the end: a player
    // whose link was cut and who comes straight back finds the seat free.
    if (_OnClose)
        std::exchange(_OnClose, {})(*this);
    boost::system::error_code ignored;
    _Socket.shutdown(Socket::shutdown_both, ignored);
    _Socket.close(ignored);
}

void FrameLink::CloseWhenSent()
{
    asio::post(_Socket.get_executor(), [self = shared_from_this()] {
        self->_CloseWhenSent = true;
        if (!self->_IsWriting)
            self->Close();
    });
}

void FrameLink::RefuseAtOnce(const std::function<std::vector<SocketData>(const SocketData& first)>& refuse)
{
    // One that has had its answer closes once it is written.
    if (_IsClosed || _IsEnding)
        return;
    boost::system::error_code error;
    _Socket.non_blocking(true, error);
    std::array<uint8_t, frame_link::ReadStep> come{};
    const size_t received = error ? 0 : _Socket.read_some(asio::buffer(come), error);
    SocketData first;
    if (!error && _Inbox.empty() && received >= frame_link::PrefixSize)
    {
        const auto size = BitConv::ToUInt16(std::span(come).first(received), MULTI_DATA::HEADER_DATA_SIZE);
        if (size >= MULTI_DATA::EMPTY_FRAME_SIZE && size <= received)
        {
            first.data.assign(come.begin(), come.begin() + size);
            if (first.checkCrc())
                first.decode(_Key);
            else
                first = {};
        }
    }
    std::vector<uint8_t> answer;
    for (SocketData sealed : refuse(first))
    {
        sealed.encode(_Key);
        sealed.setCrc();
        answer.insert(answer.end(), sealed.data.begin(), sealed.data.end());
    }
    if (!answer.empty())
    {
        boost::system::error_code ignored;
        _Socket.send(asio::buffer(answer), 0, ignored);
    }
    // What has come meanwhile is read before the close, also where the first read found nothing: a request that
    // landed since, left unread, would make the close a reset that can take the answer with it. A few reads at most:
    // a peer that keeps sending is reset.
    constexpr int MostDrains = 4;
    if (error == asio::error::would_block || error == asio::error::try_again)
        error.clear();
    for (int drains = 0; !error && drains < MostDrains; ++drains)
        _Socket.read_some(asio::buffer(come), error);
    Close();
}

void FrameLink::After(std::chrono::steady_clock::duration wait, std::function<void()> step)
{
    if (_IsClosed)
        return;
    const auto timer = std::make_shared<asio::steady_timer>(_Socket.get_executor(), wait);
    _PutOff.push_back(timer);
    timer->async_wait([timer, weak = weak_from_this(), step = std::move(step)](boost::system::error_code error) {
        const auto self = weak.lock();
        if (!self)
            return;
        std::erase(self->_PutOff, timer);
        if (!error && !self->_IsClosed)
            step();
    });
}

std::string FrameLink::LocalAddress() const
{
    boost::system::error_code error;
    const auto endpoint = _Socket.local_endpoint(error);
    return error ? std::string() : endpoint.address().to_string();
}

} // namespace server::multi
