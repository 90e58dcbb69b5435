#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em022/Em022.h"

using Em022Act = BossAct<Em022>;
