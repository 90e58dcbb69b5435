#include "server/multi/FrameListener.h"

#include "server/multi/FrameLink.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>

#include <map>
#include <set>

namespace server::multi
{
namespace asio = boost::asio;

namespace frame_listener
{
// Beyond this a new connection is refused at once, so that a flood cannot use up the server.
constexpr size_t MostLinks = 4096;
// One address may hold a quarter of them, so that it takes several to fill the listener. A game holds one link at a
// time, and the largest run of many devices on one machine, the relay's measurement, seats 400 members from one
// address: far below this.
constexpr size_t MostLinksPerAddress = MostLinks / 4;
} // namespace frame_listener

struct FrameListener::State : std::enable_shared_from_this<FrameListener::State>
{
    asio::io_context& Io;
    asio::ip::tcp::acceptor Acceptor;
    uint32_t Key;
    std::function<void(FrameLink&)> OnOpen;
    FrameLink::FrameHandler OnFrame;
    std::function<void(FrameLink&)> OnClose;
    std::mutex Lock;
    std::set<std::shared_ptr<FrameLink>> Links;
    std::map<std::string, size_t> PerAddress;

    State(asio::io_context& io, uint32_t key) : Io(io), Acceptor(asio::make_strand(io)), Key(key) {}

    void Accept()
    {
        Acceptor.async_accept(asio::make_strand(Io), [self = shared_from_this()](boost::system::error_code error,
                                                                                 asio::ip::tcp::socket socket) {
            if (error == asio::error::operation_aborted || !self->Acceptor.is_open())
                return;
            if (!error)
                self->Adopt(std::move(socket));
            self->Accept();
        });
    }

    void Adopt(asio::ip::tcp::socket socket)
    {
        const std::scoped_lock lock(Lock);
        if (Links.size() >= frame_listener::MostLinks)
            return;
        const auto link = std::make_shared<FrameLink>(std::move(socket), Key);
        size_t& held = PerAddress[link->PeerAddress()];
        if (held >= frame_listener::MostLinksPerAddress)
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

FrameListener::FrameListener(asio::io_context& io, uint32_t key) : _State(std::make_shared<State>(io, key)) {}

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
