#pragma once

#include "battle/framework/UnitManager.h"
#include "battle/framework/UnitTypes.h"
#include "battle/framework/act/ActionParam.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlList.h"
#include "core/Core.h"
#include "core/RandomExt.h"
#include "core/math/FixedPoint.h"

#include <set>

namespace engine
{
class Animator;
class Material;
class Renderer;
} // namespace engine
namespace SorvaneLibrary
{
class Fsm;
class FsmFlow;
} // namespace SorvaneLibrary
class AIManager;
class ActionManager;
class AttackParam;
class BattleHudCharacterContext;
class BgColorSequenceCtrl;
class BoneManager;
class BuffManager;
class BuffParam;
class CameraSequenceCtrl;
class Chain;
class CharacterBase;
class CharacterBundle;
class CollisionManager;
class ColorManager;
class DamageCtrl;
class DeltaTimeCtrl;
class FlashSequenceCtrl;
class JointCrush;
class MotionCtrl;
class MotionList;
class MsgUnitSync;
class OmBundle;
class PassiveParam;
class PlayerBase;
class QuakeSequenceCtrl;
class SEList;
class SeSequenceCtrl;
class ShlBase;
class ShlManager;
class ShlSetup;
class SlowSequenceCtrl;
class StateParam;
class StatusManager;
class UnitBundle;
class UnitModelSetup;
class UnitParam;
class UnitSetup;
class VelocityCtrl;
class VfxBundleListTable;
class VfxList;
class VfxSequenceCtrl;
class WeaponModelSetup;
struct TurnNode;
enum class WaveUnitAppearType : int;

/// The base of everything that a move line drives: characters, shells, stage objects and the battle's own managers.
class UnitBase : public engine::Component
{
public:
    using ON_PRE_DAMAGE_PRIORITY = ::ON_PRE_DAMAGE_PRIORITY;
    using BurningStateEndCallBack = engine::Event<>;
    using SYNCHRO_MULTI_HANDLER = engine::Event<>;
    using ON_TURN_CHANGE_HANDLER = engine::Event<>;
    using VfxNameSet = std::set<std::string>;

    enum class BE_FLAG
    {
        STANDBY, ///< Init has not run yet.
        MOVE,
        KILLED, ///< Its line removes it at the end of the next second pass.
    };

    enum class HP_GAUGE_RNO
    {
        DEMO,
        PLAYER_STANDBY,
        PLAYER_MOVE,
        ENEMY_MOVE,
        DAMAGE,
    };

    enum class RESURRECT_TYPE
    {
        SHIFT_STATE_FW,
        SHIFT_STATE_RESURRECT,
        NO_SHIFT_STATE,
    };

    /// A bounding sphere that follows a bone, kept as the box around it on the game plane.
    struct BoundingTrans
    {
        struct Box
        {
            Vec3 Center{};
            Vec3 Size{};
        };

        Ref<engine::Node> Trans;
        Box Bounds;
        int number = 0;
    };

    static constexpr const char* DEF_CENTER_TRANS = "Trans";
    static constexpr float MODEL_JITTER_RATE = 0.1f;
    static constexpr float DispPositionInterSpeedReset = 100;

    // Identity and set-up.
    uint32_t UID = 0;
    WaveUnitAppearType AppearType{};
    Shared<UnitModelSetup> ModelSetup;
    Shared<::UnitSetup> UnitSetup;
    Shared<::UnitBundle> UnitBundle;

    // Life.
    BE_FLAG BeFlag = BE_FLAG::STANDBY;
    bool IsInitialized = false;
    bool IsFinalCalled = false;
    bool IsDead = false;
    bool IsEscape = false;
    bool ResurrectReq = false;
    bool DieReq = false;
    bool EraseReq = false;
    bool OnceAliveFlag = false;
    int DeadElapsedTurn = 0;
    int SelfResurrectionCount = 0;
    int StatusPromotionIndex = 0;

    // The badge on the HUD.
    HP_GAUGE_RNO HpRno = HP_GAUGE_RNO::DEMO;
    Shared<::BattleHudCharacterContext> BattleHudCharacterContext; ///< Made by Init when UseHpGauge is set.
    bool UseHpGauge = false;
    bool IsInScreen = true;
    bool HpGaugeDisp = true;
    bool DamageDispFlag = false;
    float DamageDispDelayTime = 0;

    // Motion, in world units and degrees per 1/60 s frame.
    Vec3 Velocity{};
    Vec3 Acceleration{};
    Vec3 MoveVelocity{};
    float Friction = 0;
    Vec3 AngularVelocity{};
    float AngularFriction = 1;
    float AngularVelocityMin = 0.1f;
    float AngularVelocityMax = 10;
    float AttackSpeedRate = 1;
    float ReflectRate = 1;

    // The pose on the game plane, and the displayed pose that follows it.
    Vec3 Position{};
    Vec3 OldPosition{};
    Quat Rotation = Quat::Identity;
    Quat OldRotation = Quat::Identity;
    Vec3 DispPosition{};
    Quat DispRotation = Quat::Identity;
    Vec3 DispScale{1, 1, 1};
    float DispPositionInterSpeed = DispPositionInterSpeedReset;
    float DispRotationInterSpeed = 30;
    float DispRotationBlendRate = 1;
    SorvaneLibrary::SVector2 SPosition; ///< The pose as peers receive it.
    SorvaneLibrary::SAngle SRotation;

    // Centres and bounds, kept by Move.
    Vec3 ModelCenterPos{};
    Vec3 CameraCenterPos{};
    bool BoundingSphereOfsZero = false;
    std::vector<BoundingTrans> BoundingTransList;

    // Targets.
    Vec3 TargetPos{};
    Ref<CharacterBase> TargetCharacter;
    Ref<ShlBase> TargetShl;
    Ref<UnitBase> HateTargetUnit; ///< A taunting unit, which overrides the target.
    Ref<UnitBase> HateOrderUnit;
    UnitList PassThroughUnitList;

    // Both generators are re-seeded every turn, alike on every device.
    ::RandomExt RandomExt{0};
    ::RandomExt RandomExtCritical{0};
    float RandomRate = 0;
    float NormalizedRandomRate = 0;

    // Records.
    Shared<::UnitParam> UnitParam;
    Shared<::PassiveParam> PassiveParam;
    Shared<::BuffParam> BuffParam;
    Shared<::StateParam> StateParam;
    Shared<::StateParam> AddResist;
    Shared<VfxList> VfxCalledList;
    Shared<::SEList> SEList;

    // Components on the same node; each kind of unit makes those it needs in CreateComponent.
    Ref<engine::Animator> Animator;
    Ref<::MotionCtrl> MotionCtrl;
    Ref<::CollisionManager> CollisionManager;
    Ref<::ActionManager> ActionManager;
    Ref<::ActionManager> ActionManagerSub;
    Ref<::AIManager> AIManager;
    Ref<::VelocityCtrl> VelocityCtrl;
    Ref<::DeltaTimeCtrl> DeltaTimeCtrl;
    Ref<::DamageCtrl> DamageCtrl;
    Ref<::JointCrush> JointCrush;
    Ref<::StatusManager> StatusManager;
    Ref<::BuffManager> BuffManager;
    Ref<VfxSequenceCtrl> VfxSequenceCtrlBody;
    Ref<VfxSequenceCtrl> VfxSequenceCtrlActionMain;
    Ref<VfxSequenceCtrl> VfxSequenceCtrlActionSub;
    Ref<VfxSequenceCtrl> VfxSequenceCtrlMotion;
    Ref<SeSequenceCtrl> SeSequenceCtrlActionMain;
    Ref<SeSequenceCtrl> SeSequenceCtrlActionSub;
    Ref<SeSequenceCtrl> SeSequenceCtrlMotion;
    Ref<QuakeSequenceCtrl> QuakeSequenceCtrlMain;
    Ref<QuakeSequenceCtrl> QuakeSequenceCtrlSub;
    Ref<::FlashSequenceCtrl> FlashSequenceCtrl;
    Ref<::SlowSequenceCtrl> SlowSequenceCtrl;
    Ref<::CameraSequenceCtrl> CameraSequenceCtrl;
    Ref<::BgColorSequenceCtrl> BgColorSequenceCtrl;
    Ref<::ColorManager> ColorManager;
    Ref<::ShlManager> ShlManager;
    Ref<::BoneManager> BoneManager;
    Ref<::Chain> Chain;

    // State machines and the act time-out.
    Ref<SorvaneLibrary::Fsm> Fsm;
    std::vector<Ref<SorvaneLibrary::Fsm>> SubFsm; ///< Sized by the kind of unit.
    std::vector<Ref<SorvaneLibrary::Fsm>> AllFsm;
    bool IsTimeout = false;
    float TimeoutTimer = 0;
    float TimeoutTime = 0;
    bool ActionPoolDone = false;

    // Turns.
    Shared<::TurnNode> TurnNode;
    bool IsMyTurn = false;
    bool InstantBusy = false;    ///< Busy for this frame only.
    bool InstantBusyReq = false; ///< Busy for the next frame only.
    ON_TURN_CHANGE_HANDLER OnMyTurnEnter;
    ON_TURN_CHANGE_HANDLER OnMyTurnLeave;
    SYNCHRO_MULTI_HANDLER SendUnitTurnSync;
    SYNCHRO_MULTI_HANDLER RecvUnitTurnSync;

    // Hits.
    ON_PRE_DAMAGE_PRIORITY OnPreDamagePriority = ON_PRE_DAMAGE_PRIORITY::DEFAULT;
    int InstantAttackCount = 0;               ///< Successful attacks in this frame.
    std::vector<std::string> RequestedSeList; ///< Sounds of simultaneous hits, played one by one.
    float DelaySeTimer = 0;
    float DelaySeTime = 0;
    BurningStateEndCallBack BurningStateEnd;
    std::vector<VfxHandle> ArrowList;
    std::vector<ShlList> AttachedShlList; ///< Indexed by ShlList::ATTACH_TYPE; filled by the kind of unit.

    // The model.
    std::vector<Shared<engine::Material>> Materials;
    std::vector<Ref<engine::Renderer>> Meshes;
    Ref<engine::Node> Head;
    Ref<engine::Node> TransBorn; ///< The bone "Root".
    Ref<engine::Node> Trans;
    Ref<engine::Node> Hip;

    // The frame protocol (UnitBase.cpp).
    virtual void CreateComponent();
    virtual void Init();
    virtual void InitUnitParam() {}
    virtual void Move();
    virtual void MoveSecond() {}
    virtual void FixPosition() {}
    virtual void MoveExit() {}
    virtual void MoveAfter();
    virtual void Final();
    virtual void Kill();
    virtual void Resurrect(int64_t hp, RESURRECT_TYPE shiftState, bool playSe);
    void DestroyGameObject();

    /// This unit's frame time in 1/60 s frames; 0 during its hit stop.
    float DeltaTime60() const;
    float DeltaTimeSec() const;
    bool Busy() const { return _Busy || InstantBusy; }
    void SetBusy(bool busy) { _Busy = busy; }
    bool IsReady() const;

    UnitManager::MOVE_LINE MoveLine() const { return _MoveLine; }
    /// Only renames the line; ChangeMoveLine moves the unit between the lists.
    void SetMoveLine(UnitManager::MOVE_LINE line);
    void ChangeMoveLine(UnitManager::MOVE_LINE line);
    /// Changes the line at the start of the next frame, which is safe while the lines are walked.
    void ChangeMoveLineReq(UnitManager::MOVE_LINE line);
    void ApplyMoveLineReq();

    /// The taunting unit while there is one that can be seen, else the chosen target.
    Ref<UnitBase> TargetUnit();
    void SetTargetUnit(Ref<UnitBase> unit) { _TargetUnit = unit; }
    Vec3 TargetUnitPos();
    virtual UnitList EnemyUnits() { return {}; }
    virtual UnitList TargetableEnemyUnits() { return {}; }
    virtual UnitList FriendUnits() { return {}; }

    virtual ActionParam::PUSH_TYPE PushType() const { return ActionParam::PUSH_TYPE::NORMAL; }
    virtual ActionParam::BG_PUSH_TYPE BgPushType() const { return ActionParam::BG_PUSH_TYPE::NORMAL; }
    virtual ActionParam::LAND_TYPE LandType() const { return ActionParam::LAND_TYPE::LAND; }
    virtual ActionParam::ACTION_TYPE ActionType() const { return ActionParam::ACTION_TYPE::NONE; }

    void CreateMainFsm();
    void CreateSubFsm(int index);
    /// Makes OnFsmEnter, OnFsmUpdate and OnFsmLeave hear the machine, whose flow must be set.
    void ListenToFsm(Ref<SorvaneLibrary::Fsm> fsm);
    virtual void OnFsmEnter(Ref<SorvaneLibrary::Fsm> /*fsm*/) {}
    virtual void OnFsmUpdate(Ref<SorvaneLibrary::Fsm> /*fsm*/) {}
    virtual void OnFsmLeave(Ref<SorvaneLibrary::Fsm> /*fsm*/) {}
    /// Creates one of every act that a character's flows name, so that none is created during play.
    void PoolAction();
    /// Raises "IsTimeout" on every machine after `time` frames; 0 turns the time-out off.
    void SetTimeout(float time);
    virtual void OnCreateShl(const ShlClipList& clips);
    virtual void OnCreateVfx(const VfxClipList& clips);

    /// Snaps the pose to the grid on which peers receive it.
    void CalcFixedPosition();
    /// Puts the unit, and its model at once, at a pose that a peer sent.
    void SetSyncedPose(uint32_t packedPosition, int16_t facing);
    float GetDistance(Ref<UnitBase> target) const;
    void ClearBombReserveList();
    void ClearAttachedShlList();

    // The model (UnitBaseModel.cpp).
    Ref<engine::Node> FindTransform(const std::string& name) const;
    /// The chest, or the nearest thing to one that the model has.
    Ref<engine::Node> FindTorso() const;
    void SetDisp(bool disp);
    virtual void SetAllDisp(bool disp);
    void EnumMesh();
    void getMaterials();
    void setMaterialColor(float r, float g, float b);
    /// Lets the unit's shape show in `tint` where other models stand in front of it; the units with the higher
    /// `order` show over those with a lower, its rim in `edge` where that is not clear. A clear tint ends it.
    void SetShowThrough(const engine::Color& tint, int order, const engine::Color& edge = engine::Color::Clear);
    /// The one whose turn it is shows over everybody; any other foe over the heroes and a boss, so that one wholly
    /// behind a boss is still seen there; the other heroes over a boss, which is drawn before them and so no longer
    /// shows through them: a hero lost behind a boss costs a player more than a boss's outline over the heroes.
    static constexpr int MoverShowOrder = 4;
    static constexpr int FoeShowOrder = 3;
    static constexpr int HeroShowOrder = 2;
    static constexpr int BossShowOrder = 1;

    // The hit protocol (UnitBaseHit.cpp). Each hook gets this unit's side first; false stops the hit.
    virtual bool OnAttack(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnAttackResult(HitInfo& mine, HitInfo& other);
    virtual bool OnAttackCheck(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnCalcDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual void OnPreDamageSort(HitHandlerList& handlers);
    virtual bool OnPreHitDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPreHitCheck(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPreHitBuff(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPreHitDebuff(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPreDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnDamage(HitInfo& mine, HitInfo& other);
    virtual bool OnGuard(HitInfo& mine, HitInfo& other);
    virtual bool OnGuarded(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPush(HitInfo& mine, HitInfo& other);
    virtual void OnPushNotify(HitInfo& /*mine*/, HitInfo& /*other*/) {}
    virtual bool OnPushRebound(HitInfo& mine, HitInfo& other);
    virtual void OnPushReboundNotify(HitInfo& /*mine*/, HitInfo& /*other*/) {}
    virtual bool OnBuff(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnBuffed(HitInfo& mine, HitInfo& other);
    virtual bool OnDebuff(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnDebuffed(HitInfo& mine, HitInfo& other);
    virtual bool OnScrPush(const BgHitInfo& /*wall*/) { return true; }
    virtual bool OnPostScrPush(const BgHitInfo& /*wall*/) { return true; }
    /// Binds the eighteen hit hooks above to this unit's collision manager.
    void ListenToCollisions();
    /// The share of a push that `me` takes; 0 when either side has no weight.
    static float CalcPushRate(Ref<UnitBase> me, Ref<UnitBase> other);
    /// The same share, but 1 when either side has no weight.
    static float CalcBlownRate(Ref<UnitBase> me, Ref<UnitBase> other);
    /// Gives this unit the buff of its current buff shape; false while there is no such shape yet.
    bool AddBuffReferedCollisionSequence(Ref<CharacterBase> target);

    // Reactions, called by the damage controller.
    virtual bool OnNoReaction(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnShrink(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnBlown(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnWeak(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnWeakElement(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    /// Not called yet: a family that takes special damage would answer here.
    virtual bool OnSpecialDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnKnockDownDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    /// Not called yet: a unit that answers a stunning blow of its own would override this.
    virtual bool OnStunDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnBurningDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnFreezeDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual bool OnPoisonDamage(HitInfo& /*mine*/, HitInfo& /*other*/) { return true; }
    virtual void OnHate(Ref<UnitBase> /*owner*/) {}
    virtual void OnDie(HitInfo& mine, HitInfo& other);
    /// A death that the host reported: OnDie runs with empty hit records.
    virtual void OnSyncDie();
    virtual void OnErase() {}

    // Factors of the damage formula.
    virtual float GetPowerRate() const { return 1; }
    virtual float GetMagicRate() const { return 1; }
    virtual float GetDefDamageRate() const { return 1; }
    virtual float GetAtkDamageRate() const { return 1; }
    virtual float GetStateResistRate() const { return 1; }
    virtual float GetAtkPhysicalDamageRate() const { return 1; }
    virtual float GetAtkMagicDamageRate() const { return 1; }
    virtual float GetStateAttackRate() const { return 1; }

    // Ailments (UnitBaseAilment.cpp). Off ends one; Clear also resets the resistance that it built up.
    /// Not called yet: a rule that asks whether any ailment holds would call this.
    bool IsAbnormalState() const;
    bool IsStun() const;
    virtual void OnStun(int turnNum);
    virtual void OffStun();
    virtual void ClearStun();
    bool IsBurning() const;
    virtual void OnBurning();
    virtual void OffBurning();
    virtual void ClearBurning();
    bool IsFreeze() const;
    int getFreezeProgress() const;
    virtual void OnFreeze(int turnNum);
    virtual void OffFreeze();
    virtual void ClearFreeze();
    void SetFreezeColor();
    void ResetFreezeColor();
    bool IsPoison() const;
    virtual void OnPoison();
    virtual void OffPoison();
    virtual void ClearPoison();
    bool IsKokuen() const;
    virtual void OnKokuen();
    virtual void OffKokuen();
    virtual void ClearKokuen();
    virtual bool IsTrap() const;
    virtual void OnTrap();
    virtual void OffTrap();
    virtual bool IsBigchef() const;
    virtual void OnBigchef();
    virtual void OffBigchef();
    virtual bool IsSpiderweb() const;
    virtual void OnSpiderweb(int turnNum);
    virtual void ClearSpiderweb();
    virtual void OffSpiderweb();
    bool IsDeadlyPoison() const;
    virtual void OnDeadlyPoison();
    virtual void OffDeadlyPoison();
    virtual void ClearDeadlyPoison();
    virtual void DownDeadlyPoison();
    virtual void OnStunSync();
    virtual void OnBurningSync();
    virtual void OnFreezeSync();
    virtual void OnPoisonSync();
    virtual void OnKnockDownSync() {}

    /// Not called yet: a unit that acts when its burning ends would register here.
    template <class Owner>
    void EntryBurningStateEnd(Owner* owner, void (Owner::*callback)())
    {
        BurningStateEnd.Add(owner, callback);
    }
    /// Not called yet: a unit that no longer acts when its burning ends would call this.
    template <class Owner>
    void RemoveBurningStateEnd(Owner* owner, void (Owner::*callback)())
    {
        BurningStateEnd.Remove(owner, callback);
    }
    /// Not called yet: a unit leaving the battle would clear these.
    void ClearBurningStateEnd() { BurningStateEnd.Clear(); }

    // The badge (UnitBaseHpGauge.cpp). MoveAfter calls the hook of the mode; each kind picks its rule below.
    void SetHpGaugeRno(HP_GAUGE_RNO rno) { HpRno = rno; }
    virtual void HPGaugeDemo() {}
    virtual void HPGaugePlayerStandby() {}
    virtual void HPGaugePlayerMove() {}
    virtual void HPGaugeEnemyMove() {}
    virtual void HPGaugeDamage() {}
    virtual void HPGaugeDead() {}
    void HPGaugeDispOff();
    void HPGaugeDemoForPlayer();
    void HPGaugePlayerStandbyForPlayer();
    void HPGaugePlayerMoveForPlayer();
    void HPGaugeEnemyMoveForPlayer();
    void HPGaugeDamageForPlayer();
    void HPGaugeDeadForPlayer();
    void HPGaugeOutOfScreenForPlayer();
    void HPGaugeDemoForEnemy();
    void HPGaugePlayerStandbyForEnemy(bool isBoss);
    void HPGaugePlayerMoveForEnemy();
    void HPGaugeEnemyMoveForEnemy();
    void HPGaugeDamageForEnemy(bool isBoss);
    void HPGaugeDeadForEnemy(bool isBoss);
    /// Not called yet: an enemy's gauge kept on screen at the arena's edge would call this.
    void HPGaugeOutOfScreenForEnemy();
    void HPGaugeDemoForOM();
    void HPGaugePlayerStandbyForOM(bool dispTurn, bool dispHp);
    void HPGaugePlayerMoveForOM();
    void HPGaugeEnemyMoveForOM();
    void HPGaugeDamageForOM(bool dispHp);
    void HPGaugeDeadForOM(bool dispHp);
    /// Not called yet: a stage object's gauge kept on screen at the arena's edge would call this.
    void HPGaugeOutOfScreenForOM();

    // Pulling (UnitBaseVacuum.cpp): one frame's pull toward a point, or toward the nearest point of a line.
    virtual bool IsNoVacuum() { return false; }
    void VacuumUnits(const UnitList& unitList, Vec3 centerPos, float spd, float vacuumRange, float vacuumLimitDist,
                     float constSpdRange, bool isNoSmash, bool ignoreDispPosition);
    void VacuumUnitsOnTheLine(const UnitList& unitList, Vec3 centerPos, Vec3 centerLine, float spd, float vacuumRange,
                              float vacuumLimitDist, float constSpdRange, bool isNoSmash, bool ignoreDispPosition);

    // The state that the host sends at every turn change (UnitBaseSync.cpp).
    void SendUnitSync(MsgUnitSync& msg, int index);
    void ReceiveUnitSync(const MsgUnitSync& msg, int index);

    // Hit effects, run on the damaged unit (UnitBaseHitVfx.cpp).
    void SetHitVfx(HitInfo& mine, HitInfo& other);
    void VfxHitEffAndSE(const std::string& vfxName, const std::string& seName, HitInfo& mine, HitInfo& other,
                        float scale, bool dir, bool custom);
    void Spark(HitInfo& mine, HitInfo& other, int num);

    // Stuck arrows (UnitBaseArrow.cpp).
    VfxHandle StickArrow(HitInfo& mine, HitInfo& other, const std::string& vfxName, bool addToList);
    VfxHandle StickArrow(Ref<CharacterBase> character, Vec3 pos, Quat rot, const std::string& vfxName, bool addToList,
                         bool rotToCenter);
    /// Keeps the arrow on this unit, pushing out the oldest; false (and the arrow stopped) when none may be kept.
    bool AddArrow(VfxHandle arrow);

    // The names of the effects that assets can play, for loading them ahead (UnitBaseEnumVfx.cpp).
    static void EnumVfx(VfxNameSet& dst, Ref<PlayerBase> player);
    static void EnumVfx(VfxNameSet& dst, const Shared<CharacterBundle>& bundle, int enemyId);
    static void EnumVfx(VfxNameSet& dst, const Shared<OmBundle>& bundle);
    static void EnumVfx(VfxNameSet& dst, const Shared<ShlSetup>& setup);
    static void EnumVfx(VfxNameSet& dst, const Shared<SorvaneLibrary::FsmFlow>& flow);
    static void EnumVfx(VfxNameSet& dst, const Shared<MotionList>& motions);
    static void EnumWeaponVfx(VfxNameSet& dst, const Shared<WeaponModelSetup>& setup);
    static void EnumVfxBundleList(VfxNameSet& dst, const Shared<VfxBundleListTable>& table);
    static void EnumAttackParamVfx(VfxNameSet& dst, const Shared<CollisionSequence>& sequence);
    static void EnumAttackParamVfxPrimary(VfxNameSet& dst, const AttackParam& attack);
    static bool CheckVfxSequecneGraphicsLevel(const VfxSequence& vfx);
    /// The effect that this unit really plays for a name in its motion data.
    std::string GetVfxCallName(const std::string& aliasName) const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;
    void WarnSecondInstance() const;

    Ref<engine::Node> _ModelCenter;

private:
    void InitBoundingTrans();
    void UpdateTimeout();
    void UpdateCenters();
    void PlayDelayedSe();
    void SetParameterOnAllFsm(const std::string& name, bool value);

    Ref<UnitBase> _TargetUnit;
    bool _Busy = false;
    UnitManager::MOVE_LINE _MoveLine = UnitManager::MOVE_LINE::DEFAULT;
    UnitManager::MOVE_LINE _MoveLineOld = UnitManager::MOVE_LINE::INVALID;
    UnitManager::MOVE_LINE _MoveLineReq = UnitManager::MOVE_LINE::INVALID;
};
