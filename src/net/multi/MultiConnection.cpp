/*
 * Runs the socket on a worker thread and passes frames between it and the channels. Outgoing
 * frames go from writeSocket to sendSocket, then to sendEntry, then to the worker's _Unsent;
 * incoming bytes collect in _Unread, and each complete frame goes through Route to its channel or
 * waits in receiveDataList. Other threads steer the worker by setting tRno, and the worker moves
 * it on with Advance. lockThis guards the queues, the channel map and the socket pointer, while
 * _Unsent, _Unread and _PartialSince belong to the worker alone.
 */
#include "net/multi/MultiConnection.h"

#include "engine/net/TcpSocket.h"

#include <utility>

namespace multi_connection
{
constexpr std::chrono::milliseconds PassInterval{16};
constexpr std::chrono::milliseconds RetryInterval{5000};
constexpr int ConnectTimeoutMilliseconds = 5000;
constexpr int TransferTimeoutMilliseconds = 30000;
constexpr size_t MostHeldFrames = 1024;
// A sender writes each frame whole, so one that stays incomplete this long belongs to a broken stream: a frame cut
// short, after which the next ones are read from the wrong place.
constexpr std::chrono::seconds PartialFrameLimit{5};

uint16_t NextId(uint16_t id)
{
    // After 65535 the count goes back to START_NETWORK_ID; a plain increment would wrap to 0.
    return id == UINT16_MAX ? MULTI_DATA::START_NETWORK_ID : static_cast<uint16_t>(id + 1);
}
} // namespace multi_connection

void MultiManagerCtrl::Deliver(SocketData frame)
{
    // Taken while Route's caller holds lockThis, so code that holds _Lock must not ask for
    // lockThis, or two threads could wait for each other.
    const std::scoped_lock lock(_Lock);
    _Arrivals.push_back(std::move(frame));
}

std::vector<SocketData> MultiManagerCtrl::TakeArrivals()
{
    const std::scoped_lock lock(_Lock);
    return std::exchange(_Arrivals, {});
}

MultiConnection::~MultiConnection()
{
    StopThread();
}

void MultiConnection::initThread(bool force)
{
    if (!socketThread.joinable())
    {
        threadLoopFlag = true;
        // Set before the thread starts; set after, it could overwrite the false of a worker that
        // has already ended.
        _IsThreadAlive = true;
        socketThread = std::thread(&MultiConnection::threadLoopMain, this);
    }
    else if (force)
    {
        RequestThreadState(THREAD_RNO::REBOOT);
    }
}

void MultiConnection::Reconnect(const std::string& host, int port)
{
    {
        const std::scoped_lock lock(lockThis);
        Host = host;
        Port = port;
    }
    RequestThreadState(THREAD_RNO::REBOOT);
}

void MultiConnection::RequestThreadState(THREAD_RNO state)
{
    // Changing the state under the lock closes the gap between a sleeper's check and its wait, in
    // which the wake-up would be lost.
    const std::scoped_lock lock(lockThis);
    tRno = state;
    _Wake.notify_all();
}

void MultiConnection::ResetConnection()
{
    // Comes before closeSocket: a connection attempt still running then finds the state changed
    // and does not install its socket afterwards.
    RequestThreadState(THREAD_RNO::INVALID);
    closeSocket();
    sendSocket.clear();
    resetNetworkID();
    const std::scoped_lock lock(lockThis);
    sendEntry.clear();
    NetworkObject.clear();
    receiveDataList.clear();
}

void MultiConnection::StopThread()
{
    threadLoopFlag = false;
    RequestThreadState(THREAD_RNO::INVALID);
    if (socketThread.joinable())
    {
        socketThread.join();
    }
    closeSocket();
}

bool MultiConnection::isConnect() const
{
    const Socket socket = CurrentSocket();
    return socket && tRno == THREAD_RNO::MAINLOOP && socket->IsConnected();
}

// A worker in the middle of a pass keeps its own reference, so the socket closes when that pass ends.
void MultiConnection::closeSocket()
{
    const std::scoped_lock lock(lockThis);
    tcpSocket.reset();
}

MultiConnection::Socket MultiConnection::CurrentSocket() const
{
    const std::scoped_lock lock(lockThis);
    return tcpSocket;
}

std::vector<uint8_t> MultiConnection::getIpAddress() const
{
    const Socket socket = CurrentSocket();
    return socket ? socket->LocalAddress() : std::vector<uint8_t>();
}

void MultiConnection::writeSocket(const SocketData& frame)
{
    // A frame written without a connection is dropped, not kept for the next one.
    if (!isConnect())
    {
        return;
    }
    SocketData sealed = frame;
    // The checksum covers the encoded bytes, matching the reader, which checks it before decoding.
    // Working on a copy leaves the caller's frame plain.
    sealed.encode(ConvertKey);
    sealed.setCrc();
    sendSocket.insert(sendSocket.end(), sealed.data.begin(), sealed.data.end());
}

void MultiConnection::sendSocketDataEntry()
{
    const std::scoped_lock lock(lockThis);
    // sendSocket is filled without a lock, so this and writeSocket must run on the same thread;
    // only here do the bytes become visible to the worker.
    sendEntry.insert(sendEntry.end(), sendSocket.begin(), sendSocket.end());
    sendSocket.clear();
}

uint16_t MultiConnection::getNetworkID()
{
    const std::scoped_lock lock(lockThis);
    uint16_t id = networkId;
    // With networkId 40 and channels at 40 and 41, this returns 42 and leaves 43 for the next
    // call. The loop needs at least one free id to end.
    while (NetworkObject.contains(id))
    {
        id = multi_connection::NextId(id);
    }
    networkId = multi_connection::NextId(id);
    return id;
}

void MultiConnection::addNetworkObject(const std::shared_ptr<MultiManagerCtrl>& ctrl)
{
    const std::scoped_lock lock(lockThis);
    NetworkObject[ctrl->networkId] = ctrl;
}

void MultiConnection::releaseNetworkObject(const MultiManagerCtrl& ctrl)
{
    const std::scoped_lock lock(lockThis);
    // A channel from before a reset may name an id that now belongs to another.
    const auto entry = NetworkObject.find(ctrl.networkId);
    if (entry != NetworkObject.end() && entry->second.get() == &ctrl)
    {
        NetworkObject.erase(entry);
    }
}

void MultiConnection::DeployReceiveDataList()
{
    const std::scoped_lock lock(lockThis);
    // The list is emptied first because Route may push frames back into it; those whose channel is
    // still absent are held again in their old order.
    for (SocketData& frame : std::exchange(receiveDataList, {}))
    {
        Route(std::move(frame));
    }
}

void MultiConnection::ClearReceiveDataList()
{
    const std::scoped_lock lock(lockThis);
    receiveDataList.clear();
}

// The caller holds lockThis.
void MultiConnection::Route(SocketData frame)
{
    const auto entry = NetworkObject.find(frame.getNetworkId());
    if (entry != NetworkObject.end())
    {
        entry->second->Deliver(std::move(frame));
    }
    else
    {
        // A peer that names channels which never come cannot make the list grow without end.
        if (receiveDataList.size() >= multi_connection::MostHeldFrames)
        {
            receiveDataList.erase(receiveDataList.begin());
        }
        receiveDataList.push_back(std::move(frame));
    }
}

void MultiConnection::threadLoopMain()
{
    try
    {
        while (threadLoopFlag)
        {
            StepThread();
            Sleep(multi_connection::PassInterval, tRno);
        }
    }
    catch (const std::exception&)
    {
        // The manager's watchdog reports a worker that has ended.
    }
    _IsThreadAlive = false;
}

void MultiConnection::StepThread()
{
    const THREAD_RNO state = tRno;
    switch (state)
    {
    case THREAD_RNO::INVALID: break;
    case THREAD_RNO::INIT:
        if (setupSocket())
        {
            Advance(state, THREAD_RNO::MAINLOOP);
        }
        else
        {
            // Waits 5 seconds between attempts, but a new state ends the wait at once.
            Sleep(multi_connection::RetryInterval, state);
        }
        break;
    case THREAD_RNO::MAINLOOP:
        if (const Socket socket = CurrentSocket(); socket && socket->IsConnected())
        {
            sendSocketData(*socket);
            if (!readSocketData(*socket))
            {
                // The state stays MAINLOOP without a socket, so the worker idles and does not
                // reconnect until REBOOT or INIT is requested.
                closeSocket();
            }
        }
        break;
    case THREAD_RNO::REBOOT:
        closeSocket();
        Advance(state, THREAD_RNO::INIT);
        break;
    case THREAD_RNO::CLOSE:
        closeSocket();
        Advance(state, THREAD_RNO::INVALID);
        break;
    case THREAD_RNO::SHUTDOWN:
        closeSocket();
        threadLoopFlag = false;
        Advance(state, THREAD_RNO::INVALID);
        break;
    }
}

// A request that the main thread made during the step wins over the worker's own transition.
void MultiConnection::Advance(THREAD_RNO from, THREAD_RNO to)
{
    // If REBOOT arrives while INIT connects, tRno is no longer INIT, the exchange fails and the
    // next pass reboots.
    tRno.compare_exchange_strong(from, to);
}

void MultiConnection::Sleep(std::chrono::milliseconds time, THREAD_RNO state)
{
    std::unique_lock lock(lockThis);
    _Wake.wait_for(lock, time, [this, state] { return !threadLoopFlag || tRno != state; });
}

bool MultiConnection::setupSocket()
{
    std::unique_lock lock(lockThis);
    const std::string host = Host;
    const int port = Port;
    // Connecting can take 5 seconds, and holding the lock that long would stall other threads in
    // calls such as isConnect.
    lock.unlock();

    const auto socket = std::make_shared<engine::TcpSocket>();
    if (host.empty() || port == 0 || !socket->Connect(host, port, multi_connection::ConnectTimeoutMilliseconds))
    {
        return false;
    }
    socket->SetTimeouts(multi_connection::TransferTimeoutMilliseconds, multi_connection::TransferTimeoutMilliseconds);
    // Leftovers of the old stream would put the new one out of step from its first byte.
    _Unsent.clear();
    _Unread.clear();
    _PartialSince.reset();

    lock.lock();
    // A request may have come while unlocked; the new socket is then dropped instead of outliving
    // that request.
    if (tRno != THREAD_RNO::INIT)
    {
        return false;
    }
    tcpSocket = socket;
    return true;
}

void MultiConnection::sendSocketData(engine::TcpSocket& socket)
{
    {
        const std::scoped_lock lock(lockThis);
        _Unsent.insert(_Unsent.end(), sendEntry.begin(), sendEntry.end());
        sendEntry.clear();
    }
    // Small pieces, each only while there is room, so that a stalled peer never blocks the worker.
    size_t sent = 0;
    while (sent < _Unsent.size() && socket.IsWritable())
    {
        const size_t piece = std::min<size_t>(_Unsent.size() - sent, MULTI_DATA::SEND_BUF_SIZE);
        const int taken = socket.Send(std::span(_Unsent).subspan(sent, piece));
        if (taken <= 0)
        {
            break;
        }
        sent += static_cast<size_t>(taken);
        _HasSent = true;
    }
    // Only what the socket took is removed: if 200 of 500 bytes went out, the other 300 go first
    // in the next pass.
    _Unsent.erase(_Unsent.begin(), _Unsent.begin() + static_cast<std::ptrdiff_t>(sent));
}

bool MultiConnection::readSocketData(engine::TcpSocket& socket)
{
    // What has arrived is read before a partial frame's age is judged: a worker that was held up for a while may find
    // the rest of the frame already waiting.
    if (!ReadAvailable(socket))
    {
        return false;
    }
    return !_PartialSince || std::chrono::steady_clock::now() - *_PartialSince <= multi_connection::PartialFrameLimit;
}

bool MultiConnection::ReadAvailable(engine::TcpSocket& socket)
{
    std::array<uint8_t, MULTI_DATA::SEND_BUF_SIZE> piece{};
    while (tRno == THREAD_RNO::MAINLOOP && socket.IsReadable())
    {
        const int received = socket.Receive(piece);
        if (received <= 0)
        {
            return socket.IsConnected();
        }
        _Unread.insert(_Unread.end(), piece.begin(), piece.begin() + received);
        if (!RouteCompleteFrames())
        {
            return false;
        }
    }
    return true;
}

bool MultiConnection::RouteCompleteFrames()
{
    bool isRouted = false;
    while (_Unread.size() >= MULTI_DATA::HEADER_SIZE)
    {
        const uint16_t size = BitConv::ToUInt16(_Unread, MULTI_DATA::HEADER_DATA_SIZE);
        // The size counts the header too. A smaller value cannot be a frame, and 0 would take
        // nothing out of _Unread.
        if (size < MULTI_DATA::EMPTY_FRAME_SIZE)
        {
            return false;
        }
        // With 150 bytes and frames of 100 and 80, the first is routed and the remaining 50 wait
        // for 30 more.
        if (_Unread.size() < size)
        {
            break;
        }
        SocketData frame;
        frame.data.assign(_Unread.begin(), _Unread.begin() + size);
        _Unread.erase(_Unread.begin(), _Unread.begin() + size);
        if (!frame.checkCrc())
        {
            return false;
        }
        frame.decode(ConvertKey);
        const std::scoped_lock lock(lockThis);
        Route(std::move(frame));
        isRouted = true;
    }
    if (_Unread.empty())
    {
        _PartialSince.reset();
    }
    else if (isRouted || !_PartialSince)
    {
        // A completed frame makes the rest a new partial one with a fresh start time. Without one
        // the old time stays, so bytes that trickle in do not extend the limit.
        _PartialSince = std::chrono::steady_clock::now();
    }
    return true;
}
