#pragma once
// The program's start-up and shut-down: the language library, the single
// instance with its hand-over, the document templates, the analyzer plug-ins
// and the main frame, in that order; at the end, the save-before-exit hook.
// The caller owns the QApplication and installs the user prompt.
#include <QStringList>
#include <QTranslator>
#include <memory>

#include "shell/frame/core/auto_save_latch.h"
#include "shell/frame/core/doc_templates.h"

namespace frame {

class AcquisitionShell;
class CMainFrame;
class SingleInstanceServer;

enum class StartResult {
    Running,     // the main frame is up; run the event loop
    HandedOver,  // another instance took the arguments; end now
    Refused      // the start failed (the user was told); end now
};

class CTavericApp {
public:
    explicit CTavericApp(Clock clock = SystemClock());
    ~CTavericApp();
    CTavericApp(const CTavericApp&) = delete;
    CTavericApp& operator=(const CTavericApp&) = delete;

    // `paths`: the command line's arguments after the program name (relative
    // paths are taken from the current folder).
    StartResult Start(const QStringList& paths);

    // Shut-down: acquired data is saved through the save-before-exit hook.
    // Runs once; the destructor runs it when nobody did.
    void Exit();

    // Replaces the program's templates (before Start); tests observe opens so.
    void SetDocTemplates(DocTemplates templates) {
        templates_ = std::move(templates);
        templatesSet_ = true;
    }

    bool MultiDevice() const { return multiDevice_; }
    CMainFrame* MainFrame() const { return frame_.get(); }
    AcquisitionShell* Acquisition() const { return acquisition_.get(); }

private:
    void TakeHandOver(const QStringList& paths);

    Clock clock_;
    bool multiDevice_ = false;
    bool templatesSet_ = false;
    bool exited_ = false;
    DocTemplates templates_;
    std::unique_ptr<QTranslator> toolkitTexts_;
    std::unique_ptr<SingleInstanceServer> server_;
    // Before the frame: its ports end after the frame's windows.
    std::unique_ptr<AcquisitionShell> acquisition_;
    std::unique_ptr<CMainFrame> frame_;
};

}  // namespace frame
