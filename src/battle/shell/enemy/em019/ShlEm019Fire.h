#pragma once

#include "battle/shell/framework/ShlBase.h"

class Em019;

/// One fire of the ring that a burnt web leaves round the spider. It goes out after burning somebody or when water
/// reaches it, and the spider lights it again.
class ShlEm019Fire : public ShlBase
{
public:
    void Init() override;
    bool OnAttack(HitInfo& mine, HitInfo& other) override;
    void KillRequestSendMsg() override { ActIdle(); }

    /// Ends the fire's current act, which puts it out.
    void ActIdle();
    using ShlBase::Resurrect;
    /// Lights it again.
    void Resurrect();

    Ref<::Em019> Em;
    float Angle = 0; ///< Degrees.
};
