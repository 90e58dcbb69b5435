#pragma once

#include "core/Table.h"

class VisibilityGroupData : public TableData
{
public:
    int Group = 0;
    std::string Mesh;
};

/// Authoring data that groups a model's meshes.
class VisibilityGroup : public Table<VisibilityGroupData>
{
public:
    static constexpr const char* Ext = ".visiblity_group";

    std::string Model;
};

/// Marks a model that has visibility groups.
class VisibilityCtrl : public engine::Component
{
};
