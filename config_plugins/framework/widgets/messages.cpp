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
};

MessageBoxes boxes;
IMessages* current = &boxes;

}  // namespace

IMessages& Messages() { return *current; }

void SetMessages(IMessages* messages) { current = messages != nullptr ? messages : &boxes; }

}  // namespace cfg
