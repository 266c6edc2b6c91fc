#pragma once
// A station whose files are named into its own folders, with the thread's
// managers made; and the parameters record seeded the way the frame seeds it.
#include <sys/wait.h>
#include <unistd.h>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/dictionary/files/parameml.hpp"
#include "core/startup/names.hpp"
#include "core/tests/fixture.hpp"

namespace clinora::core::testing {

class NamedStation : public Station {
protected:
    void SetUp() override {
        Station::SetUp();
        nameFiles(Folder::Program, program, datos);
        nameFiles(Folder::Data, program, datos);
        Dictionary_InitManagers();
    }
};

// A primed parameters record with CONTROL 1, stored.
inline int seedParameters() {
    data::RecordFile& f = PARAMEML.file();
    bool opened = !f.isOpen();
    if (opened && f.openOrCreate()) return -1;
    PARAMEML.access().PrimeRecord();
    PAR.CONTROL = 1;
    int rc = f.add();
    if (opened) f.close();
    return rc;
}

// Runs `stations` processes, as separate stations would, each taking `each`
// values with take(station, value) (false when a take failed), and returns
// every value taken. The caller kills its own managers first: the children
// make their own connections.
template <class T, class Take>
std::vector<T> takeInProcesses(const std::string& folder, int stations, int each, Take take) {
    std::vector<pid_t> kids;
    for (int s = 0; s < stations; ++s) {
        pid_t pid = fork();
        if (pid < 0) {
            ADD_FAILURE() << "fork failed";
            break;
        }
        if (pid == 0) {
            int bad = 0;
            {
                std::ofstream out(folder + "/taken" + std::to_string(s));
                DataThread dt;
                for (int i = 0; i < each; ++i) {
                    T v{};
                    if (!take(s, v))
                        ++bad;
                    else
                        out << v << "\n";
                }
            }
            _exit(bad ? 1 : 0);
        }
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<T> all;
    for (int s = 0; s < stations; ++s) {
        std::ifstream in(folder + "/taken" + std::to_string(s));
        for (T v; in >> v;) all.push_back(v);
    }
    return all;
}

}  // namespace clinora::core::testing
