#pragma once

#include "battle/player/act/move/PlActMoveBase.h"

/// Steps that the flick attacks of all jobs share.
namespace normal_attack
{
/// The friction of a swing once its blow has landed.
inline constexpr float SwingFriction = 0.02f;

/// Applies a pending gravity slow-down, and aborts the act for a pending boots dash.
void FollowItems(CharacterActBase& act);
/// An enemy that the hit holds in hit stop cannot be smashed in this frame.
void ShieldHeldEnemy(const HitInfo& mine, const HitInfo& other);
/// In brave form, swaps the attack for its variant; a fencer's variant goes by the weapon's element.
void UseBraveVariant(const PlayerBase& player, HitInfo& mine);
} // namespace normal_attack

/// The flick move of a job: `float1` is its distance and `float0` its time.
class PlActNormalMove : public PlActMove
{
public:
    void Move() override;
    void Final() override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;

protected:
    void Launch() override;
    void BeforeStep() override;
};

/// The run-out of a job's flick move.
class PlActNormalMoveEnd : public PlActMoveEnd
{
public:
    void Init() override;
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
};

/// A swing from which the character rebounds at its first hit.
class PlActDefaultAttack : public CharacterActBase
{
public:
    enum class RNO
    {
        MOVE,
        REFLECT,
    };

    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnPostScrPush(const BgHitInfo& wall) override;

    RNO Rno = RNO::MOVE;
};

/// The swing that a job's flick move turns into when it meets an enemy.
class PlActNormalAttack : public PlActDefaultAttack
{
public:
    void Move() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
};
