#pragma once

#include "battle/shell/framework/ShlBase.h"

/// A bomb in flight: it arcs from the thrower to its target's head, and sticks the bomb it carries on the target.
class ShlThrowingBomb : public ShlBase
{
};
