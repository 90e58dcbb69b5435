/*
 * Registers the visibility group rows, table and marker component for reflection.
 */
#include "battle/presentation/sequence/VisibilityGroup.h"

REFLECT(VisibilityGroupData, void, FIELDS(Group, Mesh));
REFLECT(VisibilityGroup, engine::Asset, FIELDS(List, Model));
REFLECT(VisibilityCtrl, engine::Component);
