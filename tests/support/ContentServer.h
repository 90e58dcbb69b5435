#pragma once

#include <memory>
#include <string>

namespace support
{
/// Serves the public part of the packed content on a loopback port, so that bundles load the way they do in the game.
class ContentServer
{
public:
    ContentServer();
    ~ContentServer();

    const std::string& Url() const { return _url; }

private:
    struct Listener;

    std::unique_ptr<Listener> _listener;
    std::string _url;
};
} // namespace support
