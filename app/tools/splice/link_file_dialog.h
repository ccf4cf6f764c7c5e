#pragma once
// The file-splicing dialog: the chain around the open file in a list, buttons
// that add files before and after it, and the save that writes the spliced
// file on a worker thread with progress and cancel.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "splice_session.h"

class QComboBox;
class QPushButton;
class QTableWidget;

namespace splice {

class CLinkFileDlg : public QDialog {
    Q_OBJECT
public:
    // `openSpliced` opens a written file as a new document; `make` makes the
    // data managers the folder's files are opened with (the program's
    // registry when empty).
    CLinkFileDlg(std::shared_ptr<acquisition::CDataManager> data, std::function<void(const std::string&)> openSpliced,
                 SpliceSession::ManagerFactory make = {}, QWidget* parent = nullptr);
    ~CLinkFileDlg() override;

    const SpliceSession& Session() const { return session_; }

    void OnSplicePrevious();
    void OnSpliceNext();
    void OnSpliceAll();
    void OnFilter();
    void OnSaveFile();
    // Writes the included files into `target`; true when it is in place.
    bool SaveTo(const std::string& target);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    void Refresh();

    SpliceSession session_;
    std::function<void(const std::string&)> openSpliced_;
    QTableWidget* list_;
    QComboBox* gapLimit_;
    QPushButton* previous_;
    QPushButton* next_;
    QPushButton* all_;
    QPushButton* save_;
};

// Runs the dialog modally over the open file.
void RunSpliceDialog(QWidget* parent, std::shared_ptr<acquisition::CDataManager> data,
                     std::function<void(const std::string&)> openSpliced);

}  // namespace splice
