// A model's pages read through the registered page kinds: the family's row
// for a kind before the engine's, in the order of the model's list, and a
// kind nobody registered refused by the manager and the table check alike
// (the check over every plug-in reads every model's list this way).
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "page_kinds.h"
#include "shared_pages.h"
#include "tseries_manager.h"
#include "tseries_texts.h"

namespace {

std::vector<cfg::PageTables> FamilyTables(const tseries::Model&) { return {{-1, 0, {}, {}}}; }

constexpr tseries::PageKindRow kFamily[] = {
    {tseries::kFamilyPage, nullptr, FamilyTables},
    {tseries::kSystemPage, nullptr, FamilyTables},
};

TEST(PageKinds, AModelsListIsReadThroughItsFamilysRowsThenTheEngines) {
    static constexpr int kPages[] = {tseries::kFamilyPage, tseries::kCommPage, tseries::kSystemPage};
    const tseries::Model model{.code = "MADEUP1", .pages = kPages};
    const auto rows = tseries::RowsOf(model, kFamily);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], &kFamily[0]);
    EXPECT_EQ(rows[1]->kind, tseries::kCommPage);
    EXPECT_NE(rows[1]->create, nullptr) << "the engine's page";
    EXPECT_EQ(rows[2], &kFamily[1]) << "the family's own page for a shared kind";
}

TEST(PageKinds, AKindNobodyRegisteredIsRefused) {
    static constexpr int kPages[] = {tseries::kSystemPage, tseries::kFamilyPage + 1};
    const tseries::Model model{.code = "MADEUP1", .pages = kPages};
    const std::string expected = "MADEUP1 lists page kind 21, which neither its family nor the engine registers";
    try {
        tseries::Describe(model, kFamily);
        ADD_FAILURE() << "the table check took the model";
    } catch (const std::logic_error& refused) {
        EXPECT_EQ(refused.what(), expected);
    }
    EXPECT_THROW(tseries::CreateManager(model, kFamily, tseries::kEnglishTexts), std::logic_error);
}

}  // namespace
