#pragma once
// CCircleGraphDlg (430): the circle page of the file-information dialog. It
// edits the circle settings of the owner's copy of the device configuration
// block; the owner takes the copy back on OK (or drops it on Cancel).
#include <QWidget>
#include <memory>

#include "acquisition/data_manager.h"
#include "views/dialogs/circle_settings.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QTableWidget;

namespace views::dialogs {

class CCircleGraphDlg : public QWidget {
    Q_OBJECT
public:
    // The copy is the owner's and must outlive the page.
    CCircleGraphDlg(_tagDevConfig& copy, const acquisition::CDataManager& data, QWidget* parent = nullptr);
    ~CCircleGraphDlg() override;

    // Shows the copy's circle settings again (after the owner wrote defaults).
    void LoadSettings();
    // The circle settings as the controls stand, for the owner's OK.
    _tagCircleDef Settings() const;

private:
    void Show(const CircleView& view);

    std::unique_ptr<CircleSettings> settings_;
    QButtonGroup* type_;
    QComboBox* scale_;
    QLineEdit* low_;
    QLineEdit* high_;
    QTableWidget* list_;
    QWidget* selectAll_;
    QWidget* clearAll_;
};

}  // namespace views::dialogs
