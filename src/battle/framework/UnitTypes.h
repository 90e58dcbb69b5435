#pragma once

#include "battle/framework/GraphicsLevel.h"
#include "core/Core.h"

struct HitInfo;
class ShlClip;
class VfxClip;
struct BgHitInfo;

/// The order in which a unit's pre-damage handlers run, lowest first.
enum class ON_PRE_DAMAGE_PRIORITY
{
    GOLEM_PARTS,
    ATEMI,
    CUT_CIRCLE,
    DANDELION,
    DEFAULT,
    ROSEN_SILT,
    GISEI,
};

/// The listeners of one step of a hit; each gets its own side first.
using HitHandlers = engine::Handlers<bool(HitInfo&, HitInfo&)>;
/// A snapshot of such listeners, in the order in which they will run.
using HitHandlerList = std::vector<HitHandlers::Handler>;

using ShlClipList = std::vector<Shared<ShlClip>>;
using VfxClipList = std::vector<Shared<VfxClip>>;
