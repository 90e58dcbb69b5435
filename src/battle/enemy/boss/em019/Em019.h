#pragma once

#include "battle/enemy/boss/em019/Em019AdjustParam.h"
#include "battle/enemy/boss/em019/Em019States.h"
#include "battle/enemy/framework/EmState.h"
#include "battle/enemy/framework/EnemyBase.h"
#include "battle/presentation/effect/VfxHandle.h"

#include <array>
#include <map>

class Em034;
class MsgEm019Sync;
class Om0902;
class ShlEm019Fire;
class ShlEm019SpiderCatch;
class ShlEm019SpiderWeb;

namespace engine
{
class Renderer;
}

/// The spider boss. It cycles punch, catch and breath, shows the coming attack in its eyes, dodges what comes at its
/// face while it lies in wait, carries a bomb that it drops on the middle of the arena, and hatches children from
/// eggs. Its anger comes from smashes and killed children, not from its life.
class Em019 : public EnemyBase
{
public:
    using ATTACK_TYPE = Em019AttackType;
    using EmStateIndex = Em019State;

    /// The effects of the eyes for an attack: the glow, its flash and the flash over the screen.
    struct EyeVfxNames
    {
        std::string Eye;
        std::string Flash;
        std::string OverFlash;
    };

    /// A player's move in the web's field is multiplied by this.
    static constexpr float SPIDER_WEB_MOVE_DOWN = 0.5f;
    static constexpr const char* ChildBundle = "battle/em/em034_03_character_bundle.asset";

    // Hits (Em019Hit.cpp).
    void Init() override;
    void Move() override;
    void MoveAfter() override;
    /// While the bomb rides on its back, the marks over the spider (its count above all) stand over the top of the
    /// bomb as it is seen, not on it: the bomb is what a player is told to burn.
    void RaiseMarksOverBomb();
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnPreDamage(HitInfo& mine, HitInfo& other) override;
    bool OnDamage(HitInfo& mine, HitInfo& other) override;
    bool OnNoReaction(HitInfo& mine, HitInfo& other) override;
    bool OnShrink(HitInfo& mine, HitInfo& other) override;
    bool OnBlown(HitInfo& mine, HitInfo& other) override;
    bool OnWeak(HitInfo& mine, HitInfo& other) override { return DefaultWeak(mine, other); }
    bool OnWeakElement(HitInfo& mine, HitInfo& other) override { return DefaultWeakElement(mine, other); }
    bool OnKnockDownDamage(HitInfo& mine, HitInfo& other) override;
    bool OnBurningDamage(HitInfo& mine, HitInfo& other) override;
    bool OnFreezeDamage(HitInfo& mine, HitInfo& other) override;
    void OnStun(int turnNum) override;
    void OnBigchef() override;
    void OffBigchef() override;
    void SetDamageReaction() override;
    bool ToBigchef() override;
    bool CheckAnger() override;
    void OnAnger() override;
    void OnAngerEnd() override;
    bool CheckKnockDown() override;

    // The attack cycle.
    ATTACK_TYPE GetNextAttackType();
    void RotateAttackCycle();
    bool NoSign() const;
    bool CanBombAttack() const;

    // The eyes and the signs.
    ATTACK_TYPE GetEyeColor() const;
    void SetEyeVfx();
    void StopEyeVfx();
    void PlaySilkVfx();
    void PlayBallVfx();
    void StopSignVfx();
    bool HasBallVfx() const { return static_cast<bool>(BallVfx); }

    EmStateIndex State() const;
    void Shift(EmStateIndex state);
    bool IsCatchSignLoop() const;
    bool IsBreathSignLoop() const;

    // Dodging.
    bool CheckAvoid(HitInfo& mine, HitInfo& other);
    void OnPreAvoid(HitInfo& attacker);

    // Targets.
    Ref<UnitBase> FindFrontPlayer(float maxAngle) const;
    /// Not called yet: a catch that picks its own target would call this.
    Ref<UnitBase> FindCatchTarget() const;
    static int FindEscapeAreaEm019(float dist, Ref<UnitBase> enemy);

    // Children, bomb, fire ring and turn sync (Em019Surroundings.cpp).
    void CastOffBomb();
    void GrowBomb();
    void SetBirthChildReq(Vec3 position);
    void BirthChild();
    Vec3 GetBirthChildrenPos(int num) const;
    void AlignmentChildren();
    void GetChildList();
    void OnKilledChild();
    void CreateFireShl();
    void ManageFireShl(uint16_t manager);
    void SendUnitTurnSyncEm019();
    void RecvUnitTurnSyncEm019();
    void OnMyTurnEnterEm019();
    void OnMyTurnLeaveEm019();
    void OnTurnEnterEm019();
    void OnPlayerTurnBeforeEvent();

    bool toShrink = false;
    bool toBlown = false;
    bool toStun = false;
    bool toDown = false;
    ::EmState EmState;
    float AvoidAngle = 180;
    Vec3 AvoidDir;
    bool Avoiding = false;
    std::optional<Em019AdjustParam::Param> AdjustParam;
    ATTACK_TYPE AttackType = ATTACK_TYPE::DEFAULT;
    ATTACK_TYPE AttackTypeReserve = ATTACK_TYPE::DEFAULT;
    std::vector<ATTACK_TYPE> AttackCycle = {ATTACK_TYPE::PUNCH, ATTACK_TYPE::SPIDER_CATCH, ATTACK_TYPE::BREATH};
    int AttackCycleIndex = 0;
    int CycleSmashCount = 0;
    bool ToBombAttack = false;
    int AngerPoint = 0;
    int AngerPointBorder = 100;
    int SmashAngerPoint = 10;
    int ChildKilledAngerPoint = 10;
    Ref<UnitBase> CatchUnit;
    Ref<ShlEm019SpiderCatch> SpiderCatchShl;
    std::array<Ref<ShlEm019Fire>, Em019AdjustParam::MaxFireNum> FireShlList;
    Ref<engine::Node> Bomb;
    // Where the bomb joint sits on the back: the throw carries the joint off to the arena's centre, and a new bomb
    // grows back here.
    Vec3 BombRestPosition;
    Quat BombRestRotation;
    Ref<engine::Renderer> BombRenderer;
    bool HaveBomb = true;
    Ref<Om0902> OmBomb;
    bool GrowBombReq = false;
    Ref<ShlEm019SpiderWeb> SpiderWebShl;
    VfxHandle SilkVfx;
    VfxHandle BallVfx;
    float ChaseAngle = 25;
    int ChildEnemyId = 0;
    std::vector<Ref<Em034>> Children;
    int BirthNum = 4;
    bool BirthChildReq = false;
    Vec3 BirthPos;
    int SmashCount = 0;
    Shared<::MsgEm019Sync> MsgEm019Sync;
    VfxHandle EyeVfx;
    std::string EyeVfxNameWhite = "efp_spidereyes_00";
    std::map<ATTACK_TYPE, EyeVfxNames> EyeColor = DefaultEyeColor();
    std::string CurrentEyVfxName;

private:
    static std::map<ATTACK_TYPE, EyeVfxNames> DefaultEyeColor();
    Shared<Em019AdjustParam> Tuning() const;
    VfxHandle PlayOnJoint(const std::string& name, const std::string& joint) const;
    void PlaceFire(size_t slot);
};
