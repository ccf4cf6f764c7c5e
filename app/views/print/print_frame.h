#pragma once
// The print-preview frame: a window of its own that takes the main window's
// place while a printout is previewed. Its toolbar prints through the print
// dialog (after which the frame goes), closes, zooms and turns the pages.
// Whenever the frame goes the main window comes back.
#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <functional>

#include "views/print/print_command.h"

class QLabel;
class QPrintPreviewWidget;

namespace views::print {

// The print dialog the frame's print button runs over its printer, offering
// pages 1..pages; true when the user chose to print. Tests answer it instead
// of a person (null: the real dialog).
using PrintDialogRunner = std::function<bool(QPrinter& printer, QWidget* parent, int pages)>;
void SetPrintDialogRunner(PrintDialogRunner runner);

// The modes that have a printout; any other prints empty pages.
bool IsPrintMode(int mode);
// The statistics table is the one printout laid out upright.
QPageLayout::Orientation PaperOrientation(int mode);

class CPrintFrame : public QMainWindow {
    Q_OBJECT
public:
    // `owner` is the window the preview was opened for: the frame goes when
    // it does. A null `print` (or a mode without a printout) previews and
    // prints `pages` empty pages.
    CPrintFrame(QWidget* owner, int mode, int pages, PrintPages print);
    ~CPrintFrame() override;

    // Hides the application's main window (when there is one) and shows the
    // frame maximised in its place.
    void Open();
    // The print dialog, then the printout, then the frame closes; a cancelled
    // dialog leaves the preview open. True when it printed.
    bool OnFilePrint();

    bool Printed() const { return printed_; }
    int PrintMode() const { return mode_; }
    int Pages() const { return pages_; }
    QPrinter& Printer() { return printer_; }
    QPrintPreviewWidget* Preview() const { return preview_; }

    // The frame open for `owner`, or null; the owner keeps no pointer of its
    // own that could outlive the frame.
    static CPrintFrame* OpenFor(const QWidget* owner);
    // The application's main window that a frame hides: the first top-level
    // main window that is not a preview frame; null when there is none.
    static QWidget* ApplicationMainWindow();

signals:
    // The printout went to the printer; the frame closes next.
    void printDone();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolBar();
    void Paint(QPrinter* printer);
    void RestoreMainWindow();
    void ShowPageNumber();

    QPointer<QWidget> owner_;
    QPointer<QWidget> mainWindow_;
    int mode_;
    int pages_;
    PrintPages print_;
    QPrinter printer_{QPrinter::HighResolution};
    QPrintPreviewWidget* preview_ = nullptr;
    QLabel* pageNumber_ = nullptr;
    bool printed_ = false;
};

}  // namespace views::print
