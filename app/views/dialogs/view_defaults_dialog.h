#pragma once
// CDefaultViewDlg (337): the default display settings of XViewDef.ini. Its
// rules are ViewDefaultsEditor's; this window shows them. OK saves and closes;
// a value out of range or a file that cannot be written keeps it open and
// saves nothing.
#include <QDialog>
#include <array>

#include "views/dialogs/display_grid.h"
#include "views/dialogs/view_defaults_editor.h"

namespace app_controls {
class CClrBtn;
}

namespace views::dialogs {

class CScaleGroups;

class CDefaultViewDlg : public QDialog {
    Q_OBJECT
public:
    // Starts from the saved defaults (LoadViewDefaults).
    explicit CDefaultViewDlg(QWidget* parent = nullptr);
    ~CDefaultViewDlg() override;

    const _tagViewDef& Settings() const { return editor_.Def(); }
    void accept() override;

private:
    void Fill();
    ViewDefaultsFields TakeFields() const;
    void RestoreDefaults();

    ViewDefaultsEditor editor_;
    DisplayGrid grid_;
    std::array<app_controls::CClrBtn*, kViewChannelColourCount> channelColours_{};
    CScaleGroups* scales_;
};

}  // namespace views::dialogs
