#include "server/core/ClientAddress.h"
#include "server/core/ClientBounds.h"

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

// The API's requests carry a client's address as the bounds on one client count it; the party made from it nests as
// the address itself would, an IPv6 /64 in its /56 and /48.
TEST(ClientAddress, ThePartyOfARequestsAddressNestsAsTheAddressDoes)
{
    for (const char* text : {"2001:db8:1:2::5", "127.0.3.9", "::ffff:10.1.2.3"})
    {
        const auto address = boost::asio::ip::make_address(text);
        const auto keys = [](const server::Party& party) {
            std::vector<std::string> keys;
            for (const auto& level : party.Levels())
                keys.push_back(level.key);
            return keys;
        };
        EXPECT_EQ(keys(server::PartyOfClient(server::ClientAddressOf(address))), keys(server::Party::Of(address)))
            << text;
    }
    EXPECT_EQ(server::PartyOfClient("2001:db8:1:2::/64").Levels().size(), 3);
}
