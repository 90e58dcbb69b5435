#include "server/core/ClientAddress.h"

#include <gtest/gtest.h>

// A host that is handed a whole IPv6 /64 is one client, whichever of its addresses it comes from, on the game API and
// on the multiplayer listeners alike; an IPv4 client is one whether or not it comes mapped into IPv6.
TEST(ClientAddress, AnIpv6NetworkIsOneClientAndAMappedIpv4AddressItsOwn)
{
    const auto of = [](const char* text) { return server::ClientAddressOf(boost::asio::ip::make_address(text)); };
    EXPECT_EQ(of("2001:db8:1:2::5"), of("2001:db8:1:2:ffff:1234:5678:9abc"));
    EXPECT_EQ(of("2001:db8:1:2::5"), "2001:db8:1:2::/64");
    EXPECT_NE(of("2001:db8:1:2::5"), of("2001:db8:1:3::5"));
    EXPECT_EQ(of("::ffff:127.0.0.2"), "127.0.0.2");
    EXPECT_EQ(of("127.0.0.2"), "127.0.0.2");
    EXPECT_NE(of("127.0.0.2"), of("127.0.0.3"));
}
