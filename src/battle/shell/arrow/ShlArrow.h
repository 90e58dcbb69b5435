#pragma once

#include "battle/shell/framework/ShlBase.h"

/// A straight arrow, which can glance off the wall that it hits.
class ShlArrow : public ShlBase
{
public:
    bool OnScrPush(const BgHitInfo& wall) override;
};

/// The arrow of an archer's smash. It treats walls as any arrow does, but the camera does not follow it as one.
class ShlSmashArrow : public ShlBase
{
public:
    bool OnScrPush(const BgHitInfo& wall) override;
};

/// The arrow of a counter, aimed at its archer's target.
class ShlCounterArrow : public ShlArrow
{
public:
    void Init() override;
    void OnCreateVfx(const VfxClipList& clips) override;
};
