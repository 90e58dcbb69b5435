#include "server/multi/FrameLink.h"

#include "server/core/ClientAddress.h"

#include <boost/asio/post.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/write.hpp>

namespace server::multi
{
namespace asio = boost::asio;

namespace frame_link
{
// The type and the size stay readable in a scrambled frame.
constexpr size_t PrefixSize = 3;
} // namespace frame_link

FrameLink::FrameLink(Socket socket, uint32_t key) : _Socket(std::move(socket)), _Idle(_Socket.get_executor()), _Key(key)
{
    boost::system::error_code error;
    const auto peer = _Socket.remote_endpoint(error);
    _PeerAddress = error ? std::string() : ClientAddressOf(peer.address());
}

void FrameLink::Start(FrameHandler onFrame, std::function<void(FrameLink&)> onClose)
{
    _OnFrame = std::move(onFrame);
    _OnClose = std::move(onClose);
    asio::post(_Socket.get_executor(), [self = shared_from_this()] {
        boost::system::error_code ignored;
        self->_Socket.set_option(asio::ip::tcp::no_delay(true), ignored);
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

void FrameLink::ArmIdle()
{
    _Idle.expires_after(_IdleLimit);
    _Idle.async_wait([weak = weak_from_this()](boost::system::error_code error) {
        if (const auto self = weak.lock(); self && !error)
            self->Close();
    });
}

// One read takes whatever has come, which may be several frames or a piece of one.
void FrameLink::ReadSome()
{
    _Socket.async_read_some(
        asio::buffer(_Chunk), [self = shared_from_this()](boost::system::error_code error, size_t received) {
            if (error)
                return self->Close();
            self->_Inbox.insert(self->_Inbox.end(), self->_Chunk.begin(), self->_Chunk.begin() + received);
            self->TakeFrames();
            if (!self->_IsClosed)
                self->ReadSome();
        });
}

// The type and the size stay readable in a scrambled frame; a size too small for a frame breaks the stream.
void FrameLink::TakeFrames()
{
    size_t taken = 0;
    while (!_IsClosed && _Inbox.size() - taken >= frame_link::PrefixSize)
    {
        const auto size = BitConv::ToUInt16(std::span(_Inbox).subspan(taken), MULTI_DATA::HEADER_DATA_SIZE);
        if (size < MULTI_DATA::EMPTY_FRAME_SIZE)
            return Close();
        if (_Inbox.size() - taken < size)
            break;
        SocketData frame;
        frame.data.assign(_Inbox.begin() + static_cast<std::ptrdiff_t>(taken),
                          _Inbox.begin() + static_cast<std::ptrdiff_t>(taken + size));
        taken += size;
        OnFrame(std::move(frame));
    }
    _Inbox.erase(_Inbox.begin(), _Inbox.begin() + static_cast<std::ptrdiff_t>(std::min(taken, _Inbox.size())));
}

void FrameLink::OnFrame(SocketData frame)
{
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
    Enqueue(std::make_shared<std::vector<uint8_t>>(std::move(sealed.data)), false);
}

void FrameLink::SendAndClose(const SocketData& frame)
{
    SocketData sealed = frame;
    sealed.encode(_Key);
    sealed.setCrc();
    Enqueue(std::make_shared<std::vector<uint8_t>>(std::move(sealed.data)), true);
}

void FrameLink::Enqueue(Wire bytes, bool thenClose)
{
    asio::post(_Socket.get_executor(), [self = shared_from_this(), bytes = std::move(bytes), thenClose] {
        if (self->_IsClosed)
            return;
        // A peer that does not read what it is sent is dropped rather than let its backlog grow.
        if (self->_QueuedBytes + bytes->size() > MostQueuedBytes)
            return self->Close();
        self->_QueuedBytes += bytes->size();
        self->_Queue.push_back(bytes);
        self->_CloseWhenSent = self->_CloseWhenSent || thenClose;
        if (!self->_IsWriting)
            self->WriteNext();
    });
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
    asio::async_write(_Socket, asio::buffer(*_Queue.front()),
                      [self = shared_from_this()](boost::system::error_code error, size_t) {
                          if (error || self->_IsClosed)
                              return self->Close();
                          self->_QueuedBytes -= self->_Queue.front()->size();
                          self->_Queue.pop_front();
                          self->WriteNext();
                      });
}

void FrameLink::Close()
{
    if (_IsClosed)
        return;
    _IsClosed = true;
    boost::system::error_code ignored;
    _Idle.cancel();
    _Socket.shutdown(Socket::shutdown_both, ignored);
    _Socket.close(ignored);
    _Queue.clear();
    if (_OnClose)
        std::exchange(_OnClose, {})(*this);
}

void FrameLink::CloseWhenSent()
{
    asio::post(_Socket.get_executor(), [self = shared_from_this()] {
        self->_CloseWhenSent = true;
        if (!self->_IsWriting)
            self->Close();
    });
}

void FrameLink::After(std::chrono::steady_clock::duration wait, std::function<void()> step)
{
    const auto timer = std::make_shared<asio::steady_timer>(_Socket.get_executor(), wait);
    timer->async_wait([timer, weak = weak_from_this(), step = std::move(step)](boost::system::error_code error) {
        if (const auto self = weak.lock(); self && !error && !self->_IsClosed)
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
