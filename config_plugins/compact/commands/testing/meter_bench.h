#pragma once
// A simulated compact meter served over a pseudo-terminal or loopback TCP, our
// link opened on it, the host's side of the command link over that link, and
// scripted answers to the pages' questions: what the compact meters' tests
// share.
#include <memory>
#include <string>
#include <vector>

#include "dev_manager_interface.h"
#include "messages.h"
#include "modbus_r.h"
#include "sim/models.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"

namespace meter_test {

enum class Line { kSerial, kTcp };

inline const char* LineName(Line line) { return line == Line::kSerial ? "pty" : "tcp"; }

struct MeterBench {
    sim::Slave slave;
    std::unique_ptr<sim::Server> server;
    CModbusR link;

    MeterBench(Line line, const char* model) {
        sim::FindModel(model)->configure(slave);
        server = line == Line::kSerial ? sim::Server::StartPty(slave) : sim::Server::StartTcp(slave);
        testing_support::OpenLinkTo(link, *server);
        // Every reply here comes at once; a missing one is not waited for long.
        link.SetReplyTimeout(400);
    }
};

// The host's link as a host lends it: counts what the commands opened.
class LentLink final : public ICommandLink {
public:
    explicit LentLink(CModbusR& link) : link_(link) {}
    std::string Place() const override { return "Instrument: address 1 on the bench"; }
    CModbusR* Open() override {
        ++opened;
        return available ? &link_ : nullptr;
    }
    void Close() override { ++closed; }

    int opened = 0;
    int closed = 0;
    bool available = true;

private:
    CModbusR& link_;
};

// Records what a page says and answers its questions as told.
class ScriptedMessages final : public cfg::IMessages {
public:
    ScriptedMessages() { cfg::SetMessages(this); }
    ~ScriptedMessages() override { cfg::SetMessages(nullptr); }
    void Inform(QWidget*, const std::string& text) override { informed.push_back(text); }
    bool Ask(QWidget*, const std::string& text) override {
        asked.push_back(text);
        return answer;
    }

    std::vector<std::string> informed;
    std::vector<std::string> asked;
    bool answer = true;
};

}  // namespace meter_test
