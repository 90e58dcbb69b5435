/*
 * Looks up the touch manager in Init, which must run before Move drives it.
 */
#include "core/touch/TouchSystem.h"

REFLECT(TouchSystem, engine::Component);

void TouchSystem::Init()
{
    Manager = GetComponent<SorvaneLibrary::TouchManager>();
}

void TouchSystem::Move()
{
    Manager->CallUpdate();
}
