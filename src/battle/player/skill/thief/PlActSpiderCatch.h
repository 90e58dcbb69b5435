#pragma once

#include "battle/character/CharacterActBase.h"

class ShlSpiderCatch;

/// Spider Catch's throw: the thief shoots its thread, waits for the thread to pull what it caught and reels it in,
/// until it touches its catch or the pull motion is over.
class PlActSpiderCatch : public CharacterActBase
{
public:
    enum class RNO
    {
        INIT,
        START,
        WAIT,
        END,
    };

    static constexpr float WaitTimeout = 120;

    RNO Rno = RNO::INIT;
    bool IsHit = false;   ///< The thread's pull has landed.
    bool InRange = false; ///< The thief has touched the thread's catch.
    Ref<ShlSpiderCatch> Shl;
    bool IsMiss = false; ///< The thread caught nothing.

    void Init() override;
    void Move() override;
    void Final() override;
    void OnCreateShl(const ShlClipList& clips) override;
    bool OnAttackCheck(HitInfo& mine, HitInfo& other) override;

    /// The thread's pull has landed on its catch.
    void OnHit() { IsHit = true; }
};
