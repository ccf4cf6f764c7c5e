#pragma once
// One port's block in the device list: draws the port row and its instrument
// rows, and handles their clicks and the port and instrument menus.
#include <QWidget>

#include "devices/core/menu_rules.h"

namespace acquisition {
class CQZModule;
class CQZEquip;
}  // namespace acquisition

namespace devices {

class CDevListDlg;

class CDevListItem : public QWidget {
    Q_OBJECT
public:
    CDevListItem(CDevListDlg& pane, int portId, QWidget* parent);

    int PortId() const { return portId_; }
    // The port; null once it has left the list.
    acquisition::CQZModule* Port() const;
    // The instrument at an instrument row; null when there is none.
    acquisition::CQZEquip* InstrumentAt(int row) const;

    // What the menus grey for the port, or for the instrument at a row.
    GreyedCommands PortGreyed() const;
    GreyedCommands InstrumentGreyed(int row) const;
    // Builds the menu with its greyed items; commands run on this item.
    void BuildPortMenu(QMenu& menu);
    void BuildInstrumentMenu(QMenu& menu, int row);

    // The menus' commands: the port's (target the port) or the instrument's at
    // the row. A greyed command does nothing.
    void RunPortCommand(int command);
    void RunInstrumentCommand(int command, int row);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void ModifyPort(acquisition::CQZModule& port);
    void DeletePort(acquisition::CQZModule& port);
    void ModifyDevice(acquisition::CQZModule& port, acquisition::CQZEquip& instrument);
    void DeleteDevice(acquisition::CQZModule& port, acquisition::CQZEquip& instrument);
    void StopTarget(acquisition::CQZModule& port, int target);
    void Changed();

    CDevListDlg& pane_;
    const int portId_;
};

}  // namespace devices
