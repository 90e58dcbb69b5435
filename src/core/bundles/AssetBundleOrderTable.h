#pragma once

#include "core/Core.h"

namespace SorvaneLibrary
{

/// The groups in which a content set is cached in the background; start-up waits for group 0.
class AssetBundleOrderTable : public engine::Asset
{
public:
    /// The bundle names of one group.
    struct FileList
    {
        std::vector<std::string> AssetNames;

        bool Contains(const std::string& bundleName) const;
        /// Not called yet: a tool that builds the order table would call this.
        void Add(const std::string& bundleName) { AssetNames.push_back(bundleName); }
    };

    std::vector<FileList> OrderTableList;

    const std::string& Key() const { return Name; }
    void Clear() { OrderTableList.clear(); }
    /// Not called yet: a bundle order added at run time would call this.
    void AddOrderTable(const std::string& bundleName, size_t order);
};

} // namespace SorvaneLibrary
