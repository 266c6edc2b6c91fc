#pragma once
// What every benchmark program reports: each benchmark's median real time per
// iteration over its repetitions (not the last one), and the targets checked
// against those medians at the end. CLINORA_BENCH_REPEATS sets the
// repetitions (5 unless given; fewer while developing).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace clinora::bench {

inline int repeats() {
    const char* v = std::getenv("CLINORA_BENCH_REPEATS");
    int n = v ? std::atoi(v) : 0;
    return n > 0 ? n : 5;
}

// The test run's once-run sets CLINORA_BENCH_SMOKE: it only proves that each
// benchmark still runs its code on data of its shape, so a fixture whose size
// only the figures need is made at `smokeSize` there. The figures' runs set
// nothing and get `figures`.
inline int fixtureSize(int figures, int smokeSize) {
    const char* v = std::getenv("CLINORA_BENCH_SMOKE");
    return v && *v && std::string(v) != "0" ? smokeSize : figures;
}

class Figures : public benchmark::ConsoleReporter {
public:
    Figures() {
        if (getloadavg(loadAtStart_, 1) < 0) loadAtStart_[0] = 0;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0 || r.error_occurred) continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            samples_[name].push_back(r.real_accumulated_time * 1000.0 / double(r.iterations));
            cpuSamples_[name].push_back(r.cpu_accumulated_time * 1000.0 / double(r.iterations));
        }
    }
    // A goal checked by ratio(), under() or rate(), kept for the figures' JSON.
    struct Goal {
        std::string name, what;
        double value, target;  // a ratio, milliseconds for an "under" goal, items a second for a rate
        bool under, met;
        const char* unit;  // "x", "ms", "/s"
    };

    bool has(const std::string& name) const { return samples_.count(name) != 0; }
    // Milliseconds per iteration: the median of the repetitions.
    double ms(const std::string& name) const { return median(samples_, name); }
    // The same in the benchmark thread's CPU time.
    double cpuMs(const std::string& name) const { return median(cpuSamples_, name); }
    // A target of 0 only shows the ratio.
    void ratio(const std::string& ours, const std::string& base, double target, const char* what = "raw") const {
        if (!has(ours) || !has(base)) return;
        double x = ms(ours) / ms(base);
        goals_.push_back({ours, std::string(what) + " of " + base, x, target, false, target <= 0 || x <= target, "x"});
        if (target <= 0) {
            std::printf("%-44s %6.2fx %s\n", ours.c_str(), x, what);
            return;
        }
        std::printf("%-44s %6.2fx %s (target %.1fx) %s\n", ours.c_str(), x, what, target,
                    x <= target ? "ok" : "MISSED");
    }
    void under(const std::string& name, double targetMs) const {
        if (!has(name)) return;
        double t = ms(name);
        goals_.push_back({name, "ms", t, targetMs, true, t < targetMs, "ms"});
        std::printf("%-44s %8.3f ms (target under %.0f ms) %s\n", name.c_str(), t, targetMs,
                    t < targetMs ? "ok" : "MISSED");
    }

    // `items` an iteration, a second of wall time (or, with `cpu`, of the
    // benchmark thread's CPU: what a quiet machine's wall time comes near);
    // at least `target` (0: only shown).
    void rate(const std::string& name, double items, double target, const char* what, bool cpu = false) const {
        if (!has(name)) return;
        const double t = cpu ? cpuMs(name) : ms(name);
        if (t <= 0) return;
        const double perSec = items / (t / 1000.0);
        const bool met = target <= 0 || perSec >= target;
        goals_.push_back({name, what, perSec, target, false, met, "/s"});
        if (target <= 0) {
            std::printf("%-44s %10.0f %s\n", name.c_str(), perSec, what);
            return;
        }
        std::printf("%-44s %10.0f %s (target %.0f) %s\n", name.c_str(), perSec, what, target, met ? "ok" : "MISSED");
    }

    // The goals as JSON, with the machine's load as they began and ended
    // (one-minute averages; the five- and fifteen-minute ones at the end), for the
    // table of docs/performance.md (scripts/bench-figures.sh).
    void writeGoals(const std::string& path, const std::string& program) const {
        std::FILE* f = std::fopen(path.c_str(), "w");
        if (!f) return;
        double load[3] = {0, 0, 0};
        if (getloadavg(load, 3) < 0) load[0] = load[1] = load[2] = 0;
        auto quoted = [](const std::string& t) {
            std::string q = "\"";
            for (char c : t) q += (c == '"' || c == '\\') ? std::string("\\") + c : std::string(1, c);
            return q + "\"";
        };
        std::fprintf(f, "{\"program\": %s, \"load\": [%.2f, %.2f, %.2f], \"loadAtStart\": %.2f, \"goals\": [",
                     quoted(program).c_str(), load[0], load[1], load[2], loadAtStart_[0]);
        for (std::size_t i = 0; i < goals_.size(); ++i) {
            const Goal& g = goals_[i];
            std::fprintf(f,
                         "%s\n  {\"name\": %s, \"what\": %s, \"value\": %.4f, \"target\": %.4f, \"under\": %s, "
                         "\"met\": %s, \"unit\": \"%s\"}",
                         i ? "," : "", quoted(g.name).c_str(), quoted(g.what).c_str(), g.value, g.target,
                         g.under ? "true" : "false", g.met ? "true" : "false", g.unit);
        }
        std::fprintf(f, "\n]}\n");
        std::fclose(f);
    }

private:
    static double median(const std::map<std::string, std::vector<double>>& samples, const std::string& name) {
        auto it = samples.find(name);
        if (it == samples.end() || it->second.empty()) return 0;
        std::vector<double> v = it->second;
        std::sort(v.begin(), v.end());
        std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::map<std::string, std::vector<double>> samples_, cpuSamples_;
    double loadAtStart_[1] = {0};
    mutable std::vector<Goal> goals_;
};

// The goals where CLINORA_BENCH_GOALS names a file (scripts/bench-figures.sh,
// and the test run's single pass).
inline void writeGoalsAsked(const Figures& figures, const std::string& program) {
    if (const char* goals = std::getenv("CLINORA_BENCH_GOALS"); goals && *goals) figures.writeGoals(goals, program);
}

// A benchmark program's main: the benchmarks run and reported, `report`
// printing the figures against their targets, the goals written.
inline int runAndReport(int argc, char** argv, const std::string& name,
                        const std::function<void(const Figures&)>& report) {
    benchmark::Initialize(&argc, argv);
    Figures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    benchmark::Shutdown();
    std::printf("\n");
    report(figures);
    writeGoalsAsked(figures, name);
    return 0;
}

// A benchmark program's main: its data in a new temporary folder named after
// `name` (in `root`; CLINORA_BENCH_FIXTURE names one to use and keep
// instead, when `keepable`), `prepare` run, the benchmarks run and reported,
// `report` printing the figures against their targets, the folder removed.
inline int runInFolder(int argc, char** argv, const std::string& name, std::string& root,
                       const std::function<void(const Figures&)>& report, const std::function<void()>& prepare = {},
                       bool keepable = false) {
    const char* kept = keepable ? std::getenv("CLINORA_BENCH_FIXTURE") : nullptr;
    if (kept && *kept) {
        root = kept;
    } else {
        std::string tmpl = (std::filesystem::temp_directory_path() / ("clinora-bench-" + name + "-XXXXXX")).string();
        if (!mkdtemp(tmpl.data())) return 1;
        root = tmpl;
    }
    // The program works inside its folder, so that what it writes where it
    // runs (the station's work database) goes with it; a relative figures
    // file stays where it was named.
    std::error_code ec;
    const std::filesystem::path started = std::filesystem::current_path(ec);
    std::vector<std::string> args(argv, argv + argc);
    for (std::string& a : args)
        if (a.rfind("--benchmark_out=", 0) == 0 && a.size() > 16 && a[16] != '/')
            a = "--benchmark_out=" + (started / a.substr(16)).string();
    std::vector<char*> argp;
    for (std::string& a : args) argp.push_back(a.data());
    std::filesystem::current_path(root, ec);
    if (prepare) prepare();
    runAndReport(int(argp.size()), argp.data(), name, report);
    std::filesystem::current_path(started, ec);
    if (!kept || !*kept) std::filesystem::remove_all(root, ec);
    return 0;
}

}  // namespace clinora::bench
