/*
 * Carries the argument list of a later start to the instance already running, over a local socket.
 * The sending end connects, writes one encoded message and blocks until the acknowledgement byte
 * arrives. The receiving end gathers the bytes of a connection until the decoder calls the message
 * complete, then acknowledges it and emits the arguments as a signal. Receiving is driven by
 * signals and needs a running event loop, whereas sending relies on blocking waits.
 */
#include "shell/frame/single_instance.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>
#include <memory>

#include "shell/frame/core/hand_over.h"

namespace frame {
namespace {

// A partner that sends nothing useful is dropped after this long.
constexpr int kReceiveTimeoutMs = 10000;

}  // namespace

bool HandOverToRunningInstance(const std::string& socketPath, const std::vector<std::string>& arguments,
                               int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(socketPath));
    if (!socket.waitForConnected(timeoutMs)) return false;
    const std::string message = EncodeHandOver(arguments);
    socket.write(message.data(), static_cast<qint64>(message.size()));
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // Connecting, writing and this wait each get the whole timeoutMs, so with 5000 a silent
    // partner can hold the caller for about 15 seconds.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    }
    char ack = 0;
    return socket.read(&ack, 1) == 1 && ack == kHandOverAck;
}

SingleInstanceServer::SingleInstanceServer(QObject* parent) : QObject(parent) {
    connect(&server_, &QLocalServer::newConnection, this, &SingleInstanceServer::Accept);
}

bool SingleInstanceServer::Listen(const std::string& socketPath) {
    const QString name = QString::fromStdString(socketPath);
    // Must come before listen(), because the access rights are applied when the socket is created.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    if (server_.listen(name)) return true;
    if (server_.serverError() != QAbstractSocket::AddressInUseError) return false;
    // Something is there: a live instance answers, a crashed one's socket does not.
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(1000)) return false;
    QLocalServer::removeServer(name);
    return server_.listen(name);
}

void SingleInstanceServer::Accept() {
    while (QLocalSocket* raw = server_.nextPendingConnection()) {
        QPointer<QLocalSocket> socket(raw);
        auto received = std::make_shared<std::string>();
        connect(raw, &QLocalSocket::disconnected, raw, &QObject::deleteLater);
        QTimer::singleShot(kReceiveTimeoutMs, raw, [socket] {
            if (socket) socket->abort();
        });
        // A message may arrive in pieces, so the shared buffer lives as long as this connection
        // and is decoded again from its start after each piece.
        connect(raw, &QLocalSocket::readyRead, this, [this, socket, received] {
            if (!socket) return;
            const QByteArray bytes = socket->readAll();
            received->append(bytes.constData(), static_cast<size_t>(bytes.size()));
            std::vector<std::string> arguments;
            switch (DecodeHandOver(*received, &arguments)) {
                case HandOverParse::Incomplete: return;
                case HandOverParse::Invalid: socket->abort(); return;
                case HandOverParse::Complete: {
                    // Acknowledged before the signal goes out, so the sender does not wait while
                    // the arguments are handled.
                    socket->write(&kHandOverAck, 1);
                    socket->flush();
                    socket->disconnectFromServer();
                    QStringList list;
                    for (const std::string& a : arguments) list.push_back(QString::fromStdString(a));
                    emit argumentsHandedOver(list);
                    return;
                }
            }
        });
    }
}

}  // namespace frame
