#pragma once
// The T-series device logic over a model's descriptor table: upload into a
// scratch image taken only when complete, download of every writable block
// followed by the commit word, the host's configuration files with their
// lengths checked, and the defaults. No Qt: the plug-in skeleton's manager
// owns one of these and adds the pages.
#include <atomic>
#include <string>

#include "dev_manager_interface.h"
#include "text_table.h"
#include "tseries_image.h"
#include "tseries_model.h"

class CModbusR;

namespace tseries {

// The configuration object every page points at.
class Configuration : public CQZConfig {
public:
    explicit Configuration(std::size_t size) : image(size) {}
    Image image;
};

class Device {
public:
    // Download looks at the cancel cell between blocks and then commits nothing.
    static constexpr bool kDownloadCancellable = true;

    Device(const Model& model, const cfg::TextTable& texts);

    bool KindPresent(int kind) const;

    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int GetConfigSize() const { return static_cast<int>(model_.configSize); }
    int LoadFromBuffer(const char* data, unsigned length);
    int SaveToBuffer(char* data, unsigned length);
    int InitDefault();
    // The T-series managers behave the same online and in file mode, and for
    // every firmware version.
    int SetMode(int) { return 0; }
    int SetVersion(std::string) { return 0; }

    const Model& model() const { return model_; }
    const cfg::TextTable& Texts() const { return texts_; }
    Configuration& Config() { return config_; }
    Image& image() { return config_.image; }
    const Image& image() const { return config_.image; }
    int ChannelCount() const { return InputChannelCount(model_, config_.image); }

    // Why the last transfer was refused or failed, for the user ("" when it was not).
    const std::string& LastError() const { return lastError_; }

private:
    const Model& model_;
    const cfg::TextTable& texts_;
    Configuration config_;
    std::string lastError_;
};

}  // namespace tseries
