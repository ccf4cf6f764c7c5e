#include "host_window.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <fstream>
#include <iterator>

#include "messages.h"
#include "platform/atomic_file.h"

namespace cfghost {
namespace {

constexpr int kPollMs = 50;

const char* ResultText(int result) {
    switch (result) {
        case cfg::kTransferDone: return "done";
        case cfg::kTransferFailed: return "failed: communication failure or bad data";
        case cfg::kTransferCancelled: return "cancelled";
        case cfg::kTransferRefused: return "refused";
        default: return "ended with an unknown result";
    }
}

bool ReadFile(const std::string& path, std::vector<char>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Written beside the target, flushed to disk and renamed, so a failure or a
// crash never leaves half a file under the real name.
bool WriteFile(const std::string& path, const std::vector<char>& bytes) {
    return platform::ReplaceFileAtomically(path, std::string(bytes.begin(), bytes.end()));
}

}  // namespace

HostWindow::HostWindow(HostOptions options) : options_(std::move(options)) {
    setWindowTitle(QStringLiteral("cfghost"));
    auto* toolbar = addToolBar(QStringLiteral("Configuration"));
    openPlugin_ = toolbar->addAction(QStringLiteral("Plug-in..."), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Configuration plug-in"), QString(),
                                                          QStringLiteral("Plug-ins (*.so)"));
        if (!path.isEmpty()) LoadPlugin(path.toStdString());
    });
    upload_ = toolbar->addAction(QStringLiteral("Upload"), this, [this] { StartUpload(); });
    download_ = toolbar->addAction(QStringLiteral("Download"), this, [this] { StartDownload(); });
    openFile_ = toolbar->addAction(QStringLiteral("Open file..."), this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Configuration file"));
        if (!path.isEmpty()) OpenConfigFile(path.toStdString());
    });
    saveFile_ = toolbar->addAction(QStringLiteral("Save file..."), this, [this] {
        const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Configuration file"));
        if (!path.isEmpty()) SaveConfigFile(path.toStdString());
    });

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    tabs_ = new QTabWidget(central);
    layout->addWidget(tabs_, 1);
    auto* bottom = new QHBoxLayout;
    status_ = new QLabel(central);
    progress_ = new QProgressBar(central);
    progress_->setRange(0, 100);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), central);
    connect(cancel_, &QPushButton::clicked, this, [this] { runner_.Cancel(); });
    bottom->addWidget(status_, 1);
    bottom->addWidget(progress_);
    bottom->addWidget(cancel_);
    layout->addLayout(bottom);
    setCentralWidget(central);

    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { Poll(); });
    UpdateButtons();
    if (!options_.plugin.empty()) LoadPlugin(options_.plugin);
}

HostWindow::~HostWindow() {
    // The worker must be done with the manager, and the manager gone with its
    // pages, before the plug-in's code is unloaded.
    poll_.stop();
    if (runner_.Running()) {
        runner_.Cancel();
        runner_.Collect();
    }
    ClosePages();
    manager_.reset();
}

void HostWindow::UpdateButtons() {
    const bool busy = runner_.Running();
    openPlugin_->setEnabled(!busy);
    upload_->setEnabled(!busy && library_ != nullptr);
    openFile_->setEnabled(!busy && library_ != nullptr);
    download_->setEnabled(!busy && manager_ != nullptr);
    saveFile_->setEnabled(!busy && manager_ != nullptr);
    cancel_->setEnabled(busy);
    tabs_->setEnabled(!busy);  // no page touches the image while a transfer runs
}

bool HostWindow::LoadPlugin(const std::string& path) {
    if (runner_.Running()) return false;
    std::string error;
    auto library = PluginLibrary::Open(path, error);
    if (library == nullptr) {
        cfg::Messages().Inform(this, error);
        return false;
    }
    ClosePages();
    manager_.reset();
    library_ = std::move(library);
    setWindowTitle(QString::fromStdString("cfghost - " + library_->ModelCode()));
    setWindowIcon(library_->Icon());
    status_->setText(QString::fromStdString(library_->ModelCode()));
    UpdateButtons();
    return true;
}

bool HostWindow::NewManager() {
    if (library_ == nullptr) {
        cfg::Messages().Inform(this, "Load a configuration plug-in first.");
        return false;
    }
    ClosePages();
    fileStream_.clear();
    // A refreshed configuration needs a new manager: a filled one keeps what it took.
    manager_ = library_->CreateManager();
    manager_->SetVersion(options_.version);
    manager_->SetMode(options_.mode);
    return true;
}

void HostWindow::ClosePages() {
    // The pages belong to the manager, which deletes them.
    while (tabs_->count() > 0) tabs_->removeTab(0);
}

void HostWindow::ShowPages() {
    ClosePages();
    const int count = manager_->GetPageCount();
    for (int i = 0; i < count; ++i) {
        QWidget* page = manager_->CreatePage(i, tabs_);
        if (page != nullptr) tabs_->addTab(page, page->windowTitle());
    }
    UpdateButtons();
}

bool HostWindow::OpenLink() {
    if (link_.IsOpen()) return true;
    const CModbusR::_tagCommParam param = LinkParam(options_);
    if (link_.OpenModbusR(&param) != CModbusR::kOpened) {
        cfg::Messages().Inform(this, "The link cannot be opened.");
        return false;
    }
    return true;
}

bool HostWindow::StartUpload() {
    if (runner_.Running() || !OpenLink() || !NewManager()) return false;
    return StartTransfer(Transfer::Upload);
}

bool HostWindow::StartDownload() {
    if (runner_.Running()) return false;
    if (manager_ == nullptr) {
        cfg::Messages().Inform(this, "There is no configuration to download.");
        return false;
    }
    if (!OpenLink()) return false;
    return StartTransfer(Transfer::Download);
}

bool HostWindow::StartTransfer(Transfer kind) {
    running_ = kind;
    IDevManager* manager = manager_.get();
    CModbusR* link = &link_;
    const bool upload = kind == Transfer::Upload;
    runner_.Start([manager, link, upload](std::atomic<int>* progress, std::atomic<int>* cancel) {
        return upload ? manager->Upload(link, progress, cancel) : manager->Download(link, progress, cancel);
    });
    progress_->setValue(0);
    status_->setText(upload ? QStringLiteral("Uploading...") : QStringLiteral("Downloading..."));
    UpdateButtons();
    poll_.start();
    return true;
}

void HostWindow::Poll() {
    runner_.KeepCancelling();
    progress_->setValue(runner_.Progress());
    if (runner_.Finished()) Finish(runner_.Collect());
}

void HostWindow::Finish(int result) {
    poll_.stop();
    lastResult_ = result;
    progress_->setValue(runner_.Progress());
    const bool upload = running_ == Transfer::Upload;
    const std::string text = std::string(upload ? "Upload " : "Download ") + ResultText(result);
    status_->setText(QString::fromStdString(text));
    // An upload that did not complete leaves no configuration to edit or save.
    if (upload && result != cfg::kTransferDone) manager_.reset();
    UpdateButtons();
    if (upload && result == cfg::kTransferDone) ShowPages();
    if (result != cfg::kTransferDone) cfg::Messages().Inform(this, text + ".");
}

bool HostWindow::OpenConfigFile(const std::string& path) {
    if (runner_.Running()) return false;
    std::vector<char> bytes;
    if (!ReadFile(path, bytes)) {
        cfg::Messages().Inform(this, "Cannot read " + path);
        return false;
    }
    if (!NewManager()) return false;
    if (manager_->LoadFromBuffer(bytes.data(), static_cast<unsigned>(bytes.size())) <= 0) {
        cfg::Messages().Inform(this, path + " is no configuration of this model.");
        manager_.reset();
        UpdateButtons();
        return false;
    }
    if (options_.mode == cfg::kFileMode) fileStream_ = std::move(bytes);
    ShowPages();
    return true;
}

bool HostWindow::SaveConfigFile(const std::string& path) {
    if (runner_.Running() || manager_ == nullptr) return false;
    std::vector<char> bytes;
    if (options_.mode == cfg::kFileMode) {
        // File mode writes the blocks the image holds into the stream it came from.
        bytes = fileStream_;
    } else {
        bytes.resize(static_cast<std::size_t>(manager_->GetConfigSize()));
    }
    if (bytes.empty() || manager_->SaveToBuffer(bytes.data(), static_cast<unsigned>(bytes.size())) <= 0) {
        cfg::Messages().Inform(this, "The configuration cannot be saved.");
        return false;
    }
    if (!WriteFile(path, bytes)) {
        cfg::Messages().Inform(this, "Cannot write " + path);
        return false;
    }
    if (options_.mode == cfg::kFileMode) fileStream_ = bytes;
    return true;
}

}  // namespace cfghost
