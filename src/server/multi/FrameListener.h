#pragma once

#include "server/multi/FrameLink.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class SocketData;

namespace boost::asio
{
class io_context;
}

namespace server::multi
{

/// A TCP listener that gives every connection its own link and hands its frames to the server that owns it. Beyond
/// its limits a new connection is closed at once, so that a flood cannot use up the server.
class FrameListener
{
public:
    struct Limits
    {
        size_t Links = 0;
        size_t LinksPerAddress = 0;
        FrameLink::Limits Frames;
        /// What all the links together may hold of unfinished frames, and queued for their peers.
        size_t MostPartialBytes = 0;
        size_t MostQueuedBytes = 0;
    };

    FrameListener(boost::asio::io_context& io, uint32_t key, Limits limits);
    ~FrameListener();
    FrameListener(const FrameListener&) = delete;

    /// The port taken, or none.
    std::optional<int> Bind(const std::string& address, int port);
    using Wire = std::shared_ptr<const std::vector<uint8_t>>;

    /// The handlers run on the link's own strand; a link that closes is forgotten. A frame comes unscrambled, and as
    /// it travelled.
    void Start(std::function<void(FrameLink& link)> onOpen,
               std::function<void(FrameLink& link, const SocketData& frame, const Wire& wire)> onFrame,
               std::function<void(FrameLink& link)> onClose);
    /// Stops accepting and closes every link.
    void Stop();

private:
    struct State;
    std::shared_ptr<State> _State;
};

} // namespace server::multi
