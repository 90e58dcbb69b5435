#pragma once

#include "battle/stage/drop/FlyingOrb.h"

class PlayerBase;
class UnitBase;

/// Mana that circles the unit it was won from and then flies to its earner's panel.
class ChainMana : public FlyingOrb
{
public:
    ChainMana();

    void Init(Ref<UnitBase> start, Ref<PlayerBase> target, int smashes);

private:
    /// A figure that wanders smoothly between random values.
    struct Drift
    {
        float Start = 0;
        float Middle = 0;
        float End = 0;

        float At(float t) const;
        void Continue(float from, float newEnd) { *this = {from, End, newEnd}; }
    };

    bool Appear() override;
    void Circle() override;
    void Arrive() override;
    void OnDestroyed() override;
    bool FacesPanel() const;
    Vec3 PanelPoint() const;
    float DrawTurnSpeed() const;
    static float DrawReach();

    Ref<UnitBase> startUnit;
    Ref<PlayerBase> targetPlayer;
    int smashCount = 0;
    Vec3 _Center;
    float lr = 1; ///< The direction of turning.
    float radian = 0;
    float _DriftTime = 0;
    Drift _TurnSpeed;
    Drift _Reach;
};
