#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine
{

class Bundle;
class HttpRequest;

/// A polled download of a bundle or a plain file. With a version hash it goes through the bundle cache.
class BundleRequest
{
public:
    /// The address ends in the bundle's name. A CRC of 0 is not tested.
    BundleRequest(const std::string& url, std::string hash, uint32_t crc, int timeoutSeconds);
    ~BundleRequest();

    bool IsDone() const;
    float Progress() const;
    bool IsHttpError() const;
    bool IsNetworkError() const;
    std::string Error() const;

    /// The bytes of a finished request.
    const std::string& Bytes() const;
    /// Tests, opens and caches the bundle of a finished request. Empty, with the reason in Error, for a bad one.
    std::shared_ptr<Bundle> TakeBundle();

private:
    bool MatchesCrc(const std::string& bytes) const;

    std::string _Name;
    std::string _Hash;
    uint32_t _Crc;
    std::string _CachedBytes;
    std::string _Problem;
    std::unique_ptr<HttpRequest> _Download;
};

} // namespace engine
