#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace server
{

/// Requests held on their connections, each until what it waits for happens, or until its server takes it out when its
/// wait lapses. A held request holds no worker: resuming it only hands it to the server to be carried out again.
class Parking
{
public:
    using Resume = std::function<void()>;

    /// Holds a request until `Wake(cause)`; the id takes it out again.
    uint64_t Park(const std::string& cause, Resume resume);
    /// Resumes every request held for this cause, and forgets them.
    void Wake(const std::string& cause);
    /// Forgets a held request; whether it was still held, that is, not resumed.
    bool Unpark(uint64_t id);

private:
    std::mutex _Mutex;
    uint64_t _LastId = 0;
    std::map<uint64_t, std::pair<std::string, Resume>> _Held;
    std::multimap<std::string, uint64_t> _ByCause;
};

/// Thrown by a handler whose request waits for something and may be held: the request is carried out again once
/// `Parking` resumes it, or, with `ApiRequest::HasWaited`, once `For` has passed.
struct Parked
{
    std::chrono::steady_clock::duration For;
    /// Takes the request out of its parking; whether it was still held.
    std::function<bool()> Unpark;
};

} // namespace server
