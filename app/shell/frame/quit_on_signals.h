#pragma once
// The end the system asks for: SIGTERM, SIGHUP and SIGINT (a service stop, a
// closed terminal, Ctrl+C) and the end of the desktop session. Whatever still
// acquires is saved as a backup without a question, then the event loop ends
// without asking the windows: the system may kill a program that waits for
// an answer, and with it everything acquired since the last backup.
class QCoreApplication;

namespace frame {

// Once, on the user-interface thread, after the application exists.
void QuitOnTerminationSignals(QCoreApplication& application);

// What a termination signal and a session end run: the save-before-exit
// hook, then the end of every event loop of the user-interface thread.
void EndForTheSystem();

}  // namespace frame
