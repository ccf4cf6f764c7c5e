#pragma once
// The device logic of every compact meter, over its model's table: the image,
// its transfers (the register map's, or the model's own), its files of exactly
// the image's size, a new configuration, and the refusals that keep an image
// the meter could not run with from being downloaded.
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "dev_manager_interface.h"
#include "meter_model.h"
#include "text_table.h"

namespace meter {

class Device {
public:
    Device(const Model& model, const cfg::TextTable& texts);

    bool KindPresent(int) const { return true; }
    // The image changes only when the whole of it was read.
    int Upload(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    // Refuses (2) an image the model's checks refuse, saying why in LastError.
    int Download(CModbusR* link, std::atomic<int>* progress, std::atomic<int>* cancel);
    int GetConfigSize() const { return static_cast<int>(image_.size()); }
    // Refuses a file the image cannot hold; the image stays as it was.
    int LoadFromBuffer(const char* data, unsigned length);
    int SaveToBuffer(char* data, unsigned length) const;
    int InitDefault();
    int SetMode(int) { return 0; }
    int SetVersion(const std::string&) { return 0; }
    void SetCommandLink(ICommandLink* link) { commandLink_ = link; }

    std::span<uint8_t> Image() { return image_; }
    std::span<const uint8_t> Image() const { return image_; }
    // A word of the image at a byte offset, and a holding register of the map.
    uint16_t Word(std::size_t offset) const;
    void SetWord(std::size_t offset, uint16_t value);
    uint16_t Register(uint16_t reg) const { return Word(OffsetOf(reg)); }
    void SetRegister(uint16_t reg, uint16_t value) { SetWord(OffsetOf(reg), value); }

    const Model& model() const { return model_; }
    ICommandLink* CommandLink() const { return commandLink_; }
    const cfg::TextTable& Texts() const { return texts_; }
    // Why the last transfer or file load was refused or failed ("" when it was not).
    const std::string& LastError() const { return lastError_; }
    void Refuse(std::string why) { lastError_ = std::move(why); }

private:
    std::size_t OffsetOf(uint16_t reg) const { return 2u * (reg - model_.registers.first); }
    int ReadRegisters(CModbusR* link, std::atomic<int>& progress);
    int WriteRegisters(CModbusR* link, std::atomic<int>& progress);

    const Model& model_;
    const cfg::TextTable& texts_;
    std::vector<uint8_t> image_;
    ICommandLink* commandLink_ = nullptr;
    std::string lastError_;
};

}  // namespace meter
