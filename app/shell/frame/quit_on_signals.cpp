#include "shell/frame/quit_on_signals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <csignal>

#include "shell/frame/core/close_rules.h"

namespace frame {
namespace {

int signalPipe[2] = {-1, -1};

// Only async-signal-safe work here: one byte into the pipe.
void OnSignal(int) {
    const char byte = 1;
    (void)!write(signalPipe[1], &byte, 1);
}

}  // namespace

void EndForTheSystem() {
    RunSaveBeforeExit();
    // Unlike quit(), exit() asks no window whether it may close: a window
    // would answer with the stop question.
    QCoreApplication::exit(0);
}

void QuitOnTerminationSignals(QCoreApplication& application) {
    if (signalPipe[0] >= 0 || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char byte = 0;
        (void)!read(signalPipe[0], &byte, 1);
        EndForTheSystem();
    });
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) sigaction(signal, &action, nullptr);
    // The session manager asks before it ends the session.
    if (auto* gui = qobject_cast<QGuiApplication*>(&application)) {
        QObject::connect(gui, &QGuiApplication::commitDataRequest, gui, [](QSessionManager&) { EndForTheSystem(); });
    }
}

}  // namespace frame
