/*
 * Brings three sources, the server's enemies, the server's stage objects and the designers' wave
 * assets, into one record form from which units are made. A server list becomes a single wave,
 * while an asset keeps its own division into waves. The model name decides what a record is: its
 * prefix and digits tell enemy from object and give the family number. Places stay in whole
 * hundredths until Position turns them into a point on the ground.
 */
#include "battle/stage/wave/WaveRecords.h"

#include "battle/stage/setup/StageBundlePaths.h"
#include "battle/stage/wave/WaveSequence.h"
#include "battle/stage/wave/WaveUnitAppearType.h"
#include "engine/platform/Strings.h"
#include "masterdata/MasterDataSystem.h"
#include "masterdata/enums/ItemTypes.h"
#include "masterdata/enums/MaterialType.h"
#include "masterdata/tables/EnemyTables.h"
#include "masterdata/tables/ItemTables.h"
#include "net/api/records/BattleRecords.h"

#include <algorithm>
#include <cctype>

// The variants by name as well, so that a number that no variant has can be told from one that a variant has.
template <>
struct engine::Reflection<WaveUnitAppearType>
{
// The literals join into one string: entries A and B give "A, B, ". The second macro walks the
// same list, so names and values match by their order.
#define WAVE_UNIT_APPEAR_TYPE_NAME(name, number) #name ", "
#define WAVE_UNIT_APPEAR_TYPE_VALUE(name, number) WaveUnitAppearType::name,
    // Initialising this static is what registers the enum; the value itself only records that it
    // was done.
    static inline const bool IsRegistered = ::engine::reflect_detail::RegisterEnum<WaveUnitAppearType>(
        WAVE_UNIT_APPEAR_TYPES(WAVE_UNIT_APPEAR_TYPE_NAME), {WAVE_UNIT_APPEAR_TYPES(WAVE_UNIT_APPEAR_TYPE_VALUE)});
#undef WAVE_UNIT_APPEAR_TYPE_NAME
#undef WAVE_UNIT_APPEAR_TYPE_VALUE
};

namespace wave_records
{
constexpr float HundredthsPerUnit = 100;
constexpr size_t PrefixLength = 2;
constexpr size_t EnemyDigits = 3;
constexpr size_t ObjectDigits = 4;

// What a unit placed by a designer drops, since no server has rolled for it.
constexpr int DesignedGold = 100;
constexpr int DesignedOrb = 2;

// The height is always 0: x 250 and z -75 give (2.5, 0, -0.75).
Vec3 GroundPoint(int x, int z)
{
    return {static_cast<float>(x) / HundredthsPerUnit, 0, static_cast<float>(z) / HundredthsPerUnit};
}

bool IsNumbered(const std::string& name, std::string_view prefix, size_t digitCount)
{
    // The length is checked because substr would quietly return fewer digits: "em02" would pass as
    // an enemy without it. "em022" passes, and so may a longer name. The prefix must have
    // PrefixLength characters. The digit is taken as unsigned char since isdigit is undefined for
    // negative values.
    return StageBundlePaths::IsPlainName(name) && name.starts_with(prefix) &&
           name.size() >= PrefixLength + digitCount &&
           std::ranges::all_of(name.substr(PrefixLength, digitCount),
                               [](unsigned char digit) { return std::isdigit(digit); });
}

std::vector<int> OrbsOf(const api::orb& orb)
{
    // Any count other than 0 gives one entry, so a count of 3 still lists the orb once.
    return orb.count != 0 ? std::vector{orb.material_id} : std::vector<int>{};
}

bool IsSecretNote(const api::reward& reward)
{
    // The material id is an item id only for this type, so the type is checked before the lookup.
    if (reward.material_type != static_cast<int>(MATERIAL_TYPE::ITEM))
        return false;
    const auto item = MasterDataSystem::Instance()->ItemData().GetData(reward.material_id);
    return item && item->item_type == static_cast<int>(ITEM_TYPE::SECRET_NOTE);
}

// The wait times are left out: the enemy constructor sets them itself, and for an object from the
// server they stay 0.
void Place(WaveUnitRT& unit, const api::position& position)
{
    unit.PosX = position.PosX;
    unit.PosZ = position.PosZ;
    unit.AngleY = position.AngleY;
    unit.position_id = position.position_id;
    unit.unit_appear_type = position.unit_appear_type;
}

template <class Source>
WaveChunkRT ChunkOf(const std::vector<Source>& units)
{
    WaveChunkRT chunk;
    for (const Source& unit : units)
        chunk.UnitList.emplace_back(unit);
    return chunk;
}
} // namespace wave_records

WaveUnitRT::WaveUnitRT(const api::enemy_info& enemy)
    : Boss(enemy.is_boss), UnitName(enemy.enemy.model_id), enemyId(enemy.enemy.id), gold(enemy.enemy.base_gold),
      hp(enemy.enemy.hp), orbId(wave_records::OrbsOf(enemy.enemy_rewards.orb)),
      initial_wait_time(enemy.position.initial_wait_time),
      reset_wait_time(enemy.position.reset_wait_time == 0 ? 1 : enemy.position.reset_wait_time)
{
    wave_records::Place(*this, enemy.position);
    // The same rarity goes to just one of the two fields, depending on whether the reward is a
    // secret note; the other stays 0.
    const int rarity = enemy.enemy_rewards.treasure.treasure_type;
    if (wave_records::IsSecretNote(enemy.enemy_rewards.reward))
        secretnoteType = rarity;
    else
        treasureType = rarity;
}

WaveUnitRT::WaveUnitRT(const api::om_info& object)
    : UnitName(object.om.model_id), enemyId(object.om.id), gold(object.om.base_gold),
      orbId(wave_records::OrbsOf(object.om_rewards.orb)), treasureType(object.om_rewards.treasure.treasure_type)
{
    wave_records::Place(*this, object.position);
}

WaveUnitRT::WaveUnitRT(const WaveUnitAsset& asset)
    : Boss(asset.Boss), UnitName(asset.UnitName), PosX(engine::ToInt(asset.x * wave_records::HundredthsPerUnit)),
      PosZ(engine::ToInt(asset.z * wave_records::HundredthsPerUnit)), AngleY(asset.AngleY),
      gold(wave_records::DesignedGold), hp(1), orbId{wave_records::DesignedOrb},
      treasureType(static_cast<int>(TREASURE_TYPE::GOLD)), initial_wait_time(1), reset_wait_time(1), position_id(-1)
{
    // The id and hit points come from the first row with this model, compared with the name as it
    // is written. Without a match the id stays 0 and hp stays 1. An asset's x of 2.5 has become a
    // PosX of 250 by now.
    if (const auto enemy = FirstRow(MasterDataSystem::Instance()->Enemy(),
                                    [&](const auto& row) { return row.model_id() == UnitName; }))
    {
        enemyId = enemy->id;
        hp = enemy->hp;
    }
}

Vec3 WaveUnitRT::Position() const
{
    return wave_records::GroundPoint(PosX, PosZ);
}

std::string WaveUnitRT::ModelName() const
{
    return engine::ToLower(UnitName);
}

bool WaveUnitRT::IsEnemy() const
{
    // Tested on the lower-case name, so "EM022" is an enemy too.
    return wave_records::IsNumbered(ModelName(), "em", wave_records::EnemyDigits);
}

bool WaveUnitRT::IsStageObject() const
{
    return wave_records::IsNumbered(ModelName(), "om", wave_records::ObjectDigits);
}

int WaveUnitRT::FamilyId() const
{
    using namespace wave_records;
    if (!IsEnemy() && !IsStageObject())
        return 0;
    // The checks above guarantee the digits, so stoi has a number to read: "em022" gives 22 and
    // "om0105" gives 105. The original spelling will do, as digits have no case.
    return std::stoi(UnitName.substr(PrefixLength, IsEnemy() ? EnemyDigits : ObjectDigits));
}

WaveSequenceRT::WaveSequenceRT(const WaveSequence& asset)
{
    for (const WaveChunkAsset& chunk : asset.ChunkList)
        ChunkList.push_back(wave_records::ChunkOf(chunk.UnitList));
}

// Even an empty list makes one wave, with no units in it, so HasWaves is true for the result.
WaveSequenceRT::WaveSequenceRT(const std::vector<api::enemy_info>& enemies) : ChunkList{wave_records::ChunkOf(enemies)}
{
}

WaveSequenceRT::WaveSequenceRT(const std::vector<api::om_info>& objects) : ChunkList{wave_records::ChunkOf(objects)} {}

std::vector<WaveUnitRT> WaveSequenceRT::UnitsOf(const Shared<WaveSequenceRT>& sequence)
{
    std::vector<WaveUnitRT> units;
    if (!sequence)
        return units;
    for (const WaveChunkRT& chunk : sequence->ChunkList)
        units.insert(units.end(), chunk.UnitList.begin(), chunk.UnitList.end());
    return units;
}

WavePlayerPositionRT::WavePlayerPositionRT(const api::position& position)
    : Pos(wave_records::GroundPoint(position.PosX, position.PosZ)), AngleY(position.AngleY),
      PositionId(position.position_id)
{
    // One digit is required and one is read: "ch3" gives 3, and "CH12" would give 1. With any
    // other name CH stays 0.
    if (wave_records::IsNumbered(engine::ToLower(position.unit_type), "ch", 1))
        CH = position.unit_type[wave_records::PrefixLength] - '0';
}
