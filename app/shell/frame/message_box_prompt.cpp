/*
 * Shows the program's notices and questions as message boxes and turns the button pressed into the
 * caller's answer. Warnings and three-way questions without details pass an empty string to their
 * WithDetails variants, which meet in RunBox; Inform and AskOkCancel use Qt's static calls
 * instead. A call returns only once its box is closed, but the box runs its own event loop, so
 * timers and posted events are still handled meanwhile.
 */
#include "shell/frame/message_box_prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace frame {
namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// A box over the active window; the details, when there are any, behind its
// "Show Details" button.
int RunBox(QMessageBox::Icon icon, const std::string& text, const std::string& details, const std::string& caption,
           QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton) {
    // With a modal dialog open, the active window is that dialog, so the box stacks on it and not
    // behind it. Without an active window the parent is null and the box stands alone.
    QMessageBox box(icon, Q(caption), Q(text), buttons, QApplication::activeWindow());
    box.setDefaultButton(defaultButton);
    if (!details.empty()) box.setDetailedText(Q(details));
    return box.exec();
}

}  // namespace

void MessageBoxPrompt::Inform(const std::string& text, const std::string& caption) {
    QMessageBox::information(QApplication::activeWindow(), Q(caption), Q(text));
}

void MessageBoxPrompt::Warn(const std::string& text, const std::string& caption) {
    WarnWithDetails(text, std::string(), caption);
}

void MessageBoxPrompt::WarnWithDetails(const std::string& text, const std::string& details,
                                       const std::string& caption) {
    RunBox(QMessageBox::Warning, text, details, caption, QMessageBox::Ok, QMessageBox::Ok);
}

app_text::PromptAnswer MessageBoxPrompt::AskYesNoCancel(const std::string& text, const std::string& caption) {
    return AskYesNoCancelWithDetails(text, std::string(), caption);
}

app_text::PromptAnswer MessageBoxPrompt::AskYesNoCancelWithDetails(const std::string& text, const std::string& details,
                                                                   const std::string& caption) {
    // Cancel is the default, so a stray Enter chooses neither Yes nor No.
    const int button = RunBox(QMessageBox::Question, text, details, caption,
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (button == QMessageBox::Yes) return app_text::PromptAnswer::Yes;
    if (button == QMessageBox::No) return app_text::PromptAnswer::No;
    // Escape or closing the box also ends here.
    return app_text::PromptAnswer::Cancel;
}

bool MessageBoxPrompt::AskOkCancel(const std::string& text, const std::string& caption) {
    // Only an explicit OK gives true; Escape and closing count as Cancel.
    return QMessageBox::question(QApplication::activeWindow(), Q(caption), Q(text),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace frame
