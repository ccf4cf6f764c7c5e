#pragma once
// The widgets of a page or dialog built from its control table, wired to its
// logic: every control carries its number as object name, every user action
// goes to the logic, and after each one the owner shows the logic's view of
// the image again. Pages and dialogs differ only in what holds the panel.
#include <QObject>
#include <functional>
#include <map>
#include <span>

#include "control.h"
#include "numedit/num_edit_form.h"
#include "page_view.h"
#include "text_table.h"

class QWidget;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace cfg {

class ControlPanel : public QObject {
    Q_OBJECT

public:
    // Builds the controls into `owner`'s grid; `reload` shows the view again.
    ControlPanel(QWidget* owner, QGridLayout* grid, std::span<const ControlSpec> controls, const TextTable& texts,
                 const numedit::NumEditForm& form, IPageLogic& logic, std::function<void()> reload);

    void Render(const PageView& view);
    QWidget* Control(int id) const;

    // Takes the text of an edit of the panel (one still being typed) through
    // the logic, as leaving it would; false when it was refused (the message is
    // shown and the stored value put back). True for any other widget. An edit
    // is taken when it is left, on Return, and at once after a change of its
    // text made without the focus (a drop), which no leaving would take.
    bool Commit(QObject* editor);
    // The same for the edit that has the focus.
    bool CommitFocused();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TakeEditsOf(QLineEdit* edit);
    void Build(QGridLayout* grid, std::span<const ControlSpec> controls, const TextTable& texts,
               const numedit::NumEditForm& form);
    // Shows an outcome's message, then the view; false when there was a message.
    bool After(const Outcome& outcome);

    QWidget* owner_;
    IPageLogic& logic_;
    std::function<void()> reload_;
    // While the panel shows a view or a message, the events of its own widgets
    // are no user actions.
    bool rendering_ = false;
    std::map<QWidget*, QLabel*> labels_;  // the label placed to a control's left
};

}  // namespace cfg
