#pragma once
// The image forms of the recorders: each block's register, bytes and image
// offset, written once, and what the form's pages find in its blocks beside
// their places. The T3BS and T9BS recorders share six forms of ten blocks
// (hardware to communication); the T3BS models add their own blocks behind.
// A model's block table and its pages' places are both built from its form.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "block_places.h"
#include "buffer_form.h"
#include "page_layout.h"
#include "tseries_model.h"

namespace tseries {

// The recorders' blocks, by first register.
namespace recorder {
inline constexpr uint16_t kSystem = 40000, kRecord = 40200, kHardware = 40400, kInput = 40600, kAlarm = 42600,
                          kOutput = 43400, kReport = 43600, kDisplay = 43800, kPrint = 44000, kComm = 44200,
                          kDeviceInfo = 46400, kCalibration = 48000;
inline constexpr std::size_t kRelayCountAt = 4;  // in the device-information block
}  // namespace recorder

// One block of an image form.
struct FormBlock {
    uint16_t first;     // its first register
    std::size_t bytes;  // its length
    std::size_t at;     // its offset in the image
};

// What a form's pages find in its blocks beside their places; each is checked
// against the block that holds it, so a form that states one its blocks
// cannot hold does not compile.
struct FormTraits {
    bool channelMode = false;           // the system block names the cold junction's channel (SystemLayout)
    std::size_t kDecimalsAt = kAbsent;  // k's decimals in the input record (absent: the precision's)
    bool fullComm = false;              // two serial ports and Ethernet (40 bytes), else one port (8)
    bool allOutputRows = false;         // every output on a row of its own, not behind a selector
};

// Image bytes a form's files leave out: they lie in no block, and every file
// of a model on the form leaves them out.
struct FileGap {
    std::size_t at = 0;
    std::size_t bytes = 0;
};

template <std::size_t N>
struct ImageForm {
    std::array<FormBlock, N> blocks;
    FormTraits traits;
    FileGap fileGap{};
};

// Whether two runs of image bytes share a byte.
constexpr bool Overlap(std::size_t a, std::size_t aBytes, std::size_t b, std::size_t bBytes) {
    return a < b + bBytes && b < a + aBytes;
}

// The image ends with its last block.
constexpr std::size_t ImageEnd(std::span<const BlockRow> blocks) {
    std::size_t end = 0;
    for (const BlockRow& row : blocks) end = row.at + row.bytes > end ? row.at + row.bytes : end;
    return end;
}

// Each block adds its whole percent of the image to the progress.
constexpr void SetProgress(std::span<BlockRow> blocks, std::size_t image) {
    for (BlockRow& row : blocks) row.progress = static_cast<int>(row.bytes * 100 / image);
}

// A model's block table over its image form, with the form's traits and
// file gap.
template <std::size_t N>
struct FormTable {
    std::array<BlockRow, N> blocks;
    FormTraits traits;
    FileGap fileGap;
};

// The table of a form's blocks, then those a model adds, with their
// progress; the hardware and
// device-information blocks are read-only, and a download derives the display
// groups' flags.
template <std::size_t N, std::size_t M = 0>
constexpr FormTable<N + M> BlockTable(const ImageForm<N>& form, const std::array<FormBlock, M>& more = {}) {
    FormTable<N + M> table{.blocks = {}, .traits = form.traits, .fileGap = form.fileGap};
    for (std::size_t i = 0; i < N + M; ++i) {
        const FormBlock& block = i < N ? form.blocks[i] : more[i - N];
        table.blocks[i] = {
            .first = block.first,
            .bytes = block.bytes,
            .at = block.at,
            .progress = 0,
            .readOnly = block.first == recorder::kHardware || block.first == recorder::kDeviceInfo,
            .derived = block.first == recorder::kDisplay ? Derived::kDisplayGroupFlags : Derived::kNothing};
    }
    for (std::size_t i = 0; i < N + M; ++i)
        for (std::size_t j = i + 1; j < N + M; ++j) {
            const BlockRow& a = table.blocks[i];
            const BlockRow& b = table.blocks[j];
            if (Overlap(a.at, a.bytes, b.at, b.bytes)) throw "two blocks of the form overlap in the image";
        }
    const FileGap& gap = form.fileGap;
    for (const BlockRow& row : table.blocks)
        if (Overlap(gap.at, gap.bytes, row.at, row.bytes)) throw "the files leave out bytes of a block";
    const std::size_t image = ImageEnd(table.blocks);
    if (gap.at + gap.bytes > image) throw "the files leave out bytes past the image";
    SetProgress(table.blocks, image);
    return table;
}

// The file form of `length` bytes of a model over a form row of `image`
// bytes: the image without the bytes the form's files leave out, whole.
constexpr BufferForm FileForm(std::size_t length, const FileGap& gap, std::size_t image) {
    if (length + gap.bytes < image) throw "the files cut off the end of the image";
    return {.length = length, .gapAt = gap.at, .gapBytes = gap.bytes};
}

// A family's form row over a block table: the table's blocks, traits and
// file gap beside the facts the family states.
template <class Form, std::size_t N>
constexpr Form Over(const FormTable<N>& table, Form form) {
    form.blocks = table.blocks;
    form.traits = table.traits;
    form.fileGap = table.fileGap;
    return form;
}

// A model's pages over its form row: the form its blocks come from and the
// layout built over it, so that a model cannot take one form's blocks and
// another's pages.
template <class Form>
struct FormPages {
    const Form& form;
    PageLayout layout;
};

// The places of a recorder's shared pages, from its block table by register,
// for `channels` input channels, and the traits its form states; the other
// fields of the layout are the family's to set.
constexpr PageLayout RecorderPlaces(std::span<const BlockRow> blocks, const FormTraits& traits, int channels) {
    using namespace recorder;
    constexpr std::size_t kReportChannelsAt = 60, kReportChannelBytes = 12;
    constexpr int kOutputRows = 4;  // on the output page
    const Block input = BlockAt(blocks, kInput);
    const Records inputs = RecordsAt(blocks, kInput, input.bytes / static_cast<std::size_t>(channels));
    if (traits.kDecimalsAt != kAbsent && traits.kDecimalsAt >= inputs.bytes) throw "k's decimals lie past the record";
    const Records outputs = RecordsAt(blocks, kOutput, 8);
    if (traits.allOutputRows && outputs.count > kOutputRows) throw "more outputs than the page has rows";
    const Block report = BlockAt(blocks, kReport);
    const Records reportChannels{report.at + kReportChannelsAt, kReportChannelBytes, channels};
    if (kReportChannelsAt + kReportChannelBytes * static_cast<std::size_t>(channels) > report.bytes)
        throw "the report's channels lie past its block";
    return {.system = SystemOf(BlockAt(blocks, kSystem), traits.channelMode),
            .record = {.block = BlockAt(blocks, kRecord)},
            .display = {.block = BlockAt(blocks, kDisplay)},
            // A new signal type gives k's own decimals the precision's.
            .input = {.records = inputs,
                      .kDecimalsAt = traits.kDecimalsAt,
                      .kDecimalsFromPrecision = traits.kDecimalsAt != kAbsent},
            .output = {.records = outputs, .allRows = traits.allOutputRows},
            .alarm = {.records = RecordsAt(blocks, kAlarm, 28)},
            .report = {.block = report, .channels = reportChannels},
            .print = {.block = BlockAt(blocks, kPrint)},
            .comm = TwoPortComm(BlockAt(blocks, kComm), traits.fullComm)};
}

// The six forms the T3BS and T9BS recorders share (T3BS form F is B's), each
// block its register, bytes and image offset.
using RecorderForm = ImageForm<10>;
// clang-format off
// T3BS556, T3BS844, T9BS570: the 24-byte system block.
inline constexpr RecorderForm kRecorderA{
    {{{40400, 24, 0}, {40000, 24, 24}, {40200, 20, 48}, {40600, 800, 68}, {43400, 64, 868},
      {42600, 448, 932}, {43800, 172, 1380}, {43600, 252, 1552}, {44000, 8, 1804}, {44200, 40, 1812}}},
    {.channelMode = true, .kDecimalsAt = 48, .fullComm = true}};
// T3BS550, T3BS559, T3BS552, T9BS572, T9BS573.
inline constexpr RecorderForm kRecorderB{
    {{{40400, 24, 0}, {40000, 20, 24}, {40200, 20, 44}, {40600, 800, 64}, {43400, 64, 864},
      {42600, 448, 928}, {43800, 172, 1376}, {43600, 252, 1548}, {44000, 8, 1800}, {44200, 40, 1808}}},
    {.kDecimalsAt = 48, .fullComm = true}};
// T3BS553, T9BS579: the print block in a 12-byte slot; the files keep the
// slot's first byte behind the print block and leave out the other three.
inline constexpr RecorderForm kRecorderC{
    {{{40400, 24, 0}, {40000, 20, 24}, {40200, 20, 44}, {40600, 800, 64}, {43400, 64, 864},
      {42600, 448, 928}, {43800, 172, 1376}, {43600, 252, 1548}, {44000, 8, 1800}, {44200, 40, 1812}}},
    {.kDecimalsAt = 48, .fullComm = true},
    {.at = 1809, .bytes = 3}};
// T3BS557, T3BS554, T9BS574, T9BS577: four outputs.
inline constexpr RecorderForm kRecorderD{
    {{{40400, 24, 0}, {40000, 20, 24}, {40200, 20, 44}, {40600, 768, 64}, {43400, 32, 832},
      {42600, 448, 864}, {43800, 172, 1312}, {43600, 252, 1484}, {44000, 8, 1736}, {44200, 40, 1744}}},
    {.fullComm = true, .allOutputRows = true}};
// T3BS558, T3BS555, T9BS575, T9BS578.
inline constexpr RecorderForm kRecorderE{
    {{{40400, 24, 0}, {40000, 20, 24}, {40200, 20, 44}, {40600, 768, 64}, {43400, 64, 832},
      {42600, 448, 896}, {43800, 172, 1344}, {43600, 252, 1516}, {44000, 8, 1768}, {44200, 40, 1776}}},
    {.fullComm = true}};
// T3BS575, T3BS578, T9BS548, T9BS542: four outputs and one serial port.
inline constexpr RecorderForm kRecorderG{
    {{{40400, 24, 0}, {40000, 20, 24}, {40200, 20, 44}, {40600, 768, 64}, {43400, 32, 832},
      {42600, 448, 864}, {43800, 172, 1312}, {43600, 252, 1484}, {44000, 8, 1736}, {44200, 8, 1744}}},
    {.allOutputRows = true}};
// clang-format on

}  // namespace tseries
