#include "bound_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "messages.h"
#include "numedit/num_edit.h"

namespace cfg {
namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

void RenderCombo(QComboBox* combo, const ControlView& view) {
    QStringList items;
    for (const auto& item : view.items) items << QString::fromStdString(item);
    QStringList shown;
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    if (items != shown) {
        combo->clear();
        combo->addItems(items);
    }
    combo->setCurrentIndex(view.selection);
}

void RenderList(QListWidget* list, const ControlView& view) {
    list->clear();
    for (std::size_t i = 0; i < view.items.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(view.items[i]), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(i < view.checks.size() && view.checks[i] ? Qt::Checked : Qt::Unchecked);
    }
}

}  // namespace

CBoundPage::CBoundPage(QWidget* parent, std::span<const ControlSpec> controls, const TextTable& texts,
                       const numedit::NumEditForm& form, std::unique_ptr<IPageLogic> logic)
    : CCfgDlg(parent), logic_(std::move(logic)) {
    Build(controls, texts, form);
}

QWidget* CBoundPage::Control(int id) const { return findChild<QWidget*>(QString::number(id)); }

void CBoundPage::Build(std::span<const ControlSpec> controls, const TextTable& texts,
                       const numedit::NumEditForm& form) {
    auto* grid = new QGridLayout(this);
    for (const ControlSpec& spec : controls) {
        if (spec.labelId != 0) grid->addWidget(new QLabel(Q(texts.Text(spec.labelId)), this), spec.row, spec.column);
        QWidget* widget = nullptr;
        const int id = spec.id;
        switch (spec.kind) {
            case ControlKind::Label: widget = new QLabel(Q(texts.Text(spec.textId)), this); break;
            case ControlKind::Edit:
            case ControlKind::NumEdit: {
                auto* edit = spec.kind == ControlKind::NumEdit ? new CNumEdit(this, form) : new QLineEdit(this);
                edit->installEventFilter(this);
                connect(edit, &QLineEdit::returnPressed, this,
                        [this, id, edit] { After(logic_->Edit(id, edit->text().toStdString())); });
                connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& text) {
                    if (!rendering_ && logic_->TextChanged(id, text.toStdString())) LoadPage();
                });
                widget = edit;
                break;
            }
            case ControlKind::Combo: {
                auto* combo = new QComboBox(this);
                connect(combo, &QComboBox::activated, this,
                        [this, id](int index) { After(logic_->Select(id, index)); });
                widget = combo;
                break;
            }
            case ControlKind::Check: {
                auto* check = new QCheckBox(Q(texts.Text(spec.textId)), this);
                connect(check, &QCheckBox::clicked, this,
                        [this, id](bool on) { After(logic_->Select(id, on ? 1 : 0)); });
                widget = check;
                break;
            }
            case ControlKind::Button: {
                auto* button = new QPushButton(Q(texts.Text(spec.textId)), this);
                button->setAutoDefault(false);
                connect(button, &QPushButton::clicked, this, [this, id] { After(logic_->Press(id)); });
                widget = button;
                break;
            }
            case ControlKind::CheckList: {
                auto* list = new QListWidget(this);
                connect(list, &QListWidget::itemChanged, this, [this, id, list](QListWidgetItem* item) {
                    if (rendering_) return;
                    logic_->CheckItem(id, list->row(item), item->checkState() == Qt::Checked);
                });
                widget = list;
                break;
            }
        }
        if (id != 0) widget->setObjectName(QString::number(id));
        grid->addWidget(widget, spec.row, spec.column + (spec.labelId != 0 ? 1 : 0));
    }
}

bool CBoundPage::CommitEdit(QObject* widget) {
    auto* edit = qobject_cast<QLineEdit*>(widget);
    bool numbered = false;
    const int id = edit != nullptr ? edit->objectName().toInt(&numbered) : 0;
    if (!numbered || !edit->isEnabled()) return true;
    return After(logic_->Edit(id, edit->text().toStdString()));
}

bool CBoundPage::CommitEditor(QWidget* editor) { return CommitEdit(editor); }

bool CBoundPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && !rendering_) CommitEdit(watched);
    return CCfgDlg::eventFilter(watched, event);
}

bool CBoundPage::After(const Outcome& outcome) {
    if (!outcome.message.empty()) {
        // The message box takes the focus from the edit: that is no new edit.
        rendering_ = true;
        Messages().Inform(this, outcome.message);
        rendering_ = false;
    }
    LoadPage();
    return outcome.message.empty();
}

void CBoundPage::LoadPage() {
    firstLoad = false;
    Render(logic_->View());
}

void CBoundPage::Render(const PageView& view) {
    rendering_ = true;
    for (const auto& [id, control] : view) {
        QWidget* widget = Control(id);
        if (widget == nullptr) continue;
        const QSignalBlocker blocker(widget);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            const QString text = QString::fromStdString(control.text);
            if (edit->text() != text) edit->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            RenderCombo(combo, control);
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
            check->setChecked(control.selection == 1);
        } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
            RenderList(list, control);
        }
        widget->setEnabled(control.enabled);
        widget->setVisible(control.visible);
    }
    rendering_ = false;
}

}  // namespace cfg
