/*
 * Registers the human-type enemy for reflection, with FwStateNames as its listed field.
 */
#include "battle/enemy/human/EmHumanBase.h"

REFLECT(EmHumanBase, EnemyBase, FIELDS(FwStateNames));
