#pragma once
// A T-series model as a descriptor table over the family's device logic: its
// image size and copy sizes, the blocks an upload reads and a download writes
// (in their order, with the progress each adds), the commit register, the card
// slots that give the input channel count, and its default configuration.
#include <cstddef>
#include <cstdint>
#include <span>

#include "text_table.h"
#include "tseries_image.h"

namespace tseries {

// One register block of the image.
struct BlockRow {
    uint16_t first;     // the block's first register
    std::size_t bytes;  // its length
    std::size_t at;     // its offset in the image
    int progress;       // what completing it adds to the transfer's progress
    // A rule the block's bytes follow before they are written (nullptr: none).
    void (*beforeWrite)(std::span<uint8_t> block) = nullptr;
};

struct CardSlots {
    std::size_t at;                       // the first slot record in the image
    int count;                            // slot records
    std::size_t bytes;                    // bytes of one record: type, then channels
    std::span<const uint8_t> inputTypes;  // card types whose channels are inputs
    int maxChannels;                      // channel records the image holds
};

// Where a model's shared pages find their fields (block offsets, record sizes
// and counts, field places); defined with the shared pages.
struct PageLayout;

struct Model {
    const char* code;
    const char* family;  // the Config.ini section that holds the family's commit word
    bool newGeneration;
    std::size_t imageSize;
    std::size_t configSize;  // what GetConfigSize reports
    std::size_t copySize;    // what a file load or save copies
    std::span<const BlockRow> upload;
    std::span<const BlockRow> download;  // read-only blocks are absent
    uint16_t commitRegister;
    CardSlots cards;
    unsigned variants = 0;  // read by no page: the page layout holds what the pages show differently
    // The places the shared pages edit (nullptr: the model has no shared page yet).
    const PageLayout* layout = nullptr;
    // Fills the image with the factory configuration (texts from the build's table).
    void (*initDefault)(Image& image, const Model& model, const cfg::TextTable& texts);
};

// The input channels the card slots report, never more than the image holds.
int InputChannelCount(const Model& model, const Image& image);

}  // namespace tseries
