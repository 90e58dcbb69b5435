#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em016/Em016.h"

using Em016Act = BossAct<Em016>;
