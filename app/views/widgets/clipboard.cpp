/*
 * Gives the clipboard one QMimeData with the text both as GBK bytes and as Unicode; the clipboard
 * takes ownership, so it is not deleted here.
 */
#include "views/widgets/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include "platform/codepage.h"

namespace views {

void PutTextOnClipboard(const std::string& gbk) {
    if (gbk.empty()) return;
    auto* data = new QMimeData;
    data->setData(kGbkTextMime, QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size())));
    data->setText(QString::fromStdString(platform::GbkToUtf8(gbk)));
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace views
