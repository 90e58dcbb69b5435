#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drive
{

/// Stands between the game and its server, passing everything on, and spoils the answers to the requests that a script
/// names, the way a bad network or a broken gateway would.
class FaultyLink
{
public:
    enum class Fault
    {
        /// The answer's first half, complete as far as HTTP knows.
        Cut,
        /// A few bytes of the answer replaced.
        Garble,
        /// Each member of the answer holds a value of another kind.
        Types,
        /// An answer without any of its members.
        Missing,
        /// An answer with one of its members, at any depth, left out: from every element, for a member of a list's
        /// elements.
        Lack,
        /// The server's refusal of a banned account, naming a player id.
        Banned,
        /// The server has acted, but a gateway answers 500.
        Error,
        /// A gateway's HTML page with 502, before the server has seen the request.
        Page,
        /// The server has acted, and the connection breaks before its answer.
        Drop,
        /// The server has acted, and its answer never comes.
        Never,
        /// The answer, a second and a half late.
        Late,
        /// The server has acted, and the game gets the answer to the previous request of the same path again.
        Stale,
    };

    /// Listens on a free loopback port and passes requests on to the server at `target`.
    explicit FaultyLink(const std::string& target);
    ~FaultyLink();
    FaultyLink(const FaultyLink&) = delete;
    FaultyLink& operator=(const FaultyLink&) = delete;

    const std::string& Url() const { return _url; }
    void SetTarget(const std::string& target);

    static std::optional<Fault> ParseFault(std::string_view name);
    /// The next requests whose path is `path` meet these faults, one each, in turn.
    void Arm(const std::string& path, const std::vector<Fault>& faults);
    /// From now on, an answer for which no fault is armed meets `fault` once in `every` answers, by the link's dice,
    /// and the answers of each path at most once until the next call, so that a request sent again gets through; 0
    /// ends it.
    void Scatter(Fault fault, int every);
    /// Seeds the dice that choose the scattered answers, the garbled bytes and the members left out.
    void Seed(unsigned seed);
    /// What the faults have done so far, one line each: the path, the fault and, for a member left out, its place.
    std::vector<std::string> Log() const;
    /// How many requests of that path have come by.
    int Seen(const std::string& path) const;
    /// Every path that has come by, in the order of its first request.
    std::vector<std::string> SeenPaths() const;
    /// How many of the faults armed for that path are still waiting for their request.
    int Pending(const std::string& path) const;

private:
    struct State;

    std::unique_ptr<State> _state;
    std::string _url;
};

} // namespace drive
