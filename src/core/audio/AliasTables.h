#pragma once

#include "core/Table.h"

class VfxListData : public TableData
{
public:
    std::string AliasName;
    std::string CallName;
};

/// Maps the generic effect names of shared acts to one model's own effects.
class VfxList : public Table<VfxListData>
{
public:
    /// Not called yet: a lookup by the file's extension would call this.
    static std::string GetExt() { return ".vfxlist"; }

    /// The effect behind an alias; the alias itself when the table has none for it.
    std::string GetCallName(const std::string& alias) const;
};

class SEListData : public TableData
{
public:
    std::string AliasName;
    std::string CallName;
};

/// Maps the generic sound names of shared acts to one character's own sounds.
class SEList : public Table<SEListData>
{
public:
    /// Not called yet: a lookup by the file's extension would call this.
    static std::string GetExt() { return ".selist"; }

    /// The sound behind an alias; empty when the table has none for it.
    std::string FindCallName(const std::string& alias) const;
};
