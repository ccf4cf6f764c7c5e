#pragma once
// The configuration host's window: loads a plug-in, fills a device manager from
// the instrument or a configuration file, shows its pages in tabs and writes
// the configuration back. The link and the firmware version are chosen in the
// window (the command line fills them in) and remembered between runs.
// Transfers run on a worker thread; the window polls their progress and touches
// its widgets only on the UI thread.
#include <QMainWindow>
#include <QTimer>
#include <QTranslator>
#include <memory>
#include <string>
#include <vector>

#include "dev_manager_interface.h"
#include "host_options.h"
#include "host_texts.h"
#include "modbus_r.h"
#include "model_offers.h"
#include "plugin_library.h"
#include "reply_watch.h"
#include "transfer_runner.h"

class QAction;
class QLabel;
class QProgressBar;
class QToolBar;
class QPushButton;
class QTabWidget;

namespace cfghost {

class LinkPanel;
class StatusLabel;

class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HostWindow(HostOptions options);
    ~HostWindow() override;

    // Each reports a failure through HostMessages() and returns false; each
    // that replaces or writes the configuration first takes what is being typed
    // in a page, and one that replaces it asks before unsaved edits are lost.
    bool LoadPlugin(const std::string& path);
    // Fills the configuration with the model's own new one (InitDefault).
    // This and the upload say why, as a hint, when the model can never do
    // them (their actions are then disabled).
    bool NewConfiguration();
    bool StartUpload();
    bool StartDownload();
    bool OpenConfigFile(const std::string& path);
    bool SaveConfigFile(const std::string& path);

    // Edits neither downloaded nor saved since the configuration was filled.
    bool HasUnsavedEdits();

    bool Busy() const { return runner_.Running(); }
    int LastResult() const { return lastResult_; }
    QTabWidget* Pages() const { return tabs_; }
    QLabel* NoPagesNotice() const { return noPages_; }
    StatusLabel* StatusLine() const { return status_; }
    LinkPanel* Panel() const { return panel_; }
    QAction* NewAction() const { return newConfig_; }
    QAction* OpenAction() const { return openFile_; }
    QAction* SaveAction() const { return saveFile_; }
    QAction* UploadAction() const { return upload_; }
    QAction* DownloadAction() const { return download_; }
    QPushButton* CancelButton() const { return cancel_; }
    QProgressBar* ProgressBar() const { return progress_; }

    // Tests: one total reply time-out for the link instead of the built-in ones.
    void SetReplyTimeout(int totalMs) { replyTimeoutMs_ = totalMs; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    enum class Transfer { Upload, Download };

    // The host's link lent to the pages' instrument commands: the link chosen
    // in the window, opened for one command while no transfer runs.
    class CommandLink final : public ICommandLink {
    public:
        explicit CommandLink(HostWindow& host) : host_(host) {}
        std::string Place() const override;
        CModbusR* Open() override;
        void Close() override;

    private:
        HostWindow& host_;
    };

    const QString& T(HostText text) const { return Text(text, language_); }
    void Retranslate();
    bool FileMode() const { return options_.mode == cfg::kFileMode; }
    bool CommitEditors();
    bool MayReplaceConfiguration();
    // The configuration as SaveToBuffer gives it; `compared` without the
    // marks of what a download is to write.
    std::vector<char> ConfigurationBytes(bool compared = false);
    void MarkSaved();
    bool ChooseVersion();
    // A configuration file chosen in a file dialog that offers the model's
    // files first; empty when cancelled.
    QString ChooseFile(bool save);
    std::shared_ptr<IDevManager> NewManager();
    // The pages of a filled manager, created hidden, to be shown by Adopt.
    std::vector<QWidget*> CreatePages(IDevManager& manager);
    // Shows a filled manager's pages in place of the old ones.
    void Adopt(std::shared_ptr<IDevManager> manager, const std::vector<QWidget*>& pages);
    std::vector<QWidget*> ShownPages() const;
    void ClosePages();
    bool OpenLink();
    // Whether the configuration is the one the instrument on the link chosen
    // holds: uploaded from it, or downloaded to it, and not changed since.
    bool HoldsInstrumentConfiguration();
    // Another configuration goes to the instrument only once the user heard
    // of the values out of range it holds, and said so.
    bool MayDownload();
    // The first values out of range named, on lines of their own.
    QString Named(const QStringList& fields) const;
    void StartTransfer(Transfer kind);
    // The user's stop: the plug-in is asked to stop, and the wait for the
    // instrument under way ends at once instead of at its reply time-out.
    void CancelTransfer();
    void Poll();
    void Finish(int result);
    // Whether the model offers the action; when not, the user hears why.
    bool Offers(ModelAction action);
    // The result's text; `plain` leaves out the guess at its cause, for a
    // failure whose cause the instrument or the plug-in gives.
    QString ResultText(int result, bool plain = false) const;
    // A link, file or save refused: `status` on the status line, `message` in a warning.
    void Refused(const QString& status, const QString& message);
    // The text followed by the plug-in's reason on a line of its own, when it gives one.
    static QString WithReason(const QString& text, IDevManager* manager);
    // The running download honours Cancel (and then commits nothing).
    bool DownloadCancellable() const;
    void UpdateButtons();

    HostOptions options_;
    HostLanguage language_ = HostLanguage::kEnglish;
    std::unique_ptr<QTranslator> toolkitTexts_;  // the toolkit's dialogs in language_
    std::unique_ptr<PluginLibrary> library_;
    bool usesVersion_ = false;  // the plug-in takes a firmware version that decides something
    ModelOffers offers_;        // what the model can never do, and why
    std::shared_ptr<IDevManager> manager_;
    std::shared_ptr<IDevManager> uploading_;  // filled by the running upload
    std::vector<char> fileStream_;            // file mode: the block stream the configuration came from
    std::vector<char> savedBytes_;            // the configuration as last filled, downloaded or saved
    std::string pluginFolder_;                // where the plug-in lies, beside the other models'
    std::vector<char> instrumentBytes_;       // as instrumentLink_'s instrument holds it (uploaded or downloaded)
    LinkChoice instrumentLink_;
    CModbusR link_;
    CommandLink commandLink_{*this};
    std::shared_ptr<ReplyWatch> replies_;  // of link_
    LinkChoice transferLink_;              // the link of the running or last transfer
    int replyTimeoutMs_ = 0;
    TransferRunner runner_;
    Transfer running_ = Transfer::Upload;
    int lastResult_ = -1;

    LinkPanel* panel_;
    QTabWidget* tabs_;
    QLabel* noPages_;  // in the pages' place for a plug-in that has none
    QProgressBar* progress_;
    QToolBar* toolbar_;
    QPushButton* cancel_;
    StatusLabel* status_;
    QAction* openPlugin_;
    QAction* newConfig_;
    QAction* upload_;
    QAction* download_;
    QAction* openFile_;
    QAction* saveFile_;
    QTimer poll_;
};

}  // namespace cfghost
