#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em023/Em023.h"

using Em023Act = BossAct<Em023>;

/// Walks into the middle of the party, or of the arena when angry, to attack from there.
class Em023ActTakePosition : public Em023Act
{
public:
    void Init() override;

protected:
    explicit Em023ActTakePosition(Em023Situation attack) : Attack(attack) {}

    void Advance() override;

private:
    Em023Situation Attack;
    Vec3 centroid;
    float Seconds = 0;
};

/// An attack on getting up, which ends once everything that it set off has come to rest.
class Em023ActAtkAfterGetup : public Em023Act
{
protected:
    /// Tried in every frame until it answers true.
    virtual bool Strike() { return true; }
    virtual void OnMotionOver() {}

    void Advance() override;
};
