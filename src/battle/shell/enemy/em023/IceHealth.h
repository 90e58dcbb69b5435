#pragma once

class DamageCtrl;

/// The hit points of a piece of the water boss's ice, which only magic and other ice wear down.
struct IceHealth
{
    float HP = 0;
    float HPmax = 0;       ///< Unbreakable when not positive.
    float DamageRatio = 0; ///< The share that a collision costs.
    bool IsBroken = false;

    void TakeHit(const DamageCtrl& hit);
    void TakeCollision() { Wear(HPmax * DamageRatio); }
    void Wear(float amount) { HP -= HPmax > 0 ? amount : 0; }
    /// True once, when the hit points have run out.
    bool Breaks();
};
