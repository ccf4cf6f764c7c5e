#pragma once
// CCfgDlg: the base of every configuration page. A page is a QWidget created
// hidden as a child of the host's window; the host shows and arranges it.
// Pages have no OK or Apply: every control change goes straight into the image.
#include <QStringList>
#include <QWidget>

class QKeyEvent;

namespace cfg {
class IPageLogic;
}

class CCfgDlg : public QWidget {
    Q_OBJECT

public:
    explicit CCfgDlg(QWidget* parent);
    ~CCfgDlg() override;

    // Fills every control from the image (on the first call also the option
    // lists that depend on the image).
    virtual void LoadPage() = 0;

    // Takes what is still being typed in the page's focused editor into the
    // image, as leaving the editor would, and checks it. The host calls it
    // before every transfer and file save, because the focus-out that comes
    // once the host has disabled the page is no edit. False when the page
    // refused the text: it has shown its message and the stored value again.
    Q_INVOKABLE bool CommitFocusedEditor();

    // The values out of range the page holds (values their fields would not
    // take, which it shows marked), in every place it can show, the first
    // `most` of them, each named for the user: "place > label: value".
    Q_INVOKABLE QStringList OutOfRangeFields(int most);

protected:
    // The page's own commit of `editor`, an enabled widget of the page that
    // has the focus; true when the page took the text (or has nothing to take).
    virtual bool CommitEditor(QWidget* editor);

    // The logic behind the page's controls (nullptr: none).
    virtual cfg::IPageLogic* Logic() { return nullptr; }

    // Enter and Escape never reach the host's window: an embedded page must not
    // close or accept the host's dialog.
    void keyPressEvent(QKeyEvent* event) override;

    bool firstLoad = true;
};

namespace cfg {

// CommitFocusedEditor of a page that a plug-in created. Each plug-in carries
// its own copy of this framework, so the host reaches the operation by its
// name, not through its own copy of the class. True for a widget that is no
// page.
bool CommitFocusedEditor(QWidget* page);

// OutOfRangeFields of a page that a plug-in created, reached the same way;
// none for a widget that is no page.
QStringList OutOfRangeFields(QWidget* page, int most);

}  // namespace cfg
