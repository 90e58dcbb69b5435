#pragma once

#include "core/Table.h"

class VfxObject;

class VfxBundleListTableData : public TableData
{
public:
    std::string vfx_name;
};

/// The effects that a model needs, so that the battle can load them without walking its flows.
class VfxBundleListTable : public Table<VfxBundleListTableData>
{
public:
    static constexpr const char* Ext = ".vfx_bundle";
};

/// A group of effect templates.
class VfxObjectSet : public engine::Asset
{
public:
    std::vector<Shared<engine::Template>> Vfxs;
};
