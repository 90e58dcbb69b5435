/*
 * Feeds the player's dungeon stamina into the shared gauge, taking the record once and letting the
 * gauge run on by itself after that.
 */
#include "ui/quest/dungeon/DungeonStamina.h"

#include "net/api/UserDataSystem.h"
#include "userdata/UserDataUser.h"

REFLECT(DungeonStamina, StaminaBase);

void DungeonStamina::SetDungeonData(engine::DateTime baseTime, int baseRemainTime, int nowStamina)
{
    // One cycle is half an hour.
    constexpr int CycleSeconds = 1800;
    SetData(baseTime, baseRemainTime, CycleSeconds, nowStamina);
}

void DungeonStamina::SetUp()
{
    if (IsSet())
        return SetAlreadyData();
    // The base time is the one kept with the record, not the present.
    const Ref<UserDataSystem> data = UserDataSystem::Instance();
    const UserDataPlayer& player = *data->GetUserData()->player;
    SetDungeonData(data->PlayerRealTimeInfoTime, player.dungeon_stamina_remain_time, player.dungeon_stamina);
}

void DungeonStamina::Refill()
{
    if (!IsSet())
        return;
    StaminaCheck();
    RecoveryStamina();
}
