#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

class CharacterBase;
class MsgSoulBreakSync;
class ShlSkillCtrlSoulBreak;

/// The soul-break mark: it follows the enemy that the thrown check hit, keeps it the only one its owner's attacks can
/// reach, counts the hits it takes and leaves a small mark on its body for each.
class ShlSoulBreak : public ShlBase
{
public:
    enum class RNO
    {
        INIT,
        WAIT,
        MOVE,
        END,
    };

    /// How many marks a peer's count may redraw at most; beyond that the marks are capped anyway.
    static constexpr int MaxRedrawnMarks = 10;

    void Init() override;
    void Move() override;
    void Final() override;

    /// The visible mark of one counted hit, while the count is below the graphics level's cap.
    void AddStick(const Ref<UnitBase>& atkUnit, const Ref<UnitBase>& dfdUnit);
    /// Plays `vfxName` and sticks it to the body of `obj`, facing a blow that came from `pos` along `rot`.
    static VfxHandle StickSoulBreak(const Ref<CharacterBase>& obj, Vec3 pos, Quat rot, const std::string& vfxName,
                                    bool add_to_list, bool rot_to_center);
    /// How many marks the graphics level lets a mark shell draw.
    static int MarkCap();

    void SendTurnSync();
    void RecvTurnSync();
    /// Stops every mark on the enemy and forgets them.
    void StopMarks();
    /// Ends the check's first-hit effect once the owner's own blow has landed.
    void StopCheckVfx();

    RNO Rno = RNO::INIT;
    std::vector<VfxHandle> SoulBreakVfxList;
    Ref<CharacterBase> StickCharacter;
    Vec3 StickPos{};
    Quat StickRot = Quat::Identity;
    bool Shoot = false;
    bool ToAttack = false;
    int HitCount = 0;
    Ref<ShlBase> ShlSoulBreakCheck;
    Ref<::ShlSkillCtrlSoulBreak> ShlSkillCtrlSoulBreak;
    Shared<::MsgSoulBreakSync> MsgSoulBreakSync;

private:
    void Exclude(const Ref<UnitBase>& unit, bool add);
};

/// The soul break's thrown check: its first touch on a character chooses the mark and shows it there.
class ShlSoulBreakCheck : public ShlBase
{
public:
    void Init() override;
    void Final() override;
    bool OnAttackResult(HitInfo& mine, HitInfo& other) override;
    bool OnGuarded(HitInfo& mine, HitInfo& other) override;
    void OnCreateVfx(const VfxClipList& clips) override;

    bool IsVfxSet = false;
    VfxHandle Vfx02; ///< The first-hit effect on the marked character.
    VfxHandle Vfx07; ///< The flight effect.
    bool IsGuarded = false;
};
