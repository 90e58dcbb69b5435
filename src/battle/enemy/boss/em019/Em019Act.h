#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em019/Em019.h"

using Em019Act = BossAct<Em019>;
