#pragma once
// A page built from a table of controls and driven by its page logic: the
// widgets carry their control ids as object names, every user action goes to
// the logic, and the page then shows the logic's view of the image again.
#include <memory>
#include <span>

#include "cfg_dlg.h"
#include "numedit/num_edit_form.h"
#include "page_view.h"
#include "text_table.h"

class QEvent;
class QObject;
class QWidget;

namespace cfg {

enum class ControlKind { Label, Edit, NumEdit, Combo, Check, Button, CheckList };

struct ControlSpec {
    int id;  // the control's number (its object name); labels without a number use 0
    ControlKind kind;
    int textId;   // the control's own text (labels, buttons, check boxes); 0 none
    int labelId;  // a label placed to its left; 0 none
    int row;
    int column;  // the label takes `column`, the control `column` + 1
};

class CBoundPage : public CCfgDlg {
    Q_OBJECT

public:
    // The page owns its logic; the texts must outlive the page.
    CBoundPage(QWidget* parent, std::span<const ControlSpec> controls, const TextTable& texts,
               const numedit::NumEditForm& form, std::unique_ptr<IPageLogic> logic);

    void LoadPage() override;

    // A control by its number.
    QWidget* Control(int id) const;

protected:
    bool CommitEditor(QWidget* editor) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build(std::span<const ControlSpec> controls, const TextTable& texts, const numedit::NumEditForm& form);
    void Render(const PageView& view);
    // Hands a numbered edit's text to the logic as leaving it does; false when
    // the logic refused it. True for any other widget.
    bool CommitEdit(QObject* widget);
    // Shows the outcome's message, if any, and the page again; false when there
    // was a message.
    bool After(const Outcome& outcome);

    std::unique_ptr<IPageLogic> logic_;
    // While the page shows a view or a message, the events of its own widgets
    // are no user actions.
    bool rendering_ = false;
};

}  // namespace cfg
