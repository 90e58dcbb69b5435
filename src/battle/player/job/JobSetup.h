#pragma once

#include "battle/framework/records/CharacterSetup.h"

class MotionSwitchList;

/// A job's character set-up, with the speeds at which its attacks rebound and blow.
class JobSetup : public CharacterSetup
{
public:
    Shared<MotionSwitchList> L_MotionSwitchList;
    std::string WeaponAttachJoint;
    // Speed after hitting a lighter unit: the minimum plus the attack level's share.
    float ReflectMin = 0.13f;
    float ReflectLv1 = 0;
    float ReflectLv2 = 0.08f;
    float ReflectLv3 = 0.15f;
    // The same, backwards, after hitting a unit that is at least as heavy.
    float ReflectMinN = 0.05f;
    float ReflectLv1N = 0;
    float ReflectLv2N = 0.1f;
    float ReflectLv3N = 0.14f;
    Vec2 BlowRate{0, 1}; ///< Blow strength at the end and at the start of a move.
    float ShrinkSpeedMin = 0;
    float ShrinkSpeedMax = 0;
    std::vector<Shared<MotionList>> MotionListPool; ///< Entry 0 replaces the first motion list in the arena.
};

/// The root asset of a job's bundle.
class JobBundle : public UnitBundle
{
public:
    Shared<::JobSetup> JobSetup;
};
