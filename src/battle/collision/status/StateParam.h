#pragma once

#include "masterdata/enums/StateID.h"

#include <array>

/// One value for each ailment that builds up: a unit's gauges, or its added resistance.
class StateParam
{
public:
    enum class FREEZE_PROGRESS
    {
        NONE,
        FIRST_PHASE,
        SECOND_PHASE,
        ON_FREEZE
    };

    std::array<int, static_cast<int>(StateID::STATE::RESIST_MAX)> State{};

    static Shared<StateParam> GenerateStateParam() { return New<StateParam>(); }

    void Init() { State.fill(0); }
    int Get(StateID::STATE state) const;
    void Set(StateID::STATE state, int value);
    void Add(StateID::STATE state, int value);
    void Sub(StateID::STATE state, int value);
    FREEZE_PROGRESS getFreezeProgress() const { return FreezeProgressOf(Get(StateID::FREEZE)); }
    static FREEZE_PROGRESS FreezeProgressOf(int gauge);
};
