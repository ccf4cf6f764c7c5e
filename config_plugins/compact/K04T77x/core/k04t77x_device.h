#pragma once
// Everything of the K04T77x device manager except its pages: the image, upload
// of the index and data chains, download of the changed blocks, the host's
// configuration files (raw image online, the instrument's block stream in file
// mode), mode and version. The plug-in's Qt manager owns one of these, forwards
// the IDevManager operations to it and adds CreatePage, using PageKindAt and
// Config().
#include <atomic>
#include <chrono>
#include <string>

#include "k04t77x_image.h"
#include "plugin_language.h"

class CModbusR;
namespace k04 {
class DeviceProtocol;
}

namespace k04t77x {

class K04T77xDevice {
public:
    explicit K04T77xDevice(cfg::PluginLanguage language);

    // The page kinds present now, counted in the order input, math, record:
    // PageKindAt(i) is the kind of host page i, or -1 outside 0 .. GetPageCount()-1.
    int GetPageCount() const { return pageCount_; }
    int PageKindAt(int index) const;

    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int GetConfigSize() const { return kImageSize; }
    int LoadFromBuffer(const char* data, unsigned length);
    int SaveToBuffer(char* data, unsigned length);
    int InitDefault() { return 1; }  // the instrument's own configuration is the only source
    int SetMode(int mode);
    int SetVersion(std::string version);

    CK04T77xCfg& Config() { return config_; }
    const K04T77xImage& Image() const { return config_.image; }
    K04T77xImage& Image() { return config_.image; }
    int Mode() const { return mode_; }
    int VersionNumber() const { return versionNumber_; }
    const std::string& VersionText() const { return versionText_; }

    bool InputPresent() const { return inputPresent_; }
    bool MathPresent() const { return mathPresent_; }
    bool RecordPresent() const { return recordPresent_; }

    // The last exception reply of the instrument during a transfer (0 / "" when none).
    int LastErrCode() const { return lastErrCode_; }
    const std::string& LastErrText() const { return lastErrText_; }

    // The pause after each write frame (500 ms by default; tests shorten it).
    void SetWritePause(std::chrono::milliseconds pause) { writePause_ = pause; }

private:
    // The cells a transfer reports through: the caller's, or cells of its own
    // when the caller passed none; both start at 0.
    struct TransferCells {
        TransferCells(std::atomic<int>* progressCell, std::atomic<int>* cancelCell);
        std::atomic<int> ownProgress{0};
        std::atomic<int> ownCancel{0};
        std::atomic<int>* progress;
        std::atomic<int>* cancel;
    };
    // Starts a transfer: fresh cells and no error text from an earlier one.
    void BeginTransfer();

    struct UploadState;
    int UploadIndexChain(k04::DeviceProtocol& protocol, UploadState& state, std::atomic<int>* progress,
                         std::atomic<int>* cancel);
    int UploadDataChain(k04::DeviceProtocol& protocol, UploadState& state, std::atomic<int>* progress,
                        std::atomic<int>* cancel);
    void RefreshPresence();

    CK04T77xCfg config_;
    cfg::PluginLanguage language_;
    bool inputPresent_ = false;
    bool mathPresent_ = false;
    bool recordPresent_ = false;
    int pageCount_ = 0;
    int mode_ = cfg::kOnlineMode;
    int versionNumber_ = 0;
    std::string versionText_;
    int lastErrCode_ = 0;
    std::string lastErrText_;
    std::chrono::milliseconds writePause_{500};
};

}  // namespace k04t77x
