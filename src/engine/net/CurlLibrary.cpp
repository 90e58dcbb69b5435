#include "engine/net/CurlLibrary.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace engine
{
namespace curl_library
{
/// The interface version that curl.h describes, which has not changed since 2006.
constexpr const char* FileName = "libcurl.so.4";

struct Opening
{
    CurlLibrary::Functions Calls{};
    /// Empty when the library is open and initialised.
    std::string Error;
};

Opening Open()
{
    Opening opened;
    const std::string failure = std::string("The game cannot reach the network without ") + FileName + ": ";
    // Kept open for the rest of the process: curl's global state lives in it.
    void* library = ::dlopen(FileName, RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        opened.Error = failure + ::dlerror();
        return opened;
    }
    const auto find = [&]<typename Function>(Function& function, const char* name) {
        function = reinterpret_cast<Function>(::dlsym(library, name));
        if (!function && opened.Error.empty())
            opened.Error = failure + "it lacks " + name + ".";
    };
    find(opened.Calls.EasyInit, "curl_easy_init");
    find(opened.Calls.EasySetopt, "curl_easy_setopt");
    find(opened.Calls.EasyGetinfo, "curl_easy_getinfo");
    find(opened.Calls.EasyCleanup, "curl_easy_cleanup");
    find(opened.Calls.EasyStrerror, "curl_easy_strerror");
    find(opened.Calls.MultiInit, "curl_multi_init");
    find(opened.Calls.MultiSetopt, "curl_multi_setopt");
    find(opened.Calls.MultiAddHandle, "curl_multi_add_handle");
    find(opened.Calls.MultiRemoveHandle, "curl_multi_remove_handle");
    find(opened.Calls.MultiPerform, "curl_multi_perform");
    find(opened.Calls.MultiPoll, "curl_multi_poll");
    find(opened.Calls.MultiInfoRead, "curl_multi_info_read");
    find(opened.Calls.MultiCleanup, "curl_multi_cleanup");
    find(opened.Calls.SlistAppend, "curl_slist_append");
    find(opened.Calls.SlistFreeAll, "curl_slist_free_all");
    find(opened.Calls.Url, "curl_url");
    find(opened.Calls.UrlSet, "curl_url_set");
    find(opened.Calls.UrlGet, "curl_url_get");
    find(opened.Calls.UrlCleanup, "curl_url_cleanup");
    find(opened.Calls.Free, "curl_free");
    decltype(&curl_global_init) globalInit = nullptr;
    find(globalInit, "curl_global_init");
    if (opened.Error.empty() && globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        opened.Error = failure + "it did not initialise.";
    return opened;
}

} // namespace curl_library

const CurlLibrary::Functions& CurlLibrary::Get()
{
    // Never destroyed: requests held by static objects may be ended after it otherwise.
    static const curl_library::Opening* opened = new curl_library::Opening(curl_library::Open());
    if (!opened->Error.empty())
        throw std::runtime_error(opened->Error);
    return opened->Calls;
}
} // namespace engine
