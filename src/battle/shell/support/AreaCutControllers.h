#pragma once

#include "battle/player/skill/knight/GuardAdjustParams.h"
#include "battle/shell/support/ShlSkillCtrl.h"
#include "masterdata/enums/ElementID.h"

/// An element circle: cuts the blows of one element that land on the owner's side within its radius, for some of the
/// owner's turns. Its element comes from the name of its set-up.
class ShlSkillCtrlCutCircle : public ShlSkillCtrl
{
public:
    static constexpr const char* NAME_FIRE_CIRCLE = "fire_circle_shl.setup";
    static constexpr const char* NAME_ICE_CIRCLE = "ice_circle_shl.setup";
    static constexpr const char* NAME_WOOD_CIRCLE = "wood_circle_shl.setup";
    static constexpr const char* NAME_LIGHT_CIRCLE = "light_circle_shl.setup";

    void Init() override;
    void Move() override;
    void Final() override;
    void OnTurnEnterCharacterBase() override;
    void OnTurnLeaveCharacterBase() override;
    void OnExecuteSkill(SkillInfo::SKILL_ID) override;
    void OnEnableSkillCtrl() override;
    void OnResurrect() override;

    bool OnPreDamagePlayers(HitInfo& mine, HitInfo& other);

    int turnCount = 0;
    ElementID::ELEMENT CutElement = ElementID::ELEMENT::NONE;
    CutCircleAdjustParam::Param Param;
    std::vector<std::string> vfxName;
    bool Legendary = false; ///< The circle stays where it was cast and always shows.

private:
    void ShowCircle();
};

/// The dandelion: a flower wall before the knight that cuts every blow on its side within its shape, lets the one
/// hit stand firm, and makes the knight hard to push, until the knight's next turns come.
class ShlSkillCtrlDandelion : public ShlSkillCtrl
{
public:
    enum class RNO
    {
        IDLE,
        INIT,
        WAIT,
        END,
    };

    void Init() override;
    void Move() override;
    void MoveAfter() override;
    void Final() override;
    void OnTurnEnterCharacterBase() override;
    void OnTurnLeaveCharacterBase() override;
    void OnExecuteSkill(SkillInfo::SKILL_ID) override;
    void OnEnableSkillCtrl() override;
    void OnResurrect() override;

    bool OnPreDamagePlayers(HitInfo& mine, HitInfo& other);
    void PlayVfx(const std::vector<std::string>& names, const std::vector<Vec3>& sizes,
                 const std::vector<Vec3>& offsetList, Ref<engine::Node> parentNode);
    void StopVfx(int index, bool force);

    int turnCount = 0;
    int Turn = 0;
    float ownerPushWeightRate = 0;
    float otherPushWeightRate = 0;
    float DamageCutRate = 0;
    Vec3 EffectSize{1, 1, 1};
    DandelionAdjustParam::Param Param;
    Ref<PlayerBase> parent;
    RNO rno = RNO::IDLE;
    std::vector<std::string> vfx_names;
    std::vector<Vec3> scales;
    std::vector<Vec3> offsets;
    bool Legendary = false;
    float Timer = 0;
    float Time = 15;
    float KillTime = 60;

private:
    /// Whether a unit stands inside any sphere of the controller's first hit shape.
    bool Covers(const UnitBase& unit) const;
};
