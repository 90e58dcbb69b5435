#pragma once

#include "server/core/Call.h"

// What a player may still draw or buy, as the gacha and shop list tells it.
namespace server
{

// Unlimited is `can_exec` with no count; a limited row counts down to 0, when `can_exec` turns false.
PacketObjectDataGacha GachaStateOf(const Call& call, const Player& player, const MasterDataGachaV2GachaRow& gacha);
PacketObjectDataShop ShopStateOf(const Call& call, const Player& player, const MasterDataShopArticleRow& article);
// The VIP courses whose luck boost has not yet run out.
std::vector<PacketObjectDataActiveVipCourse> RunningCourses(const Player& player, engine::DateTime now);

} // namespace server
