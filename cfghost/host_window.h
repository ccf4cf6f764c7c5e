#pragma once
// The configuration host's window: loads a plug-in, fills a device manager from
// the instrument or a configuration file, shows its pages in tabs and writes
// the configuration back. Transfers run on a worker thread; the window polls
// their progress and touches its widgets only on the UI thread.
#include <QMainWindow>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "dev_manager_interface.h"
#include "host_options.h"
#include "modbus_r.h"
#include "plugin_library.h"
#include "transfer_runner.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QTabWidget;

namespace cfghost {

class HostWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit HostWindow(HostOptions options);
    ~HostWindow() override;

    // Each reports a failure through cfg::Messages() and returns false.
    bool LoadPlugin(const std::string& path);
    bool StartUpload();
    bool StartDownload();
    bool OpenConfigFile(const std::string& path);
    bool SaveConfigFile(const std::string& path);

    bool Busy() const { return runner_.Running(); }
    int LastResult() const { return lastResult_; }
    QTabWidget* Pages() const { return tabs_; }
    QPushButton* CancelButton() const { return cancel_; }
    QProgressBar* ProgressBar() const { return progress_; }

private:
    enum class Transfer { Upload, Download };

    bool NewManager();
    void ShowPages();
    void ClosePages();
    bool OpenLink();
    bool StartTransfer(Transfer kind);
    void Poll();
    void Finish(int result);
    void UpdateButtons();

    HostOptions options_;
    std::unique_ptr<PluginLibrary> library_;
    std::shared_ptr<IDevManager> manager_;
    std::vector<char> fileStream_;  // file mode: the block stream the configuration came from
    CModbusR link_;
    TransferRunner runner_;
    Transfer running_ = Transfer::Upload;
    int lastResult_ = -1;

    QTabWidget* tabs_;
    QProgressBar* progress_;
    QPushButton* cancel_;
    QLabel* status_;
    QAction* openPlugin_;
    QAction* upload_;
    QAction* download_;
    QAction* openFile_;
    QAction* saveFile_;
    QTimer poll_;
};

}  // namespace cfghost
