#pragma once

#include "core/Core.h"

#include <vector>

class ShlJointCrush;
class UnitBase;

/// Tears the head, limbs and weapon off a dying enemy as flying shells, and puts them back on resurrection.
class JointCrush : public engine::Component
{
public:
    void Init() { ShlList.clear(); }
    void StartCrush(Vec3 velocity);
    Ref<ShlJointCrush> CreateJointCrush(Ref<engine::Node> joint, Vec3 offset, Vec3 velocity);
    void Repair();
    void Final();

    Ref<UnitBase> Unit;
    std::vector<Ref<ShlJointCrush>> ShlList;
};
