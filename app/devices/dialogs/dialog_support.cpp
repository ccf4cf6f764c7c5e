/*
 * Wraps the program's text and prompt functions for the Qt dialogs, converting between std::string
 * and QString, and reads checked numbers from edit fields.
 */
#include "devices/dialogs/dialog_support.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "text/common_texts.h"
#include "text/resource_texts.h"
#include "text/user_prompt.h"

namespace devices {

QString DialogText(int dialogId, int controlId) {
    return QString::fromStdString(app_text::DialogText(dialogId, controlId));
}

QString StringText(int stringId) { return QString::fromStdString(app_text::LoadString(stringId)); }

QLabel* MakeLabel(QWidget* parent, int dialogId, int labelId) {
    return Named(new QLabel(DialogText(dialogId, labelId), parent), labelId);
}

std::optional<int> ReadNumber(const QLineEdit* edit, const ValueRange& range, const QString& label) {
    bool ok = false;
    // Parsed as 64 bits so that a number too big for int, such as 3000000000, still reaches the
    // range check.
    const qlonglong value = edit->text().trimmed().toLongLong(&ok);
    if (!ok) {
        Tell(QString::fromStdString(
            app_text::FormatText(app_text::LoadString(IDS_NOT_A_NUMBER), {label.toStdString()})));
        return std::nullopt;
    }
    if (!InRange(range, value)) {
        Tell(StringText(range.messageId));
        return std::nullopt;
    }
    // The range check has to come before this cast to int, which could otherwise change the value.
    return static_cast<int>(value);
}

void AddStringItems(QComboBox* list, int firstStringId, int count) {
    // Needs string ids without gaps: first id 100 and count 3 add the texts 100, 101 and 102.
    for (int i = 0; i < count; ++i) list->addItem(StringText(firstStringId + i));
}

void Tell(const QString& text) {
    app_text::UserPrompt().Warn(text.toStdString(), app_text::LoadString(app_text::IDS_NOTE));
}

}  // namespace devices
