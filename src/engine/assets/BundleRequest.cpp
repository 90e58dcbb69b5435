/*
 * Serves a bundle from the cache or over HTTP behind one polled interface. The constructor makes
 * that choice once: without a _Download the request is done from the start, and the state methods
 * answer from that. Callers poll IsDone and then call TakeBundle, which is where a download is
 * tested and stored.
 */
#include "engine/assets/BundleRequest.h"

#include "engine/assets/Bundle.h"
#include "engine/assets/BundleCache.h"
#include "engine/net/HttpRequest.h"
#include "engine/platform/Digest.h"

namespace engine
{

// "a/b/items" gives the name "items". Without a slash, npos + 1 wraps to 0 and the whole address
// is the name.
BundleRequest::BundleRequest(const std::string& url, std::string hash, uint32_t crc, int timeoutSeconds)
    : _Name(url.substr(url.rfind('/') + 1)), _Hash(std::move(hash)), _Crc(crc)
{
    // The cache refuses an empty hash, so such a request is always downloaded.
    std::optional<std::string> cached = BundleCache::Read(_Name, _Hash);
    if (cached && MatchesCrc(*cached))
        _CachedBytes = std::move(*cached);
    else
        _Download = std::make_unique<HttpRequest>(url, std::nullopt, HttpHeaders(), timeoutSeconds);
}

// Defined here because the unique_ptr needs the complete HttpRequest to delete it.
BundleRequest::~BundleRequest() = default;

bool BundleRequest::IsDone() const
{
    return !_Download || _Download->IsDone();
}
float BundleRequest::Progress() const
{
    return _Download ? _Download->Progress() : 1.0f;
}
bool BundleRequest::IsHttpError() const
{
    return _Download && _Download->IsHttpError();
}
bool BundleRequest::IsNetworkError() const
{
    return _Download && _Download->IsNetworkError();
}
std::string BundleRequest::Error() const
{
    return _Download && _Problem.empty() ? _Download->Error() : _Problem;
}
const std::string& BundleRequest::Bytes() const
{
    return _Download ? _Download->Body() : _CachedBytes;
}

std::shared_ptr<Bundle> BundleRequest::TakeBundle()
{
    // Cached bytes passed this test in the constructor.
    if (_Download && !MatchesCrc(Bytes()))
    {
        _Problem = "CRC mismatch";
        return nullptr;
    }
    // Open receives a copy, which leaves Bytes() whole for Store below.
    std::shared_ptr<Bundle> bundle = Bundle::Open(Bytes(), _Problem);
    // A bundle that cannot be cached is still good for this run; the cache says so, and it is downloaded next time.
    if (bundle && _Download && !_Hash.empty())
        BundleCache::Store(_Name, _Hash, Bytes());
    return bundle;
}

bool BundleRequest::MatchesCrc(const std::string& bytes) const
{
    return _Crc == 0 || Crc32(bytes) == _Crc;
}

} // namespace engine
