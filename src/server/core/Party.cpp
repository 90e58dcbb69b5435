#include "server/core/Party.h"

#include <algorithm>

namespace server
{

namespace
{

namespace ip = boost::asio::ip;

std::string V6Prefix(const ip::address_v6& address, int bits)
{
    ip::address_v6::bytes_type bytes = address.to_bytes();
    std::fill(bytes.begin() + bits / 8, bytes.end(), 0);
    return "v6:" + ip::address_v6(bytes).to_string() + "/" + std::to_string(bits);
}

} // namespace

Party Party::Of(const ip::address& address)
{
    Party party;
    ip::address_v4 v4;
    if (address.is_v4())
        v4 = address.to_v4();
    else if (address.to_v6().is_v4_mapped())
        v4 = ip::make_address_v4(ip::v4_mapped, address.to_v6());
    else
    {
        const ip::address_v6 v6 = address.to_v6();
        party._Levels = {
            {Kind::Network, V6Prefix(v6, 48)},
            {Kind::Network, V6Prefix(v6, 56)},
            {Kind::Address, V6Prefix(v6, 64)},
        };
        return party;
    }
    const ip::address_v4 network(v4.to_uint() & 0xffffff00u);
    party._Levels = {
        {Kind::Network, "v4:" + network.to_string() + "/24"},
        {Kind::Address, "v4:" + v4.to_string()},
    };
    return party;
}

Party Party::OfAccount(std::string_view account)
{
    // No address's or network's key is a bare account's: those begin with their family, and an account within an
    // address follows the address's key.
    Party party;
    party._Levels = {{Kind::Account, std::string(account)}};
    return party;
}

Party Party::WithAccount(std::string_view account) const
{
    Party party = *this;
    // An account is counted within the address it comes from; the same account from elsewhere is another party.
    std::string key = _Levels.back().key;
    key += '#';
    key += account;
    party._Levels.push_back({Kind::Account, std::move(key)});
    return party;
}

Party Party::WithAccount(std::uint64_t account) const
{
    return WithAccount("account:" + std::to_string(account));
}

Party Party::Widened() const
{
    Party party = *this;
    if (party._Levels.size() > 1)
        party._Levels.pop_back();
    return party;
}

} // namespace server
