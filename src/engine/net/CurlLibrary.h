#pragma once

#include <curl/curl.h>

namespace engine
{
/// libcurl, opened when the network is first needed instead of by the loader at the process's start: it brings two
/// dozen libraries of its own, which would also lengthen every later symbol look-up, the graphics driver's included.
/// Its symbols are kept to itself. The first request opens it, inside the logo screen's first fade, where a longer
/// frame costs nothing; opened on a worker while the window opens, it held up the main thread's own loading instead.
class CurlLibrary
{
public:
    /// The library's functions that the engine calls.
    struct Functions
    {
        decltype(&curl_easy_init) EasyInit;
        decltype(&curl_easy_setopt) EasySetopt;
        decltype(&curl_easy_getinfo) EasyGetinfo;
        decltype(&curl_easy_cleanup) EasyCleanup;
        decltype(&curl_easy_strerror) EasyStrerror;
        decltype(&curl_multi_init) MultiInit;
        decltype(&curl_multi_setopt) MultiSetopt;
        decltype(&curl_multi_add_handle) MultiAddHandle;
        decltype(&curl_multi_remove_handle) MultiRemoveHandle;
        decltype(&curl_multi_perform) MultiPerform;
        decltype(&curl_multi_poll) MultiPoll;
        decltype(&curl_multi_info_read) MultiInfoRead;
        decltype(&curl_multi_cleanup) MultiCleanup;
        decltype(&curl_slist_append) SlistAppend;
        decltype(&curl_slist_free_all) SlistFreeAll;
        decltype(&curl_url) Url;
        decltype(&curl_url_set) UrlSet;
        decltype(&curl_url_get) UrlGet;
        decltype(&curl_url_cleanup) UrlCleanup;
        decltype(&curl_free) Free;
    };

    /// The functions, opening and initialising the library on the first call. Throws std::runtime_error, with a line
    /// for the player, when it cannot be opened; every later call throws the same.
    static const Functions& Get();
};
} // namespace engine
