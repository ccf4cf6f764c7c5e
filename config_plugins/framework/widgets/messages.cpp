/*
 * Shows messages and questions as modal Qt message boxes until a replacement is set. Callers reach
 * the one in use through a single pointer, which starts at the built-in boxes and is never null.
 */
#include "messages.h"

#include <QMessageBox>
#include <QString>

namespace cfg {
namespace {

class MessageBoxes final : public IMessages {
public:
    void Inform(QWidget* parent, const std::string& text) override {
        QMessageBox::information(parent, QString(), QString::fromStdString(text));
    }
    bool Ask(QWidget* parent, const std::string& text) override {
        // A box dismissed without pressing OK counts as Cancel.
        return QMessageBox::question(parent, QString(), QString::fromStdString(text),
                                     QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    }
};

MessageBoxes boxes;
IMessages* current = &boxes;

}  // namespace

IMessages& Messages() { return *current; }

void SetMessages(IMessages* messages) { current = messages != nullptr ? messages : &boxes; }

}  // namespace cfg
