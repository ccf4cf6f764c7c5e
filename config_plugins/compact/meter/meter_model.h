#pragma once
// A compact meter as a table over one engine: its image, the holding registers
// that make it up when it speaks plain Modbus, what a download writes and the
// command registers it never writes, the model codes its commands accept, and
// the rules of its own where its protocol or its checks are not the register
// map's.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text_table.h"

class CModbusR;

namespace meter {

class Device;

// Registers first to last, both included.
struct RegisterRange {
    uint16_t first;
    uint16_t last;
    bool operator==(const RegisterRange&) const = default;
};

struct Model {
    std::string_view code{};  // the model code text
    int caption = 0;          // the caption of its one page
    std::size_t imageBytes = 0;
    // The holding registers the image is: register first + n at byte 2n, each
    // word low byte first (none: the meter moves its image itself).
    RegisterRange registers{};
    std::span<const RegisterRange> written{};  // what a download writes
    // Registers that start a command when written: only their buttons write
    // them, never a download, whatever the written ranges say.
    std::span<const uint16_t> commands{};
    // The model codes (their first six characters) whose meters take the
    // page's commands.
    std::span<const std::string_view> identities{};
    // A meter of its own protocol moves its image itself; nullptr: the
    // register map is read with function 3 and written with function 16.
    int (*upload)(Device&, CModbusR*, std::atomic<int>& progress) = nullptr;
    int (*download)(Device&, CModbusR*, std::atomic<int>& progress) = nullptr;
    // Why an image cannot be held at all, refused as a file and for a
    // download ("" when it can).
    std::string (*unfit)(const cfg::TextTable&, std::span<const uint8_t> image) = nullptr;
    // Why the image may not go to the meter ("" when it may).
    std::string (*refusal)(Device&) = nullptr;
    // A new configuration; nullptr: all zero.
    void (*initDefault)(Device&) = nullptr;
};

// What a download writes: the written ranges without the command registers.
std::vector<RegisterRange> DownloadRanges(const Model& model);

}  // namespace meter
