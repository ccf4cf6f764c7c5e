#include "host_window.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <utility>

#include "cfg_dlg.h"
#include "host_messages.h"
#include "host_settings.h"
#include "image_file.h"
#include "link_panel.h"
#include "model_files.h"
#include "out_of_range.h"
#include "platform/atomic_file.h"
#include "status_label.h"
#include "toolkit_texts/toolkit_texts.h"

namespace cfghost {
namespace {

constexpr int kPollMs = 50;
// Room for the pages of every plug-in so far, before any is loaded.
constexpr QSize kFirstSize(960, 720);

QString Q(const std::string& text) { return QString::fromStdString(text); }

bool ReadFile(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target, flushed to disk and renamed, so a failure or a
// crash never leaves half a file under the real name.
platform::WriteResult WriteFile(const std::string& path, const std::vector<char>& bytes) {
    return platform::ReplaceFileAtomically(path, std::string(bytes.begin(), bytes.end()));
}

// Whether a plug-in that took `taken` bytes of a file took the file; when
// not, `reason` says why in the words every plug-in uses: the plug-in's own
// reason, a length of none of the model's files, or bytes behind the image
// that are not the zeros padding it to a longer configuration size (another
// model's file). A block stream may end before its file does.
bool TookFile(int taken, const std::vector<char>& bytes, bool fileMode, IDevManager& manager, const std::string& model,
              HostLanguage language, std::string& reason) {
    const cfg::PluginLanguage words =
        language == HostLanguage::kChinese ? cfg::PluginLanguage::kChinese : cfg::PluginLanguage::kEnglish;
    if (taken <= 0 || static_cast<std::size_t>(taken) > bytes.size()) {
        reason = manager.LastMessage();
        if (reason.empty() && !fileMode)
            reason =
                cfg::FileLengthRefusal(words, bytes.size(), model, static_cast<std::size_t>(manager.GetConfigSize()));
        return false;
    }
    if (fileMode || std::all_of(bytes.begin() + taken, bytes.end(), [](char c) { return c == 0; })) return true;
    reason = cfg::FileTailRefusal(words, bytes.size(), model, static_cast<std::size_t>(taken));
    return false;
}

}  // namespace

HostWindow::HostWindow(HostOptions options)
    : options_(std::move(options)), replies_(std::make_shared<ReplyWatch>(&link_)) {
    // The only link of the host: the traffic of every link is its link's.
    CModbusR::SetTrafficObserver(replies_);
    auto* toolbar = toolbar_ = addToolBar(QString());
    toolbar->setMovable(false);
    openPlugin_ = toolbar->addAction(QString(), this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, T(HostText::kPluginDialog), QString(), T(HostText::kPluginFilter));
        if (!path.isEmpty()) LoadPlugin(path.toStdString());
    });
    newConfig_ = toolbar->addAction(QString(), this, [this] { NewConfiguration(); });
    upload_ = toolbar->addAction(QString(), this, [this] { StartUpload(); });
    download_ = toolbar->addAction(QString(), this, [this] { StartDownload(); });
    openFile_ = toolbar->addAction(QString(), this, [this] {
        const QString path = ChooseFile(false);
        if (!path.isEmpty()) OpenConfigFile(path.toStdString());
    });
    saveFile_ = toolbar->addAction(QString(), this, [this] {
        // Taken before the dialog: what is being typed belongs to the saved file.
        if (!CommitEditors()) return;
        const QString path = ChooseFile(true);
        if (!path.isEmpty()) SaveConfigFile(path.toStdString());
    });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    panel_ = new LinkPanel(central);
    LinkChoice link = RememberedLink();
    ApplyOptions(options_, link);
    panel_->SetLink(link);
    layout->addWidget(panel_);
    tabs_ = new QTabWidget(central);
    layout->addWidget(tabs_, 1);
    noPages_ = new QLabel(central);
    noPages_->setAlignment(Qt::AlignCenter);
    noPages_->setWordWrap(true);
    noPages_->hide();
    layout->addWidget(noPages_, 1);
    auto* bottom = new QHBoxLayout;
    status_ = new StatusLabel(central);
    progress_ = new QProgressBar(central);
    progress_->setRange(0, 100);
    cancel_ = new QPushButton(central);
    connect(cancel_, &QPushButton::clicked, this, [this] { CancelTransfer(); });
    bottom->addWidget(status_, 1);
    bottom->addWidget(progress_);
    bottom->addWidget(cancel_);
    layout->addLayout(bottom);
    setCentralWidget(central);
    resize(kFirstSize);

    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    Retranslate();
    UpdateButtons();
    if (!options_.plugin.empty()) LoadPlugin(options_.plugin);
}

HostWindow::~HostWindow() {
    // The worker must be done with the manager, and the manager gone with its
    // pages, before the plug-in's code is unloaded.
    poll_.stop();
    if (runner_.Running()) {
        CancelTransfer();
        runner_.Collect();
    }
    uploading_.reset();
    ClosePages();
    manager_.reset();
    CModbusR::SetTrafficObserver(nullptr);
}

void HostWindow::Retranslate() {
    openPlugin_->setText(T(HostText::kPlugin));
    newConfig_->setText(T(HostText::kNewConfig));
    upload_->setText(T(HostText::kUpload));
    download_->setText(T(HostText::kDownload));
    openFile_->setText(T(HostText::kOpenFile));
    saveFile_->setText(T(HostText::kSaveFile));
    toolbar_->setWindowTitle(T(HostText::kToolbar));
    cancel_->setText(T(HostText::kCancel));
    noPages_->setText(T(HostText::kNoPages));
    panel_->SetLanguage(language_);
    SetDialogLanguage(language_);
    QString title = QStringLiteral("cfghost");
    if (library_ != nullptr) title += QStringLiteral(" - ") + Q(library_->ModelCode());
    if (FileMode()) title += QStringLiteral(" (") + T(HostText::kFileModeTitle) + QStringLiteral(")");
    setWindowTitle(title);
}

void HostWindow::UpdateButtons() {
    const bool busy = runner_.Running();
    openPlugin_->setEnabled(!busy);
    // A block stream comes from an instrument's file: file mode makes none.
    const bool online = !busy && library_ != nullptr && !FileMode();
    // What the model can never do is shown unavailable, saying why.
    for (const auto& [action, which] :
         {std::pair{newConfig_, ModelAction::kNew}, std::pair{upload_, ModelAction::kUpload}}) {
        action->setEnabled(online && offers_.Offered(which));
        action->setToolTip(offers_.WhyNot(which));
    }
    download_->setEnabled(!busy && manager_ != nullptr && !FileMode());
    openFile_->setEnabled(!busy && library_ != nullptr);
    saveFile_->setEnabled(!busy && manager_ != nullptr);
    // A download looks at the cancel cell only when its plug-in says so.
    cancel_->setEnabled(busy && (running_ == Transfer::Upload || DownloadCancellable()));
    tabs_->setEnabled(!busy);  // no page touches the image while a transfer runs
    panel_->setEnabled(!busy && !FileMode());
}

bool HostWindow::CommitEditors() {
    for (int i = 0; i < tabs_->count(); ++i) {
        if (!cfg::CommitFocusedEditor(tabs_->widget(i))) return false;
    }
    return true;
}

std::vector<char> HostWindow::ConfigurationBytes(bool compared) {
    if (manager_ == nullptr) return {};
    std::vector<char> bytes = FileMode() ? fileStream_ : std::vector<char>(std::max(manager_->GetConfigSize(), 0));
    if (bytes.empty() || manager_->SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size())) <= 0) return {};
    if (compared) manager_->ClearChangeMarks(bytes.data(), static_cast<unsigned>(bytes.size()));
    return bytes;
}

void HostWindow::MarkSaved() { savedBytes_ = ConfigurationBytes(true); }

// A part marked for the next download but unchanged (a dialog opened and
// cancelled) loses nothing when the configuration goes.
bool HostWindow::HasUnsavedEdits() { return manager_ != nullptr && ConfigurationBytes(true) != savedBytes_; }

bool HostWindow::MayReplaceConfiguration() {
    if (manager_ == nullptr) return true;
    if (!CommitEditors()) return false;
    return !HasUnsavedEdits() || HostMessages().Confirm(this, T(HostText::kDiscardEdits));
}

bool HostWindow::LoadPlugin(const std::string& path) {
    if (runner_.Running() || !MayReplaceConfiguration()) return false;
    std::string error;
    auto library = PluginLibrary::Open(path, error);
    if (library == nullptr) {
        HostMessages().Warn(this, Q(error));
        return false;
    }
    ClosePages();
    manager_.reset();
    instrumentBytes_.clear();
    progress_->setValue(0);
    library_ = std::move(library);
    pluginFolder_ = QFileInfo(Q(path)).absolutePath().toStdString();
    language_ = LanguageOfPlugin(path);
    // The toolkit's dialogs (files, the plug-ins' message boxes) speak the build's language.
    toolkitTexts_.reset();
    toolkitTexts_ =
        toolkit_texts::InstallToolkitTranslations(language_ == HostLanguage::kChinese ? "zh_CN" : std::string());
    // A plug-in that keeps the base SetVersion refuses every text; one that
    // takes it may still depend on none.
    const std::shared_ptr<IDevManager> probe = library_->CreateManager();
    usesVersion_ = probe->SetVersion(std::string()) == 1 && probe->VersionMatters() == 1;
    offers_ = ModelOffers(*probe, library_->ModelCode(), language_);
    panel_->ShowVersion(usesVersion_);
    const bool fromCommandLine = path == options_.plugin && options_.version.has_value();
    panel_->SetVersion(fromCommandLine ? *options_.version : RememberedVersion(library_->ModelCode()));
    setWindowIcon(library_->Icon());
    Retranslate();
    // What the model cannot do is said at once, rather than when it is tried.
    const QString unoffered = FileMode() ? QString() : offers_.Summary();
    status_->Say(unoffered.isEmpty() ? Q(library_->ModelCode()) : unoffered);
    UpdateButtons();
    return true;
}

bool HostWindow::ChooseVersion() {
    // The version decides which blocks an online fill takes; without one the
    // pages of later firmware would be missing without a word.
    if (!usesVersion_ || FileMode()) return true;
    QString version = Q(panel_->Version());
    if (version.isEmpty() && (!HostMessages().AskText(this, T(HostText::kAskVersion), version) || version.isEmpty()))
        return false;
    panel_->SetVersion(version.toStdString());
    RememberVersion(library_->ModelCode(), panel_->Version());
    return true;
}

std::shared_ptr<IDevManager> HostWindow::NewManager() {
    // A refreshed configuration needs a new manager: a filled one keeps what it took.
    std::shared_ptr<IDevManager> manager = library_->CreateManager();
    manager->SetVersion(panel_->Version());
    manager->SetMode(options_.mode);
    manager->SetCommandLink(&commandLink_);
    return manager;
}

std::vector<QWidget*> HostWindow::CreatePages(IDevManager& manager) {
    std::vector<QWidget*> pages;
    const int count = manager.GetPageCount();
    for (int i = 0; i < count; ++i) {
        if (QWidget* page = manager.CreatePage(i, tabs_); page != nullptr) pages.push_back(page);
    }
    return pages;
}

std::vector<QWidget*> HostWindow::ShownPages() const {
    std::vector<QWidget*> pages;
    for (int i = 0; i < tabs_->count(); ++i) pages.push_back(tabs_->widget(i));
    return pages;
}

void HostWindow::Adopt(std::shared_ptr<IDevManager> manager, const std::vector<QWidget*>& pages) {
    ClosePages();
    fileStream_.clear();
    manager_ = std::move(manager);
    // A new configuration has had no transfer yet.
    progress_->setValue(0);
    for (QWidget* page : pages) tabs_->addTab(page, page->windowTitle());
    // An empty page area would look like a failed upload.
    const bool none = tabs_->count() == 0;
    tabs_->setVisible(!none);
    noPages_->setVisible(none);
    const QSize wanted = sizeHint();
    if (wanted.width() > width() || wanted.height() > height())
        resize(std::max(wanted.width(), width()), std::max(wanted.height(), height()));
    UpdateButtons();
}

void HostWindow::ClosePages() {
    // The pages belong to the manager, which deletes them.
    while (tabs_->count() > 0) tabs_->removeTab(0);
}

bool HostWindow::OpenLink() {
    transferLink_ = panel_->Link();
    RememberLink(transferLink_);
    const auto param = LinkParam(transferLink_);
    link_.CloseModbusR();
    if (!param || link_.OpenModbusR(&*param) != CModbusR::kOpened) {
        const int why = param ? link_.LastOpenError() : ENAMETOOLONG;
        const QString failure = T(HostText::kLinkNotOpened)
                                    .arg(Q(LinkPlace(transferLink_)))
                                    .arg(SystemReasonText(why != 0 ? why : EIO, language_));
        Refused(failure, failure);
        return false;
    }
    link_.SetReplyTimeout(replyTimeoutMs_);
    return true;
}

std::string HostWindow::CommandLink::Place() const {
    const LinkChoice link = host_.panel_->Link();
    return host_.T(HostText::kCommandPlace).arg(Q(LinkPlace(link))).arg(link.address).toStdString();
}

CModbusR* HostWindow::CommandLink::Open() {
    if (host_.runner_.Running()) return nullptr;
    const auto param = LinkParam(host_.panel_->Link());
    host_.link_.CloseModbusR();
    if (!param || host_.link_.OpenModbusR(&*param) != CModbusR::kOpened) return nullptr;
    host_.link_.SetReplyTimeout(host_.replyTimeoutMs_);
    return &host_.link_;
}

// The port is free for other programs between commands, as between transfers.
void HostWindow::CommandLink::Close() { host_.link_.CloseModbusR(); }

QString HostWindow::ChooseFile(bool save) {
    QFileDialog dialog(this, T(HostText::kFileDialog), Q(FileDialogFolder()));
    const QString model = Q(library_->ModelCode());
    const QString suffix = Q(ModelFileSuffix(library_->ModelCode()));
    dialog.setNameFilters({T(HostText::kFileFilter).arg(model, suffix), T(HostText::kAllFiles)});
    if (save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(suffix);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    const QString chosen = dialog.selectedFiles().front();
    RememberFileDialogChoice(chosen.toStdString());
    return chosen;
}

bool HostWindow::NewConfiguration() {
    if (runner_.Running() || FileMode()) return false;
    if (library_ == nullptr) {
        HostMessages().Inform(this, T(HostText::kNoPlugin));
        return false;
    }
    if (!Offers(ModelAction::kNew) || !MayReplaceConfiguration()) return false;
    std::shared_ptr<IDevManager> manager = NewManager();
    // A fresh manager of the model said it makes one: one that does not now has failed.
    if (manager->InitDefault() != 1) {
        HostMessages().Warn(this, WithReason(T(HostText::kNoNewConfig).arg(Q(library_->ModelCode())), manager.get()));
        return false;
    }
    const std::vector<QWidget*> pages = CreatePages(*manager);
    Adopt(std::move(manager), pages);
    MarkSaved();
    status_->Say(T(HostText::kNewConfigMade).arg(Q(library_->ModelCode())));
    return true;
}

// A hint, not a failure: the model can never do it, and the user hears what to do instead.
bool HostWindow::Offers(ModelAction action) {
    if (offers_.Offered(action)) return true;
    HostMessages().Inform(this, offers_.WhyNot(action));
    return false;
}

bool HostWindow::StartUpload() {
    if (runner_.Running() || FileMode()) return false;
    if (library_ == nullptr) {
        HostMessages().Inform(this, T(HostText::kNoPlugin));
        return false;
    }
    if (!Offers(ModelAction::kUpload) || !MayReplaceConfiguration() || !ChooseVersion() || !OpenLink()) return false;
    // The configuration on show stays until the new one has come whole.
    uploading_ = NewManager();
    StartTransfer(Transfer::Upload);
    return true;
}

bool HostWindow::StartDownload() {
    if (runner_.Running() || FileMode()) return false;
    if (manager_ == nullptr) {
        HostMessages().Inform(this, T(HostText::kNothingToDownload));
        return false;
    }
    if (!CommitEditors() || !MayDownload() || !OpenLink()) return false;
    StartTransfer(Transfer::Download);
    return true;
}

bool HostWindow::HoldsInstrumentConfiguration() {
    const LinkChoice link = panel_->Link();
    return !instrumentBytes_.empty() && LinkPlace(link) == LinkPlace(instrumentLink_) &&
           link.address == instrumentLink_.address && ConfigurationBytes(true) == instrumentBytes_;
}

bool HostWindow::MayDownload() {
    if (HoldsInstrumentConfiguration()) return true;
    const QStringList outside = OutOfRangeFields(ShownPages(), kNamedOutOfRange + 1);
    return outside.isEmpty() || HostMessages().Confirm(this, T(HostText::kDownloadOutOfRange).arg(Named(outside)));
}

QString HostWindow::Named(const QStringList& fields) const { return NamedFields(fields, T(HostText::kMoreOutOfRange)); }

void HostWindow::StartTransfer(Transfer kind) {
    running_ = kind;
    IDevManager* manager = kind == Transfer::Upload ? uploading_.get() : manager_.get();
    CModbusR* link = &link_;
    const bool upload = kind == Transfer::Upload;
    replies_->Clear();
    runner_.Start([manager, link, upload](std::atomic<int>* progress, std::atomic<int>* cancel) {
        return upload ? manager->Upload(link, progress, cancel) : manager->Download(link, progress, cancel);
    });
    progress_->setValue(0);
    status_->Say(T(upload ? HostText::kUploading : HostText::kDownloading));
    UpdateButtons();
    poll_.start();
}

void HostWindow::CancelTransfer() {
    runner_.Cancel();
    // A download its plug-in cannot stop between blocks runs to its end (the
    // window's end waits for it): breaking its link would leave the instrument
    // holding part of the new configuration and part of the old.
    if (running_ == Transfer::Upload || DownloadCancellable())
        link_.AbandonWaits();  // until the next transfer opens the link again
}

void HostWindow::Poll() {
    runner_.KeepCancelling();
    progress_->setValue(runner_.Progress());
    // The plug-in's further tries can take long: the user hears of the silence at once.
    const bool silent = replies_->SilentInARow() > 0;
    status_->Say(silent ? T(HostText::kNoAnswerYet).arg(transferLink_.address).arg(Q(LinkPlace(transferLink_)))
                        : T(running_ == Transfer::Upload ? HostText::kUploading : HostText::kDownloading));
    if (runner_.Finished()) Finish(runner_.Collect());
}

bool HostWindow::DownloadCancellable() const { return manager_ != nullptr && manager_->CanCancelDownload() == 1; }

QString HostWindow::WithReason(const QString& text, IDevManager* manager) {
    const std::string reason = manager != nullptr ? manager->LastMessage() : std::string();
    return reason.empty() ? text : text + '\n' + Q(reason);
}

QString HostWindow::ResultText(int result, bool plain) const {
    const bool upload = running_ == Transfer::Upload;
    switch (result) {
        case cfg::kTransferDone: return T(upload ? HostText::kUploadDone : HostText::kDownloadDone);
        case cfg::kTransferFailed:
            if (plain) return T(upload ? HostText::kUploadFailedPlain : HostText::kDownloadFailedPlain);
            return T(upload ? HostText::kUploadFailed : HostText::kDownloadFailed);
        case cfg::kTransferCancelled:
            if (upload) return T(HostText::kUploadCancelled);
            // A stop that met the commit on its way may have been too late to
            // keep the instrument from taking the configuration.
            if (manager_->CommitInDoubt() == 1) return T(HostText::kDownloadStoppedAfterCommit);
            // A download returns 2 for the user's cancel as for its own check.
            return T(runner_.CancelRequested() ? HostText::kDownloadCancelledByUser : HostText::kDownloadCancelled);
        case cfg::kTransferRefused: return T(upload ? HostText::kUploadRefused : HostText::kDownloadRefused);
        default: return T(HostText::kUnknownResult);
    }
}

void HostWindow::Finish(int result) {
    poll_.stop();
    link_.CloseModbusR();  // the port is free for other programs between transfers
    lastResult_ = result;
    const bool upload = running_ == Transfer::Upload;
    std::shared_ptr<IDevManager> uploaded = std::move(uploading_);
    IDevManager* transferred = upload ? uploaded.get() : manager_.get();
    const int exception = replies_->LastCode();
    const QString said = Q(transferred->LastMessage());
    // The instrument's or the plug-in's own word replaces the guess at the cause.
    const QString outcome = ResultText(result, exception != 0 || !said.isEmpty());
    UpdateButtons();
    // A transfer that did not end as done leaves no part of a bar behind.
    progress_->setValue(0);
    if (result == cfg::kTransferDone) {
        status_->Say(outcome);
        if (upload) {
            const std::vector<QWidget*> pages = CreatePages(*uploaded);
            Adopt(std::move(uploaded), pages);
        }
        progress_->setValue(runner_.Progress());
        MarkSaved();
        // What the instrument now holds, as it holds it.
        instrumentBytes_ = savedBytes_;
        instrumentLink_ = transferLink_;
        if (!upload) return;
        const QStringList outside = OutOfRangeFields(ShownPages(), kNamedOutOfRange + 1);
        if (!outside.isEmpty()) HostMessages().Inform(this, T(HostText::kOutOfRange).arg(Named(outside)));
        return;
    }
    // A plug-in that says why its frame failed names the exception its try met;
    // the last exception seen on the link is only the host's guess.
    const QString answered = result != cfg::kTransferCancelled && exception != 0 && said.isEmpty()
                                 ? ExceptionSentence(exception, language_)
                                 : QString();
    QString message = T(HostText::kOnLink).arg(outcome).arg(transferLink_.address).arg(Q(LinkPlace(transferLink_)));
    if (!answered.isEmpty()) message += ' ' + answered;
    message = WithReason(message, transferred);
    // The user's own cancel is told by the status line. Only a download whose
    // plug-in has more to say about it (a commit word that may have been
    // taken) still asks for the user's attention.
    const bool ownCancel = result == cfg::kTransferCancelled && runner_.CancelRequested();
    if (ownCancel && (upload || said.isEmpty())) {
        status_->Say(outcome, message);
        return;
    }
    // The gist of why stays on the status line once the message is closed.
    status_->Say(WithShortReason(outcome, said.isEmpty() ? answered : said, language_), message);
    // Whatever ended the transfer short of done (a failure, a refusal, a stop) is a warning.
    HostMessages().Warn(this, message);
}

// The status line says what was done last: a refusal replaces the last
// result there, and the bar that went with it.
void HostWindow::Refused(const QString& status, const QString& message) {
    status_->Say(status, message);
    progress_->setValue(0);
    HostMessages().Warn(this, message);
}

bool HostWindow::OpenConfigFile(const std::string& path) {
    if (runner_.Running()) return false;
    if (library_ == nullptr) {
        HostMessages().Inform(this, T(HostText::kNoPlugin));
        return false;
    }
    const QString notOpened = T(HostText::kFileNotOpened).arg(Q(path));
    // A file named as another model's holds that model's configuration,
    // whatever its length.
    if (const std::string other = OtherModelOfFile(path, library_->ModelCode(), pluginFolder_); !other.empty()) {
        Refused(
            notOpened,
            T(HostText::kOtherModelFile).arg(Q(path), Q(other), Q(ModelFileSuffix(other)), Q(library_->ModelCode())));
        return false;
    }
    if (!MayReplaceConfiguration()) return false;
    std::vector<char> bytes;
    if (!ReadFile(path, bytes)) {
        Refused(notOpened, T(HostText::kCannotRead).arg(Q(path)));
        return false;
    }
    if (!ChooseVersion()) return false;
    std::shared_ptr<IDevManager> manager = NewManager();
    const int taken = manager->LoadFromBuffer(bytes.data(), static_cast<unsigned>(bytes.size()));
    std::string reason;
    if (!TookFile(taken, bytes, FileMode(), *manager, library_->ModelCode(), language_, reason)) {
        QString message = T(HostText::kNotThisModel).arg(Q(path));
        if (!reason.empty()) message += '\n' + Q(reason);
        Refused(notOpened, message);
        return false;
    }
    // Values their fields would not take (a default the instrument has no
    // channel for, another model's bytes at the same places): the user hears
    // which before the file is taken.
    const std::vector<QWidget*> pages = CreatePages(*manager);
    const QStringList outside = OutOfRangeFields(pages, kNamedOutOfRange + 1);
    if (!outside.isEmpty() && !HostMessages().Confirm(this, T(HostText::kFileOutOfRange).arg(Q(path), Named(outside))))
        return false;
    Adopt(std::move(manager), pages);
    if (FileMode()) fileStream_ = std::move(bytes);
    MarkSaved();
    status_->Say(T(HostText::kFileOpened).arg(Q(path)));
    return true;
}

bool HostWindow::SaveConfigFile(const std::string& path) {
    if (runner_.Running() || manager_ == nullptr || !CommitEditors()) return false;
    // File mode writes the blocks the image holds into the stream it came from.
    const std::vector<char> bytes = ConfigurationBytes();
    const QString notSaved = T(HostText::kFileNotSaved).arg(Q(path));
    if (bytes.empty()) {
        Refused(notSaved, WithReason(T(HostText::kCannotSave), manager_.get()));
        return false;
    }
    if (const platform::WriteResult written = WriteFile(path, bytes); !written) {
        Refused(notSaved, T(HostText::kCannotWrite).arg(Q(path)) + '\n' + SystemReasonText(written.error, language_));
        return false;
    }
    if (FileMode()) fileStream_ = bytes;
    MarkSaved();
    status_->Say(T(HostText::kFileSaved).arg(Q(path)));
    return true;
}

void HostWindow::closeEvent(QCloseEvent* event) {
    if (runner_.Running() && running_ == Transfer::Download) {
        HostMessages().Inform(
            this, T(DownloadCancellable() ? HostText::kDownloadRunningCancellable : HostText::kDownloadRunning));
        event->ignore();
        return;
    }
    // A running upload is cancelled when the window goes; what it read is no edit.
    if (!runner_.Running() && !MayReplaceConfiguration()) {
        event->ignore();
        return;
    }
    if (runner_.Running()) CancelTransfer();
    if (!FileMode()) RememberLink(panel_->Link());
    event->accept();
}

}  // namespace cfghost
