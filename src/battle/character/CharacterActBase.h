#pragma once

#include "battle/framework/act/ActionBase.h"
#include "battle/framework/act/ActionParam.h"

#include <vector>

class CharacterBase;
class EnemyBase;
class PlayerBase;
class QuakeSequenceCtrl;
class SeSequenceCtrl;
class SkillParam;
class VfxSequenceCtrl;

/// The base of every act of a character: it applies the state's parameter record and offers searches and steering.
class CharacterActBase : public ActionBaseOf<ActionParam>
{
public:
    void Init() override;
    void Move() override;
    void Final() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;
    bool OnBuff(HitInfo& mine, HitInfo& other) override;
    void OnCreateVfx(const VfxClipList& clips) override;

    /// The acting unit as each kind; empty when it is of another kind.
    Ref<CharacterBase> Character() const;
    Ref<PlayerBase> Player() const;
    Ref<EnemyBase> Enemy() const;
    /// The record of the player's skill whose state machine runs this act.
    Shared<::SkillParam> SkillParam() const;

    // The record's ranges; all but the weapon range shrink as the character freezes over.
    virtual float getActSpeedXZ();
    virtual float getActMoveDistance();
    virtual float getActAttackRange();
    virtual float getActWeaponRange();

    /// Starts a motion slot's effects, sounds, shakes, flashes and slow motion, but not its motion.
    void SetMotionParam(const ActionParam::MotionParam& slot);
    /// Plays a motion slot's motion from its start frame with its collision sequence; false when it names none.
    bool PlayMotionSlot(const ActionParam::MotionParam& slot);
    /// Plays the record's second motion; false when it names none.
    bool ContinuousMotionPlaySet(float interFrame = -1, bool forceSet = false);
    bool CheckMotionEnd() const;
    bool IsAbnormal() const;
    void CalcTurnTo();

    // Endings of a skill's sub state machine
    void EndSubFsm();
    void ContinueSubFsm();
    void ContinueSkillFsm();
    void EndSubFsmSecond();
    void EndContinueSkillFsm();

    // Target searches
    Ref<UnitBase> FindNearestPlayer() const;
    /// Not called yet: an act that aims at the nearest player's place rather than at the player would call this.
    Vec3 FindNearestPlayerPos() const;
    Ref<UnitBase> FindFarthestPlayer() const;
    bool FindPlayer(Ref<UnitBase> target, float maxAngle, float minAngle, float maxDist, float minDist) const;
    std::vector<Ref<PlayerBase>> FindPlayers(float maxAngle, float minAngle, float maxDist, float minDist) const;
    Ref<PlayerBase> FindNearestPlayerByRange(float maxAngle, float minAngle, float maxDist, float minDist) const;
    /// Not called yet: an act that aims at the nearest player's place rather than at the player would call this.
    Vec3 FindNearestPlayerPos(float maxAngle, float minAngle, float maxDist, float minDist) const;
    std::vector<Ref<PlayerBase>> FindPlayersSquare(float halfWidth, float maxLength, float minLength) const;
    Ref<UnitBase> FindLowestLifePlayer(bool imFriend = false) const;
    /// Not called yet: an act that aims at the weakest player's place would call this.
    Vec3 FindLowestLifePlayerPos() const;
    Ref<UnitBase> FindHighestLifePlayer(bool imFriend = false) const;
    /// Not called yet: an act that picks the healthiest player would call this.
    Ref<UnitBase> FindHighestLifeRatioPlayer(bool imFriend = false) const;
    /// The player that stands in the corridor between the character and its target.
    Ref<UnitBase> FindInterceptPlayer(Ref<UnitBase> target, float visibleLength, bool imFriend = false) const;
    Ref<UnitBase> FindWeakJob() const;
    Ref<UnitBase> FindNearestMeleeAttacker() const;
    Ref<UnitBase> FindLastPlayer() const;
    Vec3 FindEscapePointFromAllPlayers() const;
    Vec3 FindEscapePointFromMeleeAttackers() const;
    Vec3 findEscapePosin(const std::vector<Vec3>& attackerPositions, float escapeLength) const;
    /// Not called yet: a player act that aims at the nearest enemy would call this.
    Ref<UnitBase> FindNearestEnemy() const;
    /// Not called yet: a player act that aims at the farthest enemy would call this.
    Ref<UnitBase> FindFarthestEnemy() const;
    /// Not called yet: a player act that aims at the weakest enemy would call this.
    Ref<UnitBase> FindLowestLifeEnemy() const;
    /// The enemy in whose direction the most enemies stand.
    /// Not called yet: a player act that aims where most enemies stand would call this.
    Ref<UnitBase> FindMoreInvolveEnemy() const;

    /// Turns part of the way to a target; true once the character faces it.
    bool TurnToTarget(Ref<UnitBase> target, float lerpRate, float dirOffset = 0, float rotAccDist = 0);
    bool TurnToTarget(Vec3 target, float lerpRate, float dirOffset = 0, float rotAccDist = 0);
    /// Eases toward a target; true once the character is within `distMin` of it.
    /// Not called yet: an act that walks its character up to a unit would call this.
    bool MoveToTarget(Ref<UnitBase> target, float distMin, float speed, float dirOffset = 0);
    /// Not called yet: an act that walks its character up to a point would call this.
    bool MoveToTarget(Vec3 target, float distMin, float speed, float dirOffset = 0);

    // Choose the damage motion by the side that the blow came from: one, two or four ways.
    /// Not called yet: a blow that throws along the act's own direction would call this.
    void CalcDamageDir1();
    void CalcDamageDir2();
    void CalcDamageDir4();

    bool IsMotionSet = false;
    float SuperArmorTimer = 0;

private:
    bool IsOnMainFsm() const;
    Ref<VfxSequenceCtrl> ActionVfxCtrl() const;
    Ref<SeSequenceCtrl> ActionSeCtrl() const;
    Ref<QuakeSequenceCtrl> ActionQuakeCtrl() const;
    void TryFirstMotion();
    void ApplyPhysics();
    void StartSequences();
    void ApplyArmor();
    void StartVfxGenerator();
    void ApplyKinds();
    void ApplyWallAssists();
    void MoveSuperArmor();
    void MoveDamageDisp();
    float ScaleByFreeze(float value) const;
    void PlayDamageMotion(int side);
    void LeaveSubFsm();
    void ReportFsmEnd();
    void SetSkillPhase(int phase);
};
