/*
 * Works out regained stamina from the time passed since StaminaCountedAt whenever it is asked,
 * with no timer running.
 */
#include "server/players/Stamina.h"

#include "server/players/Belongings.h"

namespace server
{
namespace stamina
{

constexpr int SecondsPerPoint = 1800;
constexpr int RefillPrice = 10;

} // namespace stamina

void RegainStamina(Player& player, int64_t now)
{
    int& points = player.Account.dungeon_stamina;
    if (points < FullStamina)
    {
        player.StaminaCountedAt = std::min(player.StaminaCountedAt, now);
        const int64_t regained = (now - player.StaminaCountedAt) / stamina::SecondsPerPoint;
        points = static_cast<int>(std::min<int64_t>(FullStamina, points + regained));
        // Only whole points move the count, so part of one carries over: 0 points after 4000
        // seconds become 2, with 400 seconds counted and 1400 remaining.
        player.StaminaCountedAt += regained * stamina::SecondsPerPoint;
    }
    player.Account.dungeon_stamina_remain_time =
        points < FullStamina ? static_cast<int>(player.StaminaCountedAt + stamina::SecondsPerPoint - now) : 0;
}

void SpendStamina(Player& player, int cost, int64_t now)
{
    int& points = player.Account.dungeon_stamina;
    Require(points >= cost, code::CannotPay, "Not enough stamina.");
    // The count stands still at full, so it restarts here; otherwise the idle time would come back
    // as points at once.
    if (points >= FullStamina)
        player.StaminaCountedAt = now;
    points -= cost;
    RegainStamina(player, now);
}

void RefillStamina(Player& player, int64_t now)
{
    PayCoins(player, stamina::RefillPrice);
    player.Account.dungeon_stamina += FullStamina;
    RegainStamina(player, now);
}

} // namespace server
