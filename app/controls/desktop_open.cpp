#include "controls/desktop_open.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <memory>

#include "text/common_texts.h"

namespace app_controls {
namespace {

// The last line the opener wrote to its error stream, or its exit code.
std::string FailureOf(QProcess& process, int exitCode, QProcess::ExitStatus status) {
    const QStringList lines =
        QString::fromLocal8Bit(process.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (!lines.isEmpty()) return lines.last().trimmed().toStdString();
    if (status == QProcess::CrashExit) return process.errorString().toStdString();
    return "xdg-open: exit code " + std::to_string(exitCode);
}

}  // namespace

void OpenInDesktop(const std::string& path, std::function<void(const std::string& reason)> failed) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        failed(app_text::LoadString(app_text::IDS_NO_DESKTOP_OPENER));
        return;
    }
    // The opener belongs to the application, not to the window that asked:
    // a window closed meanwhile neither ends it nor misses its failure.
    auto* process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({QString::fromStdString(path)});
    process->setStandardOutputFile(QProcess::nullDevice());
    auto tell = std::make_shared<std::function<void(const std::string&)>>(std::move(failed));
    QObject::connect(process, &QProcess::errorOccurred, process, [process, tell, opener](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;  // the others end in finished
        (*tell)(opener.toStdString() + ": " + process->errorString().toStdString());
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process, [process, tell](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0) (*tell)(FailureOf(*process, exitCode, status));
        process->deleteLater();
    });
    process->start();
}

}  // namespace app_controls
