#pragma once
// The window's status line: one line that says what was done last, cut short
// with an ellipsis to the room the window gives it, so that a long reason
// never widens the window or pushes the progress bar and Cancel aside. Its
// tooltip holds the whole of what was said.
#include <QLabel>
#include <QString>

namespace cfghost {

class StatusLabel : public QLabel {
public:
    explicit StatusLabel(QWidget* parent);

    // `line` on the status line (line breaks drawn as spaces); `whole`, or
    // the line when there is no more to it, as its tooltip.
    void Say(const QString& line, const QString& whole = {});
    // The line as drawn: elided to the width it has.
    QString Shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace cfghost
