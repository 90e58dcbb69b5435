/*
 * Evaluates the content source, then either packs it into a folder or prints chosen assets as
 * JSON; a standard exception from either step ends up on stderr with a failing exit code.
 */
#include "tools/pack/ContentEvaluator.h"
#include "tools/pack/ContentWriter.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

int main(int argc, char** argv)
{
    std::string content, testContent, output, shownAsset;
    CLI::App options("Evaluates the Lua content source and packs it into bundles.", "vantorin-pack");
    options.add_option("--content", content, "The content source folder")->required()->check(CLI::ExistingDirectory);
    // Without this option the path stays empty, is no directory, and adds no files.
    options.add_option("--tests", testContent, "A folder of content that only tests use");
    CLI::Option_group* action = options.add_option_group("Action");
    action->add_option("--output", output, "The folder to write");
    action->add_option("--show", shownAsset, "Prints the JSON of the assets whose paths begin so");
    // Exactly one of the two must be given, so an empty output below means --show.
    action->require_option(1);
    CLI11_PARSE(options, argc, argv);

    try
    {
        const pack::ContentSet contentSet = pack::EvaluateContent(content, testContent);
        if (!output.empty())
            pack::WriteContent(contentSet, output);
        for (const auto& [path, asset] : contentSet.Assets)
        {
            if (output.empty() && path.starts_with(shownAsset))
                fmt::print("{}\t{}\n", path, asset.Json);
        }
        return EXIT_SUCCESS;
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "{}\n", error.what());
        return EXIT_FAILURE;
    }
}
