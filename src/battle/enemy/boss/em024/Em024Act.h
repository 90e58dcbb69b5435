#pragma once

#include "battle/enemy/boss/BossAct.h"
#include "battle/enemy/boss/em024/Em024.h"

using Em024Act = BossAct<Em024>;
