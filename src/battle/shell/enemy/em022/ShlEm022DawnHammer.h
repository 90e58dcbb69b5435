#pragma once

#include "battle/presentation/effect/VfxHandle.h"
#include "battle/shell/framework/ShlBase.h"

/// A hammer that falls onto a spot that the golem marked; it keeps the spot's marker until it falls.
class ShlEm022DawnHammer : public ShlBase
{
public:
    void Init() override { ShlBase::Init(); }
    void Final() override;
    void StopSignVfx();

    VfxHandle SignVfx;
};

/// The golem's beam, which sweeps the arena along the path that the golem chose.
class ShlEm022Beam : public ShlBase
{
public:
    void Init() override { ShlBase::Init(); }
    void Final() override { ShlBase::Final(); }
};
