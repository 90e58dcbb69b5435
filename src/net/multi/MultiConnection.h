#pragma once

#include "net/multi/wire/SocketData.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace engine
{
class TcpSocket;
}

/// A channel's end of the connection. The worker only ever touches this, so a channel may go at any time.
class MultiManagerCtrl
{
public:
    uint16_t networkId = 0; ///< 0 is none. Main thread only.

    void Deliver(SocketData frame);
    std::vector<SocketData> TakeArrivals();

private:
    std::mutex _Lock;
    std::vector<SocketData> _Arrivals;
};

/// One TCP connection on a worker thread: sends the queued frames and routes arriving ones by their network id.
class MultiConnection
{
public:
    enum class THREAD_RNO
    {
        INVALID,
        INIT, ///< Connecting.
        MAINLOOP,
        REBOOT, ///< Close, then connect to the current target.
        CLOSE,
        SHUTDOWN,
    };

    std::atomic<uint32_t> ConvertKey = 0; ///< The session's scramble key.

    MultiConnection() = default;
    MultiConnection(const MultiConnection&) = delete;
    MultiConnection& operator=(const MultiConnection&) = delete;
    ~MultiConnection();

    /// Starts the worker; with `force`, a running worker reconnects.
    void initThread(bool force);
    /// Makes the worker drop its connection and connect to this target.
    void Reconnect(const std::string& host, int port);
    void RequestThreadState(THREAD_RNO state);
    bool isConnect() const;
    void closeSocket();
    /// The bytes of this end's address; empty without a connection.
    /// Not called yet: a lobby that shows the local address would read this.
    std::vector<uint8_t> getIpAddress() const;

    /// Queues a scrambled and sealed copy of the frame; dropped while not connected.
    void writeSocket(const SocketData& frame);
    /// Hands the frames queued since the last call to the worker, so that one game frame leaves as one batch.
    void sendSocketDataEntry();

    /// The next free automatic id.
    uint16_t getNetworkID();
    void resetNetworkID() { networkId = MULTI_DATA::START_NETWORK_ID; }
    void addNetworkObject(const std::shared_ptr<MultiManagerCtrl>& ctrl);
    void releaseNetworkObject(const MultiManagerCtrl& ctrl);
    /// Delivers the frames that arrived before their channel existed.
    void DeployReceiveDataList();
    void ClearReceiveDataList();
    /// Holds the worker between its steps for as long as the lock is kept, as a busy machine may.
    [[nodiscard]] std::unique_lock<std::mutex> HoldWorker() { return std::unique_lock(lockThis); }

protected:
    /// Closes the connection and forgets every queued frame and every channel.
    void ResetConnection();
    /// Closes the connection and waits for the worker to end.
    void StopThread();
    /// Whether a worker was started and has ended without being stopped.
    bool HasThread() const { return socketThread.joinable() && _IsThreadAlive; }
    bool HasThreadDied() const { return socketThread.joinable() && !_IsThreadAlive; }
    /// Whether the worker has sent anything since the last call.
    bool TakeHasSent() { return _HasSent.exchange(false); }

private:
    using Socket = std::shared_ptr<engine::TcpSocket>;

    void threadLoopMain();
    void StepThread();
    void Advance(THREAD_RNO from, THREAD_RNO to);
    void Sleep(std::chrono::milliseconds time, THREAD_RNO state);
    bool setupSocket();
    Socket CurrentSocket() const;
    void sendSocketData(engine::TcpSocket& socket);
    /// False when the stream is broken or cannot be trusted any more.
    bool readSocketData(engine::TcpSocket& socket);
    bool ReadAvailable(engine::TcpSocket& socket);
    bool RouteCompleteFrames();
    void Route(SocketData frame);

    std::thread socketThread;
    std::atomic<THREAD_RNO> tRno = THREAD_RNO::INVALID;
    std::atomic<bool> threadLoopFlag = true;
    std::atomic<bool> _IsThreadAlive = false;
    std::atomic<bool> _HasSent = false;

    // Main thread only.
    uint16_t networkId = MULTI_DATA::START_NETWORK_ID;
    std::vector<uint8_t> sendSocket;

    // Shared, under lockThis.
    mutable std::mutex lockThis;
    std::condition_variable _Wake;
    std::string Host;
    int Port = 0;
    Socket tcpSocket;
    std::vector<uint8_t> sendEntry;
    std::map<uint16_t, std::shared_ptr<MultiManagerCtrl>> NetworkObject;
    std::vector<SocketData> receiveDataList;

    // Worker only: the rest of a batch that the socket did not take, and the start of an incomplete frame with the
    // time when its first byte came.
    std::vector<uint8_t> _Unsent;
    std::vector<uint8_t> _Unread;
    std::optional<std::chrono::steady_clock::time_point> _PartialSince;
};
