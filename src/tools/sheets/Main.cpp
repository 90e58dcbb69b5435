/*
 * Renders each packed asset under sheets/ off screen and saves it as a PNG. Run opens the window,
 * mounts the packed content with its tests and passes matching paths to Photograph one at a time.
 * A picture that cannot be saved does not stop the rest but makes the exit code 1, as does a
 * standard exception.
 */
#include "engine/assets/Assets.h"
#include "engine/assets/PackedContent.h"
#include "engine/math/Random.h"
#include "engine/platform/DateTime.h"
#include "engine/render/Window.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Template.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>

namespace sheets
{
constexpr std::string_view Folder = "sheets/";
/// Long enough for a short effect to be at its best.
constexpr int FramesBeforeShot = 10;
constexpr float FrameSeconds = 1.0f / 60.0f;

struct Options
{
    std::filesystem::path Output = "docs/pictures";
    std::string Only;
    /// The size of the pictures in docs/pictures, so that a run redraws them as they are.
    float Scale = 0.4f;
};

bool Photograph(engine::Window& window, const std::string& path, const Options& options)
{
    // A fixed seed before each sheet keeps its random numbers independent of the sheets drawn
    // before.
    engine::Random::SetSeed(1);
    const engine::Ref<engine::Node> sheet = engine::Instantiate(engine::Assets::Load<engine::Template>(path));
    // Ten steps of 1/60 s bring the sheet to about 0.17 s.
    for (int frame = 0; frame < FramesBeforeShot; ++frame)
        engine::Frame::Run(FrameSeconds);

    // Run passes paths that start with Folder, so cutting off its length stays in range:
    // sheets/icons becomes icons.png in the output folder.
    const std::filesystem::path file = options.Output / (path.substr(Folder.size()) + ".png");
    const bool saved = window.Capture(options.Scale).SavePng(file);
    fmt::print("{}: {}\n", file.string(),
               saved ? fmt::format("{} draw calls", window.DrawCallCount()) : "cannot be written");
    sheet->Destroy();
    engine::Frame::Run(FrameSeconds);
    return saved;
}

int Run(const Options& options)
{
    std::string error;
    const std::unique_ptr<engine::Window> window = engine::Window::Open({.Offscreen = true}, error);
    if (!window)
        throw std::runtime_error(error);

    bool allSaved = true;
    for (const std::string& path : engine::MountPackedContent(engine::PackedContentFolder(), {.Tests = true}))
    {
        // An empty Only matches each sheet. Photograph stands left of && so that it still runs
        // after an earlier failure.
        if (path.starts_with(std::string(Folder) + options.Only))
            allSaved = Photograph(*window, path, options) && allSaved;
    }
    engine::Frame::Reset();
    return allSaved ? 0 : 1;
}
} // namespace sheets

int main(int argc, char** argv)
{
    engine::ReadTimeZoneOnce();
    sheets::Options options;
    CLI::App app("Draws the contact sheets of tests/content/sheets.lua with the game's renderer.");
    app.add_option("--output", options.Output, "The folder for the pictures")->check(CLI::ExistingDirectory);
    app.add_option("--only", options.Only, "Only the sheets whose names begin so");
    // The default of 0.4 gives 432 x 768.
    app.add_option("--scale", options.Scale, "1 gives 1080 x 1920 pixels")->check(CLI::Range(0.1f, 2.0f));
    CLI11_PARSE(app, argc, argv);

    try
    {
        return sheets::Run(options);
    }
    catch (const std::exception& fault)
    {
        fmt::print(stderr, "{}\n", fault.what());
        return 1;
    }
}
