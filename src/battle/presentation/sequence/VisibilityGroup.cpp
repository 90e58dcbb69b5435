#include "battle/presentation/sequence/VisibilityGroup.h"

REFLECT(VisibilityGroupData, void, FIELDS(Group, Mesh));
REFLECT(VisibilityGroup, engine::Asset, FIELDS(Data, Model));
REFLECT(VisibilityCtrl, engine::Component);
