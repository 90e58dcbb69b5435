#pragma once

#include "battle/framework/UnitBase.h"
#include "battle/object/framework/OmSetup.h"

class ActionBase;
class DropData;
class OmActBase;
class OmActionManager;

/// The base of every stage object: drops, barrels, walls and gimmicks.
class OmBase : public UnitBase
{
public:
    enum FLAG : int
    {
        NO_DEATH = 1,
        NO_DAMAGE = 2,
        NO_SCR_PUSH_COLLECT = 4, ///< A wall stops the object without moving it back.
    };

    /// The caller then sets its place, `om_id` and whatever its family needs, before its first frame.
    static Ref<OmBase> CreateOm(Shared<::OmSetup> setup, Shared<::OmModelSetup> modelSetup);

    void CreateComponent() override;
    void Init() override;
    void InitUnitParam() override;
    void Move() override;
    void MoveSecond() override;
    void MoveExit() override;
    void MoveAfter() override;
    void Final() override;
    void OnFsmEnter(Ref<SorvaneLibrary::Fsm> fsm) override;
    void OnCreateVfx(const VfxClipList& clips) override;

    Shared<::OmSetup> OmSetup() const;
    Shared<::OmModelSetup> OmModelSetup() const;
    bool CheckFlag(int flag) const { return ((Flag | InstantFlag) & flag) != 0; }
    bool IsMotionEnd() const;
    float MotionFrame() const;
    void SetMotion(const std::string& name, float startFrame = 0, float interFrame = -1,
                   Shared<CollisionSequence> collision = nullptr);
    void SetAnimatorController(Shared<engine::AnimatorController> controller);
    void CreateShadow();
    void DeleteShadow();
    void DropItems();
    /// Against players and against enemies; a negative second value means the same as the first.
    void SetPower(int vsPlayer, int vsEnemy = -1);
    void SetMagic(int vsPlayer, int vsEnemy = -1);

    // What a guest does when the host reports the object dead or alive.
    void KillRequest() { IsDead = true; }
    void OmResurrect();

    // Hits (OmBaseHit.cpp).
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;
    bool OnCalcDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitDamage(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitCheck(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitBuff(HitInfo& mine, HitInfo& other) override;
    bool OnPreHitDebuff(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnGuard(HitInfo& mine, HitInfo& other) override;
    bool OnGuarded(HitInfo& mine, HitInfo& other) override;
    void OnPushNotify(HitInfo& mine, HitInfo& other) override;
    void OnPushReboundNotify(HitInfo& mine, HitInfo& other) override;
    bool OnScrPush(const BgHitInfo& wall) override;
    bool OnPostScrPush(const BgHitInfo& wall) override;
    void OnDie(HitInfo& mine, HitInfo& other) override;
    void OnErase() override;
    void DamageDisp(int damage);
    void DamageDisp(Vec2 direction, int damage, bool isBackAttack, bool isWeakPoint, bool isCritical);

    void HPGaugeDemo() override;
    void HPGaugePlayerStandby() override;
    void HPGaugePlayerMove() override;
    void HPGaugeEnemyMove() override;
    void HPGaugeDamage() override;
    void HPGaugeDead() override;

    int om_id = 0;          ///< Its row in the stage-object table.
    int InstantFlag = 0;    ///< FLAG bits for this frame.
    int InstantFlagReq = 0; ///< FLAG bits for the whole of the next frame.
    int Flag = 0;           ///< FLAG bits that last until they are cleared.
    float ElapsedTime = 0;  ///< The frame of its collision sequence.
    Ref<::OmActionManager> OmActionManager;
    Shared<::DropData> DropData;
    VfxHandle ShadowEff;
    bool UnBreakable = false;
    Ref<CharacterBase> ParentCharacter; ///< None for the objects of a wave.

    // The panel on the HUD. A run of hits shows its total once it has paused for DamageDispTime frames.
    bool TurnDisp = false;
    bool HpDisp = false;
    bool TotalDamageDisp = false;
    float DamageDispTimer = 0;
    float DamageDispTime = 30;

private:
    using ActHook = bool (ActionBase::*)(HitInfo&, HitInfo&);

    /// Asks the running act; true when there is none.
    bool AskAct(ActHook hook, HitInfo& mine, HitInfo& other) const;
    Shared<OmActBase> CurrentAct() const;
    bool HasPanel() const { return OmSetup()->HpGaugeDisp; }

    void CreateFlowComponents();
    void InitDamage();
    void InitCollision();
    void InitMotion();
    void InitPanel();
    void PublishMotionState();
    void MoveSequences();
    void MoveTotalDamage();
    void SweepWalls();
    void UpdateIsInScreen();
    void UpdatePanel();
};
