/*
 * Writes HTTP by hand, down to the line ends, to see how the server tells requests apart and
 * refuses what it cannot read. Raw makes a sound POST that a test joins to another or alters;
 * RawConnection sends the text and collects what comes back until the server closes. Where an
 * answer would leave the connection open, the last request asks for it to be closed, so that the
 * reading ends.
 */
#include "engine/platform/Strings.h"
#include "net/api/records/EditRecords.h"
#include "server/RawConnection.h"
#include "server/ServerProcess.h"

class ServerHttp : public ServerProcess
{
protected:
    // Extra headers go in as they are, so each must bring its own \r\n. The length is counted in
    // bytes from the body: "{}" gives Content-Length: 2.
    std::string Raw(const std::string& path, const std::string& body, const std::string& headers = "")
    {
        return engine::Format("POST {} HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: velmar {}\r\n"
                              "Content-Type: application/json\r\n{}Content-Length: {}\r\n\r\n{}",
                              path, Token, headers, body.size(), body);
    }

    // The search goes on one character past each hit, so overlapping ones count too: "aa" is found
    // twice in "aaa".
    static int Count(const std::string& text, const std::string& piece)
    {
        int count = 0;
        for (size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
            ++count;
        return count;
    }
};

TEST_F(ServerHttp, PipelinedRequestsAreAnsweredInOrder)
{
    FillParty(2);
    RawConnection connection(Port);
    // Both requests leave in one send, and only the second asks to close, so the connection has to
    // outlive the first answer.
    ASSERT_TRUE(connection.Send(Raw("/api/party/set_number", R"({"party_number":2})") +
                                Raw("/api/home/home", "{}", "Connection: close\r\n")));
    const std::string answers = connection.ReceiveUntilClosed(10);

    EXPECT_EQ(Count(answers, "HTTP/1.1 200"), 2) << answers;
    // Searching from 1 passes over the status line at 0 and finds where the second answer begins.
    const size_t second = answers.find("HTTP/1.1", 1);
    EXPECT_TRUE(engine::Contains(answers.substr(0, second), R"(["OK"])")) << answers;
    EXPECT_TRUE(engine::Contains(answers.substr(second), R"("party_number":2)")) << answers;
}

TEST_F(ServerHttp, AnAmbiguousOrMalformedRequestIsRefusedAndChangesNothing)
{
    const std::string before = Post("/api/home/home").Body;
    // The body is 18 bytes, as the first length says, while the second would have the server wait
    // for 22 more. The doubled braces are Format's way to write single ones.
    const std::string twoLengths =
        engine::Format("POST /api/party/set_number HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: velmar {}\r\n"
                       "Content-Length: 18\r\nContent-Length: 40\r\n\r\n{{\"party_number\":2}}",
                       Token);
    // ZZ is no hexadecimal number, so the chunk has no readable size.
    const std::string badChunk = "POST /api/home/home HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\nZZ\r\n";
    for (const std::string& request :
         {twoLengths, badChunk, std::string("GET /notices HTTP/1.1\r\nHost: x\r\nBad Header\r\n\r\n")})
    {
        RawConnection connection(Port);
        ASSERT_TRUE(connection.Send(request));
        const std::string answer = connection.ReceiveUntilClosed(10);
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 400")) << request << "\n" << answer;
    }

    // A null where a number or a text belongs is a value of the wrong type, not the default.
    for (const char* body : {R"({"party_number":null})", R"({"name":"ガンマ","device_id":null})"})
    {
        const std::string path = engine::Contains(body, "name") ? "/api/player/signup" : "/api/party/set_number";
        const Answer answer = PostText(path, body);
        EXPECT_EQ(answer.Status, 400) << body;
        EXPECT_EQ(answer.Code(), "REQ001") << body;
    }
    EXPECT_EQ(Post("/api/home/home").Body, before);
}

// A HEAD of the content's locations tells the length of the answer that a GET would have, and sends none of it.
TEST_F(ServerHttp, AHeadIsAnsweredWithoutABody)
{
    RawConnection connection(Port);
    const std::string ask = "/dlc/locations HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: velmar " + Token + "\r\n";
    ASSERT_TRUE(connection.Send("HEAD " + ask + "\r\nGET " + ask + "Connection: close\r\n\r\n"));
    const std::string answers = connection.ReceiveUntilClosed(10);

    ASSERT_EQ(Count(answers, "HTTP/1.1 200"), 2) << answers;
    // The first byte after the HEAD's headers, where the GET's answer has to start: a single byte
    // of body would push it further.
    const size_t headEnd = answers.find("\r\n\r\n") + 4;
    EXPECT_EQ(answers.find("HTTP/1.1 200", 1), headEnd) << answers;
    const size_t length = answers.find("Content-Length: ");
    // Also fails when the header is missing, since npos is the largest size_t, and so keeps the
    // substr below from throwing.
    ASSERT_LT(length, headEnd) << answers;
    EXPECT_NE(answers.substr(length, answers.find("\r\n", length) - length), "Content-Length: 0") << answers;
}

// What is no request of the game's never reaches the API: a form upload is refused as unreadable and changes nothing,
// and a name beyond the longest that the API may have is answered as an unknown page, with no body of the API's.
TEST_F(ServerHttp, WhatIsNoRequestOfTheGamesNeverReachesTheApi)
{
    FillParty(2);
    const std::string before = Post("/api/home/home").Body;
    const std::string setNumber = R"({"party_number":2})";
    const struct
    {
        std::string request;
        std::string status;
        bool hasBody;
    } cases[] = {
        {engine::ReplaceAll(Raw("/api/party/set_number", setNumber, "Connection: close\r\n"), "application/json",
                            "multipart/form-data; boundary=x"),
         "HTTP/1.1 400", true},
        {Raw("/api/party/" + std::string(100, 'x'), setNumber, "Connection: close\r\n"), "HTTP/1.1 404", false},
    };
    for (const auto& [request, status, hasBody] : cases)
    {
        RawConnection connection(Port);
        ASSERT_TRUE(connection.Send(request));
        const std::string answer = connection.ReceiveUntilClosed(10);
        EXPECT_TRUE(answer.starts_with(status)) << request << "\n" << answer;
        // The line ends on both sides make this match a length of exactly 0, which is how an
        // answer without a body is told.
        EXPECT_EQ(engine::Contains(answer, "\r\nContent-Length: 0\r\n"), !hasBody) << request << "\n" << answer;
    }
    EXPECT_EQ(Post("/api/home/home").Body, before);
}
