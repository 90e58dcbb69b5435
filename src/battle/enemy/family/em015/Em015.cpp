/*
 * Holds the demon's state for its turns and answers what its attacks need to know: the next target
 * of a chain, who has been hit, and how hit points change its bites. Chain targets are kept as
 * indices into the list of targetable players and turned into units only when asked for.
 */
#include "battle/enemy/family/em015/Em015.h"

#include "battle/character/PlayerBase.h"
#include "battle/collision/buff/BuffManager.h"
#include "battle/framework/GameMain.h"
#include "battle/framework/records/CharacterSetup.h"
#include "battle/framework/records/UnitParam.h"
#include "masterdata/MasterDataSystem.h"

void Em015::Init()
{
    OrdinaryEnemy::Init();
    AttackType = ATTACK_TYPE::NONE;
    AdjParamOther = CharacterSetup()->AdjustParam.As<Em015AdjustParamOther>();
    hitList.clear();
    BiteTargetList.clear();
    Bitten = false;
    BiteCount = 0;
    IsMoveUp = false;
    IsAroundAttack = false;
    MoveAttackLimit = 0;
    // The tuning must be fetched before this line; without it both ratios are 1, the plain speed.
    MoveRatioDefault = MoveRatio = AdjParamOther ? AdjParamOther->MoveRatio : 1;
}

void Em015::setTargetList(const std::vector<int>* route)
{
    // A null route keeps the previous list, while an empty one clears it.
    if (route)
        targetList = *route;
}

Ref<UnitBase> Em015::getTargetListUnit(int n) const
{
    if (n < 0 || n >= getTargetListCount())
        return nullptr;
    const PlayerList players = GameMain::Instance()->TargetablePlayers();
    // The index is looked up in the players targetable now, so it can outlast its player; one past
    // the end gives null.
    const int index = targetList[static_cast<size_t>(n)];
    return index >= 0 && index < static_cast<int>(players.size()) ? players[static_cast<size_t>(index)] : nullptr;
}

bool Em015::checkHitList(int n) const
{
    const Ref<UnitBase> unit = getTargetListUnit(n);
    if (!unit)
        return false;
    // A dead target counts as hit, so a chain need not wait for it; a missing one counts as not
    // hit.
    return unit->IsDead || EnemyBase::checkHitList(unit);
}

bool Em015::CheckLikeRace(const UnitBase& unit)
{
    return unit.UnitParam && std::ranges::count(LikeRaceList, unit.UnitParam->EmRace) > 0;
}

bool Em015::IsExistFeedEnemy() const
{
    return std::ranges::any_of(GameMain::Instance()->Enemies(),
                               [this](const Ref<UnitBase>& unit) { return unit && unit.Get() != this; });
}

void Em015::AddEnemySkillBuff(int skillNumber)
{
    constexpr int EnemySkillBase = 4000000, SkillsPerFamily = 1000;
    // Id 15 with skill 3 gives 4000000 + 15 * 1000 + 3 = 4015003. Skill numbers must stay below
    // 1000 or they run into the next family's range.
    const int id = EnemySkillBase + UnitParam->Id * SkillsPerFamily + skillNumber;
    const auto row = MasterDataSystem::Instance()->EnemySkillData().GetData(id, /*noWarning=*/true);
    if (row)
        BuffManager->AddBuff(this, row->effect_id, row->effect_value, row->effect_turn, row->effect_count,
                             static_cast<BuffData::DEC_TYPE>(row->decrement_type), /*debuff=*/false);
}

const Em015AdjustParamOther::BiteParam* Em015AdjustParamOther::RowFor(float hpRatio) const
{
    // The first row that fits wins, so rows must stand in rising order of HpRatio. With rows at
    // 30, 60 and 100, a ratio of 50 takes the row at 60.
    const auto row = std::ranges::find_if(Bite, [&](const BiteParam& bite) { return bite.HpRatio >= hpRatio; });
    return row != Bite.end() ? &*row : nullptr;
}

int Em015AdjustParamOther::GetBiteCount(float hpRatio) const
{
    const BiteParam* row = RowFor(hpRatio);
    // Above the highest row the demon bites once, and GetBiteMoveSpeed likewise falls back to 1.
    return row ? row->Count : 1;
}

float Em015AdjustParamOther::GetBiteMoveSpeed(float hpRatio) const
{
    const BiteParam* row = RowFor(hpRatio);
    return row ? row->MoveSpeedRatio : 1;
}

REFLECT(Em015, OrdinaryEnemy);
REFLECT_ENUM(Em015::ATTACK_TYPE, NORMAL, BITE, AROUND_ATTACK, BEAM, NONE);
REFLECT_ENUM(Em015::BiteEffect, NONE, MOVE_UP, ATTACK_UP, DEFENCE_UP, MAGIC_UP, MAGIC_DEF_UP, RECOVERY_HP,
             AROUND_ATTACK);
REFLECT(Em015AdjustParamOther::BiteParam, void, FIELDS(HpRatio, Count, MoveSpeedRatio));
REFLECT(Em015AdjustParamOther::BiteEffectAdjustParam, void,
        FIELDS(BiteHpUpRatio, BiteMoveUpRatio, BiteMoveUpAttackLimit));
REFLECT(Em015AdjustParamOther, AdjustParam,
        FIELDS(MoveRatio, BiteMoveRatio, AroundAttackRadius, AroundAttackTime, AroundAttackAngle, BeamAttackHomingSpeed,
               BeamAttackHomingAngle, Bite, BiteFencerEffect, BiteWarierEffect, BiteKnightEffect, BiteMagicianEffect,
               BitePriestEffect, BiteThiefEffect, BiteArcherEffect, BiteOrcEffect, BiteSlimeEffect, BiteEffectParam,
               DebugMoveUp, DebugAttackType));
