#include "tools/open_preview/open_dialog.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>

#include "tools/open_preview/preview_texts.h"

namespace tools::open_preview {
namespace {

QString PanelText(int control) { return QString::fromStdString(app_text::DialogText(kPanelPreview, control)); }

// The fields in the order the panel lists them.
constexpr int kShownOrder[kFieldCount] = {kFieldModel, kFieldDevice, kFieldAddress, kFieldChannels,
                                          kFieldStart, kFieldEnd,    kFieldInterval};

}  // namespace

CFilePreviewPanel::CFilePreviewPanel(const acquisition::CAnalyzerRegistry& registry, QWidget* parent)
    : QGroupBox(PanelText(kLabelGroup), parent), registry_(registry) {
    setObjectName(QString::number(kPanelPreview));
    auto* form = new QFormLayout(this);
    for (int field : kShownOrder) {
        auto* value = new QLabel(this);
        value->setObjectName(QString::number(field));
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setMinimumWidth(150);
        form->addRow(PanelText(kLabelGroup + 1 + (field - kFirstField)), value);
        fields_[static_cast<size_t>(field - kFirstField)] = value;
    }
}

void CFilePreviewPanel::ShowFile(const QString& path) {
    if (path.isEmpty() || QFileInfo(path).isDir()) return;
    const std::optional<PreviewTexts> texts = ReadFilePreview(path.toStdString(), registry_);
    if (!texts) return;
    for (size_t i = 0; i < fields_.size(); ++i) fields_[i]->setText(QString::fromStdString((*texts)[i]));
}

QString CFilePreviewPanel::FieldText(int field) const {
    return fields_[static_cast<size_t>(field - kFirstField)]->text();
}

CFileDialogEx::CFileDialogEx(QWidget* parent, const QString& folder, const QString& filter,
                             const acquisition::CAnalyzerRegistry& registry)
    : QFileDialog(parent, QString(), folder, filter) {
    setObjectName("openDialog");
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(QFileDialog::AcceptOpen);
    setFileMode(QFileDialog::ExistingFile);
    preview_ = new CFilePreviewPanel(registry, this);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addWidget(preview_, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    connect(this, &QFileDialog::currentChanged, preview_, &CFilePreviewPanel::ShowFile);
    // A file already chosen when the dialog opens is shown at once.
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) preview_->ShowFile(chosen.front());
}

}  // namespace tools::open_preview
