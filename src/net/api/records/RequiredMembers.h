#pragma once

#include <string>
#include <vector>

// The places in an answer of the members without which it is none, in the form that `PacketObject::HasMembers` reads:
// "a.b" for a member of a member, "a[].b" for the member of each element of a list. A record whose answer needs some
// names them in a static `RequiredMembers()`.
namespace required_members
{

using Places = std::vector<std::string>;

// A character as it fights, under `at` ("characters[]." for instance): which one it is, its level, what growth adds to
// each statistic and its base, its luck, whether it is brave, and its skills and abilities.
Places Fighter(const std::string& at);
// The player's own character, which the game keeps: as it fights, with its experience, its boards and the points that
// growth buys.
Places OwnCharacter(const std::string& at);
// A piece of equipment as it adds to its wearer: which it is, who wears it, and its skills' effects.
Places Equipment(const std::string& at);

Places Joined(std::initializer_list<Places> parts);

} // namespace required_members
