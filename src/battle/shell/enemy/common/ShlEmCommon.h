#pragma once

#include "battle/shell/framework/ShlBase.h"

/// The plain enemy shell: it has no behaviour of its own, and the common enemy shell acts drive it.
class ShlEmCommon : public ShlBase
{
};
