#pragma once
// CK04T77xManager: the K04T77x device manager the host gets from the factory.
// The device logic is K04T77xDevice; this class adds the pages. Pages exist for
// the input and record kinds; a kind without a page (math) is never counted.
#include <QPointer>
#include <array>

#include "cfg_dlg.h"
#include "dev_manager_interface.h"
#include "k04t77x_device.h"
#include "text_table.h"

namespace k04t77x {

class CK04T77xManager final : public IDevManager {
public:
    explicit CK04T77xManager(const cfg::TextTable& texts);
    ~CK04T77xManager() override;

    int GetPageCount() override;
    QWidget* CreatePage(int index, QWidget* parent) override;
    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) override;
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel) override;
    int GetConfigSize() override;
    int LoadFromBuffer(const char* data, unsigned length) override;
    int SaveToBuffer(char* data, unsigned length) override;
    int InitDefault() override;
    int SetMode(int mode) override;
    int SetVersion(std::string version) override;

    K04T77xDevice& Device() { return device_; }

private:
    // The page kinds present now that have a page, in host page order.
    int PageKind(int index) const;

    const cfg::TextTable& texts_;
    K04T77xDevice device_;
    std::array<QPointer<CCfgDlg>, 3> pages_;
};

}  // namespace k04t77x
