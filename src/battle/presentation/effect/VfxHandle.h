#pragma once

#include "core/Core.h"

class VfxObject;

/// One playing of an effect. It tests false once that playing is over, so it cannot reach somebody else's.
using VfxHandle = Ref<VfxObject>;
