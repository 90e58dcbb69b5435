/*
 * Turns a set-up asset into a live unit component on a node, taking the class from ClassName or,
 * when that is empty, from GetDefaultType.
 */
#include "battle/framework/records/UnitSetup.h"

#include "battle/framework/UnitBase.h"

REFLECT(UnitSetup::_BoundingTrans, void, FIELDS(Trans, SphereSize, EmDieDemo));
REFLECT(UnitSetup, engine::Asset,
        FIELDS(ClassName, BgCollisionSize, BgCollisionOfsZ, BoundingSphereSize, BoundingTrans, BgDispBorderFull));
REFLECT(UnitModelSetup, engine::Asset, OPTIONAL_FIELDS(Prefab));
REFLECT(UnitBundle, engine::Asset);

Ref<UnitBase> UnitSetup::AddUnitComponent(Ref<engine::Node> target)
{
    const engine::ClassInfo* type = ClassName.empty() ? GetDefaultType() : engine::FindClass(ClassName);
    if (!type && ClassName.empty())
    {
        Log::Error("{}: Default type is not given. ", engine::ClassOf(*this).Name);
        return nullptr;
    }
    // Checked before anything is added to the node, because the cast to UnitBase below is used
    // without a test.
    if (!type || !type->IsA(engine::ClassOf<UnitBase>()))
    {
        Log::Error("{}: No such class. Asset name = {}", ClassName, Name);
        return nullptr;
    }
    const Ref<UnitBase> unit = target->AddComponent(*type).As<UnitBase>();
    // Assigned before CreateComponent so that the set-up is already there while the components are
    // created.
    unit->UnitSetup = engine::SharedFrom(this);
    unit->CreateComponent();
    return unit;
}
