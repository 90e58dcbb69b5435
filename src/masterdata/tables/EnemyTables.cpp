/*
 * Finds enemy looks by book number and joins an enemy's statistics to them. The name, icon and
 * type accessors of an enemy row all go through Info(), which looks up enemy_info_id in the
 * current tables on each call.
 */
#include "masterdata/tables/EnemyTables.h"

#include "masterdata/MasterDataTables.h"

Shared<MasterDataEnemyInfoRow> MasterDataEnemyInfo::GetDataByBookID(int bookId) const
{
    // Where several rows share a book number, the first one wins.
    return FirstRow(LDatas, [&](const auto& row) { return row.book_id == bookId; });
}

const MasterDataEnemyInfoRow& MasterDataEnemyRow::Info() const
{
    // Static because Info() returns a reference, which must stay valid after the call. An enemy
    // without an info row thus reads as empty strings and zeros.
    static const MasterDataEnemyInfoRow Blank;
    const auto info = MasterDataTables::Current().EnemyDataInfo().GetData(enemy_info_id);
    return info ? *info : Blank;
}

REFLECT(MasterDataEnemyInfoRow, void,
        FIELDS(id, description, icon_id, img_id, model_id, name, type_id, element_id, race_id, book_id,
               profile_scale_3d));
REFLECT(MasterDataEnemyRow, void,
        FIELDS(id, atk, base_exp, base_gold, hp, level, long_defence, magic, magic_defence, short_defence, speed,
               weight, knock_down_max, change_weapon_id_r, change_weapon_id_l, effect_name_one, effect_name_two,
               smash_3rd_no_stun, fruit_add_rate, fruit_type, battle_luck, stun_value, stun_resist, burning_resist,
               freeze_resist, poison_resist, enemy_info_id));
REFLECT(MasterDataOmRow, void,
        FIELDS(id, atk_pl, atk_em, base_exp, base_gold, hp, magic_pl, magic_em, model_id, name, type_id, fruit_type));
REFLECT(MasterDataBossMessageRow, void, FIELDS(id, scene_id, enemy_id, message));
REFLECT(MasterDataBossMessageInfoRow, void,
        FIELDS(id, is_event_quest, quest_id, stage_number, boss_message_type, boss_hp_percent, scene_id));
