#include "control_panel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "colour_combo_box.h"
#include "messages.h"
#include "numedit/num_edit.h"
#include "numedit/unfocused_change.h"

namespace cfg {
namespace {

// The check column of a list with check boxes.
constexpr int kCheckColumnWidth = 30;

// The text an edit was last given by the panel: leaving the edit with it is no
// edit, so a stored value stays byte for byte as it is (one the field would not
// take, one with more digits than are shown, a text of foreign bytes).
constexpr const char* kShownText = "cfgShownText";
// The item a list was last given by the panel. A list tells of every pick,
// the item it already shows too; that one is no choice, so that a user who
// opens a list to look at a setting leaves it, and what hangs on it (a type's
// precision and scales), as it is.
constexpr const char* kShownItem = "cfgShownItem";
// Whether the control is marked as holding a value out of range.
constexpr const char* kMarked = "outOfRange";

void ShowText(QLineEdit* edit, const QString& text) {
    edit->setProperty(kShownText, text);
    if (edit->text() != text) edit->setText(text);
}

void ShowItem(QComboBox* combo, int index) {
    combo->setProperty(kShownItem, index);
    combo->setCurrentIndex(index);
}

// Whether a pick of the list is one of another item than it showed.
bool ChoosesAnother(const QComboBox* combo, int index) {
    const QVariant shown = combo->property(kShownItem);
    return !shown.isValid() || shown.toInt() != index;
}

// Whether the text is another than the edit showed.
bool EntersAnother(const QLineEdit* edit, const QString& text) { return text != edit->property(kShownText).toString(); }

// A control whose stored value is out of range is tinted and says why in its
// tooltip; one back in range looks as the others do.
void Mark(QWidget* widget, const std::string& note) {
    const bool marked = !note.empty();
    if (marked) widget->setToolTip(QString::fromStdString(note));
    if (widget->property(kMarked).toBool() == marked) return;
    widget->setProperty(kMarked, marked);
    if (!marked) widget->setToolTip(QString());
    QPalette palette;
    if (marked) {
        palette = widget->palette();
        const QColor tint(255, 214, 214);
        palette.setColor(QPalette::Base, tint);
        palette.setColor(QPalette::Button, tint);
    }
    widget->setPalette(palette);
}

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void RenderCombo(QComboBox* combo, const ControlView& view) {
    const bool editable = combo->isEditable();
    QStringList items;
    for (const auto& item : view.items) items << QString::fromStdString(item);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (items != shown) {
        combo->clear();
        combo->addItems(items);
    }
    ShowItem(combo, view.selection);
    if (editable) ShowText(combo->lineEdit(), QString::fromStdString(view.text));
}

void RenderColours(CBSColorComboBox* box, const ControlView& view) {
    bool same = box->count() == static_cast<int>(view.items.size());
    for (int i = 0; same && i < box->count(); ++i) {
        const BSCBITEM* item = box->Item(i);
        const std::size_t at = static_cast<std::size_t>(i);
        same = item != nullptr && item->name == QString::fromStdString(view.items[at]) &&
               item->colour == (at < view.colours.size() ? view.colours[at] : 0);
    }
    if (!same) {
        box->ClearItems();
        for (std::size_t i = 0; i < view.items.size(); ++i)
            box->AddItem(QString::fromStdString(view.items[i]), i < view.colours.size() ? view.colours[i] : 0);
    }
    ShowItem(box, view.selection);
}

// The number of an edit of the panel: its own, or that of the editable combo
// box it belongs to.
int EditId(const QLineEdit* edit, bool& numbered) {
    numbered = false;
    if (edit == nullptr) return 0;
    const QWidget* owner = qobject_cast<const QComboBox*>(edit->parentWidget()) ? edit->parentWidget() : edit;
    return owner->objectName().toInt(&numbered);
}

void RenderList(QTreeWidget* list, const ControlView& view) {
    list->clear();
    for (std::size_t i = 0; i < view.items.size(); ++i) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(1, QString::fromStdString(view.items[i]));
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, i < view.checks.size() && view.checks[i] ? Qt::Checked : Qt::Unchecked);
    }
}

// A report view: a check column without heading, then the items' column.
QTreeWidget* CheckList(QWidget* parent, const QString& heading, int width) {
    auto* list = new QTreeWidget(parent);
    list->setColumnCount(2);
    list->setHeaderLabels({QString(), heading});
    list->setRootIsDecorated(false);
    list->setAllColumnsShowFocus(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->header()->setStretchLastSection(false);
    list->setColumnWidth(0, kCheckColumnWidth);
    list->setColumnWidth(1, width);
    return list;
}

}  // namespace

ControlPanel::ControlPanel(QWidget* owner, QGridLayout* grid, std::span<const ControlSpec> controls,
                           const TextTable& texts, const numedit::NumEditForm& form, IPageLogic& logic,
                           std::function<void()> reload)
    : QObject(owner), owner_(owner), logic_(logic), reload_(std::move(reload)) {
    Build(grid, controls, texts, form);
}

QWidget* ControlPanel::Control(int id) const { return owner_->findChild<QWidget*>(QString::number(id)); }

void ControlPanel::Build(QGridLayout* grid, std::span<const ControlSpec> controls, const TextTable& texts,
                         const numedit::NumEditForm& form) {
    for (const ControlSpec& spec : controls) {
        QLabel* label = nullptr;
        if (spec.labelId != 0) {
            label = new QLabel(Q(texts.Text(spec.labelId)), owner_);
            grid->addWidget(label, spec.row, spec.column);
        }
        QWidget* widget = nullptr;
        const int id = spec.id;
        switch (spec.kind) {
            case ControlKind::Label: {
                // A row of labels only (column heads) keeps its height; the
                // rows of controls take the page's spare room.
                auto* text = new QLabel(Q(texts.Text(spec.textId)), owner_);
                text->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
                widget = text;
                break;
            }
            case ControlKind::Edit:
            case ControlKind::NumEdit: {
                auto* edit = spec.kind == ControlKind::NumEdit ? new CNumEdit(owner_, form) : new QLineEdit(owner_);
                TakeEditsOf(edit);
                connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
                    if (!rendering_ && logic_.TextChanged(id, text.toStdString())) reload_();
                });
                widget = edit;
                break;
            }
            case ControlKind::Combo:
            case ControlKind::ColourCombo: {
                auto* combo = spec.kind == ControlKind::Combo ? new QComboBox(owner_) : new CBSColorComboBox(owner_);
                connect(combo, &QComboBox::activated, this, [this, id, combo](int index) {
                    if (!rendering_ && ChoosesAnother(combo, index)) After(logic_.Select(id, index));
                });
                widget = combo;
                break;
            }
            case ControlKind::EditCombo: {
                auto* combo = new QComboBox(owner_);
                combo->setEditable(true);
                combo->setInsertPolicy(QComboBox::NoInsert);
                TakeEditsOf(combo->lineEdit());
                connect(combo, &QComboBox::activated, this, [this, id, combo](int index) {
                    const QString text = combo->itemText(index);
                    if (!rendering_ && EntersAnother(combo->lineEdit(), text))
                        After(logic_.Edit(id, text.toStdString()));
                });
                widget = combo;
                break;
            }
            case ControlKind::Check: {
                auto* check = new QCheckBox(Q(texts.Text(spec.textId)), owner_);
                connect(check, &QCheckBox::clicked, this,
                        [this, id](bool on) { After(logic_.Select(id, on ? 1 : 0)); });
                widget = check;
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(Q(texts.Text(spec.textId)), owner_);
                button->setAutoDefault(false);
                connect(button, &QPushButton::clicked, this, [this, id] { After(logic_.Press(id)); });
                widget = button;
                break;
            }
            case ControlKind::CheckList: {
                auto* list = CheckList(owner_, Q(texts.Text(spec.textId)), spec.width);
                connect(list, &QTreeWidget::itemChanged, this, [this, id, list](QTreeWidgetItem* item, int column) {
                    if (rendering_ || column != 0) return;
                    logic_.CheckItem(id, list->indexOfTopLevelItem(item), item->checkState(0) == Qt::Checked);
                });
                widget = list;
                break;
            }
        }
        if (id != 0) widget->setObjectName(QString::number(id));
        if (label != nullptr) labels_[widget] = label;
        grid->addWidget(widget, spec.row, spec.column + (spec.labelId != 0 ? 1 : 0));
    }
    // The rows keep their height on a large page; the room left stays below them.
    grid->setRowStretch(grid->rowCount(), 1);
}

void ControlPanel::TakeEditsOf(QLineEdit* edit) {
    edit->installEventFilter(this);
    connect(edit, &QLineEdit::returnPressed, this, [this, edit] { Commit(edit); });
    numedit::OnChangeWithoutFocus(edit, this, [this, edit] {
        if (!rendering_) Commit(edit);
    });
}

bool ControlPanel::Commit(QObject* watched) {
    auto* edit = qobject_cast<QLineEdit*>(watched);
    bool numbered = false;
    const int id = EditId(edit, numbered);
    if (!numbered || !edit->isEnabled() || !EntersAnother(edit, edit->text())) return true;
    return After(logic_.Edit(id, edit->text().toStdString()));
}

bool ControlPanel::CommitFocused() {
    QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr || !owner_->isAncestorOf(focused) || rendering_) return true;
    return Commit(focused);
}

bool ControlPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !rendering_) Commit(watched);
    return QObject::eventFilter(watched, event);
}

bool ControlPanel::After(const Outcome& outcome) {
    if (!outcome.message.empty()) {
        // The message box takes the focus from the edit: that is no new edit.
        rendering_ = true;
        Messages().Inform(owner_, outcome.message);
        rendering_ = false;
    }
    reload_();
    return outcome.message.empty();
}

void ControlPanel::Render(const PageView& view) {
    rendering_ = true;
    for (const auto& [id, control] : view) {
        QWidget* widget = Control(id);
        if (widget == nullptr) continue;
        const QSignalBlocker blocker(widget);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            ShowText(edit, QString::fromStdString(control.text));
        } else if (auto* box = qobject_cast<CBSColorComboBox*>(widget)) {
            RenderColours(box, control);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            RenderCombo(combo, control);
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            check->setChecked(control.selection == 1);
        } else if (auto* list = qobject_cast<QTreeWidget*>(widget)) {
            RenderList(list, control);
        } else if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr && !control.text.empty()) {
            label->setText(QString::fromStdString(control.text));
        }
        Mark(widget, ShowsOutOfRange(control) ? control.outOfRange : std::string());
        widget->setEnabled(control.enabled);
        widget->setVisible(control.visible);
        // A control's label comes and goes with it.
        if (const auto label = labels_.find(widget); label != labels_.end()) label->second->setVisible(control.visible);
    }
    rendering_ = false;
}

}  // namespace cfg
