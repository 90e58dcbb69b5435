#pragma once

#include "battle/player/skill/thief/CatBumperAdjustParam.h"
#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

#include <array>
#include <optional>

class CharacterBase;
class MsgCatBumperSync;

/// One of Cat Fever's three bumpers: it stands on the arena and bounces off whoever runs into it, quickening the slow
/// and slowing the fast. A bumped enemy drops extra coins; an ally that bumps it in a plain flick gains attack for
/// the rest of its turn. It is gone after its tenth bump.
class ShlCatBumper : public ShlBase
{
public:
    enum class RNO
    {
        Move,
        Hit,
        Effect,
    };

    static constexpr int HitPoints = 10;
    /// The triangle's corners round the point where the bumpers part, before they are turned along the flick.
    static const std::array<Vec3, 3> setUpPosContainer;
    /// The attack-up companion; every bumper's stay act stores it.
    static Shared<::ShlSetup> AttackUpShlSetup;

    RNO Rno = RNO::Move;
    bool hitFlg = false;
    int hitPoint = HitPoints;
    int skillLevel = 0;
    std::optional<CatBumperAdjustParam::Param> param;
    Shared<MsgCatBumperSync> msgCatBumperSync;

    void Init() override;
    void Move() override;
    void Final() override;
    bool OnPush(HitInfo& mine, HitInfo& other) override;

    static void SetShlSetup(Shared<::ShlSetup> setup) { AttackUpShlSetup = std::move(setup); }
    void Die() { hitPoint = 0; }
    float GetAttackUpMax() const { return param ? param->Max : 1; }
    float GetAttackUpRate() const { return param ? param->AddRate : 0; }
    /// On the host of a multiplayer battle: sends the bump points left.
    void ActStay();
    /// The stay is over: the guests are told, and the bumper leaves its player's list.
    void ActDie();

private:
    void FillPushLists();
    void dropGold(UnitBase& unit) const;
    static void playBounceSe(const UnitBase& unit);
    void SetAttackUpShl(CharacterBase& target) const;
    void SendUnitTurnSyncCatBumper();
    void RecvUnitTurnSyncCatBumper();
};

/// The attack that an ally gains from bumping cat bumpers in its turn, and the glow that shows how far it has grown.
class ShlCatBumperAtkUp : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        LOW,
        HIGH,
        MAX,
        END,
    };

    RNO Rno = RNO::INIT;
    int level = 0;
    VfxHandle vfx;
    std::optional<CatBumperAdjustParam::Param> param;
    Ref<CharacterBase> AttachCharacter;
    std::array<const char*, 3> vfxName{"efp_catfeverup_00", "efp_catfeverup_01", "efp_catfeverup_02"};

    void Init() override;
    void Move() override;
    void Final() override;

    void SetParam(std::optional<CatBumperAdjustParam::Param> tuning, int skillLevel);
    void AddAtkDamageRate();

private:
    float Rate() const;
    void Show(int stage);
};
