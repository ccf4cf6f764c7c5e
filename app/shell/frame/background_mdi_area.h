#pragma once
// The MDI client with the program's grey background and its embossed title
// text in a band at the top.
#include <QMdiArea>

namespace frame {

// [AppSet] BKWndText_<language>, or "QVX", a blank, the version and string 2101.
QString BackgroundText();

class BackgroundMdiArea : public QMdiArea {
    Q_OBJECT
public:
    explicit BackgroundMdiArea(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace frame
