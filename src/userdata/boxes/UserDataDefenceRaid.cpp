/*
 * Converts defence raid replies into client records for bosses, the players who fought them and
 * the prize box, and filters the stored bosses by raid. The boss conversion returns a new list and
 * stores nothing, so its caller decides which of the three boss lists receives it. The box update
 * stores its result itself.
 */
#include "userdata/boxes/UserDataDefenceRaid.h"

#include "net/api/records/DefenceRaidRecords.h"
#include "net/api/records/RecordLists.h"
#include "userdata/RecordConversions.h"

UserDataDefenceRaidBosses UserDataDefenceRaidBossList::Convert(
    const std::vector<PacketObjectDataDefenceRaidBoss>& bosses)
{
    // Designated initializers must keep the order in which the class declares its fields. The
    // host's name is lifted out of the nested host_player record.
    return records::MapShared(bosses, [](const PacketObjectDataDefenceRaidBoss& boss) {
        return UserDataDefenceRaidBoss{
            .id = boss.id,
            .player_id = boss.player_id,
            .quest_id = boss.quest_id,
            .defence_raid_id = boss.defence_raid_id,
            .boss_hp = boss.boss_hp,
            .is_rescue = boss.is_rescue,
            .remain_seconds = boss.remain_seconds,
            .damage_of_me = boss.damage_of_me,
            .point = boss.point,
            .entry_count = boss.entry_count,
            .already_attack = boss.already_attack,
            .host_player_name = boss.host_player.player_name,
        };
    });
}

// Gives a single boss, where the two lookups below return every match for the raid.
Shared<UserDataDefenceRaidBoss> UserDataDefenceRaidBossList::GetMyDefenceRaidBoss(int defenceRaidId) const
{
    return records::Find(MyDefenceRaidBosses, &UserDataDefenceRaidBoss::defence_raid_id, defenceRaidId);
}

UserDataDefenceRaidBosses UserDataDefenceRaidBossList::GetOtherPlayerDefenceRaidBosses(int defenceRaidId) const
{
    return records::Where(OtherPlayerDefenceRaidBosses, &UserDataDefenceRaidBoss::defence_raid_id, defenceRaidId);
}

UserDataDefenceRaidBosses UserDataDefenceRaidBossList::GetRewardDefenceRaidBosses(int defenceRaidId) const
{
    return records::Where(RewardDefenceRaidBosses, &UserDataDefenceRaidBoss::defence_raid_id, defenceRaidId);
}

// The fighter's attack_count becomes entry_count, and of the fighter's characters just the one
// chosen by ShownCharacter is kept.
Shared<UserDataDefenceRaidBossEntry> UserDataDefenceRaidBossEntry::Convert(const api::DefenceRaidFighter& fighter)
{
    const PacketObjectDataCharacter& shown = convert::ShownCharacter(fighter.characters);
    return New<UserDataDefenceRaidBossEntry>(UserDataDefenceRaidBossEntry{
        .player_name = fighter.player_name,
        .character_id = shown.character.character_id,
        .is_break = shown.is_break,
        .entry_count = fighter.attack_count,
        .damage_of_me = fighter.damage_of_me,
    });
}

// Replaces the reset flag and the prizes together, so both come from the same reply. A prize with
// lot_count 2 and lot_count_in_one_loop 10 is stored as Count 2 and setting_count 10.
void UserDataDefenceRaidBoxList::UpdateData(const api::BoxListReply& reply)
{
    ResetFlag = reply.can_reset;
    BoxList = records::MapShared(reply.now_list, [](const PacketObjectDataDefenceRaidBoxReward& prize) {
        return UserDataDefenceRaidBoxReward{
            .MasterBoxLotId = prize.master_box_lot_id,
            .MaterialType = prize.material_type,
            .MaterialId = prize.material_id,
            .Count = prize.lot_count,
            .setting_count = prize.lot_count_in_one_loop,
            .total_count = prize.total_lot_count,
        };
    });
}
