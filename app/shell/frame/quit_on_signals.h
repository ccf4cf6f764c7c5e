#pragma once
// A polite end on SIGTERM, SIGHUP and SIGINT (a session end, a service stop,
// Ctrl+C): the event loop quits as if the user had quit, so the shut-down and
// its save-before-exit hook run instead of the process just vanishing.
class QCoreApplication;

namespace frame {

// Once, on the user-interface thread, after the application exists.
void QuitOnTerminationSignals(QCoreApplication& application);

}  // namespace frame
