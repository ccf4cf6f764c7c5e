#pragma once
// The run of a views benchmark program: the offscreen application, the
// benchmarks, and what they keep from one benchmark to the next (pages shown,
// files opened, plug-ins loaded). What is kept belongs to the run and goes,
// newest first, before the application does: a widget that outlived its
// application would crash the program as it exits, after its results.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <memory>
#include <vector>

namespace views_bench {

class BenchRun {
public:
    BenchRun(int& argc, char** argv) : argc_(argc), argv_(argv), application_(Offscreen(argc), argv) {
        current_ = this;
    }
    ~BenchRun() {
        while (!kept_.empty()) kept_.pop_back();
        current_ = nullptr;
    }
    BenchRun(const BenchRun&) = delete;
    BenchRun& operator=(const BenchRun&) = delete;

    // Runs the benchmarks the command line names; the program's exit code.
    int Run() {
        benchmark::Initialize(&argc_, argv_);
        // A filter that names no benchmark runs nothing: that is no success.
        const bool ran = benchmark::RunSpecifiedBenchmarks() > 0;
        benchmark::Shutdown();
        return ran ? 0 : 1;
    }

    // The run's one T, made at its first use and kept until the run ends.
    template <class T>
    static T& Keep() {
        static T* kept = nullptr;
        if (kept == nullptr) {
            auto owned = std::make_shared<T>();
            kept = owned.get();
            current_->kept_.push_back(std::move(owned));
        }
        return *kept;
    }

private:
    static int& Offscreen(int& argc) {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return argc;
    }

    int& argc_;
    char** argv_;
    QApplication application_;
    std::vector<std::shared_ptr<void>> kept_;
    inline static BenchRun* current_ = nullptr;
};

}  // namespace views_bench
