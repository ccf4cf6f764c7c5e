#include "shell/frame/taveric_app.h"

#include <QApplication>
#include <QFileInfo>
#include <cstdio>

#include "acquisition/analyzer_registry.h"
#include "settings/soft_info.h"
#include "shell/frame/acquisition_shell.h"
#include "shell/frame/core/close_rules.h"
#include "shell/frame/core/hand_over.h"
#include "shell/frame/core/language_library.h"
#include "shell/frame/core/package_commands.h"
#include "shell/frame/core/program_texts.h"
#include "shell/frame/core/shell_texts.h"
#include "shell/frame/history_documents.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/program_icon.h"
#include "shell/frame/single_instance.h"
#include "text/common_texts.h"
#include "text/user_prompt.h"
#include "toolkit_texts/toolkit_texts.h"
#include "tools/accumulation/report_view.h"

namespace frame {
namespace {

// The running instance may sit in another folder: every path goes over whole.
std::vector<std::string> AbsolutePaths(const QStringList& paths) {
    std::vector<std::string> result;
    for (const QString& path : paths) result.push_back(QFileInfo(path).absoluteFilePath().toStdString());
    return result;
}

}  // namespace

CTavericApp::CTavericApp(Clock clock) : clock_(std::move(clock)) {}

CTavericApp::~CTavericApp() { Exit(); }

StartResult CTavericApp::Start(const QStringList& paths) {
    // Every subsystem's texts are in the lookup before anything is said.
    RegisterProgramTexts();
    QApplication::setWindowIcon(ProgramIcon());
    // The stored mode holds for this run; writing it back creates the
    // application-data folder on a first start.
    multiDevice_ = ReadMultiMode() != 0;
    WriteMultiMode(multiDevice_ ? 1 : 0);

    const LanguageLibraryResult language = LoadLanguageLibrary();
    if (language.load == LanguageLoad::MissingExport) {
        app_text::UserPrompt().Warn(
            app_text::FormatText(app_text::LoadString(IDS_LANGUAGE_EXPORT_MISSING), {language.path}),
            app_text::LoadString(app_text::IDS_ERROR));
        return StartResult::Refused;
    }
    toolkitTexts_ = toolkit_texts::InstallToolkitTranslations(ToolkitTextLocale(language));

    const std::vector<std::string> absolute = AbsolutePaths(paths);
    const std::string socketPath = InstanceSocketPath();
    if (HandOverToRunningInstance(socketPath, absolute)) return StartResult::HandedOver;
    server_ = std::make_unique<SingleInstanceServer>();
    if (!server_->Listen(socketPath)) {
        // Another instance started at the same moment and won.
        if (HandOverToRunningInstance(socketPath, absolute)) return StartResult::HandedOver;
        std::fprintf(stderr, "Taveric: no single-instance socket at %s; later starts will not hand over.\n",
                     socketPath.c_str());
    }

    if (!templatesSet_) {
        templates_ = ProgramDocTemplates(
            [this](const std::string& path) {
                return frame_ != nullptr && OpenHistoryDocument(*frame_, path, acquisition_->LiveHooks());
            },
            [this](const std::string& path) {
                return frame_ != nullptr && accumulation::OpenReportDocument(frame_->MdiArea(), path);
            });
    }
    acquisition::g_AnalyzerRegistry().LoadAnalyzerFolder(acquisition::AnalyzerFolder());
    acquisition_ = std::make_unique<AcquisitionShell>(multiDevice_, clock_);

    frame_ = std::make_unique<CMainFrame>(
        multiDevice_,
        [this](const std::string& path) {
            return OpenByExtension(path, acquisition::g_AnalyzerRegistry(), templates_);
        },
        clock_);
    acquisition_->Attach(frame_.get());
    InstallViewHooks(*frame_);
    // A database the user chose to keep as it is leaves the program without
    // a device list, as the question told; one that cannot be made ends it.
    if (multiDevice_ && LoadDeviceList([this](const device_db::DeviceList& devices) {
                            acquisition_->LoadDevices(devices);
                        }) == DeviceListLoad::Failed) {
        return StartResult::Refused;
    }
    QObject::connect(server_.get(), &SingleInstanceServer::argumentsHandedOver, frame_.get(),
                     [this](const QStringList& handed) { TakeHandOver(handed); });
    frame_->showMaximized();
    frame_->OpenDocuments(absolute);
    return StartResult::Running;
}

void CTavericApp::TakeHandOver(const QStringList& paths) {
    frame_->showMaximized();
    frame_->raise();
    frame_->activateWindow();
    std::vector<std::string> handed;
    for (const QString& path : paths) handed.push_back(path.toStdString());
    frame_->OpenDocuments(handed);
}

void CTavericApp::Exit() {
    if (exited_) return;
    exited_ = true;
    RunSaveBeforeExit();
    // The ports are gone now; nothing posts to the frame any more.
    acquisition_.reset();
    frame_.reset();
    server_.reset();
}

}  // namespace frame
