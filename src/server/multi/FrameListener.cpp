#include "server/multi/FrameListener.h"

#include "server/core/Acceptor.h"
#include "server/core/FairShare.h"
#include "server/core/Party.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <unordered_map>

namespace server::multi
{
namespace asio = boost::asio;

namespace frame_listener
{
// A link's activity is marked in the pool at most this often: often enough to tell the idle from the busy.
constexpr auto TouchPeriod = std::chrono::seconds(1);
// Refused newcomers that one address may have answered at once.
constexpr size_t RefusalsPerAddress = 4;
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
    // not among the served links' (`FairShare::Displacing::EndsALink`).
    FairShare Served;
    FairShare Refused;
    std::unordered_map<uint64_t, std::shared_ptr<FrameLink>> Links;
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
        std::shared_ptr<FrameLink> displaced;
        bool isRefused = false;
        bool isAnsweredAtOnce = false;
        uint64_t id = 0;
        {
            const std::scoped_lock lock(Lock);
            id = ++LastId;
            FairShare::Admission admission = Served.Admit(party, id, now);
            // A party within its share is known from the start; a crowded one's newcomer, and a refused one, waits
            // behind the known.
            standing->isKnown = admission.isWithinShare;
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
        }
        if (isAnsweredAtOnce)
            return link->RefuseAtOnce(Refuse);
        // A refused newcomer that gives its place up is answered all the same.
        if (displaced && isRefused)
            asio::post(displaced->Executor(), [displaced, refuse = Refuse] { displaced->RefuseAtOnce(refuse); });
        else if (displaced)
            asio::post(displaced->Executor(), [displaced] { displaced->Close(); });
        const auto forget = [weak = weak_from_this(), id, onClose = isRefused ? nullptr : OnClose](FrameLink& closed) {
            if (onClose)
                onClose(closed);
            if (const auto self = weak.lock())
                self->Forget(id);
        };
        if (isRefused)
            return Answer(*link, forget);
        OnOpen(*link);
        link->Start(
            [weak = weak_from_this(), id, onFrame = OnFrame, touched = now](FrameLink& at, const SocketData& frame,
                                                                            const FrameLink::Wire& wire) mutable {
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

    // A refused newcomer's first request is answered, and the link closed once the answer has gone.
    void Answer(FrameLink& link, std::function<void(FrameLink&)> forget)
    {
        link.SetIdleLimit(std::chrono::duration_cast<std::chrono::milliseconds>(RefusalLife), false);
        link.Start(
            [refuse = Refuse](FrameLink& at, const SocketData& frame, const FrameLink::Wire&) {
                if (at.Answers++ > 0)
                    return;
                const std::vector<SocketData> answer = refuse ? refuse(frame) : std::vector<SocketData>();
                if (answer.empty())
                    return at.Close();
                for (size_t i = 0; i + 1 < answer.size(); ++i)
                    at.Send(answer[i]);
                at.SendAndClose(answer.back());
            },
            std::move(forget));
    }

    void Forget(uint64_t id)
    {
        const std::scoped_lock lock(Lock);
        Links.erase(id);
        if (!Served.Release(id))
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
