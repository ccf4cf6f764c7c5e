#pragma once
// What the device dialogs share: their texts, labelled controls with the old
// resources' ids as object names, whole-number edits read with a clear
// message, and the messages themselves.
#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "devices/core/setting_checks.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace devices {

QString DialogText(int dialogId, int controlId);
QString StringText(int stringId);

// A control named by its id, so tests and screenshots find it.
template <class W>
W* Named(W* widget, int id) {
    widget->setObjectName(QString::number(id));
    return widget;
}

// A label from the dialog's texts, named by its id.
QLabel* MakeLabel(QWidget* parent, int dialogId, int labelId);

// The edit's whole number within the range; otherwise the user is told
// (naming the label) and nothing comes back.
std::optional<int> ReadNumber(const QLineEdit* edit, const ValueRange& range, const QString& label);

// Fills a drop-down list with the texts of consecutive string ids.
void AddStringItems(QComboBox* list, int firstStringId, int count);

// A warning box with the note caption.
void Tell(const QString& text);

}  // namespace devices
