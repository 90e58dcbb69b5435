#pragma once

#include "core/Core.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>

namespace check
{

/// All packed content, loaded strictly, and the problems found in it.
class ContentCheck
{
public:
    /// Mounts and loads everything; what the reader refuses is already a problem.
    explicit ContentCheck(const std::filesystem::path& folder);
    /// Checks these assets alone, by their paths, as the rules' own tests do; `sources` stands for the packer's source
    /// map.
    explicit ContentCheck(std::map<std::string, Shared<engine::Asset>> assets,
                          std::map<std::string, std::string> sources = {});
    ~ContentCheck();

    void RunRules();
    void Report(const std::string& assetPath, const std::string& problem);
    /// A problem in one row (counted from 0) of a table that many files add to, told at the author's line of the row.
    void ReportRow(const std::string& assetPath, size_t row, const std::string& problem);
    /// A problem of the asset that a row of another table (such as a master table) is the cause of, told at the row.
    void ReportRow(const std::string& assetPath, const std::string& table, size_t row, const std::string& problem);
    /// A problem in an enemy family's set-up, which every set-up asset of the family carries alike: after the rules it
    /// is told once, at the family's first asset with a count of the others, at the author's line that declares the
    /// family. An asset outside the enemy families is told as `Report` would.
    void ReportFamily(const std::string& assetPath, const std::string& problem);
    int ProblemCount() const { return static_cast<int>(_Problems.size()); }
    /// Each problem found, by the asset's path.
    const std::set<std::pair<std::string, std::string>>& Problems() const { return _Problems; }
    /// The source that a problem was told at: the author's file, or its line for a row.
    std::string PlaceOf(const std::string& assetPath, const std::string& problem) const;

    const std::map<std::string, Shared<engine::Asset>>& Assets() const { return _Assets; }
    /// The text of a packed text asset, such as a master or server table, or none when it is missing or no text.
    std::optional<std::string> TextOf(const std::string& path) const;

    /// Calls `visit(assetPath, record)` for every `T` in the content: an asset, a component, or a record inside one.
    template <class T, class Visit>
    void ForEach(Visit visit) const
    {
        ForEachRecord([&](const std::string& path, const engine::ClassInfo& info, void* record) {
            if (void* match = info.Upcast(record, typeid(T)))
                visit(path, *static_cast<T*>(match));
        });
    }

    /// Every text value in the content, which covers the names of all classes that it uses.
    std::set<std::string> AllTexts() const;

    using RecordVisitor = std::function<void(const std::string& path, const engine::ClassInfo& info, void* record)>;

    /// Calls `visit` for every asset, component and record inside one, with its class.
    void ForEachRecord(const RecordVisitor& visit) const;

private:
    void Tell(const std::string& place, const std::string& assetPath, const std::string& problem);
    void TellFamilies();

    std::map<std::string, std::string> _Sources; // by asset path, and by row key for the rows of shared tables
    std::map<std::string, Shared<engine::Asset>> _Assets;
    std::set<std::pair<std::string, std::string>> _Problems;
    std::map<std::pair<std::string, std::string>, std::string> _Places;
    // The assets that carry each family's problem, by the family's model prefix (such as "em049") and the problem.
    std::map<std::pair<std::string, std::string>, std::set<std::string>> _FamilyProblems;
};

/// Adds a rule to the check; it stands at namespace scope beside the function:
///     const check::ContentRule soundsExist(CheckSoundsExist);
struct ContentRule
{
    using Function = void (*)(ContentCheck& content);

    explicit ContentRule(Function rule) { All().push_back(rule); }
    static std::vector<Function>& All();
};

} // namespace check
