// instrument-sim: a simulated Modbus instrument for tests and for trying the
// suite without hardware. Its first line on stdout says where it serves; it
// serves until SIGINT or SIGTERM.
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "sim/models.h"
#include "sim/server.h"

namespace {

constexpr const char* kUsage =
    "Usage: instrument-sim (--tcp PORT | --pty) [--address N] [--model NAME]\n"
    "\n"
    "Serves a simulated Modbus instrument until SIGINT or SIGTERM.\n"
    "  --tcp PORT     Modbus TCP on 127.0.0.1:PORT (0: any free port)\n"
    "  --pty          Modbus RTU on a new pseudo-terminal\n"
    "  --address N    slave address, 1..247 (default 1)\n"
    "  --model NAME   play that instrument model (default: a generic slave)\n"
    "  --help         show this text\n"
    "\n"
    "The first line on stdout is where it serves: \"tcp 127.0.0.1:PORT\" or\n"
    "\"pty /dev/pts/N\".\n";

struct Options {
    enum Transport { kUnset, kTcp, kPty } transport = kUnset;
    uint16_t port = 0;
    uint8_t address = 1;
    std::optional<std::string> model;
    bool help = false;
};

// A whole decimal number within [low, high], or nothing.
std::optional<unsigned> Number(std::string_view text, unsigned low, unsigned high) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < low || value > high) return std::nullopt;
    return value;
}

// The options, or nothing with the reason in `error`.
std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        const auto value = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= argc) {
                error = std::string(argument) + " needs a value";
                return std::nullopt;
            }
            return std::string_view(argv[++i]);
        };
        const auto setTransport = [&](Options::Transport transport) {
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
            const auto address = Number(*text, 1, 247);
            if (!address) {
                error = "--address: '" + std::string(*text) + "' is not a slave address (1..247)";
                return std::nullopt;
            }
            options.address = static_cast<uint8_t>(*address);
        } else if (argument == "--model") {
            const auto text = value();
            if (!text) return std::nullopt;
            options.model = std::string(*text);
        } else {
            error = "unknown argument '" + std::string(argument) + "'";
            return std::nullopt;
        }
    }
    if (!options.help && options.transport == Options::kUnset) {
        error = "give --tcp PORT or --pty";
        return std::nullopt;
    }
    return options;
}

std::string KnownModelNames() {
    std::string names;
    for (const sim::Model& model : sim::KnownModels()) {
        names += names.empty() ? "" : ", ";
        names += model.name;
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    // Blocked before any thread starts, so that only sigwait below sees them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::string error;
    const std::optional<Options> options = Parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "instrument-sim: %s\n\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (options->help) {
        std::fputs(kUsage, stdout);
        return 0;
    }

    sim::Slave slave(options->address);
    if (options->model) {
        const sim::Model* model = sim::FindModel(*options->model);
        if (model == nullptr) {
            std::fprintf(stderr, "instrument-sim: unknown model '%s'; known models: %s\n", options->model->c_str(),
                         KnownModelNames().c_str());
            return 2;
        }
        model->configure(slave);
    }

    std::unique_ptr<sim::Server> server;
    try {
        server = options->transport == Options::kTcp ? sim::Server::StartTcp(slave, options->port)
                                                     : sim::Server::StartPty(slave);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "instrument-sim: %s\n", e.what());
        return 1;
    }
    std::printf("%s\n", server->Where().c_str());
    std::fflush(stdout);

    int received = 0;
    sigwait(&stopSignals, &received);
    return 0;
}
