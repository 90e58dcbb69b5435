#include "server/multi/FrameListener.h"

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
// Holds accepting back for a moment when the process is out of descriptors, which would otherwise spin.
constexpr auto AcceptPause = std::chrono::milliseconds(50);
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

    asio::io_context& Io;
    asio::ip::tcp::acceptor Acceptor;
    asio::steady_timer Pause{Acceptor.get_executor()};
    uint32_t Key;
    FrameListener::Limits Limits;
    std::shared_ptr<LinkBudget> Budget = std::make_shared<LinkBudget>();
    std::function<void(FrameLink&)> OnOpen;
    FrameLink::FrameHandler OnFrame;
    std::function<void(FrameLink&)> OnClose;
    FrameListener::Refusal Refuse;
    std::mutex Lock;
    // The links that serve, and those that only answer a refused newcomer; their ids are never used twice.
    FairShare Served;
    FairShare Refused;
    std::unordered_map<uint64_t, std::shared_ptr<FrameLink>> Links;
    uint64_t LastId = 0;

    State(asio::io_context& io, uint32_t key, FrameListener::Limits limits)
        : Io(io), Acceptor(asio::make_strand(io)), Key(key), Limits(limits),
          Served(std::max<size_t>(limits.Links, RefusalLinksOf(limits.Links) + 1) - RefusalLinksOf(limits.Links),
                 {.address = limits.LinksPerAddress}),
          Refused(RefusalLinksOf(limits.Links), {.address = frame_listener::RefusalsPerAddress})
    {
        Budget->MostPartialBytes = limits.MostPartialBytes;
        Budget->MostQueuedBytes = limits.MostQueuedBytes;
    }

    void Accept()
    {
        Acceptor.async_accept(asio::make_strand(Io), [self = shared_from_this()](boost::system::error_code error,
                                                                                 asio::ip::tcp::socket socket) {
            if (error == asio::error::operation_aborted || !self->Acceptor.is_open())
                return;
            if (!error)
            {
                self->Adopt(std::move(socket));
                return self->Accept();
            }
            self->Pause.expires_after(frame_listener::AcceptPause);
            self->Pause.async_wait([self](boost::system::error_code) {
                if (self->Acceptor.is_open())
                    self->Accept();
            });
        });
    }

    void Adopt(asio::ip::tcp::socket socket)
    {
        boost::system::error_code error;
        const auto peer = socket.remote_endpoint(error);
        if (error)
            return;
        const Party party = Party::Of(peer.address());
        const auto now = Clock::now();
        auto link = std::make_shared<FrameLink>(std::move(socket), Key, Limits.Frames, Budget);
        std::shared_ptr<FrameLink> displaced;
        bool isRefused = false;
        uint64_t id = 0;
        {
            const std::scoped_lock lock(Lock);
            id = ++LastId;
            FairShare::Admission admission = Served.Admit(party, id, now);
            if (!admission.Admitted())
            {
                isRefused = true;
                admission = Refused.Admit(party, id, now);
                // Beyond even the answers that its party may have, the connection is closed at once.
                if (!admission.Admitted())
                    return;
            }
            if (admission.outcome == FairShare::Admission::Outcome::Displaced)
            {
                if (const auto found = Links.find(admission.displaced); found != Links.end())
                {
                    displaced = std::move(found->second);
                    Links.erase(found);
                }
            }
            Links.emplace(id, link);
        }
        if (displaced)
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
                if (const auto answer = refuse ? refuse(frame) : std::nullopt)
                    return at.SendAndClose(*answer);
                at.Close();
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

FrameListener::FrameListener(asio::io_context& io, uint32_t key, Limits limits)
    : _State(std::make_shared<State>(io, key, limits))
{
}

FrameListener::~FrameListener()
{
    Stop();
}

std::optional<int> FrameListener::Bind(const std::string& address, int port)
{
    boost::system::error_code error;
    const auto ip = asio::ip::make_address(address, error);
    if (error)
        return std::nullopt;
    const asio::ip::tcp::endpoint endpoint(ip, static_cast<asio::ip::port_type>(port));
    auto& acceptor = _State->Acceptor;
    acceptor.open(endpoint.protocol(), error);
    if (!error)
        acceptor.set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        acceptor.bind(endpoint, error);
    if (!error)
        acceptor.listen(asio::socket_base::max_listen_connections, error);
    if (error)
        return std::nullopt;
    return acceptor.local_endpoint().port();
}

void FrameListener::Start(std::function<void(FrameLink&)> onOpen,
                          std::function<void(FrameLink&, const SocketData&, const Wire&)> onFrame,
                          std::function<void(FrameLink&)> onClose, Refusal refusal)
{
    _State->OnOpen = std::move(onOpen);
    _State->OnFrame = std::move(onFrame);
    _State->OnClose = std::move(onClose);
    _State->Refuse = std::move(refusal);
    _State->Accept();
}

void FrameListener::Stop()
{
    const auto state = _State;
    asio::post(state->Acceptor.get_executor(), [state] {
        boost::system::error_code ignored;
        state->Acceptor.close(ignored);
        state->Pause.cancel();
    });
    std::unordered_map<uint64_t, std::shared_ptr<FrameLink>> links;
    {
        const std::scoped_lock lock(state->Lock);
        links.swap(state->Links);
    }
    for (const auto& [id, link] : links)
        asio::post(link->Executor(), [link] { link->Close(); });
}

} // namespace server::multi
