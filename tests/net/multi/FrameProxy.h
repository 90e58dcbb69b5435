#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace multi_peer
{
/// What a bad link does to the frames of a session, both ways.
struct LinkFaults
{
    int MostDelayMilliseconds = 0; ///< Each frame is held back by up to this long, in order.
    int SpikeMilliseconds = 0;     ///< Now and then a frame is held back this long instead.
    uint32_t Seed = 1;
};

/// How a frame is spoilt.
enum class Spoil
{
    Garble,   ///< A few bytes flipped, the seal left as it was.
    Truncate, ///< Cut short; the frames after it follow.
    Garbage,  ///< The payload replaced by random bytes and sealed again, as a broken peer would send it.
};

/// A link between one peer and the matching and session servers. The peer asks this link's matching port; the
/// matching talk passes unchanged but for the session server's address, which becomes this link's own, so that the
/// session then runs through it with the given faults.
class FrameProxy
{
public:
    FrameProxy(std::string matchingHost, int matchingPort, uint32_t key, LinkFaults faults);
    ~FrameProxy();
    FrameProxy(const FrameProxy&) = delete;
    FrameProxy& operator=(const FrameProxy&) = delete;

    int MatchingPort() const;
    /// Spoils one of the next few session frames, chosen at random with its direction, and the rest pass.
    void SpoilSoon(Spoil spoil);
    /// Whether the spoilt frame has gone by.
    bool HasSpoilt() const { return _HasSpoilt; }
    /// The frames held back so far, and the longest hold in milliseconds.
    int DelayedFrames() const { return _DelayedFrames; }
    int LongestDelayMilliseconds() const { return _LongestDelay; }

private:
    struct Listener;

    void AcceptLoop(Listener& listener, bool isSession);
    void Carry(int from, int to, bool isSession, bool isToPeer);
    /// Whether this session frame is the one to spoil, and if so spoils it; the bytes to send, empty for none.
    std::vector<uint8_t> Pass(std::vector<uint8_t> frame, bool isSession, bool isToPeer);
    std::vector<uint8_t> PointAtSession(std::vector<uint8_t> frame);
    int HoldFor();

    std::string _MatchingHost;
    int _MatchingPort;
    uint32_t _Key;
    LinkFaults _Faults;
    std::unique_ptr<Listener> _MatchingFront;
    std::unique_ptr<Listener> _SessionFront;

    std::mutex _Lock;
    std::mt19937 _Dice;
    std::string _SessionHost;
    int _SessionPort = 0;
    std::vector<int> _Sockets;
    std::vector<std::thread> _Accepting;
    std::vector<std::thread> _Pumps;
    int _SpoilCountdown = 0; ///< Session frames left before the spoilt one; 0 for none armed.
    bool _SpoilsToPeer = false;
    Spoil _Spoil = Spoil::Garble;
    std::atomic<bool> _HasSpoilt = false;
    std::atomic<bool> _IsStopping = false;
    std::atomic<int> _DelayedFrames = 0;
    std::atomic<int> _LongestDelay = 0;
};
} // namespace multi_peer
