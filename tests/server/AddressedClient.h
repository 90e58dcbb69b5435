#pragma once

#include <httplib.h>

#include <string>

// A client of the game API that connects from an address of its choosing on the loopback network (127.0.0.2, ...), as
// clients on other machines would, so that what the server bounds for each address can be tried.
inline httplib::Result PostFromAddress(const std::string& url, const std::string& address, const std::string& path,
                                       const std::string& body, const std::string& token = "",
                                       const std::string& transaction = "")
{
    httplib::Client http(url);
    http.set_interface(address);
    http.set_read_timeout(60);
    httplib::Headers headers;
    if (!token.empty())
        headers.emplace("Authorization", "velmar " + token);
    if (!transaction.empty())
        headers.emplace("X-VELMAR-TRANSACTION", transaction);
    return http.Post(path, headers, body, "application/json");
}

// Loopback addresses other than the test's own 127.0.0.1, one for each n from 0: 127.0.0.2 to 127.0.0.251, then
// 127.0.1.2 and on.
inline std::string LoopbackAddress(int n)
{
    return "127.0." + std::to_string(n / 250) + "." + std::to_string(n % 250 + 2);
}
