#pragma once

#include "battle/enemy/framework/OrdinaryEnemy.h"
#include "battle/framework/records/AdjustParam.h"
#include "masterdata/enums/RaceID.h"

class Em015AdjustParamOther;

/// The biting demon: each turn it runs a planned chain through the players, bites another enemy (or a player when
/// none is left) for what that gives it, tracks the nearest player with a beam, or circles the arena.
class Em015 : public OrdinaryEnemy
{
public:
    enum class ATTACK_TYPE
    {
        NORMAL,
        BITE,
        AROUND_ATTACK,
        BEAM,
        NONE,
    };

    enum class BiteEffect
    {
        NONE,
        MOVE_UP,
        ATTACK_UP,
        DEFENCE_UP,
        MAGIC_UP,
        MAGIC_DEF_UP,
        RECOVERY_HP,
        AROUND_ATTACK,
    };

    static constexpr std::array<RaceID::EM, 1> LikeRaceList{RaceID::EM::DEMI_HUMAN};

    void Init() override;
    /// Nobody taunts a demon.
    bool ToHate(Ref<UnitBase> owner, int turn) override { return false; }

    void setTargetList(const std::vector<int>* route);
    /// Not called yet: a bite that lists its possible targets would read this.
    const std::vector<int>& getTargetList() const { return targetList; }
    int getTargetListCount() const { return static_cast<int>(targetList.size()); }
    Ref<UnitBase> getTargetListUnit(int n) const;
    bool checkHitList(int n) const;
    static bool CheckLikeRace(const UnitBase& unit);
    bool IsExistFeedEnemy() const;
    /// Adds the enemy-skill buff of this number to itself, when the family has that row.
    void AddEnemySkillBuff(int skillNumber);

    ATTACK_TYPE AttackType = ATTACK_TYPE::NONE;
    std::vector<int> targetList;
    Shared<Em015AdjustParamOther> AdjParamOther;
    float BiteHpRatio = 50; ///< Plain: the HP percentage at or below which it bites.
    bool Bitten = false;
    int BiteCount = 0;
    UnitList BiteTargetList;
    int RecoverHP = 0;
    bool IsMoveUp = false;
    bool IsAroundAttack = false;
    float MoveRatio = 1;
    float MoveRatioDefault = 1;
    int MoveAttackLimit = 0;
};

/// The demon's tuning; without it the demon plays plain.
class Em015AdjustParamOther : public AdjustParam
{
public:
    struct BiteParam
    {
        float HpRatio = 0; ///< The row applies at or below this HP ratio.
        int Count = 0;
        float MoveSpeedRatio = 0;
    };

    struct BiteEffectAdjustParam
    {
        float BiteHpUpRatio = 0;
        float BiteMoveUpRatio = 0;
        int BiteMoveUpAttackLimit = 0;
    };

    int GetBiteCount(float hpRatio) const;
    float GetBiteMoveSpeed(float hpRatio) const;

    float MoveRatio = 0;
    float BiteMoveRatio = 0;
    float AroundAttackRadius = 0;
    float AroundAttackTime = 0;
    float AroundAttackAngle = 0;
    float BeamAttackHomingSpeed = 0;
    float BeamAttackHomingAngle = 0;
    std::vector<BiteParam> Bite;
    Em015::BiteEffect BiteFencerEffect = Em015::BiteEffect::NONE;
    Em015::BiteEffect BiteWarierEffect = Em015::BiteEffect::NONE;
    Em015::BiteEffect BiteKnightEffect = Em015::BiteEffect::NONE;
    Em015::BiteEffect BiteMagicianEffect = Em015::BiteEffect::NONE;
    Em015::BiteEffect BitePriestEffect = Em015::BiteEffect::NONE;
    Em015::BiteEffect BiteThiefEffect = Em015::BiteEffect::NONE;
    Em015::BiteEffect BiteArcherEffect = Em015::BiteEffect::NONE;
    Em015::BiteEffect BiteOrcEffect = Em015::BiteEffect::NONE;
    Em015::BiteEffect BiteSlimeEffect = Em015::BiteEffect::NONE;
    BiteEffectAdjustParam BiteEffectParam;
    bool DebugMoveUp = false;
    Em015::ATTACK_TYPE DebugAttackType = Em015::ATTACK_TYPE::NONE;

private:
    const BiteParam* RowFor(float hpRatio) const;
};
