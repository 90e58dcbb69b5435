#pragma once

#include "battle/object/framework/OmBase.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/presentation/effect/VfxHandle.h"

class Em036;
class MsgBomberRockSync;

/// An explosive rock that the fire boss scatters. Its count goes down after every player turn; at one it warns, at
/// none it explodes. A hit sends it rolling along the hit, off the walls and other rocks, until it runs into someone
/// standing and explodes, so a player can roll it into the boss. Hits never hurt it.
class Om0903 : public OmBase
{
public:
    enum class MODE
    {
        NORMAL,
        FRENSY, ///< Placed facing away from the boss in its frenzy, woken, marked and launched by it.
    };

    /// The entries of an attack's pool.
    enum class ATTACK_PARAM
    {
        PLAYER, ///< Used against player characters.
        FRENSY,
    };

    /// What the boss gives its rock.
    struct Om0903Param
    {
        int Hp = 0;
        int Power = 0;
        int MagicPower = 0;
    };

    /// Units per 1/60-second frame: at or below it a rock does not bounce off walls, below it a touch is no ram.
    static constexpr float ReflectMinSpeed = 0.03f;

    Om0903();
    ~Om0903() override;

    void CreateComponent() override;
    void Init() override;
    void InitUnitParam() override;
    void Move() override;
    void Final() override;
    void HPGaugePlayerStandby() override;

    /// Counts down, after each player turn.
    void OnPlayerTurnBeforeEvent() { --TurnCount; }
    void SetDisappear();
    /// Not called yet: a rule that spares a rock still counting down would ask this.
    bool IsPassive() const { return TurnCount > 1; }
    float Speed() const { return Velocity.Length(); }
    void SetVfxTarget();
    void ClearVfxTarget();
    void UnDispBomberRock();
    void SetCollisionOffOtherRock();
    void SetVfxSquareRange(float angle, float width, float range);
    void ClearVfxSquareRange();
    void SetFrensyFireVfx();
    void StopFrensyFireVfx();
    void SendUnitTurnSyncBomberRock();
    void RecvUnitTurnSyncBomberRock();
    void DeleteUnitTurnSyncBomberRock();

    Shared<::MsgBomberRockSync> msgBomberRockSync;
    Shared<Om0903Param> Param;
    Ref<Em036> Owner;
    MODE Mode = MODE::NORMAL;
    int TurnCount = 0;
    bool ToAppear = false;
    bool ToSign = false;
    bool ToExplosion = false;
    bool ToRoll = false;
    bool IsBossAttack = false;
    bool IsFrensyActive = false;
    float CurrentMotionFrame = 0;
    float InitSpeed = 0;
    VfxAttackrangeCtrl VfxTarget;
    VfxHandle FrensyFireVfx;
    VfxHandle vfxSquareRange;
    /// Handed on to the rocks that this one sets rolling, so that they spare the same units.
    std::vector<Ref<UnitBase>> InheritHitIgnoreList;
    std::vector<Ref<UnitBase>> InheritPushIgnoreList;

private:
    bool undisplayed = false;
};
