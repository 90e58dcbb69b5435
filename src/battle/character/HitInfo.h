#pragma once

#include "battle/framework/act/AttackParam.h"
#include "core/Core.h"
#include "masterdata/enums/ElementID.h"

#include <functional>

class CollisionManager;
class CollisionPrimitive;
class CollisionShape;
class UnitBase;

/// One side of a contact between two collision shapes; hit hooks get their own side first, then the other.
struct HitInfo
{
    enum HIT_RESULT : int
    {
        SUCCES = 1,
        FAIL = 2,
        GUARD = 4,
    };

    /// The attack that this side carries; empty for a shape without one.
    const Shared<::AttackParam>& AttackParam() const { return _AttackParam; }
    /// Swaps the attack, which also overwrites the hit-stop values.
    void SetAttackParam(Shared<::AttackParam> attack);
    /// Swaps the attack for its alternative at `index`, if it has one.
    void UseAttackPool(size_t index);
    /// Takes the hit-stop values from the attack, when there is one.
    void Update();

    bool DoGuard() const { return (HitResult & GUARD) != 0; }
    void SetDoGuard(bool guard);

    /// Whether the attack has any power to break things with.
    bool isBreakAttack() const;

    Vec3 OrgNormal;
    Vec3 HitNormal;
    Vec3 PushNormal;
    Vec3 Position;
    float Distance = 0;
    Ref<UnitBase> Unit;
    Ref<::CollisionManager> CollisionManager;
    Shared<::CollisionShape> CollisionShape;
    Shared<::CollisionPrimitive> CollisionPrimitive;
    int HitResult = 0; ///< HIT_RESULT bits.
    ElementID::ELEMENT AttackerElement = ElementID::ELEMENT::NONE;
    float DamageValue = 0;
    float TrueDamage = 0; ///< The part of the damage that the remaining HP could take.
    bool IsArrowDamage = false;
    bool IsMagicDamage = false;
    bool OnDie = false;
    bool AttackSuccessful = false;
    int Iteration = 0; ///< The push sub-step that found the contact.
    bool IsShiningStageCritical = false;
    float HitStopTimer = 0;
    float HitSlowTimer = 0;
    float HitSlowSpeed = 0;
    float HitDelay = 0;
    ::AttackParam::HIT_STOP_DELTA_TYPE HitStopDeltaType = ::AttackParam::HIT_STOP_DELTA_TYPE::EACH;

private:
    Shared<::AttackParam> _AttackParam;
};

/// A contact whose damage callback waits until the collision pass has found all contacts.
struct HitInfoPair
{
    std::function<void(HitInfo&, HitInfo&)> Callback;
    HitInfo HitInfo0; ///< The touched side.
    HitInfo HitInfo1; ///< The attacking side.
};
