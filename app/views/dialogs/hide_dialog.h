#pragma once
// CHideDlg (356): which channels the pages draw. OK writes the display states
// into the data's configuration block; Cancel changes nothing.
#include <QDialog>
#include <vector>

#include "acquisition/data_manager.h"
#include "views/dialogs/channel_hiding.h"

class QTableWidget;

namespace views::dialogs {

class CHideDlg : public QDialog {
    Q_OBJECT
public:
    CHideDlg(acquisition::CDataManager& data, int tab, QWidget* parent = nullptr);
    void accept() override;

private:
    void CheckAll(bool on);

    acquisition::CDataManager& data_;
    std::vector<HideRow> rows_;
    QTableWidget* list_;
};

// The channel name as every dialog of the views lists it.
ChannelNamer NamerOf(const acquisition::CDataManager& data);

}  // namespace views::dialogs
