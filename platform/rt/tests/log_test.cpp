#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "platform/rt/log.hpp"

namespace clinora::rt {
namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Log, LinesBelowTheLevelNeverReachTheSink) {
    std::vector<std::string> got;
    const LogSink before = setLogSink([&](std::string_view c, LogLevel l, std::string_view t) {
        got.push_back(std::string(c) + "/" + logLevelName(l) + "/" + std::string(t));
    });
    const LogLevel was = logLevel();
    setLogLevel(LogLevel::Warning);
    logInfo("ventas", "no");
    logWarning("ventas", "sí");
    log("fiscalbridge", LogLevel::Debug, "no");
    logError("data", "también");
    setLogLevel(was);
    setLogSink(before);
    EXPECT_EQ(got, (std::vector<std::string>{"ventas/AVISO/sí", "data/ERROR/también"}));
    logError("data", "sin sink: se pierde sin daño");
}

TEST(Log, LevelNames) {
    for (auto [text, level] : std::vector<std::pair<const char*, LogLevel>>{{"debug", LogLevel::Debug},
                                                                            {" INFO ", LogLevel::Info},
                                                                            {"Aviso", LogLevel::Warning},
                                                                            {"warning", LogLevel::Warning},
                                                                            {"error", LogLevel::Error}})
        EXPECT_EQ(parseLogLevel(text), level) << text;
    EXPECT_EQ(parseLogLevel("ruido", LogLevel::Error), LogLevel::Error);
}

TEST(RotatingLogFile, StartsOverPastItsSizeAndKeepsTheNewestOnes) {
    const fs::path dir = fs::temp_directory_path() / ("clinora_log_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string file = (dir / "registro" / "clinora.log").string();
    {
        RotatingLogFile log(file, 100, 2);
        for (int i = 0; i < 12; ++i) ASSERT_TRUE(log.write("linea " + std::to_string(i) + std::string(20, '.')));
    }
    // About 28 bytes a line: three lines a file; 12 lines made four files, of which the oldest went.
    EXPECT_EQ(slurp(file).rfind("linea 9", 0), 0u);
    EXPECT_NE(slurp(file).find("linea 11"), std::string::npos);
    EXPECT_NE(slurp(file + ".1").find("linea 8"), std::string::npos);
    EXPECT_NE(slurp(file + ".2").find("linea 5"), std::string::npos);
    EXPECT_FALSE(fs::exists(file + ".3"));
    EXPECT_LE(fs::file_size(file), 100u);

    // A reopened log goes on where the file is, rotating when it is already full.
    RotatingLogFile again(file, 90, 2);
    ASSERT_TRUE(again.write("otra"));
    EXPECT_NE(slurp(file + ".1").find("linea 11"), std::string::npos);
    EXPECT_EQ(slurp(file), "otra\n");
    fs::remove_all(dir);
}

}  // namespace
}  // namespace clinora::rt
