#pragma once
// The header texts entered before printing (dialog 332): one labelled edit
// for each note the curve (mode 0) or circle (mode 1) print settings switch
// on. OK stores the twelve texts, those not asked for as empty ones.
#include <QDialog>
#include <vector>

#include "views/print/print_info_rules.h"

class QLineEdit;

namespace views::print {

enum class PrintInfoMode { Curve = 0, Circle = 1 };

// Whether the mode's print settings switch on a note, so that the view runs
// the dialog before printing.
bool AsksForPrintInfo(PrintInfoMode mode);

class CPrintInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPrintInfoDlg(PrintInfoMode mode, QWidget* parent = nullptr);

    // OK: stores the texts and closes, or warns and stays open when they
    // could not be written.
    void accept() override;

private:
    PrintInfoMode mode_;
    std::vector<PrintInfoRow> rows_;
    std::vector<QLineEdit*> edits_;
};

}  // namespace views::print
