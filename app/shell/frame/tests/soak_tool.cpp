// The acquisition soak over the real program, a tool rather than a test: the
// main program in multi-device mode (its frame, overall display and live
// views open, on the offscreen platform) acquires simulated instruments of
// the five family models through the real family analyzers, on lines of
// pseudo-terminals and TCP in turn, while faults come every few seconds: an
// instrument falls silent, or a line's cable is pulled (its TCP server
// closed, its pseudo-terminal removed) and plugged in again. The program's
// own timers write the minute's backups.
//
//   taveric_soak [--lines L] [--per-line N] [--seconds S] [--period MS] [--seed X]
//                [--faults none|silences|cables|both|silent-one|late-one] [--late FROM-TO]
//                [--fault-from S] [--baud B] [--reply-wait MS] [--overall open|closed]
//
// --baud makes every line a serial line at that baud rate, whose replies the
// simulator sends byte by byte as fast as the rate allows; --reply-wait is the
// ports' reply wait (通讯延时). --faults silent-one silences the first
// instrument of every line, late-one has it answer every request FROM to TO
// ms late (1800-5400 unless --late says otherwise) while the line goes on
// serving, from --fault-from seconds after the start (20 unless said; 0: from
// before the first poll) to 60 s before the end: it prints what each of its
// line-mates kept of its records meanwhile and how soon the program had the
// faulted one answering again. A silent one given --late answers that late
// before and after its silence.
//
// The simulator moves one channel of every instrument every 50 ms, so each
// record of a second holds a value no earlier record held. At the end every
// port stops with saving; every saved file must open, and in each instrument's
// file every record must hold a fresh value, except while that instrument was
// faulted (its own silence, or its line's cable pulled, and a few seconds
// after). The lateness of the user-interface thread is that of a 10 ms timer
// in the program's own event loop, with its views open; its busy time is what
// its event handlers took of each second; a click is a mouse press posted to a
// small window of the soak's own from another thread, answered when that
// window has painted again.
//
// It prints the faults, the records checked, fresh, lost inside a fault and
// missing, the saved files, the timer's lateness, the busy time and the
// clicks' answers; the exit code is 1 when a check failed.
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "acquisition/acquisition_control.h"
#include "acquisition/data_folders.h"
#include "acquisition/history_saving.h"
#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "event_wait.h"
#include "family_bench.h"
#include "platform/open_files.h"
#include "platform/profile.h"
#include "settings/app_folders.h"
#include "settings/soft_info.h"
#include "shell/frame/acquisition_shell.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/taveric_app.h"
#include "sim/models.h"
#include "sim/server.h"
#include "sim_link.h"
#include "text/command_ids.h"
#include "text/user_prompt.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    int lines = 4;
    int perLine = 4;
    int seconds = 600;
    int periodMs = 500;
    unsigned seed = 1;
    bool silences = true;
    bool cables = true;
    bool overall = true;  // the overall display open
    // Over 0: every line a serial line (a pseudo-terminal) whose replies the
    // simulator sends at this baud rate, the port set to it.
    int baud = 0;
    int replyWaitMs = 500;  // the ports' reply wait (CommSleep, 通讯延时)
    // The first instrument of every line faulted for most of the run: silent,
    // or answering every request late, by lateFromMs..lateToMs.
    enum class One { kNone, kSilent, kLate } one = One::kNone;
    int lateFromMs = 1800;
    int lateToMs = 5400;
    bool lateGiven = false;  // with a silent one: late by that much the rest of the run
    int faultFromS = 20;     // when that fault begins, in seconds after the start
};

// A fault of the first instrument of each line ends this long before the
// end, so that it is seen found again after it.
constexpr int kOneFaultAfterSeconds = 60;

// Seconds after a fault ends in which its instruments may still lose records:
// the link is reopened on the next poll, a TCP connect or a pseudo-terminal
// found again.
constexpr int64_t kSettleSeconds = 5;

// One channel of a model that the soak moves: a live register (input or
// holding) as a word in a range, or as a 32-bit float in either word order.
struct Mover {
    const char* model;
    bool input;
    uint16_t reg;
    enum Form { kWord, kFloatHighFirst, kFloatLowFirst } form;
    uint16_t low = 0;
    uint16_t span = 0;
};
constexpr Mover kMovers[] = {
    {"ZM44744", true, 101, Mover::kWord, 10000, 10000},    // 4-20 mA over 0..30000
    {"H7MD724", false, 0, Mover::kFloatHighFirst},         // w0
    {"W54N74x", true, 99, Mover::kFloatLowFirst},          // the rate
    {"Y8BS574", false, 0x26, Mover::kWord, 20000, 4000},   // voltage A
    {"K38J547", false, 0x20, Mover::kWord, 30000, 30000},  // channel 1 of 0..100
};

// Times (UTC seconds) in which an instrument's records may be lost.
struct Window {
    int64_t from;
    int64_t to;
};

struct Station {
    const Mover* mover = nullptr;
    uint8_t address = 0;
    uint8_t parked = 0;  // the address it moves to while silent, free on its line
    int portId = 0;
    int instrumentId = 0;
    sim::Slave slave;
    std::vector<Window> excused;
    std::vector<Window> mateFaulted;  // another instrument of its line was faulted

    void Move(uint32_t n) {
        std::vector<uint16_t> words;
        if (mover->form == Mover::kWord) {
            words = {static_cast<uint16_t>(mover->low + n % mover->span)};
        } else {
            const auto bits = std::bit_cast<uint32_t>(10.0f + static_cast<float>(n % 100000) * 0.01f);
            const auto high = static_cast<uint16_t>(bits >> 16);
            const auto low = static_cast<uint16_t>(bits & 0xFFFF);
            words = mover->form == Mover::kFloatHighFirst ? std::vector<uint16_t>{high, low}
                                                          : std::vector<uint16_t>{low, high};
        }
        if (mover->input) {
            slave.writeInput(mover->reg, words);
        } else {
            slave.writeHolding(mover->reg, words);
        }
    }
};

struct SimLine {
    bool tcp = false;
    std::vector<std::unique_ptr<Station>> stations;
    std::unique_ptr<sim::Server> server;
    // A pseudo-terminal line's port: a name that leads to the terminal serving
    // it now, and to none while its cable is pulled. The program opens that
    // name again, never the number of a terminal that went away, which the
    // system gives the next terminal made, in whichever program.
    std::string name;
    uint16_t tcpPort = 0;  // 0 until first served: any free port
    int baud = 0;          // a serial line's replies sent at this baud rate; 0 at once
    int pulled = 0;
    int pluggedBack = 0;

    SimLine() = default;
    SimLine(const SimLine&) = delete;
    SimLine& operator=(const SimLine&) = delete;
    ~SimLine() {
        std::error_code ignored;
        if (!name.empty()) fs::remove(name, ignored);
    }

    std::vector<sim::Slave*> Slaves() {
        std::vector<sim::Slave*> slaves;
        for (auto& station : stations) slaves.push_back(&station->slave);
        return slaves;
    }
    // Serves the line where it was: on the same TCP port, or on a new
    // pseudo-terminal that its name leads to from now on.
    bool PlugIn() {
        if (tcp) {
            server = sim::Server::StartTcp(Slaves(), tcpPort);
            return true;
        }
        server = sim::Server::StartPty(Slaves());
        server->SetPacingBaud(baud);
        const std::string staged = name + ".new";
        std::error_code error;
        fs::remove(staged, error);
        fs::create_symlink(server->Where().substr(4), staged, error);
        if (!error) fs::rename(staged, name, error);
        return !error;
    }
    // The name goes before the terminal does.
    void Pull() {
        std::error_code ignored;
        if (!tcp) fs::remove(name, ignored);
        server.reset();
    }
};

int64_t Now() { return static_cast<int64_t>(std::time(nullptr)); }

// The faults, on a thread of their own: an instrument falls silent (1 to 5
// s), or a line's cable is pulled (2 to 8 s).
class Faults {
public:
    Faults(std::vector<SimLine>& lines, const Options& options)
        : lines_(lines), random_(options.seed), silences_(options.silences), cables_(options.cables) {}

    void Tick(Clock::time_point now) {
        if (active_ && now >= until_) End();
        if (!active_ && now >= next_) Begin(now);
    }
    void EndAll() {
        if (active_) End();
    }
    int silences = 0;
    int pulls = 0;

private:
    void Begin(Clock::time_point now) {
        line_ = Pick(0, static_cast<int>(lines_.size()) - 1);
        SimLine& line = lines_[static_cast<size_t>(line_)];
        from_ = Now();
        pulled_ = cables_ && (!silences_ || Pick(0, 3) == 0) && line.server != nullptr;
        if (!pulled_ && !silences_) {
            next_ = now + std::chrono::seconds(1);
            return;
        }
        int lastsMs = 0;
        if (pulled_) {
            line.Pull();
            ++line.pulled;
            ++pulls;
            lastsMs = Pick(2000, 8000);
        } else {
            station_ = Pick(0, static_cast<int>(line.stations.size()) - 1);
            Station& station = *line.stations[static_cast<size_t>(station_)];
            station.slave.setAddress(station.parked);
            ++silences;
            lastsMs = Pick(1000, 5000);
        }
        active_ = true;
        until_ = now + std::chrono::milliseconds(lastsMs);
    }
    void End() {
        SimLine& line = lines_[static_cast<size_t>(line_)];
        int64_t to = Now() + kSettleSeconds;
        if (pulled_) {
            if (line.PlugIn()) {
                ++line.pluggedBack;
            } else {
                to = INT64_MAX;  // the line is gone for the rest of the run
            }
            for (auto& station : line.stations) station->excused.push_back({from_ - 1, to});
        } else {
            Station& station = *line.stations[static_cast<size_t>(station_)];
            station.slave.setAddress(station.address);
            station.excused.push_back({from_ - 1, to});
            for (auto& mate : line.stations) {
                if (mate.get() != &station) mate->mateFaulted.push_back({from_ - 1, to});
            }
        }
        active_ = false;
        next_ = Clock::now() + std::chrono::milliseconds(Pick(2000, 5000));
    }
    int Pick(int from, int to) { return std::uniform_int_distribution<int>(from, to)(random_); }

    std::vector<SimLine>& lines_;
    std::mt19937 random_;
    const bool silences_;
    const bool cables_;
    bool active_ = false;
    bool pulled_ = false;
    int line_ = 0;
    int station_ = 0;
    int64_t from_ = 0;
    Clock::time_point until_{};
    Clock::time_point next_ = Clock::now() + std::chrono::seconds(3);
};

// The first instrument of every line silent, or answering every request late
// while the line goes on serving, from --fault-from seconds after the start
// to kOneFaultAfterSeconds before the end, on the faults' thread; then how
// soon the program has each answering again.
class OneFault {
public:
    OneFault(std::vector<SimLine>& lines, const Options& options, Clock::time_point start)
        : lines_(lines),
          options_(options),
          random_(options.seed),
          begin_(start + std::chrono::seconds(options.faultFromS)),
          end_(start + std::chrono::seconds(options.seconds - kOneFaultAfterSeconds)) {}

    // The faulted instruments as the program has them, one a line in order.
    void Watch(std::vector<const acquisition::CQZEquip*> instruments) {
        for (const acquisition::CQZEquip* instrument : instruments) watched_.push_back({instrument});
    }
    void Tick(Clock::time_point now) {
        if (state_ == State::kBefore && now >= begin_) Begin();
        if (state_ == State::kOn && now >= end_) End(now);
        if (Slow() && now >= nextLateness_) Late(now);
        if (state_ == State::kAfter) Look(now);
    }
    void EndAll() {
        if (state_ == State::kOn) End(Clock::now());
    }
    // The acquisition's measured time is over.
    void Stop() {
        for (Watched& each : watched_) each.pollsAtEnd = each.instrument->FetchCount();
    }
    // How long the fault lasted.
    double Seconds() const { return std::chrono::duration<double>(returned_ - begun_).count(); }
    // What became of each faulted instrument after its fault: how soon it was
    // answered again (negative: not in the run) and its polls from then on.
    struct Watched {
        const acquisition::CQZEquip* instrument;
        int okAtReturn = 0;
        double answeredAfterS = -1;
        Clock::time_point answeredAt{};
        unsigned pollsAtAnswer = 0;
        unsigned pollsAtEnd = 0;
    };
    const std::vector<Watched>& watched() const { return watched_; }

private:
    enum class State { kBefore, kOn, kAfter };
    // Whether the first instruments answer late now.
    bool Slow() const { return options_.one == Options::One::kLate ? state_ == State::kOn : options_.lateGiven; }
    Station& First(SimLine& line) { return *line.stations.front(); }
    void Begin() {
        from_ = Now();
        begun_ = Clock::now();
        for (SimLine& line : lines_) {
            if (options_.one == Options::One::kSilent) First(line).slave.setAddress(First(line).parked);
        }
        state_ = State::kOn;
    }
    // Each line's first instrument answers late by a new time now and then.
    void Late(Clock::time_point now) {
        for (SimLine& line : lines_) {
            sim::Fault late;
            late.kind = sim::Fault::kDeferredReply;
            late.delayMs = std::uniform_int_distribution<int>(options_.lateFromMs, options_.lateToMs)(random_);
            late.count = 1 << 30;
            late.address = First(line).address;
            line.server->Inject(late);
        }
        nextLateness_ = now + std::chrono::seconds(1);
    }
    void End(Clock::time_point now) {
        // Answers still due when the lateness ends come up to its longest after.
        const int64_t settle =
            kSettleSeconds + (options_.one == Options::One::kLate ? options_.lateToMs / 1000 + 1 : 0);
        for (SimLine& line : lines_) {
            Station& first = First(line);
            if (options_.one == Options::One::kSilent) first.slave.setAddress(first.address);
            if (options_.one == Options::One::kLate) line.server->ClearFaults();
            first.excused.push_back({from_ - 1, Now() + settle});
            for (auto& mate : line.stations) {
                if (mate.get() != &first) mate->mateFaulted.push_back({from_, Now()});
            }
        }
        returned_ = now;
        for (Watched& each : watched_) each.okAtReturn = each.instrument->FetchOkCount();
        state_ = State::kAfter;
    }
    void Look(Clock::time_point now) {
        for (Watched& each : watched_) {
            if (each.answeredAfterS >= 0 || each.instrument->FetchOkCount() <= each.okAtReturn) continue;
            each.answeredAt = now;
            each.answeredAfterS = std::chrono::duration<double>(now - returned_).count();
            each.pollsAtAnswer = each.instrument->FetchCount();
        }
    }

    std::vector<SimLine>& lines_;
    const Options& options_;
    std::mt19937 random_;
    const Clock::time_point begin_;
    const Clock::time_point end_;
    State state_ = State::kBefore;
    int64_t from_ = 0;
    Clock::time_point begun_{};
    Clock::time_point returned_{};
    Clock::time_point nextLateness_{};
    std::vector<Watched> watched_;
};

// What the program says and asks: printed; every question is answered
// Cancel, which discards nothing, and counted, since none is expected.
class SoakPrompt final : public app_text::IUserPrompt {
public:
    void Inform(const std::string& text, const std::string&) override { Say("told", text); }
    void Warn(const std::string& text, const std::string&) override { Say("warned", text); }
    app_text::PromptAnswer AskYesNoCancel(const std::string& text, const std::string&) override {
        Say("asked", text);
        return app_text::PromptAnswer::Cancel;
    }
    bool AskOkCancel(const std::string& text, const std::string&) override {
        Say("asked", text);
        return false;
    }
    int messages = 0;

private:
    void Say(const char* how, const std::string& text) {
        ++messages;
        std::printf("the program %s: %s\n", how, text.c_str());
    }
};

// The lateness of the program's user-interface thread: a 10 ms timer of its
// event loop.
class LatenessProbe {
public:
    LatenessProbe() {
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.setInterval(kPeriodMs);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (clock_.isValid()) {
                const double late = static_cast<double>(clock_.nsecsElapsed()) / 1e6 - kPeriodMs;
                worstMs = std::max(worstMs, late);
                if (late > 50) ++over50;
                if (late > 100) ++over100;
            }
            clock_.restart();
        });
        timer_.start();
    }
    static constexpr int kPeriodMs = 10;
    double worstMs = 0;
    int over50 = 0;
    int over100 = 0;

private:
    QTimer timer_;
    QElapsedTimer clock_;
};

// The application whose event handlers are timed: what the outermost handler
// of each event took is the thread's busy time, summed per second of the
// clock. The event loop's own waiting is not inside any handler.
class TimedApplication final : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        if (depth_ > 0 || !measuring_) {
            ++depth_;
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        // The handler may delete the receiver and the event.
        const char* receiverClass = receiver->metaObject()->className();
        const QString receiverName = receiver->objectName();
        const int type = static_cast<int>(event->type());
        ++depth_;
        const Clock::time_point from = Clock::now();
        const bool handled = QApplication::notify(receiver, event);
        const Clock::time_point to = Clock::now();
        --depth_;
        Add(from, to);
        const double ms = std::chrono::duration<double, std::milli>(to - from).count();
        if (ms > kSlowEventMs) {
            char text[200];
            std::snprintf(text, sizeof text, "at %.1f s: %.1f ms, %s \"%s\", event type %d",
                          std::chrono::duration<double>(from - start_).count(), ms, receiverClass,
                          receiverName.toUtf8().constData(), type);
            slowEvents.emplace_back(text);
        }
        return handled;
    }
    void StartMeasuring() {
        measuring_ = true;
        start_ = Clock::now();
    }
    void StopMeasuring() { measuring_ = false; }
    // Milliseconds of each whole second since the start.
    std::vector<double> BusyPerSecond() const {
        std::vector<double> seconds(busyNs_.begin(), busyNs_.end());
        for (double& each : seconds) each /= 1e6;
        if (!seconds.empty()) seconds.pop_back();  // the last second is not whole
        return seconds;
    }
    // The events whose handling took longer: when, how long, the receiver's
    // class and name, the event's type.
    static constexpr double kSlowEventMs = 100;
    std::vector<std::string> slowEvents;

private:
    void Add(Clock::time_point from, Clock::time_point to) {
        // A handler that runs over a second's end counts in both seconds.
        while (from < to) {
            const auto second = static_cast<size_t>((from - start_) / std::chrono::seconds(1));
            const Clock::time_point secondEnd = start_ + std::chrono::seconds(second + 1);
            const Clock::time_point until = std::min(to, secondEnd);
            if (busyNs_.size() <= second) busyNs_.resize(second + 1, 0);
            busyNs_[second] += static_cast<int64_t>((until - from).count());
            from = until;
        }
    }

    int depth_ = 0;
    bool measuring_ = false;
    Clock::time_point start_{};
    std::vector<int64_t> busyNs_;
};

// A click as the user gives it: another thread posts a mouse press to a small
// visible window (as the window system hands it over); the click is answered
// when the window has painted what the press changed. One click at a time,
// every half second.
class ClickProbe final : public QWidget {
public:
    ClickProbe() {
        setWindowTitle(QStringLiteral("click probe"));
        resize(80, 30);
        show();
        const QPointF at(10, 10);
        const QPointF global = mapToGlobal(at);
        clicker_ = std::thread([this, at, global] {
            while (running_) {
                std::this_thread::sleep_for(std::chrono::milliseconds(500));
                if (!running_ || awaiting_) continue;
                postedAt_ = Clock::now().time_since_epoch().count();
                awaiting_ = true;
                QCoreApplication::postEvent(this, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                                                                  Qt::LeftButton, Qt::NoModifier));
                QCoreApplication::postEvent(this, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
            }
        });
    }
    ~ClickProbe() override { Stop(); }
    void Stop() {
        running_ = false;
        if (clicker_.joinable()) clicker_.join();
    }
    // Milliseconds from each click to its paint.
    std::vector<double> answers;

protected:
    void mousePressEvent(QMouseEvent*) override {
        pressed_ = !pressed_;
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), pressed_ ? Qt::darkGray : Qt::lightGray);
        if (!awaiting_) return;
        const auto ns = Clock::now().time_since_epoch().count() - postedAt_.load();
        answers.push_back(static_cast<double>(ns) / 1e6);
        awaiting_ = false;
    }

private:
    std::atomic<bool> running_{true};
    std::atomic<bool> awaiting_{false};
    std::atomic<Clock::rep> postedAt_{0};
    bool pressed_ = false;
    std::thread clicker_;
};

// The median and the largest of some figures (0 for none).
std::pair<double, double> MedianAndWorst(std::vector<double> figures) {
    if (figures.empty()) return {0, 0};
    std::sort(figures.begin(), figures.end());
    return {figures[figures.size() / 2], figures.back()};
}

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) return false;
        const int value = std::atoi(argv[++i]);
        const std::pair<const char*, int*> numbers[] = {{"--lines", &options.lines},
                                                        {"--per-line", &options.perLine},
                                                        {"--seconds", &options.seconds},
                                                        {"--period", &options.periodMs},
                                                        {"--baud", &options.baud},
                                                        {"--fault-from", &options.faultFromS},
                                                        {"--reply-wait", &options.replyWaitMs}};
        const auto number =
            std::find_if(std::begin(numbers), std::end(numbers), [&](const auto& entry) { return arg == entry.first; });
        if (number != std::end(numbers)) {
            *number->second = value;
        } else if (arg == "--seed") {
            options.seed = static_cast<unsigned>(value);
        } else if (arg == "--faults") {
            const std::string kinds = argv[i];
            options.silences = kinds == "silences" || kinds == "both";
            options.cables = kinds == "cables" || kinds == "both";
            options.one = kinds == "silent-one" ? Options::One::kSilent
                          : kinds == "late-one" ? Options::One::kLate
                                                : Options::One::kNone;
            if (!options.silences && !options.cables && options.one == Options::One::kNone && kinds != "none")
                return false;
        } else if (arg == "--late") {
            // FROM-TO in ms
            const std::string range = argv[i];
            const size_t dash = range.find('-');
            if (dash == std::string::npos) return false;
            options.lateFromMs = std::atoi(range.substr(0, dash).c_str());
            options.lateToMs = std::atoi(range.substr(dash + 1).c_str());
            options.lateGiven = true;
        } else if (arg == "--overall") {
            const std::string shown = argv[i];
            options.overall = shown == "open";
            if (!options.overall && shown != "closed") return false;
        } else {
            return false;
        }
    }
    // Addresses 1..N on a line, and a silent instrument parked at 200 + its
    // place, below the highest address 247.
    const bool one = options.one != Options::One::kNone;
    return options.lines > 0 && options.perLine > 0 && options.perLine <= 40 && options.seconds > 0 &&
           options.periodMs > 0 && options.baud >= 0 && options.replyWaitMs >= 0 && options.lateFromMs > 0 &&
           options.lateFromMs <= options.lateToMs && options.faultFromS >= 0 &&
           (!one || (options.perLine >= 2 && options.seconds > options.faultFromS + kOneFaultAfterSeconds));
}

// Folders of its own for the program, its data and its single instance.
std::string MakeRunFolder() {
    char pattern[] = "/tmp/taveric-soak-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (made == nullptr) return {};
    const std::string root = made;
    for (const char* sub : {"/program", "/xdg-data", "/runtime", "/saved"}) fs::create_directories(root + sub);
    fs::permissions(root + "/runtime", fs::perms::owner_all, fs::perm_options::replace);
    setenv("TAVERIC_PROGRAM_DIR", (root + "/program/").c_str(), 1);
    setenv("XDG_DATA_HOME", (root + "/xdg-data").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root + "/runtime").c_str(), 1);
    // Offscreen unless a platform is asked for: QT_QPA_PLATFORM=xcb shows the
    // program on the display, to be watched and clicked while it soaks.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return root;
}

struct Check {
    long records = 0;
    long fresh = 0;
    long excused = 0;
    long missing = 0;
    long besideAFault = 0;  // of the missing: while another instrument of the line was faulted
    // The records while another instrument of the line was faulted, those of
    // them that were not fresh, and the breaks (runs of such) they made.
    long besideRecords = 0;
    long besideLost = 0;
    long besideBreaks = 0;

    void Add(const Check& other) {
        records += other.records;
        fresh += other.fresh;
        excused += other.excused;
        missing += other.missing;
        besideAFault += other.besideAFault;
        besideRecords += other.besideRecords;
        besideLost += other.besideLost;
        besideBreaks += other.besideBreaks;
    }
    double KeptBesidePercent() const {
        return besideRecords > 0 ? 100.0 * static_cast<double>(besideRecords - besideLost) / besideRecords : 100.0;
    }
};

bool Inside(const std::vector<Window>& windows, int64_t time) {
    return std::any_of(windows.begin(), windows.end(),
                       [time](const Window& w) { return time >= w.from && time <= w.to; });
}

// Each record of the instrument's saved file: a fresh value of the moved
// channel, or lost inside a fault, or missing.
void CheckStation(const plotparse_test::InstalledFamilies& families, const Station& station, const std::string& file,
                  Check& check) {
    const auto data = families.NewManager();
    if (!data->OpenFile(file)) return;
    const _tagDevConfig& config = *data->Config();
    double previous = 0;
    bool havePrevious = false;
    bool lostBefore = false;
    for (int64_t t = config.FirstTime; t <= config.LastTime && config.RecordInterval > 0; t += config.RecordInterval) {
        double value = 0;
        const int state = data->GetNormalizedValue(0, &value, nullptr, 0, static_cast<uint64_t>(t));
        const bool fresh = state == kValueValid && (!havePrevious || value != previous);
        if (state == kValueValid) {
            previous = value;
            havePrevious = true;
        }
        ++check.records;
        const bool besideAFault = Inside(station.mateFaulted, t);
        if (besideAFault) {
            ++check.besideRecords;
            check.besideLost += !fresh;
            check.besideBreaks += !fresh && !lostBefore;
        }
        lostBefore = !fresh;
        if (fresh) {
            ++check.fresh;
        } else if (Inside(station.excused, t)) {
            ++check.excused;
        } else {
            check.besideAFault += besideAFault;
            if (++check.missing <= 10) {
                std::printf("missing: port %d instrument %d (%s), the record at %lld (state %d)%s\n", station.portId,
                            station.instrumentId, station.mover->model, static_cast<long long>(t), state,
                            besideAFault ? ", while another instrument of its line was faulted" : "");
            }
        }
    }
}

int Run(const Options& options, int argc, char** argv) {
    const std::string root = MakeRunFolder();
    if (root.empty()) return 2;
    TimedApplication application(argc, argv);
    SoakPrompt prompt;
    app_text::SetUserPrompt(&prompt);
    const plotparse_test::InstalledFamilies families;
    WriteMultiMode(1);
    platform::ProfileWriteString(GetModuleFolder() + "Config.ini", "SaveParam", "SavePath", root + "/saved/");

    // The lines, each instrument of a model in turn at addresses 1, 2, ...
    std::vector<SimLine> lines(static_cast<size_t>(options.lines));
    device_db::DeviceList devices;
    int made = 0;
    for (int l = 0; l < options.lines; ++l) {
        SimLine& line = lines[static_cast<size_t>(l)];
        line.tcp = options.baud == 0 && l % 2 == 1;
        line.baud = options.baud;
        device_db::PortEntry entry;
        entry.port.id = l + 1;
        entry.port.name = "Line" + std::to_string(l + 1);
        for (int n = 0; n < options.perLine; ++n, ++made) {
            auto station = std::make_unique<Station>();
            station->mover = &kMovers[static_cast<size_t>(made) % std::size(kMovers)];
            station->address = static_cast<uint8_t>(n + 1);
            station->parked = static_cast<uint8_t>(200 + n);
            station->portId = l + 1;
            station->instrumentId = n + 1;
            sim::FindModel(station->mover->model)->configure(station->slave);
            station->slave.setAddress(station->address);
            device_db::EquipRecord equip;
            equip.id = n + 1;
            equip.name = std::string(station->mover->model) + "-" + std::to_string(n + 1);
            equip.portId = l + 1;
            equip.addr = n + 1;
            equip.readInt = 1;
            equip.readFrq = options.periodMs;
            entry.equips.push_back(equip);
            line.stations.push_back(std::move(station));
        }
        if (!line.tcp)
            line.name = "/dev/shm/taveric-soak-" + std::to_string(getpid()) + "-line" + std::to_string(l + 1);
        if (!line.PlugIn()) {
            std::fprintf(stderr, "cannot make %s\n", line.name.c_str());
            return 2;
        }
        entry.port.param = options.baud > 0 ? testing_support::LinkParamFor(*line.server, 1, options.baud)
                                            : testing_support::LinkParamFor(*line.server);
        if (!line.tcp) std::snprintf(entry.port.param.COM, sizeof entry.port.param.COM, "%s", line.name.c_str());
        entry.port.param.CommSleep = options.replyWaitMs;
        line.tcpPort = static_cast<uint16_t>(entry.port.param.TCPPort);
        devices.ports.push_back(entry);
    }

    frame::CTavericApp taveric;
    if (taveric.Start({}) != frame::StartResult::Running || !taveric.MultiDevice()) {
        std::fprintf(stderr, "the program did not start in multi-device mode\n");
        return 2;
    }
    frame::AcquisitionShell& shell = *taveric.Acquisition();
    shell.LoadDevices(devices);
    acquisition::CModuleList& ports = shell.Control().Ports();

    // The configurations, read as the device list's update does.
    ports.ForEachPort([&](acquisition::CQZModule& port) { ports.ConnectOrStartAll(port.Id()); });
    const auto configured = [&] {
        int count = 0;
        bool settled = true;
        ports.ForEachPort([&](acquisition::CQZModule& port) {
            settled = settled && !port.Connecting() && !port.TimerRunning(acquisition::kConnectWatchTimer);
            port.ForEachDevice([&](acquisition::CQZEquip& e) { count += e.State() == acquisition::kStateConfigured; });
        });
        return settled ? count : -1;
    };
    testing_support::WaitFor([&] { return configured() >= 0; }, 120000);
    const int total = options.lines * options.perLine;
    std::printf("configured %d of %d instruments on %d lines\n", configured(), total, options.lines);

    // The values move from the first record on.
    std::atomic<bool> moving{true};
    std::thread mover([&] {
        for (uint32_t n = 0; moving; ++n) {
            for (SimLine& line : lines) {
                for (auto& station : line.stations) station->Move(n);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });

    // Acquisition as the user starts it, once its command is offered, with
    // the overall display and the live views of the first line open.
    const auto click = [&taveric](int command) {
        QAction* action = taveric.MainFrame()->Action(command);
        if (!testing_support::WaitFor([action] { return action->isEnabled(); }, 20000)) return false;
        action->trigger();
        return true;
    };
    const auto acquiring = [&ports] { return ports.Counts().acquiring; };
    // A fault of the first instruments from the start is in force before the
    // first poll.
    const Clock::time_point start = Clock::now();
    OneFault one(lines, options, start);
    std::vector<const acquisition::CQZEquip*> firsts;
    for (const SimLine& line : lines) {
        const Station& first = *line.stations.front();
        firsts.push_back(ports.FindPort(first.portId)->FindDevice(first.instrumentId));
    }
    one.Watch(firsts);
    if (options.one != Options::One::kNone) one.Tick(start);
    if (!click(frame::kCmdRealTime) || !testing_support::WaitFor([&] { return acquiring() == options.lines; }, 20000) ||
        (options.overall && !click(frame::kCmdViewAll))) {
        std::fprintf(stderr, "acquisition did not start: %d of %d lines acquire\n", acquiring(), options.lines);
        moving = false;
        mover.join();
        return 1;
    }
    // The real-time command opens the overall display; the user closes it.
    if (!options.overall && taveric.MainFrame()->ViewAllFrame() != nullptr)
        taveric.MainFrame()->ViewAllFrame()->close();
    ports.FindPort(1)->ForEachDevice([](acquisition::CQZEquip& instrument) { instrument.OpenLiveDocument(); });

    // The faults stay off the program's thread, whose lateness is measured.
    LatenessProbe probe;
    ClickProbe clicks;
    application.StartMeasuring();
    Faults faults(lines, options);
    std::atomic<bool> faulting{true};
    std::thread faulter([&] {
        while (faulting) {
            if (options.one == Options::One::kNone) {
                faults.Tick(Clock::now());
            } else {
                one.Tick(Clock::now());
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        faults.EndAll();
        one.EndAll();
    });
    QTimer::singleShot(options.seconds * 1000, [] { QCoreApplication::exit(0); });
    QApplication::exec();
    application.StopMeasuring();
    clicks.Stop();
    faulting = false;
    faulter.join();
    const Clock::time_point acquiredUntil = Clock::now();
    one.Stop();
    testing_support::WaitFor([] { return false; }, static_cast<int>(kSettleSeconds) * 1000);
    const double ran = std::chrono::duration<double>(Clock::now() - start).count();

    unsigned fewest = ~0u, most = 0;
    ports.ForEachPort([&](acquisition::CQZModule& port) {
        port.ForEachDevice([&](acquisition::CQZEquip& e) {
            fewest = std::min(fewest, e.FetchCount());
            most = std::max(most, e.FetchCount());
        });
    });
    // The stop with saving as the user gives it: the files are written on the
    // ports' save threads while the window thread goes on (and shows their
    // progress when they take long).
    LatenessProbe stopProbe;
    testing_support::WaitFor([] { return false; }, 50);  // its clock runs
    const Clock::time_point stopFrom = Clock::now();
    const std::vector<acquisition::SaveOutcome> outcomes = shell.Control().StopAll(acquisition::kSaveOnStop);
    const double stopMs = std::chrono::duration<double, std::milli>(Clock::now() - stopFrom).count();
    testing_support::WaitFor([] { return false; }, 50);  // a stop that held the thread shows in its next tick
    moving = false;
    mover.join();
    int unsaved = 0;
    for (const acquisition::SaveOutcome& outcome : outcomes)
        unsaved += outcome.result != acquisition::SaveOutcome::Result::Written;

    // Every saved file opens; every record of an instrument is fresh outside
    // its faults.
    int files = 0, unopened = 0, backups = 0;
    for (const std::string& folder : {root + "/saved", acquisition::TempStoreFolder()}) {
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file() || name.rfind("temp", 0) == 0) continue;
            ++files;
            backups += name.rfind("BACKUP@", 0) == 0;
            if (!families.NewManager()->OpenFile(entry.path().string())) {
                ++unopened;
                std::printf("does not open: %s\n", entry.path().c_str());
            }
        }
    }
    Check check;
    std::vector<std::string> mates;  // what each line-mate of a faulted first instrument kept
    for (SimLine& line : lines) {
        for (auto& station : line.stations) {
            const acquisition::CQZEquip* instrument =
                ports.FindPort(station->portId)->FindDevice(station->instrumentId);
            const std::string folder = acquisition::InstrumentSaveFolder(
                root + "/saved", true, "Line" + std::to_string(station->portId), instrument->Name());
            Check own;
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(folder, error)) {
                if (entry.path().filename().string().rfind("DAT@", 0) == 0)
                    CheckStation(families, *station, entry.path().string(), own);
            }
            check.Add(own);
            if (options.one != Options::One::kNone && station != line.stations.front()) {
                char text[200];
                std::snprintf(text, sizeof text,
                              "line %d instrument %d (%s): %ld records, %ld kept (%.2f %%), %ld breaks",
                              station->portId, station->instrumentId, station->mover->model, own.besideRecords,
                              own.besideRecords - own.besideLost, own.KeptBesidePercent(), own.besideBreaks);
                mates.emplace_back(text);
            }
        }
    }
    int pulledBack = 0;
    for (const SimLine& line : lines) pulledBack += line.pluggedBack;

    std::printf("ran %.1f s: polls per instrument %u..%u against %.0f the period asks\n", ran, fewest, most,
                ran * 1000.0 / options.periodMs);
    if (options.one == Options::One::kNone) {
        std::printf("faults: %d silences, %d cables pulled (%d plugged in again)\n", faults.silences, faults.pulls,
                    pulledBack);
    } else {
        if (options.one == Options::One::kSilent) {
            std::printf("the first instrument of each line was silent for %.0f s", one.Seconds());
            if (options.lateGiven)
                std::printf(", answering %d to %d ms late before and after", options.lateFromMs, options.lateToMs);
        } else {
            std::printf("the first instrument of each line answered %d to %d ms late for %.0f s", options.lateFromMs,
                        options.lateToMs, one.Seconds());
        }
        std::printf(" (%s, reply wait %d ms, polled every %d ms, records every second)\n",
                    options.baud > 0 ? (std::to_string(options.baud) + " baud").c_str() : "no baud rate",
                    options.replyWaitMs, options.periodMs);
        std::printf("its line-mates meanwhile:\n");
        for (const std::string& mate : mates) std::printf("  %s\n", mate.c_str());
        for (const OneFault::Watched& each : one.watched()) {
            if (each.answeredAfterS < 0) {
                std::printf("%s: not answered again in the %d s after its fault\n", each.instrument->Name().c_str(),
                            kOneFaultAfterSeconds);
                continue;
            }
            const double since = std::chrono::duration<double>(acquiredUntil - each.answeredAt).count();
            std::printf(
                "%s: answered again %.1f s after its fault ended; from then on polled %u times in %.0f s, the period "
                "asks %.0f\n",
                each.instrument->Name().c_str(), each.answeredAfterS, each.pollsAtEnd - each.pollsAtAnswer, since,
                since * 1000.0 / options.periodMs);
        }
    }
    std::printf(
        "records %ld: fresh %ld (%.1f %%), lost inside their instrument's fault %ld, missing %ld (%ld of them while "
        "another instrument of the line was faulted)\n",
        check.records, check.fresh, check.records > 0 ? 100.0 * static_cast<double>(check.fresh) / check.records : 0.0,
        check.excused, check.missing, check.besideAFault);
    std::printf("files %d (%d backups, %d do not open); saves at the stop %zu, %d not written\n", files, backups,
                unopened, outcomes.size(), unsaved);
    std::printf("the stop with saving took %.0f ms; the 10 ms timer came at most %.1f ms late meanwhile\n", stopMs,
                stopProbe.worstMs);
    std::printf(
        "user-interface thread, views open: a 10 ms timer came at most %.1f ms late, %d times over 50 ms, "
        "%d over 100 ms\n",
        probe.worstMs, probe.over50, probe.over100);
    const std::vector<double> busy = application.BusyPerSecond();
    const auto [busyMedian, busyWorst] = MedianAndWorst(busy);
    double busyTotal = 0;
    for (double each : busy) busyTotal += each;
    std::printf(
        "user-interface thread busy: %.0f ms of a second on average, median %.0f, worst %.0f; %zu events took over "
        "%.0f ms\n",
        busy.empty() ? 0.0 : busyTotal / static_cast<double>(busy.size()), busyMedian, busyWorst,
        application.slowEvents.size(), TimedApplication::kSlowEventMs);
    for (size_t i = 0; i < std::min<size_t>(application.slowEvents.size(), 10); ++i)
        std::printf("  %s\n", application.slowEvents[i].c_str());
    const auto [clickMedian, clickWorst] = MedianAndWorst(clicks.answers);
    std::printf("clicks: %zu answered, from the click to the repaint median %.1f ms, worst %.1f ms\n",
                clicks.answers.size(), clickMedian, clickWorst);
    std::printf("overall display %s\n", options.overall ? "open" : "closed");
    std::printf("messages and questions of the program: %d\n", prompt.messages);
    app_text::SetUserPrompt(nullptr);
    const bool clean = configured() == total && unopened == 0 && check.missing == 0 && unsaved == 0 &&
                       check.records > 0 && prompt.messages == 0;
    taveric.Exit();
    fs::remove_all(root);
    return clean ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // As the program starts: its simulated lines and the program's own share
    // the raised limit.
    platform::RaiseOpenFilesLimit();
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: taveric_soak [--lines L] [--per-line N] [--seconds S] [--period MS] [--seed X] "
                     "[--faults none|silences|cables|both|silent-one|late-one] [--late FROM-TO] [--fault-from S] "
                     "[--baud B] [--reply-wait MS] [--overall open|closed]\n");
        return 2;
    }
    int qtArgc = 1;
    return Run(options, qtArgc, argv);
}
