#include "server/multi/FrameListener.h"

#include "server/multi/FrameLink.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>

#include <map>
#include <set>

namespace server::multi
{
namespace asio = boost::asio;

namespace frame_listener
{
// Holds accepting back for a moment when the process is out of descriptors, which would otherwise spin.
constexpr auto AcceptPause = std::chrono::milliseconds(50);
} // namespace frame_listener

struct FrameListener::State : std::enable_shared_from_this<FrameListener::State>
{
    asio::io_context& Io;
    asio::ip::tcp::acceptor Acceptor;
    asio::steady_timer Pause{Acceptor.get_executor()};
    uint32_t Key;
    FrameListener::Limits Limits;
    std::shared_ptr<LinkBudget> Budget = std::make_shared<LinkBudget>();
    std::function<void(FrameLink&)> OnOpen;
    FrameLink::FrameHandler OnFrame;
    std::function<void(FrameLink&)> OnClose;
    std::mutex Lock;
    std::set<std::shared_ptr<FrameLink>> Links;
    std::map<std::string, size_t> PerAddress;

    State(asio::io_context& io, uint32_t key, FrameListener::Limits limits)
        : Io(io), Acceptor(asio::make_strand(io)), Key(key), Limits(limits)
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
        const std::scoped_lock lock(Lock);
        if (Links.size() >= Limits.Links)
            return;
        const auto link = std::make_shared<FrameLink>(std::move(socket), Key, Limits.Frames, Budget);
        size_t& held = PerAddress[link->PeerAddress()];
        if (held >= Limits.LinksPerAddress)
            return;
        ++held;
        Links.insert(link);
        OnOpen(*link);
        link->Start(OnFrame, [weak = weak_from_this(), onClose = OnClose](FrameLink& closed) {
            onClose(closed);
            if (const auto self = weak.lock())
                self->Forget(closed);
        });
    }

    void Forget(FrameLink& link)
    {
        const std::scoped_lock lock(Lock);
        if (std::erase_if(Links, [&link](const auto& known) { return known.get() == &link; }) == 0)
            return;
        if (const auto held = PerAddress.find(link.PeerAddress()); held != PerAddress.end() && --held->second == 0)
            PerAddress.erase(held);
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
                          std::function<void(FrameLink&)> onClose)
{
    _State->OnOpen = std::move(onOpen);
    _State->OnFrame = std::move(onFrame);
    _State->OnClose = std::move(onClose);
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
    std::set<std::shared_ptr<FrameLink>> links;
    {
        const std::scoped_lock lock(state->Lock);
        links.swap(state->Links);
        state->PerAddress.clear();
    }
    for (const auto& link : links)
        asio::post(link->Executor(), [link] { link->Close(); });
}

} // namespace server::multi
