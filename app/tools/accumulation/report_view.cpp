/*
 * Puts a report document on screen and passes its export command on to the form.
 * OpenReportDocument opens the document first, then builds a CReportView around it and shows that
 * maximised in a new MDI child. The view's context-menu action reaches the form's export through
 * OnCommand.
 */
#include "tools/accumulation/report_view.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "text/resource_texts.h"

namespace {

constexpr int kCmdExportReport = 32771;

}  // namespace

CReportView::CReportView(std::shared_ptr<CReportDoc> document, QWidget* parent)
    : QWidget(parent), document_(std::move(document)), form_(new accumulation::CReportDlg(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(form_);
    auto* exportAction = new QAction(QString::fromStdString(app_text::MenuText(kCmdExportReport)), this);
    exportAction->setData(kCmdExportReport);
    exportAction->setObjectName(QString::number(kCmdExportReport));
    connect(exportAction, &QAction::triggered, this, [this] { OnCommand(kCmdExportReport); });
    addAction(exportAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The form gets the address of the file inside the document, which the view's shared pointer
    // keeps in existence.
    if (document_ && document_->IsOpened()) form_->SetHistoryFile(&document_->File());
}

bool CReportView::OnCommand(int commandId) {
    if (commandId != kCmdExportReport) return false;
    form_->ExportReport();
    return true;
}

namespace accumulation {

bool OpenReportDocument(QMdiArea* area, const std::string& path, const acquisition::CAnalyzerRegistry& registry) {
    auto document = std::make_shared<CReportDoc>(registry);
    // Opening comes before any widget is created, so a failure leaves no window behind.
    if (area == nullptr || !document->OnOpenDocument(path)) return false;
    auto* view = new CReportView(std::move(document));
    auto* child = new QMdiSubWindow;
    // Closing the child deletes it together with the view it holds.
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->setWidget(view);
    child->setWindowTitle(QFileInfo(QString::fromStdString(path)).fileName());
    area->addSubWindow(child);
    child->showMaximized();
    area->setActiveSubWindow(child);
    return true;
}

}  // namespace accumulation
