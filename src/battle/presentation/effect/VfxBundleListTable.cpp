/*
 * Registers the bundle list's row, its table and the template group for reflection.
 */
#include "battle/presentation/effect/VfxBundleListTable.h"

REFLECT(VfxBundleListTableData, void, FIELDS(vfx_name));
REFLECT(VfxBundleListTable, engine::Asset, FIELDS(List));
REFLECT(VfxObjectSet, engine::Asset, FIELDS(Vfxs));
