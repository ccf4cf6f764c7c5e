#pragma once
// For the tests of the K04 pages as Qt widgets: the messages a page shows,
// recorded instead of shown; a control found by its number; an edit left as a
// user leaves it, so that the page takes what was typed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "messages.h"

namespace k04test {

class RecordedMessages final : public cfg::IMessages {
public:
    void Inform(QWidget*, const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

template <class T>
T* Find(QWidget* page, int id) {
    auto* widget = page->findChild<T*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

inline void LeaveEdit(QLineEdit* edit, const char* text) {
    if (edit == nullptr) return;
    edit->setText(text);
    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(edit, &focusOut);
}

}  // namespace k04test
