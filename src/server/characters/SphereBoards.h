#pragma once

#include "server/core/Call.h"

namespace server
{

// Check that the sphere can be reached, take its price and open it.
void BuySphere(Call& call, PacketObjectDataCharacter& character, int position, bool withCoins);
void BuyLimitBreakSphere(Call& call, PacketObjectDataCharacter& character, int position);

// Whether every sphere of the brave board that costs brave points is open, as an awakening needs.
bool AreBravePointSpheresOpen(const PacketObjectDataCharacter& character);

// Opens what is left of the growth board, free of charge.
void OpenAllSpheres(Call& call, PacketObjectDataCharacter& character);

} // namespace server
