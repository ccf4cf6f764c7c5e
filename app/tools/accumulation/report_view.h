#pragma once
// CReportView: the view of an accumulation report document, filled by its
// form; its command 32771 "Excel导出(&E)" (context menu, and the main
// frame's export button while it is the active window) exports the table.
// OpenReportDocument shows a report file in a child window of the MDI area.
#include <QWidget>
#include <memory>
#include <string>

#include "tools/accumulation/report_dlg.h"
#include "tools/accumulation/report_doc.h"

class QMdiArea;

class CReportView : public QWidget {
    Q_OBJECT
public:
    explicit CReportView(std::shared_ptr<CReportDoc> document, QWidget* parent = nullptr);

    // The view's commands; false for a command it does not know.
    bool OnCommand(int commandId);

    accumulation::CReportDlg& Form() { return *form_; }
    CReportDoc& Document() { return *document_; }

private:
    std::shared_ptr<CReportDoc> document_;
    accumulation::CReportDlg* form_;
};

namespace accumulation {

// Opens the file as a report document in a new maximised child window; false
// (the document has said why) when it does not open.
bool OpenReportDocument(QMdiArea* area, const std::string& path,
                        const acquisition::CAnalyzerRegistry& registry = acquisition::g_AnalyzerRegistry());

}  // namespace accumulation
