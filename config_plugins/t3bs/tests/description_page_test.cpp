// The description page: seven screens of eight texts, the last one with the
// last two only, each text held to its model's field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "layout.h"
#include "pages.h"
#include "recorder_forms.h"
#include "t3bs_models.h"
#include "t3bs_places.h"
#include "t3bs_texts.h"
#include "tseries_device.h"

namespace {

using t3bs::DescriptionPage;
using t3bs_test::AllPlaces;
using t3bs_test::Places;

constexpr int kTextIds[] = {5126, 5128, 5130, 5135, 5139, 5142, 5144, 5146};
constexpr int kLabelIds[] = {5125, 5127, 5129, 5132, 5137, 5141, 5143, 5145};

TEST(T3BSDescription, ScreensStayWithinTheBlock) {
    for (const Places& p : AllPlaces()) {
        SCOPED_TRACE(p.model->code);
        tseries::Device device(*p.model, t3bs::EnglishTexts());
        tseries::Image& image = device.image();
        for (int n = 0; n < 50; ++n) image.SetText(p.description + 32 * std::size_t(n), 32, 31, std::to_string(n + 1));
        DescriptionPage page(device);
        cfg::PageView view = page.View();
        EXPECT_FALSE(view.at(5147).enabled);
        EXPECT_TRUE(view.at(5044).enabled);
        EXPECT_EQ(view.at(5125).text, "1");
        EXPECT_EQ(view.at(5146).text, "8");
        for (int s = 0; s < 10; ++s) page.Turn(1);
        EXPECT_EQ(page.Screen(), 6);
        view = page.View();
        EXPECT_TRUE(view.at(5147).enabled);
        EXPECT_FALSE(view.at(5044).enabled);
        EXPECT_EQ(view.at(5125).text, "49");
        EXPECT_EQ(view.at(5128).text, "50");
        for (int r = 0; r < 8; ++r) {
            EXPECT_EQ(view.at(kTextIds[r]).visible, r < 2) << r;
            EXPECT_EQ(view.at(kLabelIds[r]).visible, r < 2) << r;
        }
        // The hidden rows name no text: an entry there changes nothing.
        const std::vector<uint8_t> before(image.All().begin(), image.All().end());
        for (int r = 2; r < 8; ++r) EXPECT_EQ(page.Edit(kTextIds[r], "past the block").message, "");
        EXPECT_TRUE(std::equal(before.begin(), before.end(), image.All().begin()));
        EXPECT_EQ(page.Edit(5128, "").message, "");
        EXPECT_TRUE(std::all_of(image.Bytes(p.description + 32 * 49, 32).begin(),
                                image.Bytes(p.description + 32 * 49, 32).end(), [](uint8_t b) { return b == 0; }));
        for (int s = 0; s < 10; ++s) page.Turn(-1);
        EXPECT_EQ(page.Screen(), 0);
    }
}

// The new generation keeps a terminator in each field, the old generation
// fills all 32 bytes; a Chinese text is cut at a whole character.
TEST(T3BSDescription, TextsFillTheirModelsField) {
    const std::string text32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    const std::string chinese = "锅炉房锅炉房锅炉房锅炉房锅炉房锅炉房";  // 18 characters, 36 bytes
    const struct {
        const tseries::Model* model;
        std::size_t at;
        std::size_t kept;
    } cases[] = {{&t3bs::kT3BS556, 1852, 31},
                 {&t3bs::kT3BS553, 1852, 31},
                 {&t3bs::kT3BS552, 1848, 32},
                 {&t3bs::kT3BS557, 1784, 32},
                 {&t3bs::kT3BS575, 1752, 32}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model->code);
        tseries::Device device(*c.model, t3bs::ChineseTexts());
        DescriptionPage page(device);
        EXPECT_EQ(page.Edit(5126, text32).message, "");
        EXPECT_EQ(page.View().at(5126).text, text32.substr(0, c.kept));
        EXPECT_EQ(device.image().U8(c.at + 31), c.kept == 32 ? '5' : 0);
        EXPECT_EQ(device.image().U8(c.at + 32), 0);  // the next text
        EXPECT_EQ(page.Edit(5128, chinese).message, "");
        EXPECT_EQ(page.View().at(5128).text, chinese.substr(0, 3 * (c.kept / 2)));
    }
}

// Two form rows over one block table keep their own texts: each model's
// page takes the limit of the row its pages name.
TEST(T3BSDescription, EachFormRowKeepsItsTextLimit) {
    static constexpr auto kTable = tseries::BlockTable(
        tseries::kRecorderB, std::to_array<tseries::FormBlock>({{44400, 1600, 1848}, {46400, 128, 3448}}));
    static constexpr t3bs::Form kTerminated =
        tseries::Over(kTable, t3bs::Form{.commitRegister = 48500, .bias = 1e-8, .terminatedTexts = true});
    static constexpr t3bs::Form kFilled = tseries::Over(kTable, t3bs::Form{.commitRegister = 48000, .bias = 1e-5});
    const std::string text32 = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
    for (const auto& [form, kept] : {std::pair(&kTerminated, 31u), std::pair(&kFilled, 32u)}) {
        const tseries::PageLayout layout = t3bs::Layout(*form, {.input = t3bs::InputVariant::kA});
        tseries::Model model = t3bs::kT3BS552;
        model.blocks = form->blocks;
        model.layout = &layout;
        tseries::Device device(model, t3bs::ChineseTexts());
        DescriptionPage page(device);
        EXPECT_EQ(page.Edit(5126, text32).message, "");
        EXPECT_EQ(page.View().at(5126).text, text32.substr(0, kept));
    }
}

}  // namespace
