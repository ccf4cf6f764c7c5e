#include "tools/open_preview/open_dialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTreeView>
#include <algorithm>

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
    // The panel keeps its own width; the file list and "查找范围" take the rest.
    preview_->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) {
        grid->addWidget(preview_, 0, grid->columnCount(), grid->rowCount(), 1);
    }
    connect(this, &QFileDialog::currentChanged, preview_, &CFilePreviewPanel::ShowFile);
    // A folder's path too long for "查找范围" is cut there; its tooltip gives it whole.
    if (auto* lookIn = findChild<QComboBox*>("lookInCombo")) {
        lookIn->setToolTip(QDir::toNativeSeparators(directory().absolutePath()));
        connect(this, &QFileDialog::directoryEntered, lookIn,
                [lookIn](const QString& entered) { lookIn->setToolTip(QDir::toNativeSeparators(entered)); });
    }
    // The list's size, type and date columns as wide as their texts.
    if (auto* details = findChild<QTreeView*>("treeView")) {
        for (int column = 1; column < details->header()->count(); ++column) {
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
    // A file already chosen when the dialog opens is shown at once.
    const QStringList chosen = selectedFiles();
    if (!chosen.isEmpty()) preview_->ShowFile(chosen.front());
}

void CFileDialogEx::showEvent(QShowEvent* event) {
    if (!sized_) {
        sized_ = true;
        // The file dialog's own size leaves no room for the panel beside its
        // list and shows the folder's path cut in "查找范围": the box gets the
        // path's width (at most half the screen) and the dialog what its
        // parts then ask for.
        if (auto* lookIn = findChild<QComboBox*>("lookInCombo")) {
            const QFontMetrics metrics = lookIn->fontMetrics();
            const int path = metrics.horizontalAdvance(lookIn->toolTip()) + lookIn->iconSize().width();
            const int half = screen() != nullptr ? screen()->availableGeometry().width() / 2 : 640;
            lookIn->setMinimumWidth(std::min(half, path + 3 * metrics.height()));
        }
        resize(std::max(width(), sizeHint().width()), height());
    }
    QFileDialog::showEvent(event);
}

}  // namespace tools::open_preview
