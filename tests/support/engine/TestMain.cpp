#include "engine/platform/DateTime.h"
#include "engine/scene/Frame.h"
#include "support/engine/EngineTest.h"

#include <gmock/gmock.h>

#include <csignal>

namespace support
{
/// Gives each test a fresh engine and a known random source.
class FreshEngine : public testing::EmptyTestEventListener
{
    void OnTestStart(const testing::TestInfo&) override { engine::Random::SetSeed(1); }
    void OnTestEnd(const testing::TestInfo&) override { engine::Frame::Reset(); }
};

void FailOnUnexpectedError(engine::Log::Level level, const std::string& line)
{
    if (level != engine::Log::Level::Info && !ExpectedLog::Excuses(line) && level == engine::Log::Level::Error)
        ADD_FAILURE() << "Logged error: " << line;
}
} // namespace support

int main(int argc, char** argv)
{
    engine::ReadTimeZoneOnce();
    testing::InitGoogleMock(&argc, argv);
    // A test that talks to a server which has just closed its end gets an error from the write, as the game does,
    // rather than being killed by the signal.
    std::signal(SIGPIPE, SIG_IGN);
    testing::UnitTest::GetInstance()->listeners().Append(new support::FreshEngine);
    engine::Log::SetConsoleLevel(engine::Log::Level::Warning);
    const engine::Log::Listener errors(support::FailOnUnexpectedError);
    return RUN_ALL_TESTS();
}
