#pragma once
// The about box (100): the program's title and version (static 1055).
#include <QDialog>

namespace frame {

// The title the program shows: GetMainTitle, or "QVX" when it is empty.
QString ProgramTitle();

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace frame
