#pragma once

#include "battle/character/RateTable.h"
#include "battle/framework/GraphicsLevel.h"
#include "battle/framework/ObjectPool.h"
#include "battle/framework/UnitBase.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/framework/act/AttackParam.h"
#include "masterdata/enums/CharacterTypes.h"
#include "masterdata/enums/JobType.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine
{
class AnimatorController;
}
class CharacterActBase;
class CharacterBundle;
class CharacterModelSetup;
class CharacterSetup;
class CollisionSequence;
class JointAttach;
class MotionListData;
class MsgUnitStatus;
class SkillParam;
class WeaponModelSetup;

/// A battle unit with a body that walks, slides, fights and plays motions: the base of players and enemies.
class CharacterBase : public UnitBase
{
public:
    enum class ACTION_MANAGER_ID
    {
        MAIN,
        SUB,
    };

    /// Behaviour bits, lasting in `Flag` or for one frame in `InstantFlag`.
    enum FLAG : int
    {
        NO_DEATH = 1 << 0,
        NO_DAMAGE = 1 << 1,
        SUPER_ARMOR = 1 << 2,
        NO_BG_HIT = 1 << 3,
        NO_WALL_HIT_FX = 1 << 4,
        NO_HP_GAUGE = 1 << 5,
        NO_DEBUFF = 1 << 6,
        NO_MOTION_INTER = 1 << 7,
        CANNOT_DAIGOUREI = 1 << 8,
        CAN_BE_SMASHED = 1 << 9,
        CANNOT_BE_SMASHED = 1 << 10,
        REFRESH_HP_GAUGE = 1 << 11,
        NO_BLOW = 1 << 12,
        NO_DAMAGE_SPEED = 1 << 13,
        NO_ANGER = 1 << 14,
        TEMPORARY_SUPER_ARMOR = 1 << 15,
        NO_SUPER_ARMOR_HIT_EFFECT = 1 << 16,
        DAMAGE_OFF = 1 << 17,
        FORCE_PUSH = 1 << 18,
        FORCE_TRAP = 1 << 19,
        NO_AILMENT = 1 << 20,
        NO_WEAK_HIT = 1 << 21,
        CANNOT_ACT = 1 << 22,
        NO_TRAP = 1 << 23,
        NO_REBOUND_BREAKABLE_FENCE = 1 << 25,
        NO_MOTION_VFX_TMP = 1 << 30,
    };

    enum class FIELD_ATTRIBUTE
    {
        DEFAULT,
        SPIDER_WEB,
    };

    enum SMASH_FLAG : int
    {
        NO_SMASH_DAMAGE = 1,
        CAN_SMASH_DAMAGE = 2,
    };

    // Each effect owns one slot of a rate table; the damage formula reads the product of all slots.
    // clang-format off
    enum class POWER_RATE { CHARACTER, NUM };
    enum class MAGIC_RATE { CHARACTER, NUM };
    enum class DEF_DAMAGE_RATE { ANGER, CHARACTER, BOOVY_TRAP, BERSERKER, ALL_UNIT_DAMAGE_CUT_PER, SEED_OF_DEFENCE,
                                 DIAMOND_DUST, FULL_METAL_BLOW_LEGE, PVP, NUM };
    enum class ATK_DAMAGE_RATE { ANGER, CHARACTER, SMASH, MULTI_ALL_UNIT_DAMAGE_UP_PER, ALL_UNIT_DAMAGE_UP_PER,
                                 BERSERKER, CAT_BUMPER, SKILL, PVP, REVENGE_COUNTER, NUM };
    enum class ELEMENT_POWER_RATE { JOB001_HERO, NUM };
    enum class STATE_RESIST_RATE { CHARACTER, NUM };
    enum class ADD_STATE_RESIST { CHARACTER, NUM };
    enum class STATE_ATTACK_RATE { CHARACTER, NUM };
    enum class ATK_PHYSICAL_DAMAGE_RATE { NUM };
    enum class ATK_MAGIC_DAMAGE_RATE { OVERDRIVE, NUM };
    // clang-format on

    /// Who votes on showing the weapons: the current act, or code such as an ailment.
    enum class DISP_WEAPON_FLG
    {
        FSM,
        SCRIPT,
        NUM,
    };

    enum class LockOnType
    {
        XDistance, ///< Best aligned first.
        ZDistance, ///< Nearest first.
    };

    /// The spin that a hit through the core gives.
    struct HIT_CORE_RESULT
    {
        Vec3 AngularVelocity;
    };

    static Ref<CharacterBase> CreateCharacter(Shared<::CharacterSetup> unitSetup,
                                              Shared<::CharacterModelSetup> modelSetup,
                                              Shared<::CharacterBundle> bundle);
    static Ref<CharacterBase> CreateCharacter(Shared<::CharacterBundle> bundle);

    // Set-up and frame protocol
    void CreateComponent() override;
    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void MoveExit() override;
    void MoveAfter() override;
    void Final() override;
    void FixPosition() override;
    void SetAnimatorController(Shared<engine::AnimatorController> controller);
    void InitSubFsm();

    Shared<::CharacterSetup> CharacterSetup() const;
    Shared<::CharacterModelSetup> CharacterModelSetup() const;
    Shared<::CharacterBundle> CharacterBundle() const;
    bool IsBossSize() const;
    /// The radius of the circle that keeps the character off the arena's wall.
    virtual float WallRadius() const;
    /// How far, in units a frame, the wall circle may grow from one frame to the next, so that a body by the wall
    /// slides in off it rather than jumps.
    virtual float WallRadiusGrowth() const;

    // Flags and kinds
    bool CheckFlag(int flag) const { return ((Flag | InstantFlag) & flag) != 0; }
    bool CannotAct() const { return CheckFlag(CANNOT_ACT); }
    virtual bool CanMove();
    ActionParam::LAND_TYPE LandType() const override { return _LandType; }
    ActionParam::PUSH_TYPE PushType() const override { return _PushType; }
    ActionParam::BG_PUSH_TYPE BgPushType() const override { return _BgPushType; }
    ActionParam::ACTION_TYPE ActionType() const override;
    void SetLandType(ActionParam::LAND_TYPE type) { _LandType = type; }
    void SetPushType(ActionParam::PUSH_TYPE type) { _PushType = type; }
    void SetBgPushType(ActionParam::BG_PUSH_TYPE type) { _BgPushType = type; }
    void SetActionType(ActionParam::ACTION_TYPE type) { _ActionType = type; }

    // Motion and display
    Vec3 Forward() const;
    /// Turns the character upright toward a direction; a zero direction leaves it as it is.
    void FaceTo(Vec3 direction);
    /// The signed angle in degrees from the facing to a direction.
    float YawTo(Vec3 direction) const;
    float MotionFrame() const;
    bool IsMotionEnd() const;
    bool IsMotionLoopEnd() const;
    /// Plays a motion; a collision sequence, when given, replaces the motion's own.
    void SetMotion(const std::string& name, float startFrame = 0, float interFrame = -1,
                   Shared<CollisionSequence> replaceCollisionSequence = nullptr, bool skipSameMotion = false,
                   bool setSameLoopMotion = false);
    void setFreezeMotionSpeed();
    void SetHeightScale(float min, float max, float rate);
    void ClearHeightScale();
    void SetAllDisp(bool disp) override;
    void CreateShadow();
    void KillShadow();
    void ClearArrow();
    /// Plays the sound that the character's sound table lists under an alias, if it lists one.
    void PlayVoice(const std::string& alias) const;
    /// Plays an effect under the character, on the character's clock.
    VfxHandle PlayVfx(const std::string& name);
    /// The same, and the effect follows the character.
    VfxHandle PlayFollowingVfx(const std::string& name);

    /// Lets an effect run out, or cuts it off, and forgets it.
    static void DropVfx(VfxHandle& vfx);
    static void DropVfxAtOnce(VfxHandle& vfx);

    // Rate tables
    float GetPowerRate() const override;
    float GetMagicRate() const override;
    float GetDefDamageRate() const override;
    float GetAtkDamageRate() const override;
    float GetStateResistRate() const override;
    float GetAtkPhysicalDamageRate() const override;
    float GetAtkMagicDamageRate() const override;
    float GetStateAttackRate() const override;
    int GetAddStateResist(int state) const;
    float GetPowerRate(POWER_RATE slot) const { return PowerRate[slot]; }
    /// Not called yet: a rule that reads one source's share of the magic rate would call this.
    float GetMagicRate(MAGIC_RATE slot) const { return MagicRate[slot]; }
    float GetDefDamageRate(DEF_DAMAGE_RATE slot) const { return DefDamageRate[slot]; }
    float GetAtkDamageRate(ATK_DAMAGE_RATE slot) const { return AtkDamageRate[slot]; }
    /// Not called yet: a damage step that reads the element rate apart from the rest would call this.
    float GetElementPowerRate(ELEMENT_POWER_RATE slot) const { return ElementPowerRate[slot]; }
    float GetStateResistRate(STATE_RESIST_RATE slot) const { return StateResistRate[slot]; }
    float GetStateAttackRate(STATE_ATTACK_RATE slot) const { return StateAttackRate[slot]; }
    float GetAtkMagicDamageRate(ATK_MAGIC_DAMAGE_RATE slot) const { return AtkMagicDamageRate[slot]; }
    /// Not called yet: a rule that reads one source's share of a state resist would call this.
    int GetAddStateResist(ADD_STATE_RESIST slot, int state) const;
    void SetPowerRate(POWER_RATE slot, float rate) { PowerRate[slot] = rate; }
    /// Not called yet: a buff that sets the magic rate outright would call this.
    void SetMagicRate(MAGIC_RATE slot, float rate) { MagicRate[slot] = rate; }
    void SetDefDamageRate(DEF_DAMAGE_RATE slot, float rate) { DefDamageRate[slot] = rate; }
    void SetAtkDamageRate(ATK_DAMAGE_RATE slot, float rate) { AtkDamageRate[slot] = rate; }
    void SetElementPowerRate(ELEMENT_POWER_RATE slot, float rate) { ElementPowerRate[slot] = rate; }
    /// Not called yet: a buff that sets an ailment's resistance outright would call this.
    void SetStateResistRate(STATE_RESIST_RATE slot, float rate) { StateResistRate[slot] = rate; }
    void SetStateAttackRate(STATE_ATTACK_RATE slot, float rate) { StateAttackRate[slot] = rate; }
    void SetAtkMagicDamageRate(ATK_MAGIC_DAMAGE_RATE slot, float rate) { AtkMagicDamageRate[slot] = rate; }
    void SetAddStateResist(ADD_STATE_RESIST slot, int state, int value);
    void AddAtkDamageRate(ATK_DAMAGE_RATE slot, float rate) { AtkDamageRate[slot] += rate; }
    /// Not called yet: a buff that raises magic damage by a share would call this.
    void AddAtkMagicDamageRate(ATK_MAGIC_DAMAGE_RATE slot, float rate) { AtkMagicDamageRate[slot] += rate; }

    // Weapons and hands
    void CreateWeaponRight(Shared<WeaponModelSetup> weapon);
    void CreateWeaponLeft(Shared<WeaponModelSetup> weapon);
    Ref<engine::Node> CreateWeapon(Shared<engine::Template> weapon, const std::string& jointName, float scale);
    float GetWeaponScaleByModelSetup(Shared<WeaponModelSetup> weapon) const;
    std::string GetWeaponAuraVfxName(Shared<WeaponModelSetup> weapon) const;
    void SetWeaponAuraVfx(Shared<WeaponModelSetup> weapon, const std::string& jointName);
    void SetWepAuraEffects();
    void UpdateWepEffects();
    void StopWepEffects();
    void ChangeHand(DOMINANT_HAND hand);
    /// Not called yet: an act that drops what a character holds would call this.
    void ResetHand() { ChangeHand(OrgDominantHand); }
    DOMINANT_HAND GetDominantHand(JOB_TYPE) const { return OrgDominantHand; }
    void SetMotionCallback(Shared<MotionListData> motion);
    void DispWeapon(bool disp);
    void SetDispWeaponFlg(bool disp);
    bool GetDispWeaponFlg() const;

    // Hit hooks
    /// The unit that a hit is credited to: the caster of a shell, else the unit itself.
    static Ref<UnitBase> CasterOf(Ref<UnitBase> unit);
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;
    bool OnCalcDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitCheck(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitBuff(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitDebuff(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnGuard(HitInfo& mine, HitInfo& other) override;
    bool OnGuarded(HitInfo& mine, HitInfo& other) override;
    void OnPushNotify(HitInfo& mine, HitInfo& other) override;
    void OnPushReboundNotify(HitInfo& mine, HitInfo& other) override;
    bool OnBuff(HitInfo& mine, HitInfo& other) override;
    bool OnBuffed(HitInfo& mine, HitInfo& other) override;
    bool OnDebuff(HitInfo& mine, HitInfo& other) override;
    bool OnDebuffed(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    void OnDie(HitInfo& mine, HitInfo& other) override;
    bool OnScrPush(const BgHitInfo& contact) override;
    bool OnPostScrPush(const BgHitInfo& contact) override;
    /// Whether the attack comes from within `maxAngle` degrees around the character's facing.
    virtual bool CheckCanGuardByAngle(HitInfo& mine, HitInfo& other, float maxAngle);
    bool IsTemporarySuperArmorByTimer() const { return TemporarySuperArmorTimer != 0; }
    /// Forces a death state on a character that died while no reaction act will do it.
    void InsuranceDie();
    /// Sends every sub state machine home and ends its act.
    void ResetSubFsm();
    /// Ends the act of the sub state machines at its next step, and starts none.
    void EndSubAction();

    // Damage reactions
    virtual void SetDamageReaction();
    virtual void SetGuardReaction();
    bool CalcHitCore(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT& result, bool forceHit);
    bool DefaultNoReaction(HitInfo& mine, HitInfo& other, bool forceCoreHit);
    bool DefaultShrink(HitInfo& mine, HitInfo& other, bool forceCoreHit);
    bool DefaultBlown(HitInfo& mine, HitInfo& other);
    bool DefaultKnockDown(HitInfo& mine, HitInfo& other);
    /// Not called yet: a blow that stuns with the default strength would call this.
    bool DefaultStun(HitInfo& mine, HitInfo& other);
    bool DefaultPoison(HitInfo& mine, HitInfo& other);
    bool DefaultBurning(HitInfo& mine, HitInfo& other);
    bool DefaultFreeze(HitInfo& mine, HitInfo& other);
    bool DefaultWeak(HitInfo& mine, HitInfo& other);
    bool DefaultWeakElement(HitInfo& mine, HitInfo& other);
    void SetupNoReaction(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupNoReaction(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT core, float blowRate);
    void SetupShrink(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupShrink(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT core, float blowRate);
    void SetupKnockDown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupKnockDown(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT core, float blowRate);
    void SetupBodyBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupPressBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupRollingBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupKirimomi(HitInfo& mine, HitInfo& other, float blowRate);
    /// Not called yet: a reaction that passes the hit's core result for a spinning blow would call this.
    void SetupKirimomi(HitInfo& mine, HitInfo& other, HIT_CORE_RESULT core, float blowRate);
    void SetupWallBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupHeadBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupGroundBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupMiddleBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupDrillBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupSpinBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupDownBlown(HitInfo& mine, HitInfo& other, float blowRate);
    void SetupMoveAttackReaction(HitInfo& mine, HitInfo& other);
    float CalcAttackSpeedRate(HitInfo& mine, HitInfo& other) const;
    /// Varies the pace of a reaction, so that units hit together do not move in step.
    void SetHitDelay(bool influencedByHp, float duration);
    void SetHitDelay(float minSpeed, float maxSpeed, bool influencedByHp, float duration);

    // HP, mana and their displays
    void RecoveryMana(int mana);
    void RecoveryManaDisp(int mana);
    void RecoveryHPRatio(float ratio, bool disp);
    /// Heals, after poison and passives have had their say; returns the amount meant for the character.
    int RecoveryHP(int addHp, bool disp);
    void RecoveryHPDisp(int addHp);
    void BossRecoveryHPDisp(int addHp);
    void RegenerateHP(int addHp, bool legendary);
    void RegenerateHPDisp(int addHp, bool legendary);
    void DamageHP(int damage, bool disp);
    void DamageDisp(int damage, bool isBackAttack, bool isWeakPoint, bool isCritical);
    void DamageDisp(Vec2 dispVector, int damage, bool isBackAttack, bool isWeakPoint, bool isCritical);
    void SmashDisp(Vec2 dispVector, int chainCount, float damageRate);

    // Buffs and turn order
    /// Not called yet: an item or stage object that raises attack for some turns would call this.
    void AttackUp(int attackUp, int turn);
    virtual void MoveUp(int moveUp, int turn);
    void SetGravityControl(Ref<UnitBase> owner, float flickRatio, int turn);
    bool IsGravityControl() const;
    float GetGravityControl() const;
    void SetUnavailableMagic(int turn);
    /// Not called yet: a seal on odd turns' magic would set this.
    void SetUnavailableMagicOdd(int turn);
    /// Not called yet: a seal on even turns' magic would set this.
    void SetUnavailableMagicEven(int turn);
    bool IsUnavailableMagic() const;
    /// Not called yet: a skill button under a seal on odd turns' magic would ask this.
    bool IsUnavailableMagicOdd() const;
    /// Not called yet: a skill button under a seal on even turns' magic would ask this.
    bool IsUnavailableMagicEven() const;
    void SetResurrectBuff();
    void DeleteBuffAll();
    void ClearBuffAll();
    void ExtendOrder();
    void ChangeOrderByTime(int waitingTurn);

    // States, turn events and ailments
    void OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm) override;
    /// Sets a bool parameter on every state machine that declares it.
    void setFsmParameter(const std::string& key, bool value);
    void SetIsInDown(bool down);
    void OnMyTurnEnterCharacterBase();
    void OnPlayerTurn();
    void OnTurnEnter();
    virtual void OnTurnLeave();
    void Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe) override;
    void OnHate(Ref<UnitBase> owner) override;
    void OnBurning() override;
    void OffBurning() override;
    void OnKokuen() override;
    void OffKokuen() override;
    void ClearFreeze() override;
    void ClearPoison() override;
    void OnTrap() override;
    void ClearAllState();
    void HealBadState();
    void SetTrapReaction();
    virtual bool ToTrap();
    virtual bool ToBigchef();
    virtual bool ToSpiderweb();
    /// Not called yet: a poison that turns deadly would call this.
    virtual bool ToDeadlyPoison();
    virtual bool ToKokuen();
    virtual bool ToHate(Ref<UnitBase> owner, int turn);

    // Effects on joints
    void PlayVfxJoint(const std::string& vfxName, std::vector<VfxHandle>& vfxList, Shared<JointAttach> jointAttach,
                      float scale, bool ignoreParentScale, bool constraint);
    void ResetVfxJoint(std::vector<VfxHandle>& vfxList, Shared<JointAttach> jointAttach);
    void StopVfxJoint(std::vector<VfxHandle>& vfxList);
    void StopVfxJoint(std::vector<VfxHandle>& vfxList, Ref<engine::Node> joint);
    /// Not called yet: an act that ends an effect held on a joint early would call this.
    void StopForceVfxJoint(std::vector<VfxHandle>& vfxList);
    bool ContainsIgnoreVfxTransList(Ref<engine::Node> joint) const;
    void AddIgnoreVfxTransList(Ref<engine::Node> joint);
    void RemoveIgnoreVfxTransList(Ref<engine::Node> joint);

    // Routes
    bool CreateRouteAtOnePush(Ref<UnitBase> target);
    bool CreateRouteAtOnePush(Ref<UnitBase> from, Ref<UnitBase> to);
    bool CreateRoute(Ref<UnitBase> target);
    bool CreateRoute(Ref<UnitBase> from, Ref<UnitBase> to);
    bool CreateRoute(Vec3 to);
    bool CreateRoute(Ref<UnitBase> from, Vec3 to);
    bool isCreateRoute() const;
    void getRoute();
    Vec3 GetNextPosition(float distance);
    bool isRouteEnd() const { return Route.size() < 2; }
    float RouteLength() const;

    // Forced moves and spin
    void SetDraggingCharacter(Ref<UnitBase> attacker, Vec3 velocity, float time, float bossRate, bool footStamp,
                              bool useNoVacuum, bool isLerp, std::optional<Vec3> endVelocity = std::nullopt);
    bool IsDragging() const { return DraggingTimer > 0; }
    bool IsNoVacuum() override;
    void MoveDragging();
    void MoveUnitForce(Vec3 velocity);
    void MoveUnitForceFinal();
    void SetSpinUnit(float angle, float frame);
    void SpinUnit();
    bool CanSpin() const { return !IsTrap(); }
    void StopSpin() { SpinFrame = 0; }

    // Lock-on; ranges are half-angles in degrees
    Ref<UnitBase> GetLockOnTargetUnit(LockOnType type, Vec3 flickDir, float range);
    UnitList GetLockOnTargetUnitList(LockOnType type, Vec3 flickDir, float range, float dist, bool targetDeadUnit);
    /// Bends `flickDir` toward the targets in a cone; false when the cone holds none.
    bool AdjustToLockOnTargetAutomaticMode(Vec3& flickDir, float rangeMin, float rangeMax) const;
    void ShlLockOn(const ShlClipList& shells, const UnitList& targets, float range, bool isConvergence) const;
    /// The living foes of this character within the flick's cone, best aligned first.
    UnitList GetTargetInAngle(Vec3 dir);

    static constexpr float DefaultHeightScaleMin = 1;
    static constexpr float DefaultHeightScaleMax = 1.8f;
    static constexpr float DefaultHeightScaleRate = 0.2f;
    static constexpr int ResistedStateCount = 5;

    int InstantFlag = 0;    ///< FLAG bits for this frame.
    int InstantFlagReq = 0; ///< FLAG bits for the whole of the next frame.
    int Flag = 0;           ///< FLAG bits that last until they are cleared.
    FIELD_ATTRIBUTE FieldAttr = FIELD_ATTRIBUTE::DEFAULT;
    FIELD_ATTRIBUTE InstantFieldAttr = FIELD_ATTRIBUTE::DEFAULT;
    int SmashFlag = 0; ///< SMASH_FLAG bits of the hits taken this turn.

    RateTable<POWER_RATE> PowerRate;
    RateTable<MAGIC_RATE> MagicRate;
    RateTable<DEF_DAMAGE_RATE> DefDamageRate;
    RateTable<ATK_DAMAGE_RATE> AtkDamageRate;
    RateTable<ELEMENT_POWER_RATE> ElementPowerRate;
    RateTable<STATE_RESIST_RATE> StateResistRate;
    RateTable<STATE_ATTACK_RATE> StateAttackRate;
    RateTable<ATK_PHYSICAL_DAMAGE_RATE> AtkPhysicalDamageRate;
    RateTable<ATK_MAGIC_DAMAGE_RATE> AtkMagicDamageRate;
    std::array<std::array<int, ResistedStateCount>, static_cast<size_t>(ADD_STATE_RESIST::NUM)> AddStateResist{};

    int Mana = 0;
    int ManaMax = 6;
    VfxHandle ShadowEff;
    Vec3 ScrNormal; ///< The normal of the last wall touched.
    std::string ModelId;
    std::string IconModelId;
    std::vector<Vec3> Route; ///< Backwards: the last way point is the next one.
    uint32_t MyUserId = 0;   ///< The user whose party holds the character.
    uint32_t PlayUserId = 0; ///< The user who plays it.
    ActionParam::ACTION_TYPE InstantActionType = ActionParam::ACTION_TYPE::NONE;
    AttackParam::DAMAGE_REACTION TrapType = AttackParam::DAMAGE_REACTION::NONE;
    ActionParam::TURN_MODE TurnMode = ActionParam::TURN_MODE::NONE;
    Shared<::MsgUnitStatus> MsgUnitStatus;
    std::vector<Shared<::SkillParam>> SkillParam;
    Shared<ObjectPool<CharacterActBase>> ActionPool;
    int ExtendTurn = 0; ///< Turns added to the waiting time when the character's own turn ends.

    Ref<UnitBase> BlowUnit;
    Ref<UnitBase> AttackerUnit;
    float TotalDamage = 0;
    bool ToBlown = false;
    bool ToShrink = false;
    bool IsInDown = false;
    float HitDelay = 0;
    int SmashHitCount = 0;
    int MultiHitCount = 0;
    bool Smash3rdNoStun = false;
    float TemporarySuperArmorTimer = 0;
    bool TemporarySuperArmorFlag = false;
    bool BlowContact = false; ///< While flying, the character may hurt others that fly.
    bool BlowPush = false;    ///< While flying, the character pushes others.
    float DamageTimer = 0;    ///< Frames since the last damage.
    bool ChangedPushGroup = false;
    bool NoVacuum = false;
    bool ToDmFire = false; ///< The burning reaction is due.
    bool IsFirstBurn = false;
    bool HateReq = false;
    bool IsAttackHit = false;
    bool IsAttackGuarded = false;
    Vec3 ScrLastHitNormal;
    float ScrLastHitTimer = 0;

    float HeightScale = 1;
    bool CalcHeightScale = false;
    float HeightScaleMin = DefaultHeightScaleMin;
    float HeightScaleMax = DefaultHeightScaleMax;
    float HeightScaleRate = DefaultHeightScaleRate;
    bool PositionBias = false;
    std::vector<Ref<engine::Node>> IgnoreVfxTransList;

    std::array<bool, static_cast<size_t>(DISP_WEAPON_FLG::NUM)> DispWeaponFlgs{true, true};
    DOMINANT_HAND OrgDominantHand = DOMINANT_HAND::RIGHT;
    DOMINANT_HAND CurrentDominantHand = DOMINANT_HAND::RIGHT;
    Shared<WeaponModelSetup> WeaponModelSetupROrg;
    Ref<engine::Node> WeaponModelROrg;
    Shared<WeaponModelSetup> WeaponModelSetupR;
    Ref<engine::Node> WeaponModelR;
    VfxHandle WeaponAuraVfxR;
    Shared<WeaponModelSetup> WeaponModelSetupLOrg;
    Ref<engine::Node> WeaponModelLOrg;
    Shared<WeaponModelSetup> WeaponModelSetupL;
    Ref<engine::Node> WeaponModelL;
    VfxHandle WeaponAuraVfxL;
    GRAPHICS_LEVEL CurrentWeaponAuraGraphicsLevel = GRAPHICS_LEVEL::LOW;
    bool IsVfxLoaded = false;

    VfxHandle VacuumFootstampVfx;
    Vec3 DraggingVec;
    Vec3 DraggingEndVec;
    float DraggingTime = 0;
    float DraggingTimer = 0;
    float BossDraggingRate = 0;
    bool UseFootStamp = false;
    bool UseIsNoVacuum = false;
    bool IsLerpDragging = false;
    float SpinAngle = 0;
    float SpinFrame = 0;
    float SpinVelocity = 0;
    float SpinFriction = 0.1f;
    float CurrentAngle = 0;

protected:
    void OnDestroyed() override;
    /// Moves the character out of a wall as its wall push kind asks, leaving the velocity alone.
    void PushOutOfWall(const BgHitInfo& contact);
    /// The direction along a wall on the ground.
    static Vec3 WallTangent(const BgHitInfo& contact);

private:
    void InitAliasTables();
    void InitMotion();
    void InitCollision();
    void InitDamage();
    void InitHudContext();
    void InitBones();
    void InitSequences();
    void InitAttachedShells();

    void PublishMotionState();
    void MoveDamage();
    void MoveStateMachines();
    void MoveBody();
    void MoveCollision();
    void MoveSequences();
    void MoveTimers();
    void SweepWalls();
    bool IsDeathDisabled();
    void CheckDeath();
    void UpdateHeightScale();
    void UpdateIsInScreen();
    void UpdateHudContext();
    void FinalSequences();
    void ReturnRecords();
    void LeaveTurnQueue();

    void FlashOnDamage(const HitInfo& other);
    void ShowWallHit(const BgHitInfo& contact);
    void ShowHeal(int addHp);
    void CallWeakHooks(HitInfo& mine, HitInfo& other);
    void ApplyNoDamageSpeed();
    bool CanAddState(int state);
    void StartFirstBurn();
    void UpdateOnceAlive();
    void setMoveUnitFootstamp(Vec3 velocity);
    void AttachWeapon(Ref<engine::Node> weapon, const std::string& jointName);
    void ShowWeaponAuras(bool show);

    ActionParam::LAND_TYPE _LandType = ActionParam::LAND_TYPE::LAND;
    ActionParam::ACTION_TYPE _ActionType = ActionParam::ACTION_TYPE::NONE;
    ActionParam::PUSH_TYPE _PushType = ActionParam::PUSH_TYPE::NORMAL;
    ActionParam::BG_PUSH_TYPE _BgPushType = ActionParam::BG_PUSH_TYPE::NORMAL;
    float _LastWallRadius = 0; ///< The wall circle of the last sweep.
};
