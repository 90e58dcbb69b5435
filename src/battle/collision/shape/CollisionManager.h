#pragma once

#include "battle/collision/shape/CollisionShape.h"
#include "battle/collision/shape/HitGroup.h"
#include "battle/framework/act/ActionParam.h"
#include "core/Core.h"

#include <array>
#include <cstdint>
#include <vector>

struct HitInfo;
class MotionListData;
class UnitBase;

/// Handlers of one kind of contact; each gets its own side's record first.
using CollisionHitHandler = engine::Handlers<bool(HitInfo&, HitInfo&)>;

/// Remembers that an attack has hit, so that it does not hit again in every frame.
struct CollisionHitCache
{
    uint64_t UID = 0;
    float Timer = 0;
    Ref<UnitBase> AttackerUnit;
};

/// Turns a unit's motion into collision shapes and its contacts into events.
class CollisionManager : public engine::Component
{
public:
    using HIT_GROUP = ::HIT_GROUP;

    enum HIT_FILTER : uint32_t
    {
        PLAYER = 1,
        ENEMY = 2,
        BOSS = 4,
        OM = 8,
        NPC = 16
    };
    enum class MODE
    {
        MODE_2D,
        MODE_3D
    };
    enum class UID_OVERRIDE
    {
        DEFAULT,
        FORCE_UPDATE,
        FORCE_KEEP
    };

    /// A horizontal sector: a unit direction d lies inside when Dot(Middle, d) >= Cos.
    struct AngleCheckParam
    {
        Vec3 Middle;
        Vec3 Start;
        Vec3 End;
        float Cos = 0;
    };

    static constexpr int UID_MAX = 20;
    static constexpr int GroupCount = static_cast<int>(HIT_GROUP::MAX);

    /// Row: the group that acts. Column: the group that it may touch.
    using GroupTable = std::array<std::array<bool, GroupCount>, GroupCount>;
    static const GroupTable HitGroupTbl;
    static const GroupTable FriendHitGroupTbl;
    static const GroupTable BuffHitGroupTbl;
    static const GroupTable DebuffHitGroupTbl;
    static const GroupTable PushGroupTbl;
    static const GroupTable PushGroupTblOmOnly;
    static const GroupTable GroupTblNopushChara;
    static const GroupTable GroupTblBlownPush;

    Vec3 MainPosition;
    float MainRadius = 0;
    MODE Mode = MODE::MODE_3D;
    bool Active = true;
    Ref<UnitBase> Unit;
    bool InvalidOffset = false; ///< Primitives sit on the unit itself, whatever their offset.

    // An active filter is the unit's own group; a passive one is the groups that may touch it.
    uint32_t HitFilterActive = 0;
    uint32_t HitFilterPassive = 0;
    uint32_t FriendHitFilterActive = 0;
    uint32_t FriendHitFilterPassive = 0;
    uint32_t BuffHitFilterActive = 0;
    uint32_t BuffHitFilterPassive = 0;
    uint32_t DebuffHitFilterActive = 0;
    uint32_t DebuffHitFilterPassive = 0;
    uint32_t PushFilterActive = 0;
    uint32_t PushFilterPassive = 0;

    std::vector<Shared<CollisionShape>> CollisionShapes;
    std::vector<Shared<CollisionPrimitive>> CollisionPrimitives;

    // Every handler is called. OnAttack and OnPreDamage need all to agree; elsewhere the last one decides.
    CollisionHitHandler OnAttack;
    CollisionHitHandler OnAttackCheck;
    CollisionHitHandler OnAttackResult;
    CollisionHitHandler OnCalcDamage;
    CollisionHitHandler OnPreHitDamage;
    CollisionHitHandler OnPreHitCheck;
    CollisionHitHandler OnPreHitBuff;
    CollisionHitHandler OnPreHitDebuff;
    CollisionHitHandler OnPreDamage;
    CollisionHitHandler OnDamage;
    CollisionHitHandler OnPush;
    CollisionHitHandler OnPushRebound;
    CollisionHitHandler OnBuff;
    CollisionHitHandler OnBuffed;
    CollisionHitHandler OnDebuff;
    CollisionHitHandler OnDebuffed;
    CollisionHitHandler OnGuard;
    CollisionHitHandler OnGuarded; ///< The attacker's, but given the guarding side's record first.

    Shared<::CollisionSequence> CollisionSequence;
    float CurrentFrame = 0;
    float OldFrame = -1;
    bool Interpolate = false;
    uint32_t CollisionManagerUID = 0;
    std::array<uint32_t, UID_MAX> UIDs{};
    Quat WorldToGamePlane;

    std::vector<Ref<UnitBase>> IgnoreList;
    std::vector<Ref<UnitBase>> ExclusiveList;
    std::vector<Ref<UnitBase>> PushIgnoreList;
    std::vector<Ref<UnitBase>> PushExclusiveList;
    std::vector<Ref<UnitBase>> GuardIgnoreList;
    std::vector<Ref<UnitBase>> GuardExclusiveList;

    bool DamageOff = false;
    float PushWeightBase = 100;
    float PushWeightRate = 1;
    ActionParam::PUSH_WEIGHT_TYPE PushWeightType = ActionParam::PUSH_WEIGHT_TYPE::WEIGHTED;
    std::vector<CollisionHitCache> HitCache;
    std::vector<CollisionHitCache> BufCache;
    uint32_t CollisionPartFlag = 0; ///< The parts that are switched from their default.

    void Init();
    void SetMotionFrame(float motionFrame) { CurrentFrame = motionFrame; }
    void Move(bool interpolate);
    void Final();

    /// Installed at the next Move, in place of the sequence of a motion that starts in the same frame.
    void RequestCollisionSequence(Shared<::CollisionSequence> sequence);
    void SetMotionCallback(const MotionListData& motion);
    void SetCollisionSequence(Shared<::CollisionSequence> sequence, float frame = 0,
                              UID_OVERRIDE uidOverride = UID_OVERRIDE::DEFAULT, bool clearShapes = true);
    /// Not called yet: a motion that starts its hit shapes part-way through would call this.
    void SetCollisionSequence(const MotionListData& motion, float frame);
    void Clear();
    /// Makes the shapes created from now on count as a new attack.
    void UpdateUID();

    HIT_GROUP HitGroup() const { return _HitGroup; }
    void SetHitGroup(HIT_GROUP group);
    HIT_GROUP PushGroup() const { return _PushGroup; }
    void SetPushGroup(HIT_GROUP group);
    void ChangePushFilterPassive(const GroupTable& table = GroupTblNopushChara);
    void ResetPushFilterPassive() { ChangePushFilterPassive(PushGroupTbl); }
    static uint32_t MakeHitFilter(const GroupTable& table, HIT_GROUP group);
    static bool CheckFilter(uint32_t attackFilter, uint32_t defendFilter) { return (attackFilter & defendFilter) != 0; }

    void SetGamePlane(const Quat& rotation) { WorldToGamePlane = rotation; }
    bool ForcePushEnable() const;
    void SetForcePushEnable(bool enable) { _ForcePushEneble = enable; }
    float PushWeight() const { return PushWeightBase * PushWeightRate; }
    /// Moves the primitives with a unit that was pushed, for the rest of the frame's sub-steps.
    void CorrectPosition(const Vec3& correct);

    /// Entry from the attack pass, on the touched unit's manager.
    void ColliderCallback(HitInfo& target, HitInfo& attacker);
    /// Entry from the push pass, on each of the two managers.
    void ColliderPushCallback(HitInfo& mine, HitInfo& other);
    bool DamageHit(HitInfo& target, HitInfo& attacker);
    bool AttackHit(HitInfo& attacker, HitInfo& target);
    bool GuardHit(HitInfo& target, HitInfo& attacker);
    bool AttackCheckHit(HitInfo& attacker, HitInfo& target);
    void PushHit(HitInfo& mine, HitInfo& other);
    void PushReboundHit(HitInfo& mine, HitInfo& other);

    static bool CalcAngleCheckParam(const Quat& baseRotation, const Vec2& angle, AngleCheckParam& param);
    static bool CalcReboundDir(const HitInfo& mine, HitInfo& other, uint32_t reboundType);
    static bool CheckList(Ref<CollisionManager> manager, Ref<UnitBase> unit);
    static bool CheckGuardList(Ref<CollisionManager> manager, Ref<UnitBase> unit);
    static bool CheckPushList(Ref<UnitBase> myUnit, Ref<UnitBase> otherUnit);

    /// Without `force`, attacks that hit only once in their life stay remembered.
    void ClearHitCache(bool force);
    void ClearBuffCache(bool force);
    void RemoveHitCache(uint64_t uid);
    void RemoveBufCache(uint64_t uid);

private:
    /// The filters, cache and events in which a buff differs from a debuff.
    struct EffectChannel;

    void ApplyRequests();
    void InstallMotionSequence(Shared<::CollisionSequence> sequence, float frame);
    void CheckForCollisionClip();
    void CreateCollisionShape(const CollisionClip& clip);
    bool NoUseCollisionPrimitive(const CollisionPrimitiveAsset& row) const;
    Shared<CollisionPrimitive> CreateCollisionPrimitive(const CollisionShape& shape,
                                                        const CollisionPrimitiveAsset& row);
    void UpdateCollisionShape2D();
    void UpdateCache();

    void ColliderAttackCheckCallback(HitInfo& attacker, HitInfo& target);
    void ColliderDamageCallback(HitInfo& target, HitInfo& attacker);
    void ColliderBuffCallback(HitInfo& target, HitInfo& attacker);
    void ColliderDebuffCallback(HitInfo& target, HitInfo& attacker);
    void LandEffect(const EffectChannel& channel, HitInfo& target, HitInfo& attacker);
    bool RaisePreDamage(HitInfo& target, HitInfo& attacker);

    HIT_GROUP _HitGroup = HIT_GROUP::PLAYER;
    HIT_GROUP _PushGroup = HIT_GROUP::PLAYER;
    bool _ForcePushEneble = false;
    bool _IsMotionRequested = false;
    Shared<::CollisionSequence> _RequestedMotionSequence;
    Shared<::CollisionSequence> RequestedCollisionSequence;
};
