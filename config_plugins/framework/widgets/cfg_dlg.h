#pragma once
// CCfgDlg: the base of every configuration page. A page is a QWidget created
// hidden as a child of the host's window; the host shows and arranges it.
// Pages have no OK or Apply: every control change goes straight into the image.
#include <QWidget>

class QKeyEvent;

class CCfgDlg : public QWidget {
    Q_OBJECT

public:
    explicit CCfgDlg(QWidget* parent);
    ~CCfgDlg() override;

    // Fills every control from the image (on the first call also the option
    // lists that depend on the image).
    virtual void LoadPage() = 0;

protected:
    // Enter and Escape never reach the host's window: an embedded page must not
    // close or accept the host's dialog.
    void keyPressEvent(QKeyEvent* event) override;

    bool firstLoad = true;
};
