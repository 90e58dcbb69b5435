/*
 * Looks up a playable race's display name by its number, with the enum overload forwarding to the
 * int one.
 */
#include "masterdata/enums/RaceID.h"

#include <array>

std::string RaceID::GetPlRaceString(int index)
{
    static constexpr std::array PlayerRaceNames{"", "人間", "エルフ", "ドワーフ"};
    // std::ssize is signed, so the comparison with index needs no cast.
    return index >= 0 && index < std::ssize(PlayerRaceNames) ? PlayerRaceNames[index] : "";
}

std::string RaceID::GetPlRaceString(PL race)
{
    return GetPlRaceString(static_cast<int>(race));
}
