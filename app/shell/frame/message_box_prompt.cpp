#include "shell/frame/message_box_prompt.h"

#include <QApplication>
#include <QMessageBox>

namespace frame {
namespace {
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

void MessageBoxPrompt::Inform(const std::string& text, const std::string& caption) {
    QMessageBox::information(QApplication::activeWindow(), Q(caption), Q(text));
}

void MessageBoxPrompt::Warn(const std::string& text, const std::string& caption) {
    QMessageBox::warning(QApplication::activeWindow(), Q(caption), Q(text));
}

app_text::PromptAnswer MessageBoxPrompt::AskYesNoCancel(const std::string& text, const std::string& caption) {
    const auto button =
        QMessageBox::question(QApplication::activeWindow(), Q(caption), Q(text),
                              QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Cancel);
    if (button == QMessageBox::Yes) return app_text::PromptAnswer::Yes;
    if (button == QMessageBox::No) return app_text::PromptAnswer::No;
    return app_text::PromptAnswer::Cancel;
}

bool MessageBoxPrompt::AskOkCancel(const std::string& text, const std::string& caption) {
    return QMessageBox::question(QApplication::activeWindow(), Q(caption), Q(text),
                                 QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel) == QMessageBox::Ok;
}

}  // namespace frame
