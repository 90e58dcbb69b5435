/*
 * Turns the placement records of one wave into live units and then tells, frame by frame, whether
 * the wave still stands. The first UpdateChunc creates the units and picks the condition for the
 * end; later calls count what remains. A record whose assets or master data are missing gives no
 * unit, so it never holds the wave up. Enemies are also entered into the turn order and the boss
 * list, and some placements become entries in WaveManager's part list instead of units.
 */
#include "battle/stage/wave/WaveChunk.h"

#include "battle/enemy/framework/EnemyBase.h"
#include "battle/framework/RaidManager.h"
#include "battle/framework/RankingManager.h"
#include "battle/framework/records/CharacterBundle.h"
#include "battle/framework/records/CharacterModelSetup.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/object/framework/OmSetup.h"
#include "battle/player/weapon/WeaponModelSetup.h"
#include "battle/stage/BattleContext.h"
#include "battle/stage/StageCtrl.h"
#include "battle/stage/TurnManager.h"
#include "battle/stage/drop/DropData.h"
#include "battle/stage/setup/StageBundlePaths.h"
#include "battle/stage/wave/WaveManager.h"
#include "core/bundles/AssetBundleSystem.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/ItemTables.h"
#include "masterdata/tables/RaidTables.h"

#include <algorithm>

namespace wave_chunk
{
Shared<DropData> DropsOf(const WaveUnitRT& record, Ref<UnitBase> owner)
{
    return New<DropData>(owner, record.gold, record.treasureType, record.orbId, record.secretnoteType);
}

/// Sets the points that the enemy is worth in the event that runs in the battle's world.
template <class EventRow, class PointRow>
void AssignEventPoints(EnemyBase& enemy, const MasterRows<EventRow>& events, const MasterRows<PointRow>& points,
                       int PointRow::* eventId)
{
    // The first row for this world is taken. Without an event or a point row for this enemy,
    // RaidPoint keeps the value it had. The member pointer lets raid and ranking tables share this
    // code although their event columns have different names.
    const auto event =
        FirstRow(events, [](const EventRow& row) { return row.world_id == BattleContext::Instance()->WorldId; });
    if (!event)
        return;
    if (const auto worth = FirstRow(
            points, [&](const PointRow& row) { return row.monster_id == enemy.enemy_id && row.*eventId == event->id; }))
        enemy.RaidPoint = worth->point;
}

void AssignEventPoints(EnemyBase& enemy)
{
    const MasterDataSystem& master = *MasterDataSystem::Instance();
    if (RaidManager::Instance()->IsRaid())
        AssignEventPoints(enemy, master.RaidInfo(), master.RaidMonsterPoint(), &MasterDataRaidMonsterPointRow::raid_id);
    // Runs after the raid, so if both are on and both have a row for the enemy, the ranking's
    // points are the ones that stay.
    if (RankingManager::Instance()->IsRanking())
        AssignEventPoints(enemy, master.RankingInfo(), master.RankingMonsterPoint(),
                          &MasterDataRankingMonsterPointRow::vsraid_id);
}

// An id of 0 keeps the weapon of the character's own model. A non-zero id that leads to no
// equipment or bundle passes null on; it does not fall back to the model's weapon.
void Arm(EnemyBase& enemy, const MasterDataEnemyRow& row)
{
    const CharacterModelSetup& model = *enemy.CharacterModelSetup();
    enemy.CreateWeaponRight(row.change_weapon_id_r != 0 ? WaveChunk::GetWeaponModelSetup(row.change_weapon_id_r)
                                                        : model.WeaponRight);
    enemy.CreateWeaponLeft(row.change_weapon_id_l != 0 ? WaveChunk::GetWeaponModelSetup(row.change_weapon_id_l)
                                                       : model.WeaponLeft);
}

void Enlist(Ref<EnemyBase> enemy, const WaveUnitRT& record, const MasterDataEnemyRow& row)
{
    enemy->ChangeMoveLine(UnitManager::MOVE_LINE::ENEMY);
    enemy->UID = record.UID;
    enemy->AppearType = static_cast<WaveUnitAppearType>(record.unit_appear_type);
    // This is the number in the model name, whereas enemy_id below is the id of the master data
    // row.
    enemy->UnitParam->Id = record.FamilyId();
    enemy->UnitParam->Agility = record.reset_wait_time;
    enemy->UnitParam->PositionId = record.position_id;
    Arm(*enemy, row);
    TurnManager::Instance()->Entry(enemy, record.initial_wait_time);
    // Must come before AssignEventPoints, which finds the point row by this id.
    enemy->enemy_id = record.enemyId;
    enemy->start_hp = record.hp;
    enemy->DropData = DropsOf(record, enemy);
    enemy->Smash3rdNoStun = row.smash_3rd_no_stun == 1;
    AssignEventPoints(*enemy);
    if (record.Boss)
    {
        enemy->IsBoss = true;
        // Faint, so that the stage's objects in front of a boss stay readable while its shape shows through them. The
        // heroes are drawn after it, so that theirs shows through it instead.
        enemy->SetShowThrough({0.62f, 0.3f, 0.72f, 0.38f}, UnitBase::BossShowOrder);
        // WaveManager::SetWave empties this list when the enemy bank gets a sequence. Going on to
        // the next wave does not, so bosses of earlier waves can still be in it.
        WaveManager::Instance()->BossList.push_back(enemy);
    }
    else
    {
        // A foe standing behind a boss or among heroes is still seen where it stands, faint, in its own warm hue.
        enemy->SetShowThrough({0.95f, 0.45f, 0.3f, 0.34f}, UnitBase::FoeShowOrder);
    }
}

Ref<UnitBase> CreateEnemy(const WaveUnitRT& record)
{
    const auto bundle =
        AssetBundleSystem::Instance()->GetAsset<CharacterBundle>(StageBundlePaths::Enemy(record.UnitName));
    if (!bundle || !bundle->ModelSetup || !bundle->UnitSetup)
        return nullptr;
    if (const auto variant = static_cast<WaveUnitAppearType>(record.unit_appear_type);
        variant == WaveUnitAppearType::Em022Core)
    {
        // The drops have no owner yet, because no unit is made for this placement. Returning null
        // keeps it out of the wave's UnitList, so it does not count towards the end of the wave.
        WaveManager::Instance()->EnemyPartList.push_back({variant, record.position_id, DropsOf(record, nullptr)});
        return nullptr;
    }

    const auto row = MasterDataSystem::Instance()->EnemyData().GetData(record.enemyId);
    // The row is checked before the character is created, since Enlist needs it and could
    // otherwise leave a half-prepared character on the stage.
    const Ref<CharacterBase> character = row ? CharacterBase::CreateCharacter(bundle) : nullptr;
    if (!character)
        return nullptr;
    character->Position = record.Position();
    character->DispPosition = character->Position;
    character->Rotation = Quat::Euler(0, static_cast<float>(record.AngleY), 0);
    character->DispRotation = character->Rotation;
    // A character of another type is still returned and counted in the wave, but gets no weapons,
    // drops or turn entry from here.
    if (const Ref<EnemyBase> enemy = character.As<EnemyBase>())
        Enlist(enemy, record, *row);
    return character;
}

/// Varies how like objects stand, in the same way on every device.
float ExtraYawOf(const OmBase& object, const OmModelSetup& model)
{
    if (model.RandomAngleY.empty())
        return 0;
    // The sum depends on the battle's data and not on a random generator. Quest 100, stage index 1
    // and UID 7 give 108, which with four angles picks index 0; UID 8 picks index 1. The unsigned
    // cast keeps the index in range even for a negative sum.
    const int64_t seed =
        int64_t{BattleContext::Instance()->QuestId} + StageCtrl::Instance()->CurrentStageIndex + object.UID;
    return model.RandomAngleY[static_cast<uint64_t>(seed) % model.RandomAngleY.size()];
}

// Takes each record whose name is not an enemy's. The extra yaw is added to the placed angle: 90
// placed and 15 extra make 105 degrees.
Ref<UnitBase> CreateStageObject(const WaveUnitRT& record)
{
    const auto bundle =
        AssetBundleSystem::Instance()->GetAsset<OmBundle>(StageBundlePaths::StageObject(record.UnitName));
    if (!bundle || !bundle->OmModelSetup || !bundle->OmSetup)
        return nullptr;
    const Ref<OmBase> object = OmBase::CreateOm(bundle->OmSetup, bundle->OmModelSetup);
    if (!object)
        return nullptr;
    object->AppearType = static_cast<WaveUnitAppearType>(record.unit_appear_type);
    object->Position = record.Position();
    object->Rotation =
        Quat::Euler(0, ExtraYawOf(*object, *bundle->OmModelSetup) + static_cast<float>(record.AngleY), 0);
    object->DropData = DropsOf(record, object);
    object->UnitParam->Id = record.FamilyId();
    object->UnitParam->PositionId = record.position_id;
    // For an object, the record's enemyId holds the object's own id.
    object->om_id = record.enemyId;
    return object;
}
} // namespace wave_chunk

bool WaveChunk::UpdateChunc()
{
    if (Rno == RNO::INIT)
    {
        Rno = RNO::MOVE;
        CreateUnit();
        // Looks at the units that were really made. If the boss could not be created, the wave
        // falls back to KILL_ALL and does not end with nobody to beat. The call returns true even
        // when no unit was made, so an empty wave ends on the next call.
        const bool hasBoss = std::ranges::any_of(UnitList, [](const WaveUnit& unit) { return unit.SrcUnit.Boss; });
        Condition = hasBoss ? CONDITION::KILL_BOSS : CONDITION::KILL_ALL;
        return true;
    }

    const auto remaining =
        std::ranges::count_if(UnitList, [this](const WaveUnit& unit) { return IsCounted(unit) && !unit.Unit->DieReq; });
    WaveManager::Instance()->EnemyNum = static_cast<int>(remaining);
    return remaining > 0;
}

bool WaveChunk::CheckFinish() const
{
    // Before the units are created the list is empty and none_of would be true, so INIT has to be
    // ruled out first.
    return Rno != RNO::INIT && std::ranges::none_of(UnitList, [this](const WaveUnit& unit) {
               return IsCounted(unit) && !unit.Unit->IsDead;
           });
}

bool WaveChunk::IsCounted(const WaveUnit& unit) const
{
    // In a wave of one boss and four others, the boss alone decides, and the rest may still be
    // standing when the wave ends.
    return unit.Unit && (Condition == CONDITION::KILL_ALL || unit.SrcUnit.Boss);
}

void WaveChunk::CreateUnit()
{
    for (const WaveUnitRT& record : SrcChunk.UnitList)
    {
        if (const Ref<UnitBase> unit =
                record.IsEnemy() ? wave_chunk::CreateEnemy(record) : wave_chunk::CreateStageObject(record))
            UnitList.push_back({record, unit});
    }
}

Shared<WeaponModelSetup> WaveChunk::GetWeaponModelSetup(int equipmentId)
{
    // Goes from the equipment id to its model id and from there to the bundle; null if either step
    // finds nothing.
    const auto equipment = MasterDataSystem::Instance()->EquipmentData().GetData(equipmentId);
    const auto bundle =
        equipment ? AssetBundleSystem::Instance()->GetAsset<WeaponBundle>(StageBundlePaths::Weapon(equipment->model_id))
                  : nullptr;
    return bundle ? bundle->WeaponModelSetup : nullptr;
}
