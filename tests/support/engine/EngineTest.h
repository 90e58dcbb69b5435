#pragma once

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string_view>
#include <vector>

namespace support
{
inline constexpr float FrameSeconds = 1.0f / 60;

// Every test starts on a fresh engine, and fails if it logs an error that it does not expect.

void RunFrames(int count = 1, float deltaSeconds = FrameSeconds);
/// False if the condition did not come true in time. Its frames are `FrameSeconds` long unless a pacing is set.
[[nodiscard]] bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600);

/// Gives the length of each frame that `RunUntil` runs from now on, as a real window's uneven clock would; an empty
/// one goes back to even frames. It is called once before each of those frames.
void SetFramePacing(std::function<float()> nextFrameSeconds);
/// The length of a frame of a device that draws unevenly, counted from 0: between 24 and 45 frames a second, with a
/// stall of three frames of a tenth of a second each every 97 frames.
float UnevenFrameSeconds(int frame);

/// Expects at least one warning or error containing this text before it goes out of scope, and excuses all that do.
class ExpectedLog
{
public:
    explicit ExpectedLog(std::string text);
    ~ExpectedLog();
    ExpectedLog(const ExpectedLog&) = delete;

    int Count() const { return _count; }

    /// Whether some living expectation covers this line.
    static bool Excuses(const std::string& line);

private:
    std::string _text;
    int _count = 0;
};

/// Hears every warning and error logged while it lives that no living ExpectedLog covers. A sweep holds one so that a
/// case whose play logs any fails, naming the lines: each is a fault of the content or of the code.
class UnexpectedLog
{
public:
    UnexpectedLog();

    /// The lines heard since the last call, each after its level.
    std::vector<std::string> Take();
    /// Fails with the lines heard, and forgets them.
    testing::AssertionResult IsQuiet();

private:
    std::mutex _mutex;
    std::vector<std::string> _lines;
    engine::Log::Listener _listener; ///< Last, so that it stops first.
};

/// Mounts asset files given as JSON text, by path.
void MountAssets(std::map<std::string, std::string> files);

template <class T>
engine::Ref<T> Spawn(engine::Ref<engine::Node> parent = nullptr)
{
    return engine::Node::Create("Test", std::move(parent))->AddComponent<T>();
}

/// Whether the run's test filter may pick a test of the suite, named with its instantiation's prefix (such as
/// "Authored/SkillSweep"): a table of cases read from the packed content is only built when one of them may run, and
/// not in each of the processes that run one other test apiece.
bool MaySelectSuite(std::string_view suite);
/// Whether it may pick a test of the suite whose parameter's name (after the last "/") begins with this text: a
/// pattern without wildcards names a single test, and so a process that runs one case need only build that one.
bool MaySelectParameter(std::string_view suite, std::string_view parameter);

testing::AssertionResult IsNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-3f);
} // namespace support
