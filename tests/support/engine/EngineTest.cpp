#include "support/engine/EngineTest.h"

#include "engine/scene/Frame.h"

namespace support
{
namespace engine_test_detail
{
std::vector<ExpectedLog*> expectations;

class TextFiles : public engine::AssetSource
{
public:
    explicit TextFiles(std::map<std::string, std::string> files) : _files(std::move(files)) {}

    bool Contains(const std::string& path) const override { return _files.contains(path); }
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

bool RunUntil(const std::function<bool()>& condition, int maxFrames)
{
    for (int i = 0; i < maxFrames; ++i)
    {
        if (condition())
            return true;
        RunFrames();
    }
    return condition();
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
    for (ExpectedLog* expected : engine_test_detail::expectations)
    {
        if (line.find(expected->_text) == std::string::npos)
            continue;
        ++expected->_count;
        isExcused = true;
    }
    return isExcused;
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
