#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em021/Em021.h"

using Em021Act = BossAct<Em021>;
