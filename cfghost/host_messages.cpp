/*
 * Routes the host's messages through one process-wide pointer, which leads to the built-in Qt
 * dialogs unless SetHostMessages has put another object there. Callers reach it through
 * HostMessages; the language setting touches only the built-in dialogs.
 */
#include "host_messages.h"

#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace cfghost {
namespace {

class Dialogs final : public IHostMessages {
public:
    void Inform(QWidget* parent, const QString& text) override { Show(QMessageBox::Information, parent, text); }
    void Warn(QWidget* parent, const QString& text) override { Show(QMessageBox::Warning, parent, text); }
    // Cancel is the default button, so Enter alone does not confirm, and closing the box counts as
    // a refusal.
    bool Confirm(QWidget* parent, const QString& question) override {
        QMessageBox box(QMessageBox::Question, QStringLiteral("cfghost"), question, QMessageBox::NoButton, parent);
        QPushButton* ok = box.addButton(Text(HostText::kOk, language), QMessageBox::AcceptRole);
        box.setDefaultButton(box.addButton(Text(HostText::kCancel, language), QMessageBox::RejectRole));
        box.exec();
        return box.clickedButton() == ok;
    }
    // On cancel, answer keeps the proposal. On OK it is trimmed, so " 1156 " becomes "1156", and
    // it may be empty although the result is true.
    bool AskText(QWidget* parent, const QString& question, QString& answer) override {
        QInputDialog dialog(parent);
        dialog.setWindowTitle(QStringLiteral("cfghost"));
        dialog.setLabelText(question);
        dialog.setTextValue(answer);
        dialog.setOkButtonText(Text(HostText::kOk, language));
        dialog.setCancelButtonText(Text(HostText::kCancel, language));
        if (dialog.exec() != QDialog::Accepted) return false;
        answer = dialog.textValue().trimmed();
        return true;
    }

    HostLanguage language = HostLanguage::kEnglish;

private:
    void Show(QMessageBox::Icon icon, QWidget* parent, const QString& text) const {
        QMessageBox box(icon, QStringLiteral("cfghost"), text, QMessageBox::NoButton, parent);
        box.addButton(Text(HostText::kOk, language), QMessageBox::AcceptRole);
        box.exec();
    }
};

Dialogs dialogs;
IHostMessages* current = &dialogs;

}  // namespace

IHostMessages& HostMessages() { return *current; }

// The pointer is not owned: a replacement must stay alive until another call takes it out.
void SetHostMessages(IHostMessages* messages) { current = messages != nullptr ? messages : &dialogs; }

void SetDialogLanguage(HostLanguage language) { dialogs.language = language; }

}  // namespace cfghost
