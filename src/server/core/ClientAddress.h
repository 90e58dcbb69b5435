#pragma once

#include <boost/asio/ip/address.hpp>

#include <string>

namespace server
{

/// Who a client is, as far as the bounds on what one client may do go: its IPv4 address (also when it comes mapped into
/// IPv6), or its IPv6 /64 network, which one subscriber is handed whole.
std::string ClientAddressOf(const boost::asio::ip::address& address);

} // namespace server
