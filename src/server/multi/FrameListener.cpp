#include "server/multi/FrameListener.h"

#include "server/core/Acceptor.h"
#include "server/core/FairShare.h"
#include "server/core/Party.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

namespace server::multi
{
namespace asio = boost::asio;

namespace frame_listener
{
// A link's activity is marked in the pool at most this often: often enough to tell the idle from the busy.
constexpr auto TouchPeriod = std::chrono::seconds(1);
// Refused newcomers that one address may have answered at once.
constexpr size_t RefusalsPerAddress = 4;
// Links silent past the grace looked at for one newcomer, the longest silent first: those that have spoken meanwhile
// leave the silent, so each is looked at once.
constexpr size_t MostSilentLookedAt = 16;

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
} // namespace frame_listener

size_t FrameListener::RefusalLinksOf(size_t links)
{
    return std::clamp<size_t>(links / 32, 1, 256);
}

struct FrameListener::State : std::enable_shared_from_this<FrameListener::State>
{
    using Clock = std::chrono::steady_clock;

    ReadyWork& Ready;
    // A refused newcomer holds a place of the refusals' pool while it is answered, and beyond that pool is closed at
    // once, so the listener's descriptors are bound by its pools and its acceptor counts none as closing.
    server::Acceptor Accepting{Ready.Context(), server::Acceptor::Batch};
    uint32_t Key;
    FrameListener::Limits Limits;
    std::shared_ptr<LinkBudget> Budget = std::make_shared<LinkBudget>();
    std::function<void(FrameLink&)> OnOpen;
    FrameLink::FrameHandler OnFrame;
    std::function<void(FrameLink&)> OnClose;
    FrameListener::Refusal Refuse;
    std::mutex Lock;
    // The links that serve, and those that only answer a refused newcomer; their ids are never used twice. A refusal
    // is answered as soon as its request comes, so a crowd of networks may take turns among the refusals' places, but
    // not among the served links' (`FairShare::Displacing::EndsALink`). Each served link that has said nothing weighs
    // among the refusals too (`FairShare::Weigh`), so that the refusals judge a party by the silent places that it
    // holds of the listener: the networks holding the served places with silent links are the heaviest there and give
    // their waiting places up first, and a newcomer whose network holds none keeps its own while it waits for its
    // request, however fast such a crowd opens links. The links of a party that play (a LAN party behind one address)
    // weigh nothing there once they have spoken, or its next player, a moment slow to ask, would be told at once that
    // the server is crowded.
    FairShare Served;
    FairShare Refused;
    std::unordered_map<uint64_t, std::shared_ptr<FrameLink>> Links;
    /// The served links that have sent no whole frame yet, by id, with when they came: ids grow with time, so the
    /// first is the one silent longest.
    std::map<uint64_t, Clock::time_point> Silent;
    uint64_t LastId = 0;

    State(ReadyWork& ready, uint32_t key, FrameListener::Limits limits)
        : Ready(ready), Key(key), Limits(limits),
          Served(std::max<size_t>(limits.Links, RefusalLinksOf(limits.Links) + 1) - RefusalLinksOf(limits.Links),
                 {.address = limits.LinksPerAddress}, FairShare::Displacing::EndsALink),
          Refused(RefusalLinksOf(limits.Links), {.address = frame_listener::RefusalsPerAddress})
    {
        Budget->MostPartialBytes = limits.MostPartialBytes;
        Budget->MostQueuedBytes = limits.MostQueuedBytes;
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
        // The served link whose place the newcomer takes, and the refused one whose place it takes among the refused.
        std::shared_ptr<FrameLink> servedVictim;
        std::shared_ptr<FrameLink> displaced;
        bool isRefused = false;
        bool isAnsweredAtOnce = false;
        uint64_t id = 0;
        {
            const std::scoped_lock lock(Lock);
            id = ++LastId;
            // In a full pool, a newcomer that has said nothing takes no one's place, or a crowd that opens links and
            // says nothing would take turns at the places of those that asked: it waits for its request among the
            // refused, and is judged again once that has come (`Promote`).
            const bool hasAsked = link->HasHeard();
            FairShare::Admission admission;
            bool isKnown = false;
            if (hasAsked || Served.Held() < Served.Size())
                admission = AdmitServed(party, id, now, servedVictim, isKnown);
            // Only a served link that has said nothing weighs among the refusals, until it speaks (`Spoke`).
            if (admission.Admitted() && !hasAsked)
            {
                Silent.emplace(id, now);
                Refused.Weigh(party, id, now);
            }
            standing->isKnown = isKnown;
            if (!admission.Admitted())
            {
                isRefused = true;
                standing->isKnown = false;
                admission = Refused.Admit(party, id, now);
                // Beyond even the answers that its party may have, the connection is answered in this one step.
                isAnsweredAtOnce = !admission.Admitted();
            }
            if (admission.outcome == FairShare::Admission::Outcome::Displaced)
            {
                if (const auto found = Links.find(admission.displaced); found != Links.end())
                {
                    displaced = std::move(found->second);
                    Links.erase(found);
                }
            }
            if (!isAnsweredAtOnce)
                Links.emplace(id, link);
            // Opened before another thread can find it among the links: a newcomer judged there meanwhile may take
            // its place, and the link gives it up on its strand, which must find it started, its close reported to
            // the owner.
            if (!isRefused)
                Open(*link, id, now);
        }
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

    // A served newcomer is handed to its owner and starts reading. Under the lock.
    void Open(FrameLink& link, uint64_t id, Clock::time_point now)
    {
        const auto forget = [weak = weak_from_this(), id, onClose = OnClose](FrameLink& closed) {
            if (onClose)
                onClose(closed);
            if (const auto self = weak.lock())
                self->Forget(id);
        };
        OnOpen(link);
        link.Start(
            [weak = weak_from_this(), id, onFrame = OnFrame, touched = now,
             isSilent = true](FrameLink& at, const SocketData& frame, const FrameLink::Wire& wire) mutable {
                // A place given up as its request came, judged silent a moment before, is not served after all: the
                // request is answered as a refused newcomer's, where the owner would have served it and the link's
                // close then ended what it was given.
                if (std::exchange(isSilent, false))
                {
                    if (const auto self = weak.lock(); self && !self->Spoke(id))
                        return frame_listener::Decline(at, frame, self->Refuse);
                }
                if (const auto now = Clock::now(); now - touched >= frame_listener::TouchPeriod)
                {
                    touched = now;
                    if (const auto self = weak.lock())
                        self->Served.Touch(id, now);
                }
                onFrame(at, frame, wire);
            },
            forget);
    }

    // A place among the served for a newcomer: its share's, else a silent link's. A party within its share is known
    // from the start, as is one that has asked in a silent link's place; a crowded one's newcomer waits behind the
    // known. Under the lock.
    FairShare::Admission AdmitServed(const Party& party, uint64_t id, Clock::time_point now,
                                     std::shared_ptr<FrameLink>& displaced, bool& isKnown)
    {
        FairShare::Admission admission = Served.Admit(party, id, now);
        isKnown = admission.isWithinShare;
        if (admission.outcome == FairShare::Admission::Outcome::Displaced)
        {
            // Gone from the silent and the refusals' weights too, or the next newcomer would find its place there,
            // given up already.
            Silent.erase(admission.displaced);
            Refused.Release(admission.displaced);
            if (const auto found = Links.find(admission.displaced); found != Links.end())
            {
                displaced = std::move(found->second);
                Links.erase(found);
            }
        }
        else if (!admission.Admitted())
        {
            admission = TakeASilentPlace(party, id, now, displaced);
            isKnown = admission.Admitted();
        }
        // Its displaced holding is dealt with here, and the refusal's place that it held if it waited there given
        // back: a link served once it has asked weighs nothing among the refusals.
        if (admission.Admitted())
        {
            admission.outcome = FairShare::Admission::Outcome::Admitted;
            Refused.Release(id);
        }
        return admission;
    }

    // A refused newcomer whose request has come is judged again as one that has asked, and served from then on when
    // it finds a place: so one whose request came a moment after it was accepted is not held out by a crowd that says
    // nothing. The link's strand.
    bool Promote(uint64_t id, const Party& party, ReadyWork::Standing& standing)
    {
        std::shared_ptr<FrameLink> displaced;
        {
            const std::scoped_lock lock(Lock);
            // One displaced from the refusals meanwhile is being answered already.
            if (!Links.contains(id))
                return false;
            bool isKnown = false;
            if (!AdmitServed(party, id, Clock::now(), displaced, isKnown).Admitted())
                return false;
            standing.isKnown = isKnown;
        }
        if (displaced)
            asio::post(displaced->Executor(), [displaced, refuse = Refuse] { displaced->GiveUpPlace(refuse); });
        return true;
    }

    // Where the served links are full and the share of a newcomer that has asked gives it no place, the link that has
    // been silent longest gives its place up once it has been so for the grace: a game asks as soon as it connects, so
    // such a link loses nothing it was going to use. It is told the server is crowded, as a refused newcomer is, in
    // case its request was on its way after all. A link whose request the kernel holds, unread while the network
    // threads are busy, has spoken. Under the lock.
    FairShare::Admission TakeASilentPlace(const Party& party, uint64_t id, Clock::time_point now,
                                          std::shared_ptr<FrameLink>& displaced)
    {
        if (Served.Held() < Served.Size())
            return {};
        // A newcomer that its address's cap refuses would find no place in the one given up.
        const auto address = std::ranges::find(party.Levels(), Party::Kind::Address, &Party::Level::kind);
        if (Limits.LinksPerAddress != 0 && address != party.Levels().end() &&
            Served.HeldBy(address->key) >= Limits.LinksPerAddress)
            return {};
        for (size_t looked = 0; looked < frame_listener::MostSilentLookedAt && !Silent.empty(); ++looked)
        {
            const auto [silent, since] = *Silent.begin();
            if (now - since < Limits.SilentGrace)
                return {};
            Silent.erase(Silent.begin());
            // One gone from the links has given its place up already.
            const auto found = Links.find(silent);
            if (found == Links.end() || found->second->HasHeard())
                continue;
            Served.Release(silent);
            Refused.Release(silent);
            displaced = std::move(found->second);
            Links.erase(found);
            return Served.Admit(party, id, now);
        }
        return {};
    }

    // Whether the link still holds its place.
    bool Spoke(uint64_t id)
    {
        const std::scoped_lock lock(Lock);
        Silent.erase(id);
        Refused.Release(id);
        return Links.contains(id);
    }

    // A refused newcomer's first request is answered, and the link closed once the answer has gone, unless the request
    // finds it a place among the served (`Promote`), where it is handed to the owner as a served link's.
    void Answer(FrameLink& link, uint64_t id, const Party& party, const std::shared_ptr<ReadyWork::Standing>& standing)
    {
        link.SetIdleLimit(std::chrono::duration_cast<std::chrono::milliseconds>(RefusalLife), false);
        auto isPromoted = std::make_shared<bool>(false);
        link.Start(
            [weak = weak_from_this(), id, party, standing, isPromoted, refuse = Refuse, onOpen = OnOpen,
             onFrame = OnFrame, touched = Clock::time_point()](FrameLink& at, const SocketData& frame,
                                                               const FrameLink::Wire& wire) mutable {
                if (*isPromoted)
                {
                    if (const auto now = Clock::now(); now - touched >= frame_listener::TouchPeriod)
                    {
                        touched = now;
                        if (const auto self = weak.lock())
                            self->Served.Touch(id, now);
                    }
                    return onFrame(at, frame, wire);
                }
                if (at.Answers++ > 0)
                    return;
                if (const auto self = weak.lock(); self && self->Promote(id, party, *standing))
                {
                    *isPromoted = true;
                    touched = Clock::now();
                    at.Answers = 0;
                    onOpen(at);
                    return onFrame(at, frame, wire);
                }
                frame_listener::Decline(at, frame, refuse);
            },
            [weak = weak_from_this(), id, isPromoted, onClose = OnClose](FrameLink& closed) {
                if (*isPromoted && onClose)
                    onClose(closed);
                if (const auto self = weak.lock())
                    self->Forget(id);
            });
    }

    void Forget(uint64_t id)
    {
        const std::scoped_lock lock(Lock);
        Links.erase(id);
        Silent.erase(id);
        // A served link's weight among the refusals goes with its place.
        Served.Release(id);
        Refused.Release(id);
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
    return _State->Accepting.Bind(address, port);
}

void FrameListener::Start(std::function<void(FrameLink&)> onOpen,
                          std::function<void(FrameLink&, const SocketData&, const Wire&)> onFrame,
                          std::function<void(FrameLink&)> onClose, Refusal refusal)
{
    _State->OnOpen = std::move(onOpen);
    _State->OnFrame = std::move(onFrame);
    _State->OnClose = std::move(onClose);
    _State->Refuse = std::move(refusal);
    _State->Accepting.Start([weak = std::weak_ptr(_State)](server::Acceptor::Accepted accepted) {
        if (const auto state = weak.lock())
            state->Adopt(std::move(accepted));
    });
}

void FrameListener::Stop()
{
    const auto state = _State;
    state->Accepting.Stop();
    std::unordered_map<uint64_t, std::shared_ptr<FrameLink>> links;
    {
        const std::scoped_lock lock(state->Lock);
        links.swap(state->Links);
    }
    for (const auto& [id, link] : links)
        asio::post(link->Executor(), [link] { link->Close(); });
}

} // namespace server::multi
