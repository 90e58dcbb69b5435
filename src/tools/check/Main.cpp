#include "engine/assets/PackedContent.h"
#include "engine/platform/DateTime.h"
#include "tools/check/ContentCheck.h"

#include <CLI/CLI.hpp>

namespace check
{

/// The families whose members only content can bring to life.
constexpr const char* ContentDrivenBases[] = {"ActionBase", "ShlBase", "HudManagerBase"};

void ListUnusedClasses(const ContentCheck& content)
{
    std::set<std::string> used = content.AllTexts();
    for (const engine::ClassInfo* info : engine::AllClasses())
    {
        if (info->Base)
            used.insert(info->Base->Name);
    }
    for (const char* baseName : ContentDrivenBases)
    {
        const engine::ClassInfo* base = engine::FindClass(baseName);
        std::string unused;
        for (const engine::ClassInfo* info : engine::AllClasses())
        {
            if (base && info->IsDerivedFrom(*base) && !used.contains(info->Name))
                unused += " " + info->Name;
        }
        if (!unused.empty())
            fmt::print("note: no asset uses these kinds of {}:{}\n", baseName, unused);
    }
}

} // namespace check

int main(int argc, char** argv)
{
    engine::ReadTimeZoneOnce();
    std::string folder = engine::PackedContentFolder();
    CLI::App commandLine("Loads all packed content strictly and tests it against the game's rules.", "vantorin-check");
    commandLine.add_option("--content", folder, "The packed content folder")->type_name("DIR");
    CLI11_PARSE(commandLine, argc, argv);

    try
    {
        check::ContentCheck content(folder);
        content.RunRules();
        check::ListUnusedClasses(content);
        const int problems = content.ProblemCount() + Log::ErrorCount();
        fmt::print("{} assets, {} problem(s)\n", content.Assets().size(), problems);
        return problems == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "vantorin-check: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
