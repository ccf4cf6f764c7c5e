#include "devices/pane/block_painter.h"

#include <QFont>
#include <QPainter>
#include <string>

#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "devices/core/device_texts.h"
#include "devices/core/pane_model.h"
#include "text/resource_texts.h"

namespace devices {
namespace {

QColor Colour(uint32_t rgb) { return QColor::fromRgb(rgb); }

QFont LineFont(bool first) {
    QFont font("Microsoft YaHei");
    font.setPixelSize(18);
    font.setWeight(first ? QFont::DemiBold : QFont::Normal);
    font.setItalic(first);
    return font;
}

// A one-pixel frame: `topLeft` on the top and left edges, `bottomRight` on the others.
void Frame(QPainter& painter, const QRect& box, uint32_t topLeft, uint32_t bottomRight) {
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    painter.setPen(Colour(topLeft));
    painter.drawLine(l, t, r, t);
    painter.drawLine(l, t, l, b);
    painter.setPen(Colour(bottomRight));
    painter.drawLine(l, b, r, b);
    painter.drawLine(r, t, r, b);
}

void Texts(QPainter& painter, int x, int y, const QString& first, const QString& second) {
    painter.setPen(Qt::black);
    painter.setFont(LineFont(true));
    painter.drawText(QRect(x, y, 4000, 24), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, first);
    painter.setFont(LineFont(false));
    painter.drawText(QRect(x, y + 24, 4000, 24), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, second);
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void DrawPortBlock(QPainter& painter, const acquisition::CQZModule& port, int width) {
    const QRect portRow(0, 0, width, kRowHeight);
    painter.fillRect(portRow, Colour(kPortBackground));
    if (const std::optional<int> progress = PortProgress(port)) {
        painter.fillRect(QRect(1, 1, ProgressWidth(width, *progress), kRowHeight - 2), Colour(kProgressColour));
    }
    Frame(painter, portRow, kFrameDark, kFrameLight);
    Frame(painter, portRow.adjusted(2, 2, -2, -2), kFrameLight, kFrameDark);
    Texts(painter, 4, 3, QString("%1[%2]").arg(Q(port.Name()), Q(port.LinkIdentity())), Q(port.StatusText()));

    if (port._bExpanded == 0) return;
    int top = kRowHeight;
    port.ForEachDevice([&](const acquisition::CQZEquip& instrument) {
        const QRect box(2, top + 2, width - 4, kRowHeight - 4);
        painter.fillRect(box, Colour(kInstrumentBase));
        QString second;
        if (instrument.Disabled()) {
            second = Q(app_text::LoadString(IDS_DEVICE_DISABLED));
        } else {
            const InstrumentLook look =
                LookOf(instrument.State(), instrument.CommStatus(), false, instrument._nProgress.load());
            painter.fillRect(box, Colour(look.fill));
            if (look.progress) {
                painter.fillRect(QRect(1, top + 1, ProgressWidth(width, *look.progress), kRowHeight - 2),
                                 Colour(kProgressColour));
            }
            second = Q(instrument.StatusText());
        }
        const QRect frame(1, top + 1, width - 2, kRowHeight - 2);
        Frame(painter, frame, kFrameLight, kFrameDark);
        Frame(painter, frame.adjusted(1, 1, -1, -1), kFrameDark, kFrameLight);
        Texts(painter, frame.left() + 2 + 10, top + 3,
              QString("%1[%2]").arg(Q(instrument.Name())).arg(instrument.Address()), second);
        top += kRowHeight;
    });
}

}  // namespace devices
