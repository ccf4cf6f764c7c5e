#pragma once
// One running instance per user and desktop: the first start listens on a local socket
// (InstanceSocketPath); a later start hands its whole argument list over and
// ends. A socket left behind by a crashed instance is removed when nothing
// answers on it.
#include <QLocalServer>
#include <QObject>
#include <QStringList>
#include <string>
#include <vector>

namespace frame {

// Sends the arguments to the instance listening at `socketPath` and waits for
// its acknowledgement. True when the running instance took them; false when
// none answers (this start then becomes the running instance). Blocking; it
// needs no event loop, so it may run on any thread.
bool HandOverToRunningInstance(const std::string& socketPath, const std::vector<std::string>& arguments,
                               int timeoutMs = 5000);

class SingleInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit SingleInstanceServer(QObject* parent = nullptr);

    // Listens at `socketPath`; a stale socket there is removed first. False
    // when another instance answers there or the socket cannot be made.
    bool Listen(const std::string& socketPath);

signals:
    // A later start's arguments, on the user-interface thread.
    void argumentsHandedOver(const QStringList& arguments);

private:
    void Accept();

    QLocalServer server_;
};

}  // namespace frame
