#pragma once

#include "battle/framework/act/AttackParam.h"
#include "battle/framework/records/SkillEffectID.h"
#include "core/Core.h"
#include "masterdata/enums/ElementID.h"
#include "masterdata/enums/RaceID.h"

#include <cstdint>
#include <functional>
#include <vector>

class BuffParam;
struct HitInfo;
class PassiveParam;
class UnitBase;
class UnitParam;

/// A unit's HP: works out what a hit does, applies it and asks for the reaction.
class DamageCtrl : public engine::Component
{
public:
    using DAMAGE_REACTION = AttackParam::DAMAGE_REACTION;
    /// Answers true when it has dealt with the hit's reaction.
    using DAMAGE_CALLBACK_HANDLER = std::function<bool(HitInfo& myHitInfo, HitInfo& attackerHitInfo)>;
    using SUBTRACTION_HP_CALLBACK_HANDLER = engine::Event<int>;

    static constexpr int64_t DEFAULT_HP = 100;
    static constexpr float FRACTION = 0.0001f;
    static constexpr int RATE100 = 10000;

    /// What can happen to a unit as its turn comes, in the order in which it is shown.
    enum class TurnUpdate
    {
        BURNING,
        POISON,
        KOKUEN,
        HOT_HP,
        HOT_MANA,
        TRAP,
        FREEZE,
        STUN,
        BIGCHEF,
        SPIDERWEB,
        DEADLY_POISON,
        MAX
    };

    /// A unit that has lately struck this one from behind.
    struct BackAttackHistry
    {
        Ref<UnitBase> target;
        float frame = 0;
    };

    /// A unit's three records, with empty ones standing in for those that it lacks.
    struct UnitRecords
    {
        const UnitParam& Param;
        const PassiveParam& Passive;
        const BuffParam& Buff;
    };

    /// The lasting effect that a skill's hit gives.
    struct SkillEffect
    {
        int Id = 0;
        int Value = 0;
        int Turn = 0;
        int Count = 0;
        int DecrementType = 0;
        ElementID::ELEMENT Element = ElementID::ELEMENT::NONE;
    };

    Ref<UnitBase> Unit;

    // The reaction asked for in this frame; the lowest priority number wins.
    DAMAGE_REACTION DamageReaction = DAMAGE_REACTION::NONE;
    bool DamageReactionReq = false;
    int DamageReactionPriority = 0;

    // Written by the owner's reaction set-up for the reaction acts.
    bool NotBlownAlongWall = false;
    Vec3 DamageDir;
    Vec3 DamagePos;
    bool IsHitCore = true;
    int DamageMotion = 0;
    float Speed = 0;
    Vec3 AngularVelocity;
    Vec3 AngularFriction;
    float BlowFriction = 0;
    float DownFriction = 0;
    float BlowRate = 1;
    float RefrectRate = 0;
    float Timeout = 0;
    float MotionSpeedRangeRate = 1;
    DAMAGE_REACTION LastShrinkReaction = DAMAGE_REACTION::NONE;
    float LastShrinkTimer = 0;

    /// Hits add their blow value; at BlownMax the unit is knocked flying.
    float Blown = 0;
    float BlownMax = 0;

    /// Damage gathered since the last number was shown.
    float TotalDamage = 0;
    bool TotalDamageDisp = false;
    int damageCount = 0;

    DAMAGE_CALLBACK_HANDLER OnNoReaction;
    DAMAGE_CALLBACK_HANDLER OnShrink;
    DAMAGE_CALLBACK_HANDLER OnBlown;
    DAMAGE_CALLBACK_HANDLER OnStun;
    DAMAGE_CALLBACK_HANDLER OnBurning;
    DAMAGE_CALLBACK_HANDLER OnFreeze;
    DAMAGE_CALLBACK_HANDLER OnPoison;
    DAMAGE_CALLBACK_HANDLER OnKnockDown;
    SUBTRACTION_HP_CALLBACK_HANDLER OnSubHP;

    // What the last CalcDamage found.
    bool isPlayerAttack = false;
    bool isEnemyAttack = false;
    bool isOmAttack = false;
    bool isNoSpin = false;
    bool isArrowDamage = false;
    bool isMagicDamage = false;
    bool isPowerAttr = false;
    bool isMagicAttr = false;
    bool isBackAttack = false;
    bool isWeak = false;
    bool isWeakElement = false;
    bool isCritical = false;
    bool isShiningStageCritical = false;
    bool isNoKill = false;
    bool iceBreakFlg = false;
    bool stunBreakFlg = false;
    ElementID::ELEMENT attackerElement = ElementID::ELEMENT::NONE;
    float PowerDamage = 0;
    float MagicDamage = 0;
    float EveryDamage = 0;
    int KnockDownValue = 0;
    std::vector<BackAttackHistry> BackAttackHistryList;

    void Move();
    void Reset() { Blown = 0; }
    bool IsBossSize() const;

    int64_t HP() const { return _HP; }
    int64_t HPMax() const { return _HPRawMax + _HPPlus; }
    int64_t HPRawMax() const { return _HPRawMax; }
    float HPRatio() const;
    void SetHP(int64_t value);
    void FillHP() { SetHP(HPMax()); }
    void AddHP(int64_t value) { SetHP(_HP + value); }
    /// Adds a share of the maximum and answers the amount.
    int AddHPRatio(float ratio);
    void SubHP(int64_t value);
    void SetHPMax(int64_t value) { _HPRawMax = value; }
    void SetHpPlus(int64_t value) { _HPPlus = value; }

    void SetDamageReaction(DAMAGE_REACTION reaction, bool request);
    void ClearDamageReaction() { DamageReaction = DAMAGE_REACTION::NONE; }

    void SetSuperArmorByActionParam(bool on) { _SuperArmor1 = on; }
    void SetSuperArmor(bool on) { _SuperArmor2 = on; }
    void SetTemporarySuperArmor(bool on) { _SuperArmor3 = on; }
    bool IsSuperArmor() const { return _SuperArmor1 || _SuperArmor2 || _SuperArmor3; }
    void SetSuperArmorDieReactionByActionParam(bool on) { _SuperArmorDieReaction = on; }
    bool IsSuperArmorDieReaction() const { return _SuperArmorDieReaction; }

    void ClearTotalDamage();
    void DispTotalDamage();

    /// Works the hit out without touching HP.
    void CalcDamage(const HitInfo& myHitInfo, const HitInfo& attackerHitInfo);
    /// Applies what CalcDamage found; answers whether a hook took the reaction.
    bool UpdateDamage(HitInfo& myHitInfo, HitInfo& attackerHitInfo);
    /// Gives the unit the attack's skill effect.
    void AddBuff(const HitInfo& myHitInfo, const HitInfo& attackerHitInfo, bool debuff);

    bool CheckTurnUpdateState(TurnUpdate kind) const;
    bool TurnUpdateState(TurnUpdate kind);

    static UnitRecords getParam(Ref<UnitBase> unit);
    /// Not called yet: a hit that reads the effect of the skill that made it would call this.
    static SkillEffect getSkillEffect(const HitInfo& attackerHitInfo);
    static bool IsMagicDamage(const HitInfo& attackerHitInfo);
    static bool IsArrowDamage(const HitInfo& attackerHitInfo);
    bool IsBackAttack(const HitInfo& myHitInfo, const HitInfo& attackerHitInfo) const;

    // Sums of a unit's passives and buffs.
    static int GetElementAtatckPlus(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element);
    static int GetElementAttackRate(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element);
    static int GetElementDefenceRate(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element);
    static int GetElementKillerPlus(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element);
    static int GetElementKillerRate(const PassiveParam& passive, const BuffParam& buff, ElementID::ELEMENT element);
    static int GetRaceAttackPlus(const PassiveParam& passive, const BuffParam& buff, RaceID::EM race);
    static int GetRaceAttackRate(const PassiveParam& passive, const BuffParam& buff, RaceID::EM race);
    static int GetRaceDefenceRate(const PassiveParam& passive, const BuffParam& buff, RaceID::EM race);

private:
    friend class DamageApplication;

    int64_t _HP = DEFAULT_HP;
    int64_t _HPRawMax = DEFAULT_HP;
    int64_t _HPPlus = 0;
    bool _SuperArmor1 = false; ///< From the running act.
    bool _SuperArmor2 = false; ///< From the character's flag.
    bool _SuperArmor3 = false; ///< Temporary; some attacks strip it.
    bool _SuperArmorDieReaction = false;
};
