// The program's start-up to the login window, offscreen, on a data folder
// holding every declared file, against the smallest Qt program that shows a
// dialog: in this program (all our libraries loaded, nothing of ours run) and
// in a program of its own that links only Qt; and both again showing one
// label, which loads the font database the empty dialog never needs (any
// window with a caption does). Each iteration is a new
// process, as a user's start is. Targets: under 300 ms, under 150 ms of CPU
// (the child's user and system time), within 1.5x the dialog of this program;
// the same start with every symbol bound at load (LD_BIND_NOW, as the
// package's -z now does) is measured beside the lazy one.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/figures.hpp"
#include "core/dictionary/dictionary.hpp"
#include "core/startup/startup.hpp"
#include "platform/qtview/app.hpp"
#include "platform/qtview/renderer.hpp"
#include "platform/qtview/warmup.hpp"
#include "platform/ui/render.hpp"
#include "shell/src/frame.hpp"
#include "shell/src/program.hpp"

using namespace clinora;

namespace {

std::string g_root;
int g_files = 0;

// --- the child processes ---

// The program as main runs it, ending the process once the login window is
// shown; without `warmUp`, the GUI thread does not load the fonts and style
// while the logic thread prepares the data folder (what that overlap saves).
int childLogin(int argc, char** argv, bool warmUp = true) {
    qtview::AppOptions options;
    options.workInProgramFolder = false;
    return qtview::runApplication(argc, argv, options, [warmUp] {
        auto* qt = dynamic_cast<qtview::QtRenderer*>(ui::renderer());
        if (!qt) return 2;
        QMetaObject::invokeMethod(
            qApp,
            [qt] {
                qt->setViewListener([qt](int window, QWidget* view) {
                    if (qt->windowOf("Login") != window) return;
                    view->repaint();
                    std::_Exit(0);
                });
            },
            Qt::BlockingQueuedConnection);
        if (warmUp) qtview::warmUpGui();
        shell::RunProgram(&shell::Main_Consultorios);
        return 3;  // the login window never showed
    });
}

// The empty dialog lays out no text; with `text` it shows one label, which
// loads the font database as any window with a caption does.
int childDialog(int argc, char** argv, bool text = false) {
    QApplication app(argc, argv);
    QDialog d;
    d.setWindowTitle("Clinora");
    if (text) (new QVBoxLayout(&d))->addWidget(new QLabel(QStringLiteral("Usuario")));
    d.resize(400, 200);
    d.show();
    d.repaint();
    QCoreApplication::processEvents();
    std::_Exit(0);
}

// Every declared file made in the data folder; prints how many.
int childPrepare() {
    if (core::coremod_Load() != core::LoadResult::Ready) return 2;
    int made = 0;
    for (const core::FileDecl* d : core::dictionaryFiles()) {
        if (d->base || d->def.driver != data::DriverKind::Keyed) continue;
        data::RecordFile* f = core::threadFile(d->label);
        if (!f) continue;
        if (f->isOpen()) f->close();
        if (f->create() == 0) ++made;
    }
    std::printf("%d\n", made);
    return 0;
}

// --- the parent ---

struct Child {
    int status = -1;
    double cpuMs = 0;  // user + system time of the child
};

std::string g_bare;  // the dialog program of its own, beside this one

Child run(const std::vector<std::string>& args, std::string* out = nullptr, const char* exe = "/proc/self/exe",
          bool bindNow = false) {
    Child result;
    int pipeFd[2];
    if (pipe(pipeFd)) return result;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFd[1], 1);
        close(pipeFd[0]);
        if (chdir(g_root.c_str())) std::_Exit(4);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        if (bindNow)
            setenv("LD_BIND_NOW", "1", 1);
        else
            unsetenv("LD_BIND_NOW");
        alarm(60);  // a start that waits for an answer never ends by itself
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(exe, argv.data());
        std::_Exit(5);
    }
    close(pipeFd[1]);
    char buf[256];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0)
        if (out) out->append(buf, std::size_t(n));
    close(pipeFd[0]);
    int status = 0;
    rusage use{};
    wait4(pid, &status, 0, &use);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    result.cpuMs = ms(use.ru_utime) + ms(use.ru_stime);
    return result;
}

void prepare() {
    std::filesystem::create_directories(g_root + "/datos");
    std::ofstream(g_root + "/Suite.ini") << "[Sistemas]\nRutaDatos=" << g_root << "/datos\n";
    std::string made;
    if (run({"bench_startup", "--child-prepare"}, &made).status != 0)
        std::fprintf(stderr, "prepare failed\n"), std::exit(1);
    g_files = std::atoi(made.c_str());
    // A first start writes what a first start writes (versions, default records).
    if (run({"bench_startup", "--child-login"}).status != 0) std::fprintf(stderr, "start-up failed\n"), std::exit(1);
}

// Each iteration one start; the CPU it took per start as a counter.
void timedRuns(benchmark::State& state, const char* mode, const char* exe = "/proc/self/exe", bool bindNow = false) {
    double cpu = 0;
    for (auto _ : state) {
        const Child c = run({"bench_startup", mode}, nullptr, exe, bindNow);
        if (c.status != 0) state.SkipWithError("the child failed");
        cpu += c.cpuMs;
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu, benchmark::Counter::kAvgIterations);
}

// The same starts, their time the child's CPU time, so the figures' median
// (and the goal) is of CPU milliseconds.
void BM_StartToLogin_Cpu(benchmark::State& state) {
    for (auto _ : state) {
        const Child c = run({"bench_startup", "--child-login"});
        if (c.status != 0) state.SkipWithError("the child failed");
        state.SetIterationTime(c.cpuMs / 1e3);
    }
}

void BM_StartToLogin(benchmark::State& state) {
    timedRuns(state, "--child-login");
    state.counters["files"] = g_files;
}
void BM_StartToLogin_NoWarmUp(benchmark::State& state) { timedRuns(state, "--child-login-cold"); }
void BM_StartToLogin_BindNow(benchmark::State& state) { timedRuns(state, "--child-login", "/proc/self/exe", true); }
void BM_QtDialog(benchmark::State& state) { timedRuns(state, "--child-dialog"); }
void BM_QtDialog_BindNow(benchmark::State& state) { timedRuns(state, "--child-dialog", "/proc/self/exe", true); }
void BM_BareQtDialog(benchmark::State& state) { timedRuns(state, "--bare", g_bare.c_str()); }
void BM_QtDialogWithText(benchmark::State& state) { timedRuns(state, "--child-dialog-text"); }
void BM_BareQtDialogWithText(benchmark::State& state) { timedRuns(state, "--text", g_bare.c_str()); }

}  // namespace

#define STARTS(b) \
    BENCHMARK(b)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(clinora::bench::repeats())
STARTS(BM_StartToLogin);
STARTS(BM_QtDialog);
STARTS(BM_StartToLogin_NoWarmUp);
STARTS(BM_StartToLogin_BindNow);
STARTS(BM_QtDialog_BindNow);
STARTS(BM_BareQtDialog);
STARTS(BM_QtDialogWithText);
STARTS(BM_BareQtDialogWithText);
BENCHMARK(BM_StartToLogin_Cpu)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3)
    ->Repetitions(clinora::bench::repeats());

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--child-login") return childLogin(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--child-login-cold") return childLogin(argc, argv, false);
    if (argc > 1 && std::string(argv[1]) == "--child-dialog") return childDialog(argc, argv);
    if (argc > 1 && std::string(argv[1]) == "--child-dialog-text") return childDialog(argc, argv, true);
    if (argc > 1 && std::string(argv[1]) == "--child-prepare") return childPrepare();
    // The repetitions of the starts and the dialogs take turns, so each ratio
    // compares starts made under the same load.
    std::vector<char*> args(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave.data());
    argc = int(args.size());
    args.push_back(nullptr);
    argv = args.data();
    return clinora::bench::runInFolder(
        argc, argv, "startup", g_root,
        [](const clinora::bench::Figures& f) {
            f.under("BM_StartToLogin", 300);
            f.under("BM_StartToLogin_Cpu", 150);
            f.ratio("BM_StartToLogin", "BM_QtDialog", 1.5, "the smallest Qt dialog");
            f.under("BM_StartToLogin_BindNow", 300);
            f.ratio("BM_StartToLogin_BindNow", "BM_QtDialog_BindNow", 1.5, "the smallest Qt dialog");
            f.ratio("BM_StartToLogin", "BM_BareQtDialog", 0, "a Qt dialog of its own program");
            f.ratio("BM_StartToLogin", "BM_QtDialogWithText", 0, "the smallest Qt dialog showing a text");
            f.ratio("BM_StartToLogin", "BM_BareQtDialogWithText", 0, "a Qt dialog showing a text in its own program");
            f.ratio("BM_StartToLogin", "BM_StartToLogin_NoWarmUp", 0, "the start without the GUI warm-up");
        },
        [] {
            g_bare = (std::filesystem::canonical("/proc/self/exe").parent_path() / "startup_bare_dialog").string();
            prepare();
            std::printf("data folder with %d files\n", g_files);
        });
}
