/*
 * Turns the content rules into a command-line run whose exit status tells whether the content
 * passed. The content is loaded from one folder, the registered rules run over it, and their
 * problems are added to the errors logged on the way. Between the two, classes that no content
 * text names are printed as notes, which leave the exit status alone.
 */
#include "engine/assets/PackedContent.h"
#include "engine/platform/DateTime.h"
#include "tools/check/ContentCheck.h"

#include <CLI/CLI.hpp>

namespace check
{

/// The families whose members only content can bring to life.
constexpr const char* ContentDrivenBases[] = {"ActionBase", "ShlBase", "HudManagerBase"};

/// Components that code adds to a node as it needs them; no layout is meant to carry them.
constexpr const char* AddedByCode[] = {"TweenRunner", "AnimatorExitCue"};

/// Where the screens' widgets are written: the engine's own and the game's.
bool IsWidgetSource(std::string_view file)
{
    for (const std::string_view folder : {"src/engine/ui/", "src/ui/"})
    {
        const size_t at = file.find(folder);
        // The match must begin a path component: "/work/src/ui/A.h" passes, while
        // "/work/mysrc/ui/A.h" does not.
        if (at != std::string_view::npos && (at == 0 || file[at - 1] == '/'))
            return true;
    }
    return false;
}

// A class counts as used when its exact name is among the content's texts, wherever that text
// stands.
void ListUnusedClasses(const ContentCheck& content)
{
    std::set<std::string> used = content.AllTexts();
    for (const engine::ClassInfo* info : engine::AllClasses())
    {
        // A base serves through its subclasses, so it counts as used even when no content names
        // it.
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

    // Layouts name their widgets like any component; menus are listed above with their own family.
    const engine::ClassInfo& component = engine::ClassOf<engine::Component>();
    const engine::ClassInfo* menu = engine::FindClass("HudManagerBase");
    for (const char* name : AddedByCode)
        used.insert(name);
    std::string unusedWidgets;
    for (const engine::ClassInfo* info : engine::AllClasses())
    {
        // Without a registered menu family nothing is held back here, and unused menus would be
        // listed as widgets.
        if (info->IsDerivedFrom(component) && info->Construct && IsWidgetSource(info->SourceFile) &&
            !(menu && info->IsA(*menu)) && !used.contains(info->Name))
            unusedWidgets += " " + info->Name;
    }
    if (!unusedWidgets.empty())
        fmt::print("note: no layout uses these widgets:{}\n", unusedWidgets);
}

} // namespace check

int main(int argc, char** argv)
{
    engine::ReadTimeZoneOnce();
    std::string folder = engine::PackedContentFolder();
    CLI::App commandLine("Loads all packed content strictly and tests it against the game's rules.", "vantorin-check");
    commandLine.add_option("--content", folder, "The packed content folder")->type_name("DIR");
    // On --help or a bad argument this returns from main, before any content is loaded.
    CLI11_PARSE(commandLine, argc, argv);

    try
    {
        check::ContentCheck content(folder);
        content.RunRules();
        check::ListUnusedClasses(content);
        // Read after the rules have run, so errors logged meanwhile count too: 2 problems and 1
        // logged error give 3, and failure.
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
