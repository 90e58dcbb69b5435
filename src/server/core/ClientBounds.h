#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server
{

// How often each client may do one thing: a burst at once, then one more every `SecondsPerUse`. The counts live in
// memory, so a restart forgives them; clients that have their whole burst back are forgotten.
class Allowance
{
public:
    Allowance(int burst, int64_t secondsPerUse) : _Burst(burst), _SecondsPerUse(secondsPerUse) {}

    // Uses one of the client's turns, if it has one left at `now`.
    bool Take(const std::string& client, int64_t now);
    // Returns a turn that was taken for something that did not happen after all.
    void GiveBack(const std::string& client);

private:
    // Beyond this many clients, those that have their burst back are forgotten before a new one is added.
    static constexpr size_t SweptAbove = 100'000;

    const int _Burst;
    const int64_t _SecondsPerUse;
    std::mutex _Mutex;
    // When each client will have its whole burst back.
    std::unordered_map<std::string, int64_t> _FullAt;
};

// Stretching a password holds a worker for a while, so that only a few requests may do it at once and a few more wait
// for their turn; the rest are told that the server is busy, and the API's other requests keep their workers.
class HashingSlots
{
public:
    static constexpr int Slots = 4;
    static constexpr int Waiters = 4;
    static constexpr int WaitMilliseconds = 2000;

    // Whether a slot was had; one that was must be left.
    bool Enter();
    void Leave();

private:
    std::mutex _Mutex;
    std::condition_variable _Freed;
    int _Busy = 0;
    int _Waiting = 0;
};

// What the game API bounds for each client while the server runs.
struct ClientBounds
{
    // New devices and new players that one address may make: a party of players who start together is let through,
    // a client that makes accounts in a loop is slowed to one a minute.
    Allowance DevicesPerAddress{200, 60};
    Allowance PlayersPerAddress{200, 60};
    // Tokens that one device may be issued: a game asks for one each time it starts and once a day, and a player may
    // start it again and again in an evening; a client that asks in a loop is slowed to one every 6 seconds. The rows
    // stay few whatever the pace, since a new token retires the device's oldest beyond a few.
    Allowance TokensPerDevice{200, 6};
    // Migration codes that one device and one address may publish.
    Allowance PublishesPerDevice{5, 10 * 60};
    Allowance PublishesPerAddress{20, 60};
    // Passwords that one address may have judged, of migration codes and membership accounts together.
    Allowance JudgedTriesPerAddress{30, 2 * 60};
    HashingSlots Hashing;
};

} // namespace server
