/*
 * Shows a printout in a preview window and sends it to paper from the same QPrinter. The
 * constructor sets up the printer and ties the preview's paint request to Paint; Open then swaps
 * the frame in for the main window. Screen and paper share one path, because the preview and
 * OnFilePrint both draw through Paint. A close from the toolbar, after printing or on the owner's
 * destruction passes through closeEvent, which brings the main window back, and the destructor
 * does the same for a frame that was never closed.
 */
#include "views/print/print_frame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QToolBar>
#include <algorithm>

#include "views/print/print_page.h"
#include "views/print/print_texts.h"
#include "views/widgets/chart_paint.h"

namespace views::print {
namespace {

// One runner serves every frame in the process. It is built on first use, so it exists however
// early SetPrintDialogRunner is called.
PrintDialogRunner& Runner() {
    static PrintDialogRunner runner;
    return runner;
}

bool RunPrintDialog(QPrinter& printer, QWidget* parent, int pages) {
    if (Runner()) return Runner()(printer, parent, pages);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pages);
    if (pages > 1) dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    return dialog.exec() == QDialog::Accepted;
}

QString BarText(int control) { return Qs(PrintDialogText(kDialogPreviewBar, control)); }

}  // namespace

void SetPrintDialogRunner(PrintDialogRunner runner) { Runner() = std::move(runner); }

// This is a range test with both ends included, so an enum value added between Curve and
// Statistics counts as a print mode without a change here.
bool IsPrintMode(int mode) {
    return mode >= static_cast<int>(PrintMode::Curve) && mode <= static_cast<int>(PrintMode::Statistics);
}

QPageLayout::Orientation PaperOrientation(int mode) {
    return mode == static_cast<int>(PrintMode::Statistics) ? QPageLayout::Portrait : QPageLayout::Landscape;
}

CPrintFrame::CPrintFrame(QWidget* owner, int mode, int pages, PrintPages print)
    : owner_(owner), mode_(mode), pages_(std::max(1, pages)), print_(std::move(print)) {
    // The frame deletes itself once a close is accepted, so it must be created with new and not be
    // used by its creator after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("PrintFrame"));
    setWindowTitle(Qs(PrintDialogText(kDialogPrintPreview, kControlCaption)));
    // Over a modal report dialog that stays open underneath, the frame must
    // take the input itself.
    setWindowModality(Qt::ApplicationModal);
    // Paper and page range are set before the preview receives the printer, so its first layout
    // already uses them. pages_ is at least 1 here, which keeps the range 1..pages_ valid.
    printer_.setPageOrientation(PaperOrientation(mode));
    printer_.setFromTo(1, pages_);
    preview_ = new QPrintPreviewWidget(&printer_, this);
    preview_->setObjectName(QStringLiteral("preview"));
    setCentralWidget(preview_);
    connect(preview_, &QPrintPreviewWidget::paintRequested, this, &CPrintFrame::Paint);
    BuildToolBar();
    // The frame never outlives the window it previews for: its printout
    // draws from that window's objects.
    if (owner != nullptr) connect(owner, &QObject::destroyed, this, &QWidget::close);
    resize(900, 700);
}

CPrintFrame::~CPrintFrame() { RestoreMainWindow(); }

void CPrintFrame::BuildToolBar() {
    QToolBar* bar = addToolBar(QString());
    bar->setObjectName(QString::number(kDialogPreviewBar));
    bar->setMovable(false);
    // Returns the action so that the zoom entries can attach a shortcut. The control number
    // doubles as the object name, by which an action can be found.
    const auto add = [this, bar](int control, auto slot) {
        QAction* action = bar->addAction(BarText(control));
        action->setObjectName(QString::number(control));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    add(kControlPreviewPrint, [this] { OnFilePrint(); });
    add(kControlPreviewClose, [this] { close(); });
    bar->addSeparator();
    add(kControlPreviewFirst, [this] { preview_->setCurrentPage(1); });
    // On the first page this asks for page 0, which the preview widget ignores; the same holds for
    // Next on the last page, so neither needs a clamp.
    add(kControlPreviewPrevious, [this] { preview_->setCurrentPage(preview_->currentPage() - 1); });
    pageNumber_ = new QLabel(bar);
    pageNumber_->setObjectName(QString::number(kControlPreviewPage));
    pageNumber_->setMargin(6);
    bar->addWidget(pageNumber_);
    add(kControlPreviewNext, [this] { preview_->setCurrentPage(preview_->currentPage() + 1); });
    add(kControlPreviewLast, [this] { preview_->setCurrentPage(preview_->pageCount()); });
    bar->addSeparator();
    add(kControlPreviewZoomIn, [this] { preview_->zoomIn(); })->setShortcut(QKeySequence::ZoomIn);
    add(kControlPreviewZoomOut, [this] { preview_->zoomOut(); })->setShortcut(QKeySequence::ZoomOut);
    add(kControlPreviewFitWidth, [this] { preview_->fitToWidth(); });
    add(kControlPreviewFitPage, [this] { preview_->fitInView(); });
    connect(preview_, &QPrintPreviewWidget::previewChanged, this, &CPrintFrame::ShowPageNumber);
}

// The first arg() fills the lowest-numbered placeholder with the current page and the second fills
// the next with the page count, so the bar text must number them in that order.
void CPrintFrame::ShowPageNumber() {
    pageNumber_->setText(BarText(kControlPreviewPage).arg(preview_->currentPage()).arg(preview_->pageCount()));
}

void CPrintFrame::Paint(QPrinter* printer) {
    if (print_ && IsPrintMode(mode_)) {
        print_(*printer);
        return;
    }
    // Nothing to draw: the pages stay empty, as many as were offered.
    QPainter painter(printer);
    const PageSpan span = PrintedPages(*printer, pages_);
    // The painter has already begun the first page, so only the later ones need newPage: a span of
    // 2 to 4 calls it twice and gives three pages.
    for (int page = span.first + 1; page <= span.last; ++page) printer->newPage();
}

void CPrintFrame::Open() {
    // The pointer is kept because ApplicationMainWindow finds visible windows only and could not
    // find this one again once it is hidden.
    mainWindow_ = ApplicationMainWindow();
    if (mainWindow_ != nullptr) mainWindow_->hide();
    // The whole screen also where no window manager maximises windows.
    if (const QScreen* where = screen()) setGeometry(where->availableGeometry());
    showMaximized();
    activateWindow();
}

bool CPrintFrame::OnFilePrint() {
    if (!RunPrintDialog(printer_, this, pages_)) return false;
    // The printer the dialog set up, not the preview's, draws the pages.
    Paint(&printer_);
    // Set before the signal, so a slot of printDone already sees Printed() as true. The deletion
    // that close() triggers is deferred to the event loop, so returning afterwards is still valid.
    printed_ = true;
    emit printDone();
    close();
    return true;
}

void CPrintFrame::closeEvent(QCloseEvent* event) {
    // The main window is back before the frame is hidden, so the program never
    // finds itself without a window and quits.
    RestoreMainWindow();
    event->accept();
}

// Clearing the pointer makes a second call do nothing, as when the destructor follows closeEvent.
// The QPointer is also null if the main window was destroyed meanwhile.
void CPrintFrame::RestoreMainWindow() {
    if (mainWindow_ != nullptr) mainWindow_->show();
    mainWindow_ = nullptr;
}

CPrintFrame* CPrintFrame::OpenFor(const QWidget* owner) {
    if (owner == nullptr) return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* frame = qobject_cast<CPrintFrame*>(widget);
        // The visibility test skips a frame that has closed but still awaits its deferred
        // deletion.
        if (frame != nullptr && frame->owner_ == owner && frame->isVisible()) return frame;
    }
    return nullptr;
}

QWidget* CPrintFrame::ApplicationMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow*>(widget) != nullptr && qobject_cast<CPrintFrame*>(widget) == nullptr &&
            widget->isVisible()) {
            return widget;
        }
    }
    return nullptr;
}

}  // namespace views::print
