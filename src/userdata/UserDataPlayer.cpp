/*
 * Takes coins from two balances: 40 spent from 30 free and 50 bought leaves 0 and 40.
 */
#include "userdata/UserDataPlayer.h"

void UserDataPlayer::UseCoin(int amount)
{
    if (TotalCoin() < amount)
        return;
    const int fromFree = std::min(free_coin, amount);
    free_coin -= fromFree;
    coin -= amount - fromFree;
}
