#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em003/Em003.h"

using Em003Act = BossAct<Em003>;
