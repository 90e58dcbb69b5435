/*
 * Steps the engine through frames for tests, reads the run's filter to tell which suites may run,
 * and sorts logged lines into expected and unexpected ones. RunUntil moves time on through
 * RunFrames and takes the frame length from a shared pacing function while one is set. ExpectedLog
 * objects stand in a shared list while they live, and Excuses looks a line up there, so an
 * expectation has to exist before its line is logged. UnexpectedLog keeps the warnings and errors
 * that Excuses turns down until Take or IsQuiet empties it.
 */
#include "support/engine/EngineTest.h"

#include "engine/scene/Frame.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace support
{
namespace engine_test_detail
{
// Points at the living ExpectedLog objects without owning them: the constructor adds the pointer
// and the destructor takes it out.
std::vector<ExpectedLog*> expectations;
std::function<float()> pacing;

class TextFiles : public engine::AssetSource
{
public:
    explicit TextFiles(std::map<std::string, std::string> files) : _files(std::move(files)) {}

    bool Contains(const std::string& path) const override { return _files.contains(path); }
    // Throws on a path that was not mounted rather than giving an empty result, so it is meant for
    // paths that Contains has confirmed.
    std::optional<std::string> ReadFile(const std::string& path) const override { return _files.at(path); }

private:
    std::map<std::string, std::string> _files;
};
} // namespace engine_test_detail

void RunFrames(int count, float deltaSeconds)
{
    for (int i = 0; i < count; ++i)
        engine::Frame::Run(deltaSeconds);
}

namespace engine_test_detail
{
/// Whether some positive pattern of the run's filter answers yes; with none, the filter picks every test. Negative
/// patterns only take tests away.
bool AnyPositivePattern(const std::function<bool(std::string_view)>& picks)
{
    const std::string filter = GTEST_FLAG_GET(filter);
    const std::string positive = filter.substr(0, filter.find('-'));
    // A filter such as "-A.b" has only negative patterns, which leaves nothing before the dash.
    if (positive.empty())
        return true;
    size_t begin = 0;
    // With "A.x:B.y" the patterns end at 3 and 7, then begin becomes 8 and passes the size of 7,
    // which ends the loop.
    while (begin <= positive.size())
    {
        const size_t end = std::min(positive.find(':', begin), positive.size());
        if (picks(std::string_view(positive).substr(begin, end - begin)))
            return true;
        begin = end + 1;
    }
    return false;
}

/// A pattern matches only names that begin with its text up to its first wildcard, so one whose text disagrees with
/// the suite's prefix cannot pick any of its tests.
bool MayReachSuite(std::string_view pattern, std::string_view suite)
{
    const std::string prefix = std::string(suite) + ".";
    const std::string_view literal = pattern.substr(0, pattern.find_first_of("*?"));
    // Only the length that both texts have is compared, which leans towards yes: "Auth*" reaches
    // "Authored/SkillSweep" by its four letters, and "*" reaches any suite.
    const size_t common = std::min(literal.size(), prefix.size());
    return literal.substr(0, common) == std::string_view(prefix).substr(0, common);
}
} // namespace engine_test_detail

bool MaySelectSuite(std::string_view suite)
{
    return engine_test_detail::AnyPositivePattern(
        [&](std::string_view pattern) { return engine_test_detail::MayReachSuite(pattern, suite); });
}

bool MaySelectParameter(std::string_view suite, std::string_view parameter)
{
    return engine_test_detail::AnyPositivePattern([&](std::string_view pattern) {
        if (!engine_test_detail::MayReachSuite(pattern, suite))
            return false;
        if (pattern.find_first_of("*?") != std::string_view::npos)
            return true;
        // "Authored/SkillSweep.Plays/Knight_1" leaves "Knight_1", which the parameter "Knight"
        // fits. A pattern with no slash names no parameter and is turned down.
        const size_t slash = pattern.rfind('/');
        return slash != std::string_view::npos && pattern.substr(slash + 1).starts_with(parameter);
    });
}

bool RunUntil(const std::function<bool()>& condition, int maxFrames)
{
    // The condition is asked before each frame, so one that already holds runs none, and once more
    // after the last frame.
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition())
            return true;
        RunFrames(1, engine_test_detail::pacing ? engine_test_detail::pacing() : FrameSeconds);
    }
    return condition();
}

void SetFramePacing(std::function<float()> nextFrameSeconds)
{
    engine_test_detail::pacing = std::move(nextFrameSeconds);
}

float UnevenFrameSeconds(int frame)
{
    constexpr std::array<float, 5> Lengths{1.0f / 30, 1.0f / 24, 1.0f / 45, 1.0f / 33, 1.0f / 27};
    constexpr int StallEvery = 97;
    constexpr int StallFrames = 3;
    constexpr float StallSeconds = 0.1f;
    // Frames 0 to 2, 97 to 99 and so on stall. Frame 3 is the first ordinary one and takes entry
    // 3, 1/33 of a second.
    if (frame % StallEvery < StallFrames)
        return StallSeconds;
    return Lengths.at(static_cast<size_t>(frame) % Lengths.size());
}

ExpectedLog::ExpectedLog(std::string text) : _text(std::move(text))
{
    engine_test_detail::expectations.push_back(this);
}

ExpectedLog::~ExpectedLog()
{
    std::erase(engine_test_detail::expectations, this);
    EXPECT_GT(_count, 0) << "Nothing was logged with: " << _text;
}

bool ExpectedLog::Excuses(const std::string& line)
{
    bool isExcused = false;
    // The loop does not stop at the first match, so one line can satisfy several expectations
    // whose texts it contains.
    for (ExpectedLog* expected : engine_test_detail::expectations)
    {
        if (line.find(expected->_text) == std::string::npos)
            continue;
        ++expected->_count;
        isExcused = true;
    }
    return isExcused;
}

UnexpectedLog::UnexpectedLog()
    : _listener([this](engine::Log::Level level, const std::string& line) {
          // Info lines leave before Excuses is asked, so they cannot raise an expectation's count
          // here.
          if (level == engine::Log::Level::Info || ExpectedLog::Excuses(line))
              return;
          const std::lock_guard lock(_mutex);
          _lines.push_back((level == engine::Log::Level::Error ? "error: " : "warning: ") + line);
      })
{
}

std::vector<std::string> UnexpectedLog::Take()
{
    const std::lock_guard lock(_mutex);
    return std::exchange(_lines, {});
}

testing::AssertionResult UnexpectedLog::IsQuiet()
{
    const std::vector<std::string> lines = Take();
    if (lines.empty())
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << lines.size() << " lines were logged:";
    for (const std::string& line : lines)
        failure << "\n  " << line;
    return failure;
}

void MountAssets(std::map<std::string, std::string> files)
{
    engine::Assets::Mount(engine::New<engine_test_detail::TextFiles>(std::move(files)));
}

testing::AssertionResult IsNear(engine::Vec3 actual, engine::Vec3 expected, float tolerance)
{
    if (engine::Distance(actual, expected) <= tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << engine::ToJson(actual).Dump() << " is not "
                                       << engine::ToJson(expected).Dump();
}
} // namespace support
