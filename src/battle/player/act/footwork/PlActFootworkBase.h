#pragma once

#include "battle/character/CharacterActBase.h"

/// A waiting character's watch: for a win, for its own turn, and for a flying enemy to smash.
class PlActFootworkBase : public CharacterActBase
{
public:
    void Init() override;
    void Move() override;
    void MoveSecond() override;
    void Final() override;

    /// Whether a contact of the detecting shape starts a smash; if so, target and direction are set on the player.
    bool CheckSmash(const HitInfo& mine, const HitInfo& other);

protected:
    bool CheckWin();
    bool CheckMyTurn();
    /// In the arena, a character can smash only while its own side acts.
    void ChangePvPCollision();
    /// Plays a waiting motion with the detecting shapes, at the character's own pace.
    void PlayIdleMotion(const std::string& name);

    bool ToSmash = false;
    float MotionSpeed = 1;

private:
    bool MaySmash(const CharacterBase& target) const;
    bool IsInReach(const HitInfo& other, Ref<CharacterBase> target);
    bool CheckCanBeSmashed(const HitInfo& other, float distance);
    bool CheckNormalSmash(const HitInfo& other);
    void AimAt(Ref<CharacterBase> target, Vec3 meetingPoint);
    bool IsWallAhead(Vec3 direction, BgHitInfo& wall) const;
    void SteerFromWall(const CharacterBase& target);

    Vec3 SmashPos;
    Vec3 PlPos;
};
