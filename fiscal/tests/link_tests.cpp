// The serial frame link: sequence numbers, completion, faults and time-outs.
#include <gtest/gtest.h>

#include "fiscal/bridge.hpp"
#include "rig.hpp"

using namespace fiscaltest;

TEST(FiscalLink, SequenceStartsAndWrapsPerModel) {
    Rig rig;
    BridgeSession s;
    Bridge b(seams(), s);
    s.model = 2;
    s.frameSequence = 69;
    std::vector<int> seen;
    for (int i = 0; i < 3; ++i) seen.push_back(static_cast<unsigned char>(b.BuildFrame("x")[1]));
    EXPECT_EQ(seen, (std::vector<int>{70, 32, 33}));
    s.model = 20;
    s.frameSequence = 254;
    seen.clear();
    for (int i = 0; i < 3; ++i) seen.push_back(static_cast<unsigned char>(b.BuildFrame("x")[1]));
    EXPECT_EQ(seen, (std::vector<int>{255, 129, 130}));
    // A checksum past FFFF takes more digits.
    s.model = 2;
    const std::string big(300, '\xff');
    const std::string frame = b.BuildFrame(big);
    EXPECT_EQ(frame.substr(frame.size() - 5), "12AF9");
}

TEST(FiscalLink, SequenceDoesNotCarryOverBetweenCalls) {
    Rig rig;
    _IfAbrirGaveta(Rig::request(1, 58).c_str());
    _IfAbrirGaveta(Rig::request(1, 58).c_str());
    const auto w = rig.writes();
    ASSERT_EQ(w.size(), 2u);
    EXPECT_EQ(w[0], w[1]);
}

TEST(FiscalLink, PrinterFaults) {
    struct Case {
        const char* name;
        sim::Fault fault;
        std::string reply;
        std::size_t frames;   // written by the bridge
        bool waitedTheLimit;  // 15 seconds passed
    } cases[] = {
        {"no answer", sim::Fault::Silent, "0||FALLBACK01", 1, true},
        {"NAK ends the wait at once", sim::Fault::Nak, "0||FALLBACK01", 1, false},
        {"another sequence never completes", sim::Fault::WrongSequence, "0||FALLBACK01", 1, true},
        {"answer in pieces", sim::Fault::Split, "1|1234|ZPA0012345", 2, false},
        {"noise before the answer", sim::Fault::Noise, "1|1234|ZPA0012345", 2, false},
        {"bytes after the checksum", sim::Fault::Trailing, "1|1234|ZPA0012345", 2, false},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.port.printer.fault = c.fault;
        EXPECT_EQ(std::string(_IfStatusFiscal(Rig::request(2, 58, "", {"1"}).c_str())), c.reply) << c.name;
        EXPECT_EQ(rig.writes().size(), c.frames) << c.name;
        EXPECT_EQ(rig.clock.nowMs() > Bridge::kReplyWaitMs, c.waitedTheLimit) << c.name;
    }
}

TEST(FiscalLink, ReplyIsCutToTheFrameAndReadByField) {
    Rig rig;
    BridgeSession s;
    Bridge b(seams(), s);
    s.model = 2;
    rig.port.open(1);
    rig.port.printer.fault = sim::Fault::Noise;
    rig.port.pending.push_back("junk");
    b.AppendCommandField("8", true);
    b.AppendCommandField("N", true);
    s.frameSequence = 32;
    b.ExchangeFrame();
    ASSERT_FALSE(s.AbortFlag);
    EXPECT_EQ(s.lastReply.front(), STX);
    EXPECT_EQ(s.lastReply[s.lastReply.size() - 5], ETX);
    EXPECT_EQ(b.GetReplyField(1), "0080");
    EXPECT_EQ(b.GetReplyField(10), "1234");
    EXPECT_EQ(b.GetReplyField(40), "");
    EXPECT_TRUE(s.pendingCommand.empty());
}

TEST(FiscalLink, AbortedCallSendsNoMoreFrames) {
    Rig rig;
    rig.port.printer.fault = sim::Fault::Silent;
    rig.writeFile("doc.txt", "a\r\nb\r\n");
    EXPECT_EQ(std::string(_IfImprimirDocNoFiscal(Rig::request(1, 58, "", {"doc.txt"}).c_str())), "0");
    EXPECT_EQ(rig.writes().size(), 1u);
}
