#include "battle/shell/enemy/common/ShlEmCommon.h"

REFLECT(ShlEmCommon, ShlBase);
