/*
 * Paints one port's block from the top down in rows of fixed height, and works out from the same
 * pieces whether a row was cut. DrawPortBlock and CutRowText both take their strings from
 * PortTexts or InstrumentTexts and cut them with Fitted to the same room, so the tooltip agrees
 * with what was painted. Nothing is kept between calls: names, states and progress are read from
 * the port at each call.
 */
#include "devices/pane/block_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <string>

#include "acquisition/instrument.h"
#include "acquisition/port.h"
#include "controls/line_font.h"
#include "devices/core/device_texts.h"
#include "devices/core/pane_model.h"
#include "text/resource_texts.h"

namespace devices {
namespace {

QColor Colour(uint32_t rgb) { return QColor::fromRgb(rgb); }

// The first line is semi-bold italic, the second plain. Drawing and measuring both take the font
// from here; a change made in only one of them would cut texts at the wrong width.
QFont LineFont(bool first) {
    QFont font("Microsoft YaHei");
    font.setWeight(first ? QFont::DemiBold : QFont::Normal);
    font.setItalic(first);
    return app_controls::WithLineHeight(font, 18);
}

// A one-pixel frame: `topLeft` on the top and left edges, `bottomRight` on the others.
void Frame(QPainter& painter, const QRect& box, uint32_t topLeft, uint32_t bottomRight) {
    // QRect's right and bottom are the last pixels inside the box: a box at 0 and 100 wide gives r
    // = 99. The shared corners at top right and bottom left end in the second colour, which is
    // drawn last.
    const int l = box.left(), t = box.top(), r = box.right(), b = box.bottom();
    painter.setPen(Colour(topLeft));
    painter.drawLine(l, t, r, t);
    painter.drawLine(l, t, l, b);
    painter.setPen(Colour(bottomRight));
    painter.drawLine(l, b, r, b);
    painter.drawLine(r, t, r, b);
}

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The two lines of a row and where they start.
struct RowTexts {
    QString first;
    QString second;
    int x = 0;
};

// Where a row's texts start: the port's at its frame, an instrument's
// indented inside its frame; none comes nearer the right edge than the margin.
constexpr int kPortTextX = 4;
constexpr int kInstrumentTextX = 13;
constexpr int kTextMargin = 4;

// Cut in the middle: port names are device paths, often long
// (/dev/serial/by-id/...), that end in what tells two ports apart, and a
// row's first line ends in its link or address.

QString Fitted(const QString& text, bool first, int room) {
    // A very narrow pane makes the room negative, so it is raised to 0 before measuring.
    return QFontMetrics(LineFont(first)).elidedText(text, Qt::ElideMiddle, std::max(room, 0));
}

void Texts(QPainter& painter, const RowTexts& texts, int y, int width) {
    // For a block 200 wide a port's text gets 200 - 4 - 4 = 192 pixels and an instrument's 200 -
    // 13 - 4 = 183. CutRowText must use the same sum.
    const int room = width - texts.x - kTextMargin;
    painter.setPen(Qt::black);
    painter.setFont(LineFont(true));
    painter.drawText(QRect(texts.x, y, room, 24), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     Fitted(texts.first, true, room));
    painter.setFont(LineFont(false));
    painter.drawText(QRect(texts.x, y + 24, room, 24), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     Fitted(texts.second, false, room));
}

RowTexts PortTexts(const acquisition::CQZModule& port) {
    // Both values go in with one arg call, so a port name that itself contains %2 is not filled in
    // a second time.
    return {QString("%1[%2]").arg(Q(port.Name()), Q(port.LinkIdentity())), Q(port.StatusText()), kPortTextX};
}

RowTexts InstrumentTexts(const acquisition::CQZEquip& instrument) {
    return {QString("%1[%2]").arg(Q(instrument.Name())).arg(instrument.Address()),
            Q(instrument.Disabled() ? app_text::LoadString(IDS_DEVICE_DISABLED) : instrument.StatusText()),
            kInstrumentTextX};
}

}  // namespace

void DrawPortBlock(QPainter& painter, const acquisition::CQZModule& port, int width) {
    const QRect portRow(0, 0, width, kRowHeight);
    painter.fillRect(portRow, Colour(kPortBackground));
    // The progress bar is filled before the frames and texts, which then stay visible on top of
    // it.
    if (const std::optional<int> progress = PortProgress(port)) {
        painter.fillRect(QRect(1, 1, ProgressWidth(width, *progress), kRowHeight - 2), Colour(kProgressColour));
    }
    Frame(painter, portRow, kFrameDark, kFrameLight);
    Frame(painter, portRow.adjusted(2, 2, -2, -2), kFrameLight, kFrameDark);
    Texts(painter, PortTexts(port), 3, width);

    if (port._bExpanded == 0) return;
    int top = kRowHeight;
    port.ForEachDevice([&](const acquisition::CQZEquip& instrument) {
        const QRect box(2, top + 2, width - 4, kRowHeight - 4);
        painter.fillRect(box, Colour(kInstrumentBase));
        // A disabled instrument keeps the base colour: its state and progress are not looked at.
        if (!instrument.Disabled()) {
            const InstrumentLook look =
                LookOf(instrument.State(), instrument.CommStatus(), false, instrument._nProgress.load());
            painter.fillRect(box, Colour(look.fill));
            if (look.progress) {
                painter.fillRect(QRect(1, top + 1, ProgressWidth(width, *look.progress), kRowHeight - 2),
                                 Colour(kProgressColour));
            }
        }
        const QRect frame(1, top + 1, width - 2, kRowHeight - 2);
        Frame(painter, frame, kFrameLight, kFrameDark);
        Frame(painter, frame.adjusted(1, 1, -1, -1), kFrameDark, kFrameLight);
        Texts(painter, InstrumentTexts(instrument), top + 3, width);
        // The first instrument row starts at kRowHeight, the second at twice that, and so on below
        // the port row.
        top += kRowHeight;
    });
}

QString CutRowText(const acquisition::CQZModule& port, int instrumentRow, int width) {
    RowTexts texts;
    if (instrumentRow < 0) {
        texts = PortTexts(port);
    } else {
        const int id = port.GetChildIdAt(instrumentRow);
        const acquisition::CQZEquip* instrument = id < 0 ? nullptr : port.FindDevice(id);
        if (instrument == nullptr) return {};
        texts = InstrumentTexts(*instrument);
    }
    const int room = width - texts.x - kTextMargin;
    // elidedText returns a text that fits unchanged, so comparing with the original tells whether
    // it was cut.
    if (Fitted(texts.first, true, room) == texts.first && Fitted(texts.second, false, room) == texts.second) return {};
    return texts.second.isEmpty() ? texts.first : texts.first + "\n" + texts.second;
}

}  // namespace devices
