/*
 * Init() empties the list; each calculation then drops empty references, lets Gather() add units
 * and frames all that has piled up.
 */
#include "battle/presentation/camera/focus/CameraActGathering.h"

void CameraActGathering::Init()
{
    CameraActBase::Init();
    unitList.clear();
}

void CameraActGathering::CalcCameraPos()
{
    std::erase_if(unitList, [](const Ref<UnitBase>& unit) { return !unit; });
    Gather();
    FrameUnitsIfAny(unitList);
}

REFLECT(CameraActGathering, CameraActBase);
