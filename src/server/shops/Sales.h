#pragma once

#include "server/core/Call.h"

// What a player may still draw or buy, as the gacha and shop list tells it.
namespace server
{

// Unlimited is `can_exec` with no count; a limited row counts down to 0, when `can_exec` turns false.
PacketObjectDataGacha GachaStateOf(const Call& call, const Player& player, const MasterDataGachaV2GachaRow& gacha);
// A rank pack is on sale only from the player's reaching its rank until its sale period has passed.
PacketObjectDataShop ShopStateOf(const Call& call, const Player& player, const MasterDataShopArticleRow& article);
// Starts the sale period of each rank pack whose rank the player has reached; a started period is kept.
void OpenRankPackSales(const Call& call, Player& player);
// The VIP courses whose luck boost has not yet run out.
std::vector<PacketObjectDataActiveVipCourse> RunningCourses(const Player& player, engine::DateTime now);
// The running course whose daily presents this VIP login bonus holds, while login days remain; null otherwise.
PacketObjectDataActiveVipCourse* GivingCourse(Call& call, const MasterDataLoginBonusLoginBonusRow& bonus);
// The login days that a course gives presents on: one for each reward day of its VIP login bonus.
int CourseLoginDays(const MasterDataLoginBonusLoginBonusRow& bonus);
// Sends the course's next day's present, once a day; false when today's has been sent or none is left.
bool GiveCourseDay(Call& call, const MasterDataLoginBonusLoginBonusRow& bonus);

} // namespace server
