#include "server/multi/FrameListener.h"

#include "server/core/Acceptor.h"
#include "server/core/AccountHoldings.h"
#include "server/core/FairShare.h"
#include "server/core/Party.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>
#include <utility>

namespace server::multi
{
namespace asio = boost::asio;

namespace frame_listener
{
// A link's activity is marked in the pool at most this often: often enough to tell the idle from the busy.
constexpr auto TouchPeriod = std::chrono::seconds(1);
// Links looked at for one newcomer among those that have spoken, for one whose key does not wait in the kernel. Among
// the silent no bound is needed: one found to have spoken meanwhile leaves them as it is looked at, so each is looked
// at once, and the first still silent ends the look.
constexpr size_t MostSpokenLookedAt = 16;
// How often the links that have shown no key are looked at for the end of their time, while there are any.
constexpr auto SweepPeriod = std::chrono::milliseconds(100);
// How often the first in the line for a turn is offered a place, while any wait: a place that may go to a turn waits
// for it meanwhile, so this is what the first waits beyond the end of a turn.
constexpr auto WakePeriod = std::chrono::milliseconds(20);

// Answers a request that finds no place with the owner's word for it, and closes the link once that has gone.
void Decline(FrameLink& link, const SocketData& frame, const FrameListener::Refusal& refuse)
{
    const std::vector<SocketData> answer = refuse ? refuse(frame) : std::vector<SocketData>();
    if (answer.empty())
        return link.Close();
    for (size_t i = 0; i + 1 < answer.size(); ++i)
        link.Send(answer[i]);
    link.SendAndClose(answer.back());
}

// Links that keep their places against the shares for a while (in play, or within their account's turn), each under
// its party with its account and by when it is to be looked at again, and what they hold by every level's key (the
// empty key for all of them) with how many groups hold some within each. Under the listener's lock.
class KeptShares
{
public:
    using Clock = std::chrono::steady_clock;

    // Counts `id` under `holder` until `until`, or no longer where that has passed by `now`. One counted already is
    // looked at again by `until` at the latest: one whose time was put off meanwhile is put off then.
    void Set(uint64_t id, const std::function<Party()>& holder, Clock::time_point until, Clock::time_point now)
    {
        auto found = _Kept.find(id);
        if (until <= now)
            return Remove(id);
        if (found == _Kept.end())
        {
            found = _Kept.emplace(id, Kept{.Holder = holder()}).first;
            CountOf(found->second.Holder, 1);
        }
        // One held until told otherwise is looked at again only when its owner says so.
        if (until < found->second.Due)
        {
            found->second.Due = until;
            _Ends.emplace(until, id);
        }
    }

    void Remove(uint64_t id)
    {
        const auto found = _Kept.find(id);
        if (found == _Kept.end())
            return;
        CountOf(found->second.Holder, -1);
        _Kept.erase(found);
    }

    bool Contains(uint64_t id) const { return _Kept.contains(id); }

    // Hands each whose time has come by `now` to `again`, which sets it anew or removes it.
    template <typename Again>
    void LookAgain(Clock::time_point now, const Again& again)
    {
        while (!_Ends.empty() && _Ends.begin()->first <= now)
        {
            const auto [due, id] = *_Ends.begin();
            _Ends.erase(_Ends.begin());
            const auto found = _Kept.find(id);
            if (found == _Kept.end() || found->second.Due != due)
                continue;
            found->second.Due = Clock::time_point::max();
            again(id);
        }
    }

    // Whether the party of a kept link holds more than its share of `places` among the kept at some level, a newcomer
    // of `newcomer` counted among the groups there: the places shared by the networks kept, each network's share by
    // its addresses kept, each address's by its accounts. The newcomer, who would be kept too, counts where it stands
    // beside the holder.
    bool IsOverShare(uint64_t id, const Party& newcomer, size_t places) const
    {
        const auto found = _Kept.find(id);
        if (found == _Kept.end())
            return false;
        const auto heldOf = [this](const std::string& key) {
            const auto held = _Held.find(key);
            return held == _Held.end() ? size_t{0} : held->second;
        };
        const auto& levels = found->second.Holder.Levels();
        const auto& coming = newcomer.Levels();
        double share = static_cast<double>(places);
        std::string parent;
        for (size_t level = 0; level < levels.size(); ++level)
        {
            const auto groups = _Groups.find(parent);
            size_t present = groups == _Groups.end() ? 0 : groups->second;
            const bool isBeside = level < coming.size() && (level == 0 || coming[level - 1].key == parent);
            if (isBeside && coming[level].key != levels[level].key && heldOf(coming[level].key) == 0)
                ++present;
            share /= static_cast<double>(std::max<size_t>(present, 1));
            if (static_cast<double>(heldOf(levels[level].key)) > share)
                return true;
            parent = levels[level].key;
        }
        return false;
    }

private:
    struct Kept
    {
        Party Holder;
        // When it is looked at again: the end of its time as it last stood, `Clock::time_point::max()` for none.
        Clock::time_point Due = Clock::time_point::max();
    };

    // Adds `by` to what the party's groups hold, and its groups to those that hold some.
    void CountOf(const Party& party, int by)
    {
        std::string parent;
        _Held[parent] += by;
        for (const auto& level : party.Levels())
        {
            size_t& held = _Held[level.key];
            if (held == 0 || held + by == 0)
                _Groups[parent] += by;
            held += by;
            if (held == 0)
                _Held.erase(level.key);
            if (_Groups[parent] == 0)
                _Groups.erase(parent);
            parent = level.key;
        }
    }

    std::unordered_map<uint64_t, Kept> _Kept;
    std::set<std::pair<Clock::time_point, uint64_t>> _Ends;
    std::unordered_map<std::string, size_t> _Held;
    std::unordered_map<std::string, size_t> _Groups;
};

// The served links of players who have never fought, the idlest first, among which a newcomer of a player who has
// takes its place in a full pool. One that its owner holds back (not yet answered, or in play) stands out of the order
// until then, and is judged again when that time comes, or when its owner says so, so that a newcomer finds the idlest
// that may go however many may not. Under the listener's lock.
class UnfoughtLinks
{
public:
    using Clock = std::chrono::steady_clock;
    // From when a link may go: `Clock::time_point::max()` until its owner says otherwise, one passed for at once.
    using MayGoFrom = std::function<Clock::time_point(uint64_t id)>;

    // Held back ones whose time has come judged again for one newcomer, and links in the order looked at; those left
    // wait for the next.
    static constexpr size_t MostJudged = 64;
    static constexpr size_t MostLookedAt = 16;

    void Hold(uint64_t id, Clock::time_point touched)
    {
        if (_Links.emplace(id, Link{.Touched = touched}).second)
            _Idlest.emplace(touched, id);
    }

    void Release(uint64_t id)
    {
        const auto found = _Links.find(id);
        if (found == _Links.end())
            return;
        Unplace(id, found->second);
        _Links.erase(found);
    }

    void Touch(uint64_t id, Clock::time_point to)
    {
        const auto found = _Links.find(id);
        if (found == _Links.end())
            return;
        Unplace(id, found->second);
        found->second.Touched = to;
        Place(id, found->second, found->second.HeldBackUntil);
    }

    // Keeps a link out of the order until `until`; `Clock::time_point::min()` puts it back at once.
    void HoldBack(uint64_t id, Clock::time_point until)
    {
        const auto found = _Links.find(id);
        if (found == _Links.end())
            return;
        Unplace(id, found->second);
        Place(id, found->second, until);
    }

    // The idlest link that `mayGoFrom` lets go by `now`, or none.
    std::optional<uint64_t> Idlest(Clock::time_point now, const MayGoFrom& mayGoFrom)
    {
        for (size_t judged = 0; judged < MostJudged && !_HeldBack.empty() && _HeldBack.begin()->first <= now; ++judged)
            HoldBack(_HeldBack.begin()->second, mayGoFrom(_HeldBack.begin()->second));
        for (size_t looked = 0; looked < MostLookedAt && !_Idlest.empty(); ++looked)
        {
            const uint64_t id = _Idlest.begin()->second;
            // One whose standing its owner changed a moment ago, before its strand told the listener, is judged as it
            // stands.
            const auto until = mayGoFrom(id);
            if (until <= now)
                return id;
            HoldBack(id, until);
        }
        return std::nullopt;
    }

private:
    struct Link
    {
        Clock::time_point Touched;
        Clock::time_point HeldBackUntil = Clock::time_point::min();
    };

    void Place(uint64_t id, Link& link, Clock::time_point until)
    {
        link.HeldBackUntil = until > Clock::now() ? until : Clock::time_point::min();
        if (link.HeldBackUntil == Clock::time_point::min())
            _Idlest.emplace(link.Touched, id);
        else
            _HeldBack.emplace(link.HeldBackUntil, id);
    }

    void Unplace(uint64_t id, const Link& link)
    {
        if (link.HeldBackUntil == Clock::time_point::min())
            _Idlest.erase({link.Touched, id});
        else
            _HeldBack.erase({link.HeldBackUntil, id});
    }

    std::unordered_map<uint64_t, Link> _Links;
    std::set<std::pair<Clock::time_point, uint64_t>> _Idlest;
    std::set<std::pair<Clock::time_point, uint64_t>> _HeldBack;
};
} // namespace frame_listener

size_t FrameListener::RefusalLinksOf(size_t links)
{
    return std::clamp<size_t>(links / 32, 1, 256);
}

struct FrameListener::State : std::enable_shared_from_this<FrameListener::State>
{
    using Clock = std::chrono::steady_clock;

    // What a link has shown of its player, lowest first.
    enum class Rank
    {
        Silent, // it has sent nothing
        Spoken, // it has sent something, but no whole frame with a key that the owner accepts
        Shown,  // it has sent such a frame
    };

    // A link that the listener holds, serving or answering a refused newcomer.
    struct Held
    {
        std::shared_ptr<FrameLink> Link;
        bool IsServed = false;
        bool IsShown = false;
        // The account that its key speaks for, if it has shown one that does, and whether its player has fought; and
        // when its place was last marked active, by which that account's links are ordered.
        std::string Account;
        bool HasFought = false;
        Clock::time_point Touched;
        // Until when a served link that has shown no key holds its place.
        Clock::time_point Until;
    };

    ReadyWork& Ready;
    // A refused newcomer holds a place of the refusals' pool while it is answered, and beyond that pool is closed at
    // once, so the listener's descriptors are bound by its pools and its acceptor counts none as closing.
    server::Acceptor Accepting{Ready.Context(), server::Acceptor::Batch};
    uint32_t Key;
    FrameListener::Limits Limits;
    std::chrono::milliseconds UnshownLife;
    std::shared_ptr<LinkBudget> Budget = std::make_shared<LinkBudget>();
    std::function<void(FrameLink&)> OnOpen;
    FrameLink::FrameHandler OnFrame;
    std::function<void(FrameLink&)> OnClose;
    FrameListener::Refusal Refuse;
    FrameListener::Vouch Vouch;
    std::mutex Lock;
    // The served places, held by the links that have shown a key (by network, address and the key's account, those of
    // players who have fought apart from those of players who never have) and by those that have not (by network and
    // address), and the places that answer a refused newcomer; their ids are never used twice. The served pools are
    // judged as one: a newcomer takes a place of the rank below its own before any share is weighed, and within a rank
    // the share of that rank's pool decides, taking no turns among a crowd of more
    // networks than places (`FairShare::Displacing::EndsALink`); only among links of accounts, each within its share,
    // do turns decide then (`AccountHoldings::TurnFor`). A refusal is answered as soon as its request comes, so
    // a crowd of networks may take turns among the refusals' places, but only at those of links silent past their grace
    // (`AdmitWaiting`). Each served link that has shown no key weighs among the refusals too (`FairShare::Weigh`), so
    // that the refusals judge a party by the places that it holds of the listener without a key: the networks holding
    // the served places with such links are the heaviest there and give their waiting places up first, and a newcomer
    // whose network holds none keeps its own while it waits for its request, however fast such a crowd opens links. The
    // links that have shown a key (a LAN party behind one address) weigh nothing there, or the party's next player, a
    // moment slow to ask, would be told at once that the server is crowded.
    size_t Places;
    // A keyed newcomer is weighed by the shares of its own kind's pool only (`ShownOf`), so that a crowd of accounts
    // that are only made wins nothing by the shares of the links of players who have fought.
    FairShare ShownUnfought;
    FairShare ShownFought;
    FairShare Unshown;
    FairShare Refused;
    std::unordered_map<uint64_t, Held> Links;
    /// The served links that have shown no key, by id, with when they came: ids grow with time, so the first is the
    /// oldest. Those that have sent no whole frame, among which a link that the kernel holds bytes for has spoken
    /// and moves to the spoken as it is looked at, and those known to have spoken.
    std::map<uint64_t, Clock::time_point> Silent;
    std::map<uint64_t, Clock::time_point> Spoken;
    /// The served links that showed a key as they came, by id, the oldest first, among which those that have read
    /// since leave as they are looked at (`UnreadOfAnAccountPastItsTurn`).
    std::set<uint64_t> Unread;
    /// The served links that have shown each account's key, idlest first.
    AccountHoldings Accounts{Limits.LinksPerAccount, Limits.Turn};
    /// The served links that have shown no key by the end of their time, and the one timer that ends them: running
    /// while there are any, a link's own would cost each a timer, a wait and a step.
    std::set<std::pair<Clock::time_point, uint64_t>> Deadlines;
    asio::steady_timer Sweeper{asio::make_strand(Ready.Context())};
    bool IsSweeping = false;
    uint64_t LastId = 0;
    /// The served links that their owner holds in play, and those whose accounts are within their turns: each keeps its
    /// place against the shares only within its party's share of the places among those so kept (`MayGoToShare`), so
    /// that a crowd that holds more seats in play, or more fresh accounts' seats, than its share gives them up as it
    /// would any other, while the few networks that play, or that came a moment ago, hold theirs however many networks
    /// hold seats that are neither.
    frame_listener::KeptShares InPlay;
    frame_listener::KeptShares InTurn;
    /// The served links of players who have never fought, which a newcomer of a player who has takes first.
    frame_listener::UnfoughtLinks Unfought;
    /// Where a waiter stands in the line: a player who has fought before any who has not, as such a newcomer takes
    /// the place of one who has not before any turn is weighed, and among either, where its account stands for turns.
    struct LineStanding
    {
        bool IsUnfought = false;
        AccountHoldings::LinePlace Place;

        auto operator<=>(const LineStanding&) const = default;
    };
    /// Newcomers with a player's key that found no place and wait for a turn (`LineUp`), each in a place of the
    /// refusals' pool, in the order of where they stand (`LineStanding`), then of their coming; what each network and
    /// account has of the line; and the one timer that offers the first its turn.
    struct Waiter
    {
        LineStanding Place;
        std::string Account;
        std::string Network;
        Clock::time_point Until;
        std::shared_ptr<const SocketData> Frame;
        /// Seats it on its strand, if it finds a place now.
        std::function<bool(FrameLink&)> Seat;
        /// Its link's standing in the network threads' lines, hurried for each place that it is offered.
        std::shared_ptr<ReadyWork::Standing> Standing;
    };
    std::set<std::pair<LineStanding, uint64_t>> Line;
    std::unordered_map<uint64_t, Waiter> Waiters;
    std::unordered_map<std::string, size_t> WaitingNetworks;
    std::unordered_map<std::string, uint64_t> WaitingAccounts;
    asio::steady_timer Waker{asio::make_strand(Ready.Context())};
    bool IsWaking = false;

    State(ReadyWork& ready, uint32_t key, FrameListener::Limits limits)
        : Ready(ready), Key(key), Limits(limits),
          UnshownLife(limits.UnshownLife.count() > 0
                          ? limits.UnshownLife
                          : limits.Frames.FrameTime +
                                std::chrono::milliseconds(limits.Frames.MostFrameBytes * 1000 /
                                                          std::max<size_t>(1, limits.Frames.LeastBytesPerSecond))),
          Places(std::max<size_t>(limits.Links, RefusalLinksOf(limits.Links) + 1) - RefusalLinksOf(limits.Links)),
          ShownUnfought(Places, {}, FairShare::Displacing::EndsALink),
          ShownFought(Places, {}, FairShare::Displacing::EndsALink),
          Unshown(Places, {}, FairShare::Displacing::EndsALink),
          Refused(RefusalLinksOf(limits.Links), {}, FairShare::Displacing::EndsIt, FairShare::Turns::ToTheIdlest)
    {
        Budget->MostPartialBytes = limits.MostPartialBytes;
        Budget->MostQueuedBytes = limits.MostQueuedBytes;
    }

    // The player whose key the frame shows, as the owner judges it.
    std::optional<Player> VouchFor(const SocketData& frame) const
    {
        return Vouch ? Vouch(frame) : std::optional<Player>(Player());
    }

    // What a link that has read nothing yet has shown by what the kernel holds for it.
    std::pair<Rank, Player> RankInTheKernel(const FrameLink& link) const
    {
        if (!link.HasHeard())
            return {Rank::Silent, {}};
        if (const auto first = link.PeekFirstFrame())
            if (auto shown = VouchFor(*first))
                return {Rank::Shown, std::move(*shown)};
        return {Rank::Spoken, {}};
    }

    void Adopt(server::Acceptor::Accepted accepted)
    {
        const Party party = accepted.PeerParty();
        // Each link's steps are run in its line of the network threads' ready work.
        auto standing = std::make_shared<ReadyWork::Standing>();
        standing->party = party;
        const auto now = Clock::now();
        auto link = std::make_shared<FrameLink>(accepted.Into(asio::make_strand(Ready.ExecutorFor(standing))), Key,
                                                Limits.Frames, Budget, standing);
        // What it has shown by now: its key is checked before anything else is weighed.
        const auto [rank, shown] = RankInTheKernel(*link);
        const std::string& account = shown.Account;
        // A link that comes with its player's key takes its turns on the network threads as that account's, before
        // anything of it can be posted: one player's links from a crowd of networks are one party in the lines, whose
        // steps another player's wait behind one at a time, rather than one from each network.
        if (rank == Rank::Shown && !account.empty())
            standing->party = Party::OfAccount(account);
        // The served link whose place the newcomer takes, and the refused one whose place it takes among the refused.
        std::shared_ptr<FrameLink> servedVictim;
        std::shared_ptr<FrameLink> displaced;
        std::pair<std::shared_ptr<FrameLink>, std::shared_ptr<const SocketData>> displacedWaiter;
        bool isRefused = false;
        bool isAnsweredAtOnce = false;
        uint64_t id = 0;
        {
            const std::scoped_lock lock(Lock);
            id = ++LastId;
            // A player whose account has just come takes its first steps before those of the accounts that have held
            // their places for a turn, as it would take one of their places: a crowd of thousands of accounts, each
            // opening its link again as soon as it is answered, keeps a step of each in the lines, and a newcomer
            // among them would wait for all of them at each of its steps.
            if (rank == Rank::Shown && Accounts.IsWithinItsFirstTurn(account, now))
                standing->rank = 1;
            // In a full pool, a newcomer that has said nothing takes no one's place, or a crowd that opens links and
            // says nothing would take turns at the places of those that asked: it waits for its request among the
            // refused, and is judged again once that has come (`Promote`).
            bool isKnown = false;
            const bool isServed = (rank != Rank::Silent || HeldServed() < Places) &&
                                  AdmitServed(party, rank, shown, id, now, servedVictim, isKnown);
            standing->isKnown = isServed && isKnown;
            FairShare::Admission admission;
            if (isServed)
                Hold(id, link, party, rank, shown, now);
            else
            {
                isRefused = true;
                // Only a newcomer that has sent nothing waits for its request among the refused, and one with a
                // player's key waits there for a turn (`AdmitToTheLine`): one whose request has come without such a
                // key, or whose bytes make none that could be served, is answered in this one step, as is one beyond
                // even the answers that its party may have. A crowd whose links send a byte each thus takes no turns
                // at the places where players' newcomers wait for their requests.
                if (rank == Rank::Silent)
                {
                    admission = AdmitWaiting(party, id, now);
                    // A newcomer who may be a player waits for its request in the place of a waiter for a turn
                    // whose account was refused lately, the last of them in the line.
                    if (const auto hasty = LastRefusedLately();
                        !admission.Admitted() && hasty != Line.end() && Refused.Held() >= Refused.Size())
                    {
                        FreeWaiter(*hasty, now, displacedWaiter);
                        admission = Refused.Admit(party, id, now);
                    }
                }
                else if (rank == Rank::Shown)
                    admission = AdmitToTheLine(party, shown, id, now, displacedWaiter);
                isAnsweredAtOnce = !admission.Admitted();
                if (isAnsweredAtOnce && rank == Rank::Shown)
                    Accounts.Refused(account, now);
                if (!isAnsweredAtOnce)
                    Links.emplace(id, Held{.Link = link, .Touched = now});
            }
            if (admission.outcome == FairShare::Admission::Outcome::Displaced)
            {
                if (const auto found = Links.find(admission.displaced); found != Links.end())
                {
                    displaced = std::move(found->second.Link);
                    Links.erase(found);
                }
            }
            // Opened before another thread can find it among the links: a newcomer judged there meanwhile may take
            // its place, and the link gives it up on its strand, which must find it started, its close reported to
            // the owner.
            if (!isRefused)
                Open(*link, id, rank == Rank::Shown, now);
        }
        if (displacedWaiter.first)
            DeclineWaiter(std::move(displacedWaiter));
        // A served link that gives its place up is answered as a refused newcomer, unless it has said something.
        if (servedVictim)
            asio::post(servedVictim->Executor(),
                       [servedVictim, refuse = Refuse] { servedVictim->GiveUpPlace(refuse); });
        if (isAnsweredAtOnce)
            return link->RefuseAtOnce(Refuse);
        // A refused newcomer that gives its place up is answered all the same.
        if (displaced)
            asio::post(displaced->Executor(), [displaced, refuse = Refuse] { displaced->RefuseAtOnce(refuse); });
        if (isRefused)
            Answer(*link, id, party, standing);
    }

    size_t HeldServed() const { return ShownUnfought.Held() + ShownFought.Held() + Unshown.Held(); }

    // The pool of the links that have shown a key of a player who has fought, or of one who never has.
    FairShare& ShownOf(bool hasFought) { return hasFought ? ShownFought : ShownUnfought; }

    // A place among the refused for a silent newcomer to wait for its request in. Shares decide there, a party that
    // holds more than one more than the newcomer's giving its place up, but a crowd of more networks than places takes
    // its turns only at a link silent past the grace, the one waiting longest first: a game's request follows its
    // handshake within it, so a player accepted a moment before its request came keeps its place while that comes,
    // however fast a crowd's links from fresh networks are accepted before their bytes. With no such link, the
    // newcomer is answered at once. Under the lock.
    FairShare::Admission AdmitWaiting(const Party& party, uint64_t id, Clock::time_point now)
    {
        if (const auto victim = Refused.Held() >= Refused.Size() ? Refused.VictimOf(party) : std::nullopt)
        {
            const auto found = Links.find(*victim);
            const bool isYoung = found != Links.end() && now - found->second.Touched < Limits.SilentGrace;
            if (isYoung && !HoldsMoreThanOneMore(found->second.Link->PeerParty(), party))
                return {};
        }
        return Refused.Admit(party, id, now);
    }

    // Whether, where the two parties part, the holder's group holds more than one more among the refused than the
    // newcomer's: a share that the newcomer may take, rather than a turn. Under the lock.
    bool HoldsMoreThanOneMore(const Party& holder, const Party& newcomer) const
    {
        const auto& held = holder.Levels();
        const auto& coming = newcomer.Levels();
        for (size_t level = 0; level < std::min(held.size(), coming.size()); ++level)
            if (held[level].key != coming[level].key)
                return Refused.HeldBy(held[level].key) > Refused.HeldBy(coming[level].key) + 1;
        return false;
    }

    // A served link's place, in its rank's pool and orders. Under the lock.
    void Hold(uint64_t id, const std::shared_ptr<FrameLink>& link, const Party& party, Rank rank, const Player& shown,
              Clock::time_point now)
    {
        Held& held = Links[id];
        held = {
            .Link = link, .IsServed = true, .IsShown = rank == Rank::Shown, .Touched = now, .Until = now + UnshownLife};
        // Set before the link starts, or on its strand, where a promoted link is held.
        link->OnStanding([weak = weak_from_this(), id] {
            if (const auto self = weak.lock())
                self->Restand(id);
        });
        if (rank == Rank::Shown)
        {
            Unread.insert(id);
            return HoldAccount(held, id, shown);
        }
        (rank == Rank::Silent ? Silent : Spoken).emplace(id, now);
        Refused.Weigh(party, id, now);
        Deadlines.emplace(held.Until, id);
        if (!std::exchange(IsSweeping, true))
            asio::post(Sweeper.get_executor(), [weak = weak_from_this()] {
                if (const auto self = weak.lock())
                    self->ArmSweep();
            });
    }

    // A link that has shown no key gives its place up once it has held it for a frame's time, as one displaced does.
    // The sweeper's strand.
    void ArmSweep()
    {
        Sweeper.expires_after(frame_listener::SweepPeriod);
        Sweeper.async_wait([weak = weak_from_this()](boost::system::error_code error) {
            if (const auto self = weak.lock(); self && !error)
                self->Sweep();
        });
    }

    void Sweep()
    {
        std::vector<std::shared_ptr<FrameLink>> expired;
        bool isSweeping = false;
        {
            const std::scoped_lock lock(Lock);
            const auto now = Clock::now();
            while (!Deadlines.empty() && Deadlines.begin()->first <= now)
            {
                const uint64_t id = Deadlines.begin()->second;
                Deadlines.erase(Deadlines.begin());
                if (auto link = Evict(id))
                    expired.push_back(std::move(link));
            }
            isSweeping = IsSweeping = !Deadlines.empty();
        }
        for (const auto& link : expired)
            asio::post(link->Executor(), [link, refuse = Refuse] { link->GiveUpPlace(refuse); });
        if (isSweeping)
            ArmSweep();
    }

    void HoldAccount(Held& held, uint64_t id, const Player& shown)
    {
        held.Account = shown.Account;
        held.HasFought = shown.HasFought;
        Accounts.Hold(shown.Account, id, held.Touched, shown.HasFought ? 1 : 0);
        Accounts.HoldBack(id, MayGoFrom(id));
        if (!shown.HasFought)
        {
            Unfought.Hold(id, held.Touched);
            Unfought.HoldBack(id, MayGoFrom(id));
        }
        CountTurn(id, held, held.Touched);
    }

    // A link that its owner has answered, or marked in or out of play, stands in the turns' order or out of it
    // accordingly, and among those in play or not. The link's strand.
    void Restand(uint64_t id)
    {
        const std::scoped_lock lock(Lock);
        if (const auto found = Links.find(id); found != Links.end() && found->second.IsShown)
        {
            Accounts.HoldBack(id, MayGoFrom(id));
            if (!found->second.HasFought)
                Unfought.HoldBack(id, MayGoFrom(id));
            CountPlay(id, found->second);
        }
    }

    // The party that a served link holds its place for, its account within its address.
    static Party HolderOf(const Held& held)
    {
        const Party party = held.Link->PeerParty();
        return held.Account.empty() ? party : party.WithAccount(held.Account);
    }

    // Counts a served link among those in play while its owner holds it so, and among those within their account's
    // turn until it is over, and no longer. Under the lock.
    void CountPlay(uint64_t id, const Held& held)
    {
        InPlay.Set(id, [&held] { return HolderOf(held); }, held.Link->InPlayUntil(), Clock::now());
    }

    void CountTurn(uint64_t id, const Held& held, Clock::time_point now)
    {
        InTurn.Set(id, [&held] { return HolderOf(held); }, Accounts.TurnEndsFor(held.Account), now);
    }

    // Those whose play or turn has ended since they were last looked at leave the counts, those put off meanwhile are
    // looked at again when it ends. Under the lock.
    void ForgetEndedKeeps(Clock::time_point now)
    {
        InPlay.LookAgain(now, [this](uint64_t id) {
            if (const auto found = Links.find(id); found != Links.end())
                CountPlay(id, found->second);
            else
                InPlay.Remove(id);
        });
        InTurn.LookAgain(now, [this, now](uint64_t id) {
            if (const auto found = Links.find(id); found != Links.end())
                CountTurn(id, found->second, now);
            else
                InTurn.Remove(id);
        });
    }

    void ReleaseAccount(const Held& held, uint64_t id) { Accounts.Release(held.Account, id, held.Touched); }

    // Takes a link out of every pool and order, and gives it to the caller to end. Under the lock.
    std::shared_ptr<FrameLink> Evict(uint64_t id)
    {
        const auto found = Links.find(id);
        Silent.erase(id);
        Spoken.erase(id);
        Unread.erase(id);
        if (found != Links.end() && !found->second.IsShown)
            Deadlines.erase({found->second.Until, id});
        ShownUnfought.Release(id);
        ShownFought.Release(id);
        Unshown.Release(id);
        Refused.Release(id);
        InPlay.Remove(id);
        InTurn.Remove(id);
        Unfought.Release(id);
        Unline(id);
        if (found == Links.end())
            return nullptr;
        ReleaseAccount(found->second, id);
        auto link = std::move(found->second.Link);
        Links.erase(found);
        return link;
    }

    // A served newcomer is handed to its owner and starts reading. Under the lock.
    void Open(FrameLink& link, uint64_t id, bool isShown, Clock::time_point now)
    {
        const auto forget = [weak = weak_from_this(), id, onClose = OnClose](FrameLink& closed) {
            if (onClose)
                onClose(closed);
            if (const auto self = weak.lock())
                self->Forget(id);
        };
        OnOpen(link);
        link.Start(ServedFrames(id, isShown, now), forget);
    }

    // What a served link's frames do: until one shows a key, each is judged first, and a link whose place went while
    // its frame came is answered as a refused newcomer (the owner would have served it, and the link's close then
    // ended what it was given); then each goes to the owner, marking the place active now and then.
    FrameLink::FrameHandler ServedFrames(uint64_t id, bool isShown, Clock::time_point touched)
    {
        return [weak = weak_from_this(), id, onFrame = OnFrame, touched,
                isShown](FrameLink& at, const SocketData& frame, const FrameLink::Wire& wire) mutable {
            const auto self = weak.lock();
            if (self && !isShown)
            {
                const auto shown = self->VouchFor(frame);
                isShown = shown.has_value();
                if (!(shown ? self->Show(id, at.PeerParty(), *shown) : self->Spoke(id)))
                    return frame_listener::Decline(at, frame, self->Refuse);
            }
            if (const auto now = Clock::now(); self && now - touched >= frame_listener::TouchPeriod)
            {
                touched = now;
                self->Touch(id, now);
            }
            onFrame(at, frame, wire);
        };
    }

    // A place among the served for a newcomer, of what it has shown, while the pool has room or in another's place:
    // the oldest of a lower rank's, else the surplus of an account beyond its links, else, for a player who has fought,
    // the idlest of a player who has not, else what its share among its own rank gives it, else an account's turn. A
    // newcomer of a player who never fought takes no place of one who has, by any of these: among the links that have
    // shown a key, its shares and turns are those among the links of players who never fought. A party within its
    // share is known from the start, as is one that has taken a lower rank's, an account's surplus or a turn's place; a
    // crowded one's newcomer waits behind the known. Under the lock.
    bool AdmitServed(const Party& party, Rank rank, const Player& shown, uint64_t id, Clock::time_point now,
                     std::shared_ptr<FrameLink>& displaced, bool& isKnown)
    {
        const std::string& account = shown.Account;
        // However much room there is, and whatever place it could take, an address holds its cap at most.
        const auto address = std::ranges::find(party.Levels(), Party::Kind::Address, &Party::Level::kind);
        if (Limits.LinksPerAddress != 0 && address != party.Levels().end() &&
            ShownUnfought.HeldBy(address->key) + ShownFought.HeldBy(address->key) + Unshown.HeldBy(address->key) >=
                Limits.LinksPerAddress)
            return false;
        const Party holder = account.empty() ? party : party.WithAccount(account);
        FairShare& pool = rank == Rank::Shown ? ShownOf(shown.HasFought) : Unshown;
        isKnown = false;
        if (HeldServed() >= Places)
        {
            if (rank == Rank::Silent)
                return false;
            std::optional<uint64_t> victim = LowerRanked(rank, now);
            if (!victim && rank == Rank::Shown)
                victim = Accounts.Surplus(account);
            if (victim && rank == Rank::Shown && !shown.HasFought && HasFought(*victim))
                victim.reset();
            // A player who has fought ranks above the links of players who never have: it takes the idlest of theirs
            // that has been answered and is not in play, before any share or turn is weighed and whatever its own
            // network holds. A crowd of accounts that are only made, from however many networks, thus holds no place
            // against one who has played, within its accounts' turns or after them.
            if (!victim && rank == Rank::Shown && shown.HasFought)
                victim = Unfought.Idlest(now, [this](uint64_t held) { return MayGoFrom(held); });
            isKnown = victim.has_value();
            // By the shares a player who has fought may take whatever one who never fought could, besides the places
            // of its own kind: a crowd's links in play over their party's share give way to it too.
            if (!victim)
                victim = ByShare(pool, holder, rank, now);
            if (!victim && rank == Rank::Shown && shown.HasFought)
                victim = ByShare(ShownUnfought, holder, rank, now);
            // A turn goes to the first of those waiting for one, unless the newcomer would stand before it; each kind
            // of player takes its turns among its own kind's links, one who has fought having taken those of the
            // others that may go already.
            if (!victim && rank == Rank::Shown && !IsBehindTheLine(shown, id, now))
            {
                victim = Accounts.TurnFor(
                    account, now, [this](uint64_t held) { return MayGoFrom(held); }, shown.HasFought ? 1 : 0);
                isKnown = victim.has_value();
            }
            if (!victim && rank == Rank::Shown && Limits.Turn.count() > 0 &&
                Accounts.IsWithinItsFirstTurn(account, now) && !IsBehindTheLine(shown, id, now))
            {
                victim = UnreadOfAnAccountPastItsTurn(account, now, shown.HasFought);
                isKnown = victim.has_value();
            }
            if (!victim)
                return false;
            displaced = Evict(*victim);
        }
        else if (rank == Rank::Shown && IsBehindTheLine(shown, id, now, Places - HeldServed()))
            return false;
        const FairShare::Admission admission = pool.Admit(holder, id, now);
        isKnown = isKnown || admission.isWithinShare;
        // A link served once it has shown a key weighs nothing among the refusals, and one that has not weighs there
        // as a served link, not as a refusal's place.
        Refused.Release(id);
        return admission.Admitted();
    }

    // The place that `holder` may take by its share of `shares`. Where links take turns, one that has shown a key keeps
    // its place against the shares too while it is not yet answered, and while it is within its turn or in play within
    // its party's share of those so. Under the lock.
    std::optional<uint64_t> ByShare(FairShare& shares, const Party& holder, Rank rank, Clock::time_point now)
    {
        std::optional<uint64_t> victim = shares.VictimOf(holder);
        if (victim && rank == Rank::Shown && Limits.Turn.count() > 0 && !MayGoToShare(*victim, holder, now))
            victim.reset();
        return victim;
    }

    // Whether a link that has shown a key may give its place up to a newcomer of `newcomer` under its share: not before
    // the owner's answer to the request that showed the key has gone out, however young or old the link, nor while
    // its account is within its turn or its owner holds it in play, unless its party holds more than its share of the
    // places among those within their turns, or among those in play, respectively. Under the lock.
    bool MayGoToShare(uint64_t id, const Party& newcomer, Clock::time_point now)
    {
        const auto found = Links.find(id);
        if (found == Links.end() || !found->second.IsShown || !found->second.Link->HasBeenAnswered())
            return false;
        ForgetEndedKeeps(now);
        // One whose standing the owner changed a moment ago, before its strand told the listener, is counted as it
        // stands.
        CountPlay(id, found->second);
        CountTurn(id, found->second, now);
        const auto isKept = [&](const frame_listener::KeptShares& kept) {
            return kept.Contains(id) && !kept.IsOverShare(id, newcomer, Places);
        };
        return !isKept(InPlay) && !isKept(InTurn);
    }

    // The oldest link that showed a key as it came and has read nothing of it since, of an account that has had its
    // turn, not in play: the place that a player new to the listener takes where none may go to a turn. A crowd of
    // accounts that ask again as soon as they are answered holds a full pool with links whose requests wait unread,
    // none of them answered, and would have every new player told that the server is crowded; the link that gives
    // its place up is told so instead, as a refused newcomer, its request unread. A newcomer of a player who never
    // fought passes over those of players who have. A newcomer whose account was refused lately stands after one that
    // was not, as in the line for a turn, and takes no such link of such an account: a crowd that asks again as soon as
    // it is refused, however new its accounts are to the listener, takes no player's link whose request the busy
    // network threads have not read yet. Those found read or gone leave the order as they are looked at, and a few at
    // most of the others are looked at. Under the lock.
    std::optional<uint64_t> UnreadOfAnAccountPastItsTurn(const std::string& newcomer, Clock::time_point now,
                                                         bool mayTakeFought)
    {
        const bool isRefusedLately = Accounts.WasRefusedLately(newcomer, now);
        size_t looked = 0;
        for (auto unread = Unread.begin(); unread != Unread.end() && looked < frame_listener::MostSpokenLookedAt;)
        {
            const auto found = Links.find(*unread);
            if (found == Links.end() || found->second.Link->HasRead())
            {
                unread = Unread.erase(unread);
                continue;
            }
            if (!found->second.Link->IsInPlay() && Accounts.HasHadItsTurn(found->second.Account, now) &&
                (mayTakeFought || !found->second.HasFought) &&
                (!isRefusedLately || Accounts.WasRefusedLately(found->second.Account, now)))
                return *unread;
            ++looked;
            ++unread;
        }
        return std::nullopt;
    }

    // Whether a served link is of a player who has fought. Under the lock.
    bool HasFought(uint64_t id) const
    {
        const auto found = Links.find(id);
        return found != Links.end() && found->second.IsShown && found->second.HasFought;
    }

    // From when a link that has shown a key may go to another's turn as its owner holds it, its account's turn aside:
    // once it has been answered, and its play, if any, is over. Under the lock.
    Clock::time_point MayGoFrom(uint64_t id) const
    {
        const auto found = Links.find(id);
        if (found == Links.end() || !found->second.IsShown || !found->second.Link->HasBeenAnswered())
            return Clock::time_point::max();
        const auto until = found->second.Link->InPlayUntil();
        return until > Clock::now() ? until : Clock::time_point::min();
    }

    // The oldest served link of the lowest rank below a newcomer's: for one that has shown a key, whatever the link's
    // age, one that has sent nothing and then one that has spoken without showing a key; for one that has spoken, one
    // that has sent nothing once it has been silent for the grace, as no newcomer that has shown no more than bytes
    // can tell a player's link from its own (a game asks as soon as it connects, so such a link loses nothing it was
    // going to use). A link whose bytes the kernel holds, unread while the network threads are busy, has spoken, and
    // one whose key waits there has shown it. Under the lock.
    std::optional<uint64_t> LowerRanked(Rank rank, Clock::time_point now)
    {
        // However many have spoken since they were last looked at (a crowd whose bytes came after it was accepted),
        // the look goes on past them to the oldest that is silent still, or a newcomer would take a link's place that
        // spoke while one that never did keeps its own.
        while (!Silent.empty())
        {
            const auto [silent, since] = *Silent.begin();
            const auto found = Links.find(silent);
            if (found != Links.end() && !found->second.Link->HasHeard())
            {
                if (rank != Rank::Shown && now - since < Limits.SilentGrace)
                    break;
                return silent;
            }
            Silent.erase(Silent.begin());
            if (found != Links.end())
                Spoken.emplace(silent, since);
        }
        if (rank != Rank::Shown)
            return std::nullopt;
        size_t looked = 0;
        for (auto spoken = Spoken.begin(); spoken != Spoken.end() && looked < frame_listener::MostSpokenLookedAt;
             ++spoken, ++looked)
        {
            const auto found = Links.find(spoken->first);
            if (found != Links.end() && RankInTheKernel(*found->second.Link).first != Rank::Shown)
                return spoken->first;
        }
        return std::nullopt;
    }

    // A served link has shown a key: its place moves to the pool of those that have, under its account. Whether the
    // link still holds its place. The link's strand.
    bool Show(uint64_t id, const Party& party, const Player& shown)
    {
        const std::scoped_lock lock(Lock);
        const auto found = Links.find(id);
        if (found == Links.end())
            return false;
        if (found->second.IsShown)
            return true;
        Silent.erase(id);
        Spoken.erase(id);
        Deadlines.erase({found->second.Until, id});
        Unshown.Release(id);
        Refused.Release(id);
        const Party holder = shown.Account.empty() ? party : party.WithAccount(shown.Account);
        ShownOf(shown.HasFought).Admit(holder, id, Clock::now());
        found->second.IsShown = true;
        HoldAccount(found->second, id, shown);
        return true;
    }

    // A served link has sent a whole frame without a key: it has spoken. Whether the link still holds its place. The
    // link's strand.
    bool Spoke(uint64_t id)
    {
        const std::scoped_lock lock(Lock);
        if (const auto silent = Silent.find(id); silent != Silent.end())
        {
            Spoken.insert(*silent);
            Silent.erase(silent);
        }
        return Links.contains(id);
    }

    void Touch(uint64_t id, Clock::time_point now)
    {
        const std::scoped_lock lock(Lock);
        const auto found = Links.find(id);
        if (found == Links.end() || !found->second.IsServed)
            return;
        (found->second.IsShown ? ShownOf(found->second.HasFought) : Unshown).Touch(id, now);
        Accounts.Touch(found->second.Account, id, found->second.Touched, now);
        Unfought.Touch(id, now);
        found->second.Touched = now;
    }

    // A refused newcomer whose request has come is judged again by what that shows, and served from then on when it
    // finds a place: so one whose request came a moment after it was accepted is not held out by a crowd that says
    // nothing or shows no key. The link's strand.
    bool Promote(uint64_t id, const Party& party, ReadyWork::Standing& standing, Rank rank, const Player& shown)
    {
        std::shared_ptr<FrameLink> displaced;
        {
            const std::scoped_lock lock(Lock);
            // One displaced from the refusals meanwhile is being answered already.
            const auto found = Links.find(id);
            if (found == Links.end())
                return false;
            bool isKnown = false;
            const auto now = Clock::now();
            if (!AdmitServed(party, rank, shown, id, now, displaced, isKnown))
                return false;
            const auto promoted = std::move(found->second.Link);
            Links.erase(found);
            Unline(id);
            Hold(id, promoted, party, rank, shown, now);
            standing.isKnown = isKnown;
        }
        if (displaced)
            asio::post(displaced->Executor(), [displaced, refuse = Refuse] { displaced->GiveUpPlace(refuse); });
        return true;
    }

    // A refused newcomer's first request is answered, and the link closed once the answer has gone, unless the request
    // finds it a place among the served (`Promote`), where it is handed to the owner as a served link's, or it waits
    // in the line for a turn meanwhile (`LineUp`).
    void Answer(FrameLink& link, uint64_t id, const Party& party, const std::shared_ptr<ReadyWork::Standing>& standing)
    {
        link.SetIdleLimit(std::chrono::duration_cast<std::chrono::milliseconds>(RefusalLife), false);
        auto served = std::make_shared<FrameLink::FrameHandler>();
        // Judged already, the frame that finds a place goes to the owner as a served link's first.
        const auto seat = [weak = weak_from_this(), id, party, standing, served,
                           onOpen = OnOpen](FrameLink& at, const SocketData& frame, const FrameLink::Wire& wire,
                                            Rank rank, const Player& shown) {
            const auto self = weak.lock();
            if (!self || *served || !self->Promote(id, party, *standing, rank, shown))
                return false;
            *served = self->ServedFrames(id, rank == Rank::Shown, Clock::now());
            at.Answers = 0;
            onOpen(at);
            self->OnFrame(at, frame, wire);
            return true;
        };
        link.Start(
            [weak = weak_from_this(), id, party, standing, served, refuse = Refuse,
             seat](FrameLink& at, const SocketData& frame, const FrameLink::Wire& wire) {
                if (*served)
                    return (*served)(at, frame, wire);
                if (at.Answers++ > 0)
                    return;
                const auto self = weak.lock();
                const auto shown = self ? self->VouchFor(frame) : std::nullopt;
                if (seat(at, frame, wire, shown ? Rank::Shown : Rank::Spoken, shown.value_or(Player())))
                    return;
                if (self && shown)
                {
                    auto waiting = std::make_shared<const SocketData>(frame);
                    const auto seatWaiting = [weak, seat, waiting, wire, shown = *shown, standing,
                                              served](FrameLink& waiter) {
                        if (seat(waiter, *waiting, wire, Rank::Shown, shown))
                            return true;
                        // Hurried for the place that it was offered (`Wake`), it takes its turns again as it waits.
                        if (const auto self = weak.lock(); self && !*served)
                            self->Ready.Unhurry(*standing);
                        return false;
                    };
                    if (self->LineUp(id, party, *shown, std::move(waiting), seatWaiting, standing))
                        return;
                }
                frame_listener::Decline(at, frame, refuse);
            },
            [weak = weak_from_this(), id, served, onClose = OnClose](FrameLink& closed) {
                if (*served && onClose)
                    onClose(closed);
                if (const auto self = weak.lock())
                    self->Forget(id);
            });
    }

    // Where a newcomer of this player would stand in the line for a turn, or none where its account may take none.
    // Under the lock.
    std::optional<LineStanding> StandingOf(const Player& shown, Clock::time_point now) const
    {
        const auto place = Accounts.LinePlaceOf(shown.Account, now);
        if (!place)
            return std::nullopt;
        return LineStanding{.IsUnfought = !shown.HasFought, .Place = *place};
    }

    // Whether a newcomer of this player that finds no place may wait in the line for a turn: its account may take
    // one, has no other link waiting, and its network holds less than its share of the line, the refusals' places
    // shared by the networks waiting, its own counted. Under the lock.
    std::optional<LineStanding> MayLineUp(const Party& party, const Player& shown, Clock::time_point now) const
    {
        if (Limits.Turn.count() <= 0 || Limits.TurnWait.count() <= 0 || party.Levels().empty() ||
            WaitingAccounts.contains(shown.Account))
            return std::nullopt;
        const auto place = StandingOf(shown, now);
        if (!place)
            return std::nullopt;
        const auto network = WaitingNetworks.find(party.Levels().front().key);
        const size_t held = network == WaitingNetworks.end() ? 0 : network->second;
        const size_t networks = WaitingNetworks.size() + (held == 0 ? 1 : 0);
        if (held >= std::max<size_t>(1, Refused.Size() / networks))
            return std::nullopt;
        return place;
    }

    // A place among the refused for a newcomer with a player's key to wait in the line, where it stands from now on:
    // a free one, or that of the last in the line where the newcomer stands before it, which is answered as refused
    // (`DeclineWaiter`). Under the lock.
    FairShare::Admission AdmitToTheLine(const Party& party, const Player& shown, uint64_t id, Clock::time_point now,
                                        std::pair<std::shared_ptr<FrameLink>, std::shared_ptr<const SocketData>>& last)
    {
        const auto place = MayLineUp(party, shown, now);
        if (!place)
            return {};
        if (Refused.Held() >= Refused.Size())
        {
            if (Line.empty() || !(*place < Line.rbegin()->first))
                return {};
            FreeLastWaiter(now, last);
        }
        const FairShare::Admission admission = Refused.Admit(party, id, now);
        if (admission.Admitted())
            Enline(id, party, shown.Account, *place, now);
        return admission;
    }

    // The last in the line gives its place among the refused up, and is to be answered as refused. Under the lock.
    void FreeLastWaiter(Clock::time_point now,
                        std::pair<std::shared_ptr<FrameLink>, std::shared_ptr<const SocketData>>& last)
    {
        FreeWaiter(*Line.rbegin(), now, last);
    }

    // The last waiter in the line whose account was refused lately, or the line's end. Those who have fought stand
    // before those who never have, so the last of either kind is looked at: a hasty waiter who has fought keeps no
    // place among the refused against a newcomer just because one who never fought, and asked once, waits behind it.
    // Under the lock.
    std::set<std::pair<LineStanding, uint64_t>>::iterator LastRefusedLately()
    {
        const auto unfought = Line.lower_bound({LineStanding{.IsUnfought = true}, 0});
        if (unfought != Line.end() && Line.rbegin()->first.Place.WasRefused)
            return std::prev(Line.end());
        if (unfought != Line.begin() && std::prev(unfought)->first.Place.WasRefused)
            return std::prev(unfought);
        return Line.end();
    }

    // This waiter gives its place among the refused up, and is to be answered as refused. Under the lock.
    void FreeWaiter(std::pair<LineStanding, uint64_t> waiter, Clock::time_point now,
                    std::pair<std::shared_ptr<FrameLink>, std::shared_ptr<const SocketData>>& last)
    {
        const uint64_t lastId = waiter.second;
        last.second = Waiters.at(lastId).Frame;
        Accounts.Refused(Waiters.at(lastId).Account, now);
        Unline(lastId);
        Refused.Release(lastId);
        if (const auto found = Links.find(lastId); found != Links.end())
        {
            last.first = std::move(found->second.Link);
            Links.erase(found);
        }
    }

    // A refused newcomer whose request shows a player's key that found no place waits in the line, in the place that
    // it holds among the refused, for its account's turn: the first in the line is offered each place that may go to
    // a turn before any newcomer who stands after it, for `Limits::TurnWait` at most. Whether it waits. The link's
    // strand.
    bool LineUp(uint64_t id, const Party& party, const Player& shown, std::shared_ptr<const SocketData> frame,
                std::function<bool(FrameLink&)> seat, std::shared_ptr<ReadyWork::Standing> standing)
    {
        const std::scoped_lock lock(Lock);
        if (!Links.contains(id))
            return false;
        auto waiter = Waiters.find(id);
        if (waiter == Waiters.end())
        {
            // One that waited for its request among the silent stands in the line from now.
            const auto now = Clock::now();
            const auto place = MayLineUp(party, shown, now);
            if (!place)
            {
                Accounts.Refused(shown.Account, now);
                return false;
            }
            waiter = Enline(id, party, shown.Account, *place, now);
        }
        waiter->second.Frame = std::move(frame);
        waiter->second.Seat = std::move(seat);
        waiter->second.Standing = std::move(standing);
        return true;
    }

    std::unordered_map<uint64_t, Waiter>::iterator Enline(uint64_t id, const Party& party, const std::string& account,
                                                          const LineStanding& place, Clock::time_point now)
    {
        Line.emplace(place, id);
        const std::string& network = party.Levels().front().key;
        ++WaitingNetworks[network];
        WaitingAccounts.emplace(account, id);
        if (!std::exchange(IsWaking, true))
            asio::post(Waker.get_executor(), [weak = weak_from_this()] {
                if (const auto self = weak.lock())
                    self->ArmWake();
            });
        return Waiters
            .emplace(id, Waiter{.Place = place, .Account = account, .Network = network, .Until = now + Limits.TurnWait})
            .first;
    }

    // Takes a waiter out of the line, whatever becomes of its link. Under the lock.
    void Unline(uint64_t id)
    {
        const auto found = Waiters.find(id);
        if (found == Waiters.end())
            return;
        Line.erase({found->second.Place, id});
        if (const auto network = WaitingNetworks.find(found->second.Network);
            network != WaitingNetworks.end() && --network->second == 0)
            WaitingNetworks.erase(network);
        WaitingAccounts.erase(found->second.Account);
        Waiters.erase(found);
    }

    // Whether a newcomer of this player stands after the first `room` in the line for a turn, so that the places that
    // may go to a turn (one at a time), or the `room` free ones, wait for those first. One whose key speaks for no
    // account, or whose account holds a place already, and so takes no turn, stands in no line; nor does one who has
    // fought behind one who has not; and where more places are free than wait in the line, no one waits behind it.
    // Under the lock.
    bool IsBehindTheLine(const Player& shown, uint64_t id, Clock::time_point now, size_t room = 1) const
    {
        room = std::max<size_t>(room, 1);
        if (Line.empty() || room > Line.size() || shown.Account.empty() || Accounts.HeldBy(shown.Account) > 0)
            return false;
        const auto last = std::next(Line.begin(), static_cast<std::ptrdiff_t>(room - 1));
        if (Waiters.contains(id))
            return std::none_of(Line.begin(), std::next(last),
                                [id](const auto& waiter) { return waiter.second == id; });
        const auto place = StandingOf(shown, now);
        return !place || !(*place < last->first);
    }

    // A waiter that leaves the line unseated is answered as a refused newcomer, by the request that it waits with, or
    // at once where that has not been read yet.
    void DeclineWaiter(std::pair<std::shared_ptr<FrameLink>, std::shared_ptr<const SocketData>> waiter)
    {
        if (!waiter.first)
            return;
        asio::post(waiter.first->Executor(), [waiter, refuse = Refuse] {
            if (waiter.second)
                frame_listener::Decline(*waiter.first, *waiter.second, refuse);
            else
                waiter.first->RefuseAtOnce(refuse);
        });
    }

    // While any wait, the first in the line is offered a place now and then, on its strand, and those whose wait is
    // over, or whose account may take no turn any more, are answered. The waker's strand.
    void ArmWake()
    {
        Waker.expires_after(frame_listener::WakePeriod);
        Waker.async_wait([weak = weak_from_this()](boost::system::error_code error) {
            if (const auto self = weak.lock(); self && !error)
                self->Wake();
        });
    }

    void Wake()
    {
        std::vector<std::pair<std::shared_ptr<FrameLink>, std::shared_ptr<const SocketData>>> leaving;
        struct Offer
        {
            std::shared_ptr<FrameLink> link;
            std::function<bool(FrameLink&)> seat;
            std::shared_ptr<ReadyWork::Standing> standing;
        };
        std::vector<Offer> offers;
        bool isWaking = false;
        {
            const std::scoped_lock lock(Lock);
            const auto now = Clock::now();
            for (auto waiter = Waiters.begin(); waiter != Waiters.end();)
            {
                const uint64_t id = (waiter++)->first;
                const Waiter& waiting = Waiters.at(id);
                if (waiting.Until > now && Accounts.LinePlaceOf(waiting.Account, now))
                    continue;
                const auto found = Links.find(id);
                leaving.emplace_back(found != Links.end() ? found->second.Link : nullptr, waiting.Frame);
                Accounts.Refused(waiting.Account, now);
                Unline(id);
            }
            // The first is offered a place that may go to a turn; as many as there are free places are offered one
            // each, the first first. A crowd's accounts that have waited and reopen as soon as answered fill the line
            // again at once, and a line that took one a period left a newcomer behind a hundred of them for its
            // whole wait, however many places stood free meanwhile. One whose request has not been read yet is
            // offered its place once it has.
            const size_t room = std::max<size_t>(1, Places - std::min(Places, HeldServed()));
            size_t looked = 0;
            for (auto waiter = Line.begin(); waiter != Line.end() && looked < room; ++waiter, ++looked)
                if (const auto found = Links.find(waiter->second);
                    found != Links.end() && Waiters.at(waiter->second).Seat)
                    offers.push_back({.link = found->second.Link,
                                      .seat = Waiters.at(waiter->second).Seat,
                                      .standing = Waiters.at(waiter->second).Standing});
            isWaking = IsWaking = !Line.empty();
        }
        for (auto& waiter : leaving)
            DeclineWaiter(std::move(waiter));
        // The offer runs next, not in the waiter's turn: a crowd of accounts within their first turns ranks as high in
        // the lines as the waiter, and the place would wait for a step of each of them.
        for (Offer& offer : offers)
        {
            Ready.Hurry(*offer.standing);
            asio::post(offer.link->Executor(), [link = offer.link, seat = std::move(offer.seat)] { seat(*link); });
        }
        if (isWaking)
            ArmWake();
    }

    void Forget(uint64_t id)
    {
        const std::scoped_lock lock(Lock);
        // A served link's weight among the refusals goes with its place.
        Evict(id);
    }
};

FrameListener::FrameListener(ReadyWork& ready, uint32_t key, Limits limits)
    : _State(std::make_shared<State>(ready, key, limits))
{
}

FrameListener::~FrameListener()
{
    Stop();
}

std::optional<int> FrameListener::Bind(const std::string& address, int port)
{
    return _State->Accepting.Bind(address, port, _State->Limits.FirstWordWait);
}

void FrameListener::Start(std::function<void(FrameLink&)> onOpen,
                          std::function<void(FrameLink&, const SocketData&, const Wire&)> onFrame,
                          std::function<void(FrameLink&)> onClose, Refusal refusal, Vouch vouch)
{
    _State->OnOpen = std::move(onOpen);
    _State->OnFrame = std::move(onFrame);
    _State->OnClose = std::move(onClose);
    _State->Refuse = std::move(refusal);
    _State->Vouch = std::move(vouch);
    _State->Accepting.Start([weak = std::weak_ptr(_State)](server::Acceptor::Accepted accepted) {
        if (const auto state = weak.lock())
            state->Adopt(std::move(accepted));
    });
}

void FrameListener::Stop()
{
    const auto state = _State;
    state->Accepting.Stop();
    std::unordered_map<uint64_t, State::Held> links;
    {
        const std::scoped_lock lock(state->Lock);
        links.swap(state->Links);
    }
    for (const auto& [id, held] : links)
        asio::post(held.Link->Executor(), [link = held.Link] { link->Close(); });
    asio::post(state->Sweeper.get_executor(), [state] { state->Sweeper.cancel(); });
    asio::post(state->Waker.get_executor(), [state] { state->Waker.cancel(); });
}

FrameListener::AccountTurns FrameListener::Turns() const
{
    return {.Turn = _State->Limits.Turn, .Memory = _State->Accounts.Remembers()};
}

} // namespace server::multi
