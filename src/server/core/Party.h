#pragma once

#include <boost/asio/ip/address.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace server
{

/// Who a client is at each level of nesting, widest first, for sharing a pool fairly among strangers. An IPv4 client is
/// its /24 network, then its address (also when it comes mapped into IPv6); an IPv6 client is its /48, its /56, then
/// its /64, which one subscriber is handed whole. An account (a player or a device) may be added as the narrowest
/// level, within its address. Each level's key names its level and everything wider, so that keys of different levels
/// or of different parents never collide.
class Party
{
public:
    enum class Kind
    {
        Network, // a prefix that many subscribers share: an IPv4 /24, an IPv6 /48 or /56
        Address, // one subscriber: an IPv4 address or an IPv6 /64
        Account, // a player or a device, within its address
    };

    struct Level
    {
        Kind kind;
        std::string key;
    };

    static Party Of(const boost::asio::ip::address& address);
    /// A player's account as a party of its own, of one level, across every address and network it comes from: what
    /// one account's connections share among themselves, however many networks bring them.
    static Party OfAccount(std::string_view account);

    /// The same client as a given account; `account` should name its kind ("player:12"), so that the accounts of
    /// different kinds never share a key.
    Party WithAccount(std::string_view account) const;
    Party WithAccount(std::uint64_t account) const;
    /// The group around this party, as a party of its own: its levels but the narrowest. A party of one level is its
    /// own widest group, and is given back as it is.
    Party Widened() const;

    /// Widest first; never empty.
    const std::vector<Level>& Levels() const { return _Levels; }
    /// The narrowest level's key, which names the party whole.
    const std::string& Key() const { return _Levels.back().key; }

    bool operator==(const Party& other) const { return Key() == other.Key(); }

private:
    std::vector<Level> _Levels;
};

} // namespace server
