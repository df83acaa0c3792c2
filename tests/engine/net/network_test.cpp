/*
 * Tests the network classes against small servers on the loopback address: binary strings, host
 * names, web requests, TCP exchanges and UDP sending. A server runs the function it is given for
 * its client, and that function decides how the exchange goes wrong. Web requests that must finish
 * are waited for by running engine frames, while the TCP client blocks its caller until it has an
 * answer or throws. Upper bounds on elapsed time turn a hang into a failure.
 */
#include <future>

#include "engine/net/host_name.hpp"
#include "engine/net/tcp_client.hpp"
#include "engine/net/udp_socket.hpp"
#include "engine/net/web_request.hpp"
#include "support/engine_test.hpp"
#include "support/loopback.hpp"

namespace engine {
namespace {

using namespace std::chrono_literals;
using NetworkTest = EngineTest;

// Reading lets the client's sends go through; it asks for far more than its clients here send, so
// it goes on waiting and never answers.
void keepSilent(TcpServer::Client& client) {
    client.readBytes(1'000'000);
}

TEST(BinaryIo, StringsCarryTheirLengthInGroupsOfSevenBits) {
    const std::string text(300, 'x');
    const Bytes bytes = BinaryWriter().writeString(text).bytes();
    // 300 is 2 * 128 + 44. The low group goes first, with the top bit set because more follows: 44
    // + 0x80 = 0xAC, then 2.
    EXPECT_THAT(std::span(bytes).first(2), testing::ElementsAre(0xAC, 0x02));
    EXPECT_EQ(MemoryReader(bytes).readString(), text);

    // The length still says 300, but only 98 bytes follow it.
    EXPECT_THROW(MemoryReader(std::span(bytes).first(100)).readString(), ReadError);
    // Each 0xFF says that another group follows, so the length never comes to an end.
    EXPECT_THROW(MemoryReader(Bytes(9, 0xFF)).readString(), ReadError);
    EXPECT_THROW(MemoryReader(bytes).readBytes(-1), ReadError);
}

TEST(Network, LocalhostNeedsNoHostsFile) {
    for (const char* name : {"localhost", "LocalHost"}) {
        EXPECT_EQ(resolvableHost(name), "127.0.0.1") << name;
    }
    // Only the whole name counts, in any case; a name that merely contains it comes back
    // unchanged.
    for (const char* name : {"localhost.example", "mylocalhost", "10.0.0.1"}) {
        EXPECT_EQ(resolvableHost(name), name);
    }
}

TEST_F(NetworkTest, AWebRequestBringsTheFileOrAnError) {
    WebServer server;
    server.serve("seed", "packet");
    const WebRequest found(server.address() + "seed");
    const WebRequest missing(server.address() + "weed");
    // A file address must end in an error, not in the text of the file.
    const WebRequest local("file:///etc/hostname");
    ASSERT_TRUE(
        runUntil(patiently([&] { return found.isDone() && missing.isDone() && local.isDone(); })));

    EXPECT_EQ(found.text(), "packet");
    EXPECT_EQ(found.error(), "");
    EXPECT_EQ(found.progress(), 1.0f);
    EXPECT_THAT(missing.error(), testing::HasSubstr("404"));
    EXPECT_NE(local.error(), "");
}

TEST_F(NetworkTest, AnAnswerLongerThanItsLimitIsRefused) {
    constexpr std::size_t limit = 1 << 20;
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string chunk = fmt::format("1000\r\n{}\r\n", std::string(0x1000, 'x'));
    // Three ways to tell the length of a body: by closing the connection, in chunks, or in
    // advance. The limit must hold for each, so it can't rest on Content-Length alone. The chunk's
    // size line is hexadecimal: 1000 stands for the 4096 bytes of 0x1000.
    for (const auto& [head, piece] : std::vector<std::pair<std::string, std::string>>{
             {ok + "\r\n", "endless"},
             {ok + "Transfer-Encoding: chunked\r\n\r\n", chunk},
             {fmt::format("{}Content-Length: {}\r\n\r\n", ok, limit + 1), "announced"}}) {
        SCOPED_TRACE(head);
        const TcpServer server([&](TcpServer::Client& client) {
            // Waits for the first byte of the request before answering.
            client.read<char>();
            client.send(BinaryWriter().writeBytes(bytesOf(head)));
            client.flood(piece);
        });
        const WebRequest request(fmt::format("http://127.0.0.1:{}/", server.port()), limit);
        ASSERT_TRUE(runUntil(patiently([&] { return request.isDone(); })));
        EXPECT_THAT(request.error(), testing::HasSubstr("longer than 1048576 bytes"));
        EXPECT_TRUE(request.bytes().empty());
    }

    const TcpServer server([](TcpServer::Client& client) { client.flood(std::string(64, 'x')); });
    TcpClient client;
    client.limitAnswers(limit);
    client.connect("127.0.0.1", server.port());
    // Exactly the limit may be read; the one byte after it is refused.
    EXPECT_EQ(client.readBytes(limit).size(), limit);
    EXPECT_THROW(client.read<char>(), ReadError);
    // Sending starts a new exchange and with it a new count, so the same connection can be read
    // again.
    client.send(bytesOf("again"));
    EXPECT_EQ(client.read<char>(), 'x');
}

TEST_F(NetworkTest, AnAnswerThatFallsBehindItsPaceIsGivenUp) {
    constexpr WebRequest::Pace steady{200ms, 1000};
    constexpr WebRequest::Pace shortLived{200ms, 1000, 300ms};
    constexpr std::size_t length = 4000;
    const std::string head = fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n", length);
    struct Case {
        std::string piece;
        WebRequest::Pace pace;
        std::string error;
    };
    // Every 20 ms: 50 bytes a second, or 10,000, which keeps its pace and ends in 400 ms, long
    // after the allowance; but not within 300 ms in all.
    for (const auto& [piece, limits, error] : std::vector<Case>{
             {"x", steady, "the answer came slower than 1000 bytes a second: "},
             {std::string(200, 'x'), steady, ""},
             {std::string(200, 'x'), shortLived, "the answer was not whole within 300 ms: "}}) {
        SCOPED_TRACE(piece.size() + limits.longest.count());
        const TcpServer server([&](TcpServer::Client& client) {
            client.read<char>();
            client.send(BinaryWriter().writeBytes(bytesOf(head)));
            // The slow case would need 4000 pieces at 20 ms each, 80 seconds, so ending within 2
            // seconds shows that it was given up. The faster one needs 20 pieces.
            client.trickle(piece, static_cast<int>(length / piece.size()), 20ms);
            client.stall();
        });
        const auto begun = std::chrono::steady_clock::now();
        const WebRequest request(fmt::format("http://127.0.0.1:{}/", server.port()),
                                 WebRequest::defaultSizeLimit, limits);
        ASSERT_TRUE(runUntil(patiently([&] { return request.isDone(); })));

        EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
        if (error.empty()) {
            EXPECT_EQ(request.error(), "");
            EXPECT_EQ(request.bytes().size(), length);
        } else {
            EXPECT_THAT(request.error(), testing::StartsWith(error));
            EXPECT_TRUE(request.bytes().empty());
        }
    }
}

TEST(Network, NothingHangsOnAServerThatNeverAnswers) {
    const TcpServer server(keepSilent);
    const auto start = std::chrono::steady_clock::now();
    {
        // The request is destroyed while the server is still silent; its destructor must not wait
        // for an answer.
        const WebRequest abandoned("http://127.0.0.1:" + std::to_string(server.port()));
        std::this_thread::sleep_for(30ms);
    }
    TcpClient client;
    client.connect("localhost", server.port(), {1s, 1s, 1s});
    EXPECT_THROW(client.read<int>(), ReadError);

    client.connect("127.0.0.1", server.port());
    // The read may be waiting already or not yet begun when abort() comes; it has to throw either
    // way. get() passes the exception on to this thread.
    auto reading = std::async(std::launch::async, [&client] { client.read<int>(); });
    client.abort();
    EXPECT_THROW(reading.get(), ReadError);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST(Network, EachStepOfAnExchangeEndsInItsTimeOutAndTheNextExchangeGoes) {
    constexpr std::chrono::milliseconds timeout{100};
    using Start = TcpServer::Start;
    // Shared with the server's thread, hence atomic. It holds ignore() in its loop without
    // reading, so that what the client sends piles up until sending blocks.
    std::atomic<bool> over = false;
    const auto ignore = [&over](TcpServer::Client&) {
        while (!over) {
            std::this_thread::sleep_for(5ms);
        }
    };
    const auto sayHalf = [](TcpServer::Client& client) {
        client.read<int>();
        // Two of the four bytes of an int: part of an answer must time out just as none does.
        client.send(BinaryWriter().write<std::uint16_t>(7));
        client.stall();
    };
    const TcpServer echo(
        [](TcpServer::Client& client) { client.send(BinaryWriter().write(client.read<int>())); });
    // Far more than the system keeps on its way.
    const Bytes flood(std::size_t{64} << 20);
    TcpClient client;
    for (const auto& [talk, start, request, error] : std::vector<
             std::tuple<std::function<void(TcpServer::Client&)>, Start, ByteView, std::string>>{
             {keepSilent, Start::accepting, bytesOf("1234"), "no whole answer within 100 ms"},
             {sayHalf, Start::accepting, bytesOf("1234"), "no whole answer within 100 ms"},
             {keepSilent, Start::full, bytesOf("1234"), "no connection within 100 ms"},
             {ignore, Start::accepting, flood, "could not send within 100 ms"}}) {
        SCOPED_TRACE(error);
        over = false;
        const TcpServer server(talk, start);
        const auto begun = std::chrono::steady_clock::now();
        try {
            // One limit each for connecting, sending and reading. Each case gets stuck in a
            // different step or way, and the message tells which step it was.
            client.connect("127.0.0.1", server.port(), {timeout, timeout, timeout});
            client.send(request);
            client.read<int>();
            ADD_FAILURE() << "the exchange went through";
        } catch (const ReadError& failure) {
            EXPECT_EQ(failure.what(), error);
        }
        EXPECT_LT(std::chrono::steady_clock::now() - begun, 2s);
        // Lets ignore() return before its server goes out of scope at the end of the pass.
        over = true;

        // The same client goes on to another server: a failed exchange must leave nothing behind
        // that spoils the next one.
        client.connect("127.0.0.1", echo.port(), {timeout, timeout, timeout});
        client.send(BinaryWriter().write(5).bytes());
        EXPECT_EQ(client.read<int>(), 5);
    }
}

TEST(Network, AConnectionThatClosesEarlyIsAnError) {
    const TcpServer server([](TcpServer::Client& client) {
        // Five bytes: the first int is whole, 6 + 1 = 7, and the second has one byte of its four
        // when the connection ends.
        client.send(BinaryWriter().write(client.read<int>() + 1).write<std::uint8_t>(0));
    });
    TcpClient client;
    client.connect("127.0.0.1", server.port());
    client.send(BinaryWriter().write(6).bytes());
    EXPECT_EQ(client.read<int>(), 7);
    EXPECT_ANY_THROW(client.read<int>());
}

TEST(Network, AClosedSocketRunsNoneOfTheDatagramsItStillHeld) {
    UdpSocket target;
    UdpSocket socket;
    const Bytes datagram(64, 1);
    const EndPoint to{"127.0.0.1", target.port()};
    std::atomic<int> sent = 0;
    for (int queued = 0; queued < 100; ++queued) {
        // The callback counts what has gone out. How many of the hundred do so before close()
        // depends on timing, so the test compares counts and expects no fixed number.
        socket.send(datagram, to, [&sent] { ++sent; });
    }
    socket.close();
    // close() must not return while a callback still runs, or the count could rise after it is
    // read here.
    const int sentBeforeClosing = sent;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(sent, sentBeforeClosing);

    // On a closed socket the callback runs before send() returns, as the check that follows does
    // not wait.
    socket.send(datagram, to, [&sent] { ++sent; });
    EXPECT_EQ(sent, sentBeforeClosing + 1);
}

}  // namespace
}  // namespace engine
