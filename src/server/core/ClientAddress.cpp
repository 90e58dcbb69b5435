/*
 * Reduces an IP address to a text key, so that addresses differing only in their IPv6 host half
 * share one.
 */
#include "server/core/ClientAddress.h"

#include <algorithm>

namespace server
{

std::string ClientAddressOf(const boost::asio::ip::address& address)
{
    namespace ip = boost::asio::ip;
    if (address.is_v4())
        return address.to_string();
    const ip::address_v6 v6 = address.to_v6();
    if (v6.is_v4_mapped())
        return ip::make_address_v4(ip::v4_mapped, v6).to_string();
    ip::address_v6::bytes_type bytes = v6.to_bytes();
    std::fill(bytes.begin() + 8, bytes.end(), 0);
    // `PartyOfClient` cuts off exactly this suffix before it parses the text, so both must change
    // together.
    return ip::address_v6(bytes).to_string() + "/64";
}

} // namespace server
