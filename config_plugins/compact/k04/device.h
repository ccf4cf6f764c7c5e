#pragma once
// The K04 family's device logic, driven by a model's tables: upload of the
// index and data chains, download of the changed blocks, the host's
// configuration files (raw image online, the instrument's block stream in file
// mode), mode, version and the page kinds present. No Qt: the plug-in
// skeleton's manager owns one of these and adds the pages.
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "dev_manager_interface.h"
#include "image_view.h"
#include "model.h"
#include "plugin_language.h"
#include "refusals.h"

class CModbusR;

namespace k04 {

class DeviceProtocol;

// The configuration object every page points at: the model's image, sized
// once and only ever written in place (the pages keep its bytes).
class Configuration : public CQZConfig {
public:
    explicit Configuration(std::size_t size) : image(size, 0) {}
    std::vector<uint8_t> image;
};

class Device {
public:
    Device(const Model& model, cfg::PluginLanguage language);

    // The page kinds present, as the last complete upload or load found them.
    bool KindPresent(int kind) const;

    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int GetConfigSize() const { return static_cast<int>(model_.configSize); }
    int LoadFromBuffer(const char* data, unsigned length);
    int SaveToBuffer(char* data, unsigned length);
    // The instrument's own configuration is the only source: its chains decide
    // which blocks and channels the image holds, so no new one is made here.
    int InitDefault() { return 0; }
    int SetMode(int mode);
    int SetVersion(std::string version);
    // Whether an upload takes some blocks only from a firmware version on.
    bool VersionMatters() const;
    // Zeroes the blocks' changed marks in a raw image from SaveToBuffer (a
    // block stream carries none).
    void ClearChangeMarks(char* data, unsigned length) const;

    const Model& model() const { return model_; }
    Configuration& Config() { return config_; }
    ImageView Image() { return ImageView(model_, config_.image); }
    int Mode() const { return mode_; }
    int VersionNumber() const { return versionNumber_; }
    cfg::PluginLanguage Language() const { return language_; }

    // The last exception reply of the instrument during a transfer (0 / "" when none).
    int LastErrCode() const { return lastErrCode_; }
    const std::string& LastErrText() const { return lastErrText_; }
    // Why the last transfer or file load or save was refused or failed, when
    // the device logic knows more than the result says ("" otherwise).
    const std::string& LastError() const { return lastError_; }

    // The pause after each write frame (500 ms by default; tests shorten it).
    void SetWritePause(std::chrono::milliseconds pause) { writePause_ = pause; }

private:
    struct UploadState;
    int UploadIndexChain(DeviceProtocol& protocol, UploadState& state);
    int UploadDataChain(DeviceProtocol& protocol, UploadState& state);
    void TakeProtocolError(const DeviceProtocol& protocol);
    int RefuseBrokenChain(const DeviceProtocol& protocol, Refusal refusal, uint32_t offset);
    // Keeps the reason and gives the result.
    int Refuse(int result, Refusal refusal, std::initializer_list<std::string_view> values = {});
    bool Takes(const BlockSlots& row) const;  // an upload of this firmware takes the row's blocks
    void RefreshPresence();

    const Model& model_;
    cfg::PluginLanguage language_;
    Configuration config_;
    std::vector<int> presentKinds_;
    int mode_ = cfg::kOnlineMode;
    int versionNumber_ = 0;
    std::string versionText_;
    int lastErrCode_ = 0;
    std::string lastErrText_;
    std::string lastError_;
    std::chrono::milliseconds writePause_{500};
};

}  // namespace k04
