#include "engine/delivery/IPUtils.h"

#include "engine/platform/simulated/SimulatedResolver.h"
#include "support/LoopbackListener.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace quillery;

namespace {

std::shared_ptr<TSimulatedResolver> Resolver() {
    auto resolver = std::make_shared<TSimulatedResolver>();
    resolver->AddHost("server.example",
                      {ParseDottedAddress("10.1.2.3"), ParseDottedAddress("10.9.9.9")});
    resolver->AddHost("slow.example", {ParseDottedAddress("10.4.4.4")});
    resolver->AddHangingHost("slow.example");
    return resolver;
}

bool WaitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 500 && !done(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return done();
}

} // namespace

TEST(ParseAddress, HostAndPortForms) {
    struct Case {
        const char* Text;
        std::int32_t TimeOut;
        bool Ok;
        const char* Address;
        std::uint16_t Port;
    };
    const Case cases[] = {
        {"127.0.0.1", -1, true, "127.0.0.1", 9997},
        {"127.0.0.1:", -1, true, "127.0.0.1", 9997},
        {"127.0.0.1:abc", -1, true, "127.0.0.1", 9997},
        {"  127.0.0.1  :  5555 ", -1, true, "127.0.0.1", 5555},
        {"server.example", -1, true, "10.1.2.3", 9997},
        {"SERVER.example:80", 1000, true, "10.1.2.3", 80},
        {"unknown.example", -1, false, "", 0},
        {"unknown.example", 1000, false, "", 0},
        {"255.255.255.255", -1, false, "", 0},
        {"", -1, false, "", 0},
    };
    auto resolver = Resolver();
    for (const Case& c : cases) {
        TSocketAddress address;
        EXPECT_EQ(ParseAddress(c.Text, 9997, c.TimeOut, resolver, address), c.Ok) << c.Text;
        if (!c.Ok)
            continue;
        EXPECT_EQ(DottedAddress(address.Address), c.Address) << c.Text;
        EXPECT_EQ(NetworkToHost16(address.Port), c.Port) << c.Text;
    }
}

TEST(ParseAddress, GivesUpOnAHangingResolverAndTheLateWorkerCleansUp) {
    auto resolver = Resolver();
    const int liveBefore = TThreadData::LiveCount();
    TSocketAddress address;
    address.Address = 0x01020304;

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ParseAddress("slow.example", 9997, 100, resolver, address));
    const auto waited = std::chrono::steady_clock::now() - start;
    EXPECT_GE(waited, std::chrono::milliseconds(90));
    EXPECT_EQ(address.Address, NoAddress);

    // The worker is still blocked and still holds the shared data.
    EXPECT_EQ(resolver->Blocked(), 1);
    EXPECT_EQ(TThreadData::LiveCount(), liveBefore + 1);

    // Once the name service answers, the worker stores the address in its own data and frees it.
    resolver->ReleaseHanging();
    EXPECT_TRUE(WaitUntil([&] { return TThreadData::LiveCount() == liveBefore; }));
    EXPECT_EQ(resolver->Blocked(), 0);
    EXPECT_EQ(address.Address, NoAddress);
}

TEST(ConnectWithTimeOut, ConnectsOrReportsTheRefusal) {
    test_support::TLoopbackListener listener;
    const TSocketAddress open{ParseDottedAddress("127.0.0.1"), HostToNetwork16(listener.Port())};
    const TSocketAddress closed{ParseDottedAddress("127.0.0.1"),
                                HostToNetwork16(test_support::ClosedLoopbackPort())};
    for (std::int32_t timeOut : {-1, 2000}) {
        Result<TSocket> socket = CreateTcpSocket();
        ASSERT_TRUE(socket) << socket.Error().Text;
        EXPECT_TRUE(ConnectWithTimeOut(socket.Value(), open, timeOut)) << timeOut;

        socket = CreateTcpSocket();
        ASSERT_TRUE(socket) << socket.Error().Text;
        const Result<void> refused = ConnectWithTimeOut(socket.Value(), closed, timeOut);
        ASSERT_FALSE(refused) << timeOut;
        EXPECT_EQ(refused.Error().Code, 10061) << timeOut;
        EXPECT_EQ(refused.Error().Text, "connect: WSA_ECONNREFUSED") << timeOut;
    }
    EXPECT_TRUE(WaitUntil([] { return TThreadData::LiveCount() == 0; }));
}
