#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace pack
{

/// One asset as the content source declared it.
struct SourceAsset
{
    std::string Json;
    std::string SourceFile;
    std::set<std::string> References;
    bool IsTestOnly = false;
    /// For a table that many files add rows to, the author's place ("file:line") of each row, or "" where none is.
    std::vector<std::string> RowSources;
};

/// Everything that evaluating the content source yields.
struct ContentSet
{
    std::map<std::string, SourceAsset> Assets;
    std::set<std::string> BuiltinPaths;
    std::vector<std::string> DownloadFirstPrefixes;
};

} // namespace pack
