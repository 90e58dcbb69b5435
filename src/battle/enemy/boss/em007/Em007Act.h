#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em007/Em007.h"

using Em007Act = BossAct<Em007>;
