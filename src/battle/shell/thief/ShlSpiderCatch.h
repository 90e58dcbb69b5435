#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class PlActSpiderCatch;

/// The thief's spider thread: it flies from the thief's weapon, catches the first unit it strikes, holds it, pulls it
/// towards the thief and lets go, drawing the thread between the weapon and its catch all the while.
class ShlSpiderCatch : public ShlBase
{
public:
    enum class RNO
    {
        MOVE,
        CATCH,
        PULL,
        RELEASE_START,
        RELEASE,
        END,
    };

    static constexpr int SPIDER_CATCH_LEGE1 = 70061;
    static constexpr float ShortestThread = 2;

    RNO Rno = RNO::MOVE;
    Ref<PlActSpiderCatch> ParentAction;
    bool IsHit = false;
    bool IsPull = false;
    VfxHandle VfxShoot;  ///< The thread on its way out and while it holds.
    VfxHandle VfxReturn; ///< The thread coming back.
    Ref<engine::Node> ParentRWeapon;
    Ref<engine::Node> TargetTrans;
    float Timer = 0;
    float Scale = 0; ///< The returning thread's length.
    float SuperArmarTime = 0;
    bool IsCanceled = false; ///< Let go at once.
    bool IsGuard = false;
    bool IsLege = false;
    bool IsCatch = false; ///< The catch is held.

    void Init() override;
    void MoveAfter() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
    bool OnGuarded(HitInfo& mine, HitInfo& other) override;

    bool EnemyOnPreDamage(HitInfo& mine, HitInfo& other);
    bool EnemyOnDamage(HitInfo& mine, HitInfo& other);

private:
    void MoveThread();
    void MoveCatch();
    void MovePull();
    void StartRelease();
    void MoveRelease();
    /// The weapon's and the catch's points on the game plane.
    [[nodiscard]] Vec3 WeaponPoint() const;
    [[nodiscard]] Vec3 TargetPoint();
    /// Stretches a thread effect from the weapon to a point of the arena, which `shownAt` shows.
    void Stretch(VfxObject& thread, Vec3 to, const engine::Node& shownAt);
    /// Sets a thread effect's length along the arena, keeping its turn, with its root at the weapon.
    void SetLength(VfxObject& thread, float length) const;

    float ShownPerUnit = 1; ///< How long a unit of the arena along the thread is drawn.
};
