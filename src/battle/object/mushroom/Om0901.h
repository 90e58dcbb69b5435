#pragma once

#include "battle/framework/records/AdjustParam.h"
#include "battle/object/framework/OmBase.h"
#include "battle/presentation/effect/VfxAttackrangeCtrl.h"
#include "battle/presentation/effect/VfxHandle.h"

class Em036;

/// How large the cloud and the shadow of a burst mushroom are, by its size.
class Om0901AdjustParam : public AdjustParam
{
public:
    float PoisonScaleS = 1;
    float PoisonScaleM = 1.4f;
    float PoisonScaleL = 1.8f;
    float PoisonShadowScaleS = 1;
    float PoisonShadowScaleM = 1.4f;
    float PoisonShadowScaleL = 1.8f;
};

/// A mushroom that the poison boss plants. It grows a size before every player turn, bursts from the largest into a
/// cloud of poison that stays where it stood, and the cloud drifts into the boss's mouth while it breathes in.
class Om0901 : public OmBase
{
public:
    enum class MODE
    {
        NONE,
        MUSHROOM_SMALL,
        MUSHROOM_MIDDLE,
        MUSHROOM_LARGE,
        POISON_SMALL,
        POISON_MIDDLE,
        POISON_LARGE,
    };

    /// What the boss gives its mushroom.
    struct Om0901Param
    {
        int Hp = 0;
        int Power = 0;
        int MagicPower = 0;
    };

    /// The cloud of a burst mushroom, and how its particles are drawn to the boss's mouth.
    class PoisonManager
    {
    public:
        static constexpr int PARTICLE_MAX = 20; ///< Particles steered of each part of the cloud.

        void Init(Ref<Om0901> owner);
        void CreatePoison();
        void MovePoison();
        void StopPoison();
        /// Not called yet: a step that tells the cloud's effect from its collision would ask this.
        bool IsPoisonVfx() const { return static_cast<bool>(PoisonVfx); }
        Ref<Om0901> Owner() const { return owner; }
        bool IsBreath() const { return isBreath; }
        void SetIsBreath(bool breath) { isBreath = breath; }
        /// Not called yet: a drift step that shows where a particle heads would read this.
        Ref<engine::Node> DesiredLocation() const { return desiredLocation; }
        void SetDesiredLocation(Ref<engine::Node> node) { desiredLocation = node; }
        /// Not called yet: a drift step slowed while the boss breathes would read this.
        float MoveScale() const { return moveScale; }
        void SetMoveScale(float scale) { moveScale = scale; }
        /// Not called yet: a drift step that follows the boss's breath would read this.
        float BreathScale() const { return breathScale; }
        void SetBreathScale(float scale) { breathScale = scale; }
        /// Not called yet: a step that sizes the cloud by its level would read this.
        float PoisonScale() const { return poisonScale; }
        void SetPoisonScale(float scale) { poisonScale = scale; }
        /// Not called yet: a step that finds a cloud by its place in the list would read this.
        int PoisonIndex() const { return poisonIndex; }

        VfxHandle PoisonVfx;

    private:
        Ref<Om0901> owner;
        bool isBreath = false;
        Ref<engine::Node> desiredLocation;
        float moveScale = 0;
        float breathScale = 0;
        float poisonScale = 1;
        int poisonIndex = 0;
        bool breathed = false;
    };

    void Init() override;
    void InitUnitParam() override;
    void Move() override;
    void Final() override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    void HPGaugePlayerStandby() override;

    MODE Mode() const { return mode; }
    void SetMode(MODE value) { mode = value; }
    bool IsRaising() const { return isRaising; }
    void SetIsRaising(bool raising) { isRaising = raising; }
    bool IsPoisonMode() const { return mode > MODE::MUSHROOM_LARGE; }
    int GetPoisonLevel() const;
    /// The growth step before a player turn; the first after planting only passes.
    void OnPlayerTurnBeforeEvent();
    /// Ends a cloud; a mushroom that has not burst is left as it is.
    bool CheckKill();
    void ToDie();
    void CreatePoison();
    void SetVfxTarget();
    void ClearVfxTarget();
    /// Leaves the arena: hidden, and off the boss's list.
    void UnDispMushroom();

    Shared<Om0901Param> Param;
    Ref<Em036> Owner;
    PoisonManager Poison;
    bool ForceExplosion = false;
    VfxAttackrangeCtrl VfxTarget;

private:
    MODE mode = MODE::NONE;
    bool isRaising = false;
    bool isFirst = true;
    bool undisplayed = false;
};
