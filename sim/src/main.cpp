// instrument-sim: simulated Modbus instruments for tests and for trying the
// suite without hardware, one or several on one line. Its first line on stdout
// says where it serves; it serves until SIGINT or SIGTERM.
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "sim/line.h"
#include "sim/live_motion.h"
#include "sim/models.h"

namespace {

// Printed on stderr after a command line error, and on stdout by --help with the model list added.
// It ends with a newline, so the newline that Help puts in front of its heading gives a blank
// line.
constexpr const char* kUsage =
    "Usage: instrument-sim (--tcp PORT | --pty) [--address N] [--model NAME[@N]]...\n"
    "                      [--commit-word WORD] [--checksum-addend N]\n"
    "\n"
    "Serves simulated Modbus instruments on one line until SIGINT or SIGTERM.\n"
    "  --tcp PORT       Modbus TCP on 127.0.0.1:PORT (0: any free port)\n"
    "  --pty            Modbus RTU on a new pseudo-terminal\n"
    "  --address N      slave address of a model given without one, 1..247\n"
    "                   (default 1)\n"
    "  --model NAME[@N] play that instrument model at address N; give it once\n"
    "                   for each instrument on the line, each at an address of\n"
    "                   its own (default: one generic slave)\n"
    "  --commit-word WORD\n"
    "                   the word a T-series or K55 instrument takes as the order\n"
    "                   to apply a configuration (decimal or 0x hexadecimal;\n"
    "                   the commit register's bytes, low byte first); a commit\n"
    "                   with another word is refused with exception 3\n"
    "                   (default: any word is taken)\n"
    "  --checksum-addend N\n"
    "                   what a K55 instrument adds to the byte sum of each block\n"
    "                   and record; a commit while a checksum does not hold is\n"
    "                   refused with exception 3 (default: not checked)\n"
    "  --help           show this text\n"
    "\n"
    "Each instrument answers only its own address, as on an RS-485 bus.\n"
    "The live values of ZM44744, H7MD724, W54N74x and Y8BS574 move slowly\n"
    "within their ranges, and their totals count up.\n"
    "The first line on stdout is where it serves: \"tcp 127.0.0.1:PORT\" or\n"
    "\"pty /dev/pts/N\".\n";

// The usage and the models the simulator plays, wrapped as the usage is.
std::string Help() {
    constexpr size_t kWidth = 79;
    std::string help = std::string(kUsage) + "\nThe models it plays (--model NAME):\n";
    std::string line = " ";
    for (const sim::Model& model : sim::KnownModels()) {
        // A name costs a space before it and a comma after it, hence the two added ones. A line
        // may reach exactly 79 characters before its newline.
        if (line.size() + 1 + model.name.size() + 1 > kWidth) {
            help += line + "\n";
            line = " ";
        }
        line += " " + model.name + ",";
    }
    // The last name left a comma at the end of the line; it becomes the newline that closes the
    // list.
    line.back() = '\n';
    return help + line;
}

// A model as given on the command line, with its address when it names one.
struct ModelOption {
    std::string name;
    // Empty when the option had no '@'. Stations then fills in the --address value, so --address
    // may stand before or after --model.
    std::optional<uint8_t> address;
};

struct Options {
    // kUnset lets Parse tell a missing transport from one given twice.
    enum Transport { kUnset, kTcp, kPty } transport = kUnset;
    uint16_t port = 0;
    uint8_t address = 1;
    std::vector<ModelOption> models;
    // One set for the whole line: Stations hands the same guards to each model.
    sim::Guards guards;
    bool help = false;
};

// A whole decimal number within [low, high], or nothing.
std::optional<unsigned> Number(std::string_view text, unsigned low, unsigned high) {
    unsigned value = 0;
    // from_chars takes no leading space or plus sign, and no minus for an unsigned value.
    // Comparing `end` with the end of the text refuses trailing characters, so "12a" gives nothing
    // rather than 12.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// A whole decimal or 0x-hexadecimal number up to `high`, or nothing.
std::optional<uint32_t> Constant(std::string_view text, uint32_t high) {
    // A bare "0x" does not count as hexadecimal; it is then read as decimal, stops at the 'x' and
    // is refused.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    // from_chars does not accept the prefix even in base 16, so it has to go first: "0x1F" becomes
    // "1F" and gives 31.
    if (hex) text.remove_prefix(2);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, hex ? 16 : 10);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > high) return std::nullopt;
    return static_cast<uint32_t>(value);
}

// A slave address, or nothing with the reason in `error`.
std::optional<uint8_t> Address(std::string_view option, std::string_view text, std::string& error) {
    // The upper limit of 247 also means that the cast to uint8_t below loses nothing.
    const auto address = Number(text, 1, 247);
    if (!address) error = std::string(option) + ": '" + std::string(text) + "' is not a slave address (1..247)";
    return address ? std::optional<uint8_t>(static_cast<uint8_t>(*address)) : std::nullopt;
}

// A guard that no instrument of the line checks is a mistake of the command
// line, not a setting to ignore.
bool GuardsUsed(const Options& options, std::string& error) {
    // Takes a pointer to one of Model's flags, so both guards share the search, and one model that
    // checks the guard is enough. An unknown name counts as a match, which leaves the error to
    // Line's constructor with its list of known models. Without any --model the search finds
    // nothing, so a guard for the generic slave is refused.
    const auto checked = [&](bool sim::Model::*checks) {
        return std::any_of(options.models.begin(), options.models.end(), [&](const ModelOption& m) {
            const sim::Model* model = sim::FindModel(m.name);
            return model == nullptr || (*model).*checks;
        });
    };
    if (options.guards.commitWord && !checked(&sim::Model::checksCommitWord)) {
        error = "--commit-word: no instrument of the line takes a commit word";
        return false;
    }
    if (options.guards.checksumAddend && !checked(&sim::Model::checksChecksums)) {
        error = "--checksum-addend: no instrument of the line checks block checksums";
        return false;
    }
    return true;
}

// The options, or nothing with the reason in `error`.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Moves `i` on to the option's value, so the loop does not read it as an option of its
        // own. The next argument is taken whatever it looks like: "--tcp --pty" fails because
        // '--pty' is not a port number.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(argument) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        const auto setTransport = [&](Options::Transport transport) {
            // Refuses any second transport option, even a repeat of the first.
            if (options.transport != Options::kUnset) {
                error = "give either --tcp or --pty, once";
                return false;
            }
            options.transport = transport;
            return true;
        };
        if (argument == "--help") {
            options.help = true;
        } else if (argument == "--pty") {
            if (!setTransport(Options::kPty)) return std::nullopt;
        } else if (argument == "--tcp") {
            if (!setTransport(Options::kTcp)) return std::nullopt;
            const auto text = value();
            if (!text) return std::nullopt;
            const auto port = Number(*text, 0, 65535);
            if (!port) {
                error = "--tcp: '" + std::string(*text) + "' is not a port number (0..65535)";
                return std::nullopt;
            }
            options.port = static_cast<uint16_t>(*port);
        } else if (argument == "--address") {
            const auto text = value();
            if (!text) return std::nullopt;
            const auto address = Address("--address", *text, error);
            if (!address) return std::nullopt;
            options.address = *address;
        } else if (argument == "--model") {
            const auto text = value();
            if (!text) return std::nullopt;
            // Without '@', find gives npos and substr takes the whole text as the name.
            // "ZM44744@5" splits into the name and address 5, while "ZM44744@" is refused because
            // its address is empty.
            const size_t at = text->find('@');
            ModelOption model{std::string(text->substr(0, at)), std::nullopt};
            if (at != std::string_view::npos) {
                model.address = Address("--model", text->substr(at + 1), error);
                if (!model.address) return std::nullopt;
            }
            // The name is not looked up here; Line's constructor refuses an unknown one.
            options.models.push_back(std::move(model));
        } else if (argument == "--commit-word" || argument == "--checksum-addend") {
            const bool word = argument == "--commit-word";
            const auto text = value();
            if (!text) return std::nullopt;
            // The commit word is limited to 16 bits, so the cast to uint16_t below keeps its
            // value; the addend may use all 32.
            const auto constant = Constant(*text, word ? 0xFFFF : 0xFFFFFFFF);
            if (!constant) {
                error = std::string(argument) + ": '" + std::string(*text) + "' is not a number (0.." +
                        (word ? "65535" : "4294967295") + ", decimal or 0x hexadecimal)";
                return std::nullopt;
            }
            if (word)
                options.guards.commitWord = static_cast<uint16_t>(*constant);
            else
                options.guards.checksumAddend = *constant;
        } else {
            error = "unknown argument '" + std::string(argument) + "'";
            return std::nullopt;
        }
    }
    // --help needs no transport, but the loop has already gone through the whole command line, so
    // a wrong argument beside --help is still an error.
    if (!options.help && options.transport == Options::kUnset) {
        error = "give --tcp PORT or --pty";
        return std::nullopt;
    }
    // Has to wait until the loop is done, because a guard may stand before the --model that checks
    // it.
    if (!GuardsUsed(options, error)) return std::nullopt;
    return options;
}

// The instruments of the line: each model at its address with the guards, or
// one generic slave.
std::vector<sim::Station> Stations(const Options& options) {
    // The empty model name makes Line skip the lookup and the configuration. No guards are lost
    // here, as GuardsUsed refuses them when there is no model.
    if (options.models.empty()) return {{"", options.address, {}}};
    std::vector<sim::Station> stations;
    for (const ModelOption& model : options.models)
        stations.push_back({model.name, model.address.value_or(options.address), options.guards});
    return stations;
}

}  // namespace

// Ends with 0 after a stop signal or --help, 2 when the command line or a station is wrong, and 1
// when the line cannot start for another reason.
int main(int argc, char** argv) {
    // Blocked before any thread starts, so that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A thread inherits the mask of the one that creates it, so the motion thread has these
    // signals blocked too.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    const std::optional<Options> options = Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "instrument-sim: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(Help().c_str(), stdout);
        return 0;
    }

    std::unique_ptr<sim::Line> line;
    try {
        const auto transport =
            options->transport == Options::kTcp ? sim::Line::Transport::kTcp : sim::Line::Transport::kPty;
        line = std::make_unique<sim::Line>(transport, Stations(*options), options->port);
    } catch (const std::invalid_argument& e) {
        // This handler must stand before the one for std::exception, the base class, which would
        // otherwise catch these errors and end with 1.
        std::fprintf(stderr, "instrument-sim: %s\n", e.what());
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "instrument-sim: %s\n", e.what());
        return 1;
    }
    std::printf("%s\n", line->server().Where().c_str());
    // stdout is usually fully buffered when it goes to a pipe, so without the flush a program
    // waiting for this line would not see it.
    std::fflush(stdout);

    // The instruments' live values move while the line serves.
    std::mutex stopMutex;
    // Lets the motion thread sleep between updates and still wake at once when `stopping` is set;
    // stopMutex guards that flag.
    std::condition_variable stopped;
    bool stopping = false;
    std::thread motion([&] {
        const auto start = std::chrono::steady_clock::now();
        // Held except during the wait below, so main can set `stopping` only before the first
        // round or while the thread waits, not in the middle of an update.
        std::unique_lock lock(stopMutex);
        while (!stopping) {
            // Values follow from the time since the start, not from a count of rounds, so late or
            // early wake-ups add no drift.
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // A generic slave has an empty model name, for which there are no motions, so nothing
            // is written to it.
            for (const sim::Station& station : Stations(*options))
                sim::MoveLiveValues(line->slave(station.address), station.model, seconds);
            // Needs no predicate: an early wake-up only checks `stopping` again and, if it is not
            // set, updates the values sooner.
            stopped.wait_for(lock, std::chrono::milliseconds(250));
        }
    });

    int received = 0;
    // A signal that arrived since the mask was set is still pending and ends the wait at once.
    sigwait(&stopSignals, &received);
    {
        const std::lock_guard lock(stopMutex);
        stopping = true;
    }
    stopped.notify_all();
    // Must come before main returns: the thread uses `line` and the other locals, and destroying a
    // std::thread that is still joinable terminates the program.
    motion.join();
    return 0;
}
