// The accounting package's list of third parties, "TERCEROS.TXT", written by
// several stations (processes) and several windows of one station (threads)
// at once: every payee each of them adds is listed once.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "banks/banks.hpp"
#include "core/tests/params_fixture.hpp"

namespace clinora::banks::testing {
namespace {

constexpr int kWriters = 4;
constexpr int kEach = 25;

class ThirdParties : public core::testing::Station {
protected:
    static std::string code(int writer, int n) { return "J-" + std::to_string(writer) + "-" + std::to_string(n); }
    // The codes listed, as many times as each is.
    std::multiset<std::string> listed() const {
        std::multiset<std::string> codes;
        std::ifstream in(datos + "/" + thirdPartiesFile, std::ios::binary);
        for (std::string line; std::getline(in, line);) {
            EXPECT_EQ(line.size(), thirdPartyCodeWidth + thirdPartyNameWidth + 1) << line;  // and the CR
            codes.insert(line.substr(0, line.find(' ')));
        }
        return codes;
    }
    void expectEveryPayee() const {
        const std::multiset<std::string> codes = listed();
        EXPECT_EQ(codes.size(), std::size_t(kWriters * kEach));
        for (int w = 0; w < kWriters; ++w)
            for (int n = 0; n < kEach; ++n) EXPECT_EQ(codes.count(code(w, n)), 1u) << code(w, n);
    }
};

TEST_F(ThirdParties, StationsAddingAtOnceLoseNone) {
    const std::string folder = datos;
    const auto added = core::testing::takeInProcesses<std::string>(
        root, kWriters, kEach, [folder, n = 0](int station, std::string& c) mutable {
            c = code(station, n++);
            return createThirdParty(folder, c, "Farmacia " + c);
        });
    EXPECT_EQ(added.size(), std::size_t(kWriters * kEach));
    expectEveryPayee();
}

TEST_F(ThirdParties, WindowsOfOneStationAddingAtOnceLoseNone) {
    std::vector<int> failed(kWriters, 0);
    {
        std::vector<std::jthread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back([this, w, &failed] {
                for (int n = 0; n < kEach; ++n)
                    if (!createThirdParty(datos, code(w, n), "Farmacia " + code(w, n))) ++failed[std::size_t(w)];
            });
    }
    EXPECT_EQ(failed, std::vector<int>(kWriters, 0));
    expectEveryPayee();
}

}  // namespace
}  // namespace clinora::banks::testing
