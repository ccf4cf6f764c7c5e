#pragma once
// The T-series and K55 device logic over a model's descriptor: upload into a
// scratch image taken only when complete, download of every writable block
// (its derived bytes first) followed by the commit word, the host's
// configuration files in the model's buffer forms, the defaults, and which of
// the model's pages the image shows. No Qt: the plug-in skeleton's manager
// owns one of these and adds the pages.
#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "dev_manager_interface.h"
#include "guard_values.h"
#include "text_table.h"
#include "transfer_cells.h"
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
    // Both transfers look at the cancel cell between blocks, and a download
    // then commits nothing.
    static constexpr cfg::CancelRule kCancelRule = cfg::CancelRule::kWhenOne;
    static constexpr bool kDownloadCancellable = true;

    Device(const Model& model, const cfg::TextTable& texts);

    // Whether the model has a page of this kind and the image, as the last
    // upload, load or default configuration left it, shows it.
    bool KindPresent(int kind) const;

    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int GetConfigSize() const { return static_cast<int>(model_.configSize.Of(texts_.language)); }
    // A buffer of one of the model's forms or of its configuration size in
    // either build; anything else is refused (0) and changes nothing.
    int LoadFromBuffer(const char* data, unsigned length);
    int SaveToBuffer(char* data, unsigned length);
    int InitDefault();
    // The T-series managers behave the same online and in file mode, and for
    // every firmware version.
    int SetMode(int) { return 0; }
    int SetVersion(std::string) { return 0; }

    const Model& model() const { return model_; }
    const Variant& variant() const { return model_.variant.Of(texts_.language); }
    const cfg::TextTable& Texts() const { return texts_; }
    Configuration& Config() { return config_; }
    Image& image() { return config_.image; }
    const Image& image() const { return config_.image; }
    int ChannelCount() const { return InputChannelCount(model_, config_.image); }

    // Why the last transfer was refused or failed: a guard value, or the block
    // whose frame failed and why ("" when it succeeded).
    const std::string& LastError() const { return lastError_; }
    // Whether the last download was stopped once its commit frame had gone
    // out: the instrument may have taken the configuration.
    bool CommitInDoubt() const { return commitInDoubt_; }

private:
    struct Guards {
        GuardValue word;  // where the commit word came from, for a reason
        uint16_t commitWord;
        uint32_t checksumAddend;
    };
    // The guard values of a download, or nothing (and the reason in lastError_).
    std::optional<Guards> ReadGuards();
    void RefreshPresence();

    const Model& model_;
    const cfg::TextTable& texts_;
    Configuration config_;
    std::vector<int> shownPages_;
    std::string lastError_;
    bool commitInDoubt_ = false;
};

}  // namespace tseries
