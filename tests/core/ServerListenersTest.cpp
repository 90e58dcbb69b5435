/*
 * Checks how the lines a server prints about its listeners become ports and URLs. Take reads one
 * line and returns true only for the unnamed line of the game API, which marks the end; Read feeds
 * it the output of a child process up to that line. The first two tests pass lines in directly,
 * and the last runs a shell that prints them.
 */
#include "core/ServerListeners.h"
#include "engine/platform/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace server_listeners_test
{
TEST(ServerListeners, EachListenerIsTakenByItsNameInWhateverOrderTheyCome)
{
    std::vector<std::string> named = {
        ServerListeners::Announcement(ServerListeners::Matching, "tcp://127.0.0.1:4101"),
        ServerListeners::Announcement(ServerListeners::Session, "tcp://127.0.0.1:4102"),
        ServerListeners::Announcement(ServerListeners::Store, "http://127.0.0.1:4103"),
    };
    EXPECT_EQ(named[1], "session listening on tcp://127.0.0.1:4102");
    // Stepping through permutations reaches all six orders only when it starts from the sorted
    // one.
    std::ranges::sort(named);
    do
    {
        ServerListeners listeners;
        // Named lines are recorded but return false, since more may follow; that is why the API's
        // line is taken last in each order.
        for (const std::string& line : named)
            EXPECT_FALSE(listeners.Take(line)) << line;
        EXPECT_TRUE(listeners.Take("listening on http://127.0.0.1:4100"));
        EXPECT_EQ(listeners.Port(ServerListeners::Matching), 4101) << named[0];
        EXPECT_EQ(listeners.Port(ServerListeners::Session), 4102) << named[0];
        EXPECT_EQ(listeners.Port(ServerListeners::Store), 4103) << named[0];
        EXPECT_EQ(listeners.Url(ServerListeners::Api), "http://127.0.0.1:4100");
        EXPECT_EQ(listeners.Port(ServerListeners::Api), 4100);
    } while (std::ranges::next_permutation(named).found);
}

TEST(ServerListeners, LinesThatAnnounceNoListenerChangeNothing)
{
    // Near misses: no address after the phrase, other words before it, or no space after the name.
    // Each must leave the port at 0 and the URL empty.
    for (const char* line : {"", "cannot listen on 127.0.0.1:80", "listening on ", "a warning: listening on tcp://x:1",
                             "session listening on", "sessionlistening on tcp://127.0.0.1:9"})
    {
        ServerListeners listeners;
        EXPECT_FALSE(listeners.Take(line)) << line;
        EXPECT_EQ(listeners.Port(ServerListeners::Session), 0) << line;
        EXPECT_EQ(listeners.Url(ServerListeners::Api), "") << line;
    }
}

TEST(ServerListeners, AreReadUpToTheGameApiOrNotAtAllWhenTheOutputEndsFirst)
{
    const auto server = engine::ChildProcess::Start(
        "/bin/sh",
        {"-c", "echo 'a log line: 12'; echo 'store listening on http://h:7'; echo 'listening on http://h:8'; "
               "echo 'matching listening on tcp://h:9'"});
    const std::optional<ServerListeners> listeners = ServerListeners::Read(*server, 10);
    ASSERT_TRUE(listeners);
    EXPECT_EQ(listeners->Port(ServerListeners::Store), 7);
    EXPECT_EQ(listeners->Url(ServerListeners::Api), "http://h:8");
    EXPECT_EQ(listeners->Port(ServerListeners::Matching), 0) << "read past the game API's line";
    // The line after the API's must still be in the pipe, so Read may not consume output that
    // belongs to whoever reads next.
    EXPECT_EQ(server->ReadLine(10), "matching listening on tcp://h:9");

    const auto failed = engine::ChildProcess::Start("/bin/sh", {"-c", "echo 'session listening on tcp://h:1'; exit 1"});
    // The session line was valid, but the output ended before the API's line, so no partial result
    // is given.
    EXPECT_FALSE(ServerListeners::Read(*failed, 10));
}
} // namespace server_listeners_test
