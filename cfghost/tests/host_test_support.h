#pragma once
// What the host's end-to-end tests share: scripted answers to the host's
// questions, a simulated K04T77x on a pseudo-terminal or loopback TCP with the
// host's options for it, and ways to drive the window as a user does.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QToolBar>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host_messages.h"
#include "host_settings.h"
#include "host_window.h"
#include "link_panel.h"
#include "platform/folders.h"
#include "platform/profile.h"
#include "plugin_library.h"
#include "qt_application.h"
#include "sim/models.h"
#include "sim/server.h"
#include "sim/slave.h"
#include "sim_link.h"
#include "status_label.h"

namespace cfghost_testing {

// Records what the host says and answers its questions as told.
class ScriptedMessages final : public cfghost::IHostMessages {
public:
    void Inform(QWidget*, const QString& text) override { Shown(QMessageBox::Information, text); }
    void Warn(QWidget*, const QString& text) override { Shown(QMessageBox::Warning, text); }
    bool Confirm(QWidget*, const QString& question) override {
        asked.push_back(question.toStdString());
        return confirm;
    }
    bool AskText(QWidget*, const QString& question, QString& answer) override {
        asked.push_back(question.toStdString());
        if (!text) return false;
        answer = *text;
        return true;
    }
    std::string First() const { return informed.empty() ? std::string() : informed.front(); }

    std::vector<std::string> informed;
    QMessageBox::Icon lastIcon = QMessageBox::NoIcon;  // of the last message shown
    std::vector<std::string> asked;
    bool confirm = true;
    std::optional<QString> text;  // the answer to AskText; none: cancelled

private:
    void Shown(QMessageBox::Icon icon, const QString& text) {
        informed.push_back(text.toStdString());
        lastIcon = icon;
    }
};

// The allowance before a reply's time-out (Config.ini's CommSleep) that the
// host's link gives the simulated instrument. The simulator is a thread of
// the test on a machine that may be busy: it can miss the 0.6 s a serial line
// at 115200 baud gives an instrument (three tries in a row, so a whole upload
// fails), where an instrument of its own never would. Tests of a silent
// instrument set their own reply time.
inline constexpr int kSimulatorAllowanceMs = 5000;

// The simulated instrument, served from construction on.
struct SimulatedInstrument {
    sim::Slave slave{1};
    std::unique_ptr<sim::Server> server;

    explicit SimulatedInstrument(bool tcp, const char* model = "K04T77x", const sim::Guards& guards = {}) {
        sim::FindModel(model)->configure(slave, guards);
        server = tcp ? sim::Server::StartTcp(slave) : sim::Server::StartPty(slave);
        platform::ProfileWriteInt(platform::JoinPath(platform::ProgramFolder(), "Config.ini"), "ComParm", "CommSleep",
                                  kSimulatorAllowanceMs);
    }

    // Options that reach it with a language build of the plug-in.
    cfghost::HostOptions Options(const char* build) const {
        const std::string where = server->Where();
        cfghost::HostOptions options;
        if (where.starts_with("tcp ")) {
            std::string error;
            cfghost::ParseHostOptions({"--tcp", where.substr(4)}, options, error);
        } else {
            options.port = where.substr(4);
        }
        options.address = 1;
        options.baud = 115200;  // the serial link's waits follow the baud rate
        options.plugin = PluginPath(build);
        return options;
    }

    // The place the host names in its messages.
    std::string Place() const {
        const std::string where = server->Where();
        return where.substr(4);
    }

    // Bytes of the data chain as the configuration holds them (each word low byte first).
    std::vector<uint8_t> DataBytes(uint32_t at, uint32_t length) {
        std::vector<uint8_t> bytes;
        for (uint16_t word :
             slave.readHolding(static_cast<uint16_t>(at / 2), static_cast<uint16_t>((length + 1) / 2))) {
            bytes.push_back(static_cast<uint8_t>(word & 0xFF));
            bytes.push_back(static_cast<uint8_t>(word >> 8));
        }
        bytes.resize(length);
        return bytes;
    }

    // A text field of the data chain, up to its zero byte.
    std::string DataText(uint32_t at, uint32_t size) {
        const std::vector<uint8_t> bytes = DataBytes(at, size);
        std::string text(bytes.begin(), bytes.end());
        return text.substr(0, text.find('\0'));
    }
};

// The data chain of the simulated K04T77x: twelve input blocks of 132 bytes,
// then the record block; the tag of a block at +10, its filter at +114.
inline constexpr uint32_t kInputBlockBytes = 132;
inline constexpr uint32_t kTagAt = 10;
inline constexpr uint32_t kFilterAt = 114;

// Each test starts without what an earlier one remembered.
inline void ForgetHostSettings() {
    std::error_code ignored;
    std::filesystem::remove(cfghost::HostSettingsFile(), ignored);
}

// A test of the host: no settings left by an earlier test, and the host's
// messages recorded and answered by script.
template <class Base = testing::Test>
class HostTest : public QtTest<Base> {
protected:
    void SetUp() override {
        ForgetHostSettings();
        cfghost::SetHostMessages(&messages);
    }
    void TearDown() override { cfghost::SetHostMessages(nullptr); }

    ScriptedMessages messages;
};

// What the host has told the user so far: its status line, the messages it
// showed and the questions it asked, for the text of a failed assertion.
inline std::string WhatTheHostSaid(cfghost::HostWindow& host) {
    std::string said = "status line: \"" + host.StatusLine()->text().toStdString() + "\"";
    if (const auto* scripted = dynamic_cast<const ScriptedMessages*>(&cfghost::HostMessages())) {
        said += scripted->informed.empty() ? "; no message shown" : "; messages shown:";
        for (const std::string& text : scripted->informed) said += "\n  " + text;
        for (const std::string& question : scripted->asked) said += "\n  asked: " + question;
    }
    // A port in use: by whom.
    const cfghost::LinkChoice link = host.Panel()->Link();
    const std::string holders = link.tcp ? std::string() : testing_support::OtherHoldersOf(link.port);
    if (!holders.empty()) said += "\n  " + link.port + " is held open by " + holders;
    return said;
}

// Starts a transfer; when the host refuses, what it said.
inline testing::AssertionResult StartTransfer(cfghost::HostWindow& host, bool upload) {
    if (upload ? host.StartUpload() : host.StartDownload()) return testing::AssertionSuccess();
    return testing::AssertionFailure() << (upload ? "the upload" : "the download") << " did not start; "
                                       << WhatTheHostSaid(host);
}

// Starts a transfer and waits until it is over; when it did not start or
// did not end, what the host said.
inline testing::AssertionResult RunTransfer(cfghost::HostWindow& host, bool upload) {
    if (testing::AssertionResult started = StartTransfer(host, upload); !started) return started;
    if (WaitFor([&] { return !host.Busy(); })) return testing::AssertionSuccess();
    return testing::AssertionFailure() << (upload ? "the upload" : "the download") << " did not end; "
                                       << WhatTheHostSaid(host);
}

// The tool button that shows an action, to click it as a user does.
inline QWidget* ToolButton(cfghost::HostWindow& host, QAction* action) {
    return host.findChild<QToolBar*>()->widgetForAction(action);
}

// A new configuration as a model's plug-in saves it (the message when the
// plug-in does not load).
inline std::string SavedBy(const std::string& plugin) {
    std::string error;
    const auto library = cfghost::PluginLibrary::Open(PluginFile(plugin), error);
    if (library == nullptr) return error;
    const auto manager = library->CreateManager();
    manager->InitDefault();
    std::string bytes(static_cast<std::size_t>(manager->GetConfigSize()), '\0');
    manager->SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

// Closes every message box that opens while it lives (a plug-in page shows
// its own), keeping their texts.
class BoxCloser {
public:
    BoxCloser() {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                texts.push_back(box->text().toStdString());
                box->done(0);
            }
        });
        timer_.start();
    }
    std::vector<std::string> texts;

private:
    QTimer timer_;
};

}  // namespace cfghost_testing
