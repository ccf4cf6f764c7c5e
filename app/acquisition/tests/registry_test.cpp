// Loading the analyzer folder through real dlopen: which plug-ins register,
// which win overlapping registrations, the filter text, and when libraries go.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "acquisition/analyzer_registry.h"
#include "plugin_folder.h"

namespace acquisition_test {
namespace {

using acquisition::CAnalyzerRegistry;

struct Placement {
    const char* library;
    const char* relative;
};

struct OrderCase {
    const char* name;
    std::vector<Placement> layout;
    const char* winner;  // of the extension HNV/hnv and the model SHARED1
    const char* filter;  // shows the extension as the winner wrote it
};

void PrintTo(const OrderCase& c, std::ostream* out) { *out << c.name; }

class RegistryOrder : public ::testing::TestWithParam<OrderCase> {};

// The walk goes in name order and into each subfolder where it stands, so the
// plug-in met later wins every key both register; keys only one registers keep
// theirs.
TEST_P(RegistryOrder, LaterPluginInTheWalkWins) {
    const OrderCase& c = GetParam();
    AnalyzerFolder folder;
    for (const Placement& p : c.layout) folder.Place(p.library, p.relative);

    CAnalyzerRegistry registry;
    registry.LoadAnalyzerFolder(acquisition::AnalyzerFolder());

    EXPECT_EQ(registry.AnalyzerForExtension("HNV"), c.winner);
    EXPECT_EQ(registry.GetDocStringForExt("HNV"), std::string(c.winner) + "Doc");
    EXPECT_EQ(registry.AnalyzerForModel("SHARED1"), c.winner);
    EXPECT_EQ(registry.AnalyzerForExtension("dat"), "Alpha");
    EXPECT_EQ(registry.AnalyzerForExtension("BET"), "Beta");
    EXPECT_EQ(registry.AnalyzerForModel("K04T771"), "Alpha");
    EXPECT_EQ(registry.AnalyzerForModel("H84N778"), "Beta");
    EXPECT_EQ(registry.BuildHistoryFilter(), c.filter);

    // Both factories stay usable, whoever won the shared keys.
    for (const char* name : {"Alpha", "Beta"}) {
        auto analyzer = registry.CreateAnalyzer(name);
        ASSERT_TRUE(analyzer) << name;
        EXPECT_EQ(analyzer->GetFileExt(), name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, RegistryOrder,
    ::testing::Values(OrderCase{"BetaInSubfolder",
                                {{kAlpha, "Alpha.so"}, {kBeta, "nested/deeper/Beta.so"}},
                                "Beta",
                                "All History Files|*.BET;*.dat;*.hnv;|BET|*.BET|dat|*.dat|hnv|*.hnv||"},
                      OrderCase{"AlphaInSubfolder",
                                {{kBeta, "Beta.so"}, {kAlpha, "zz/Alpha.so"}},
                                "Alpha",
                                "All History Files|*.BET;*.dat;*.HNV;|BET|*.BET|dat|*.dat|HNV|*.HNV||"},
                      OrderCase{"SameFolderByName",
                                {{kBeta, "b.so"}, {kAlpha, "a.so"}},
                                "Beta",
                                "All History Files|*.BET;*.dat;*.hnv;|BET|*.BET|dat|*.dat|hnv|*.hnv||"}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(Registry, EmptyFolderOffersNothing) {
    AnalyzerFolder folder;
    CAnalyzerRegistry registry;
    registry.LoadAnalyzerFolder(folder.path());
    EXPECT_EQ(registry.BuildHistoryFilter(), "");
    EXPECT_EQ(registry.AnalyzerForExtension("HNV"), "");
    EXPECT_FALSE(registry.CreateAnalyzer(""));
}

TEST(Registry, SinglePluginFilterAndCaseOfExtensions) {
    AnalyzerFolder folder;
    CAnalyzerRegistry registry;
    EXPECT_TRUE(registry.LoadAnalyzer(folder.Place(kAlpha, "Alpha.so")));

    // Alpha registers "HNV", "dat" and an empty extension, which is no file type.
    EXPECT_EQ(registry.BuildHistoryFilter(), "All History Files|*.dat;*.HNV;|dat|*.dat|HNV|*.HNV||");
    for (const char* extension : {"HNV", "hnv", "Hnv", "DAT", "dat"}) {
        EXPECT_EQ(registry.AnalyzerForExtension(extension), "Alpha") << extension;
        EXPECT_EQ(registry.GetDocStringForExt(extension), "AlphaDoc") << extension;
    }
    EXPECT_EQ(registry.AnalyzerForExtension(""), "");
    EXPECT_EQ(registry.AnalyzerForExtension("HN"), "");
    // Model keys are compared exactly.
    EXPECT_EQ(registry.AnalyzerForModel("K04T771"), "Alpha");
    EXPECT_EQ(registry.AnalyzerForModel("k04t771"), "");
    EXPECT_FALSE(registry.CreateAnalyzer("alpha"));
}

// Nothing of a plug-in that registers no usable analyzer is taken (not even
// the extension and model its other exports offer), files that are no ELF
// shared object are never handed to the loader, and every library that did not
// register is unloaded again.
TEST(Registry, SkipsWhatRegistersNoAnalyzer) {
    AnalyzerFolder folder;
    const std::vector<std::string> libraries{
        folder.Place(kBadEmptyName, "bad/empty_name.so"),
        folder.Place(kBadNullFactory, "bad/null_factory.so"),
        folder.Place(kNoRegister, "plain.so"),
    };
    folder.PlaceText("readme.txt", "analyzer plug-ins live here\n");
    folder.PlaceText("broken.so", "not an ELF file, whatever its name");
    folder.PlaceText("short.so",
                     "\x7f"
                     "EL");

    CAnalyzerRegistry registry;
    registry.LoadAnalyzerFolder(folder.path());

    EXPECT_EQ(registry.BuildHistoryFilter(), "");
    EXPECT_EQ(registry.AnalyzerForExtension("BAD"), "");
    EXPECT_EQ(registry.AnalyzerForModel("BADMODEL"), "");
    EXPECT_FALSE(registry.CreateAnalyzer(""));
    EXPECT_FALSE(registry.CreateAnalyzer("Ghost"));
    for (const std::string& library : libraries) EXPECT_FALSE(IsLoaded(library)) << library;

    // One by one, each gives its result.
    for (const std::string& library : libraries) EXPECT_FALSE(registry.LoadAnalyzer(library)) << library;
    EXPECT_FALSE(registry.LoadAnalyzer(folder.path() + "readme.txt"));
    EXPECT_FALSE(registry.LoadAnalyzer(folder.path() + "missing.so"));
    EXPECT_FALSE(registry.LoadAnalyzer(""));
}

TEST(Registry, WalkDoesNotFollowFolderLinks) {
    AnalyzerFolder folder;
    folder.Place(kAlpha, "real/Alpha.so");
    // A link back to the folder itself would make the walk endless.
    std::error_code error;
    std::filesystem::create_directory_symlink(folder.path(), folder.path() + "real/loop", error);
    ASSERT_FALSE(error) << error.message();

    CAnalyzerRegistry registry;
    registry.LoadAnalyzerFolder(folder.path());
    EXPECT_EQ(registry.AnalyzerForExtension("dat"), "Alpha");
}

// The registry may go before the objects its plug-ins made: a library is
// closed only after its last object has been deleted.
TEST(Registry, LibraryOutlivesItsObjects) {
    AnalyzerFolder folder;
    const std::string alpha = folder.Place(kAlpha, "Alpha.so");
    acquisition::AnalyzerPtr analyzer;
    {
        CAnalyzerRegistry registry;
        ASSERT_TRUE(registry.LoadAnalyzer(alpha));
        analyzer = registry.CreateAnalyzer("Alpha");
        ASSERT_TRUE(analyzer);
    }
    EXPECT_TRUE(IsLoaded(alpha));
    EXPECT_EQ(analyzer->GetFileExt(), "Alpha");
    analyzer.reset();
    EXPECT_FALSE(IsLoaded(alpha));
}

#ifdef ACQUISITION_TEST_RECPARSE
// The real report-file analyzer registers through the same exports.
TEST(Registry, LoadsRecparse) {
    AnalyzerFolder folder;
    std::filesystem::copy_file(ACQUISITION_TEST_RECPARSE, folder.path() + "Recparse.so");
    CAnalyzerRegistry registry;
    registry.LoadAnalyzerFolder(folder.path());
    EXPECT_EQ(registry.BuildHistoryFilter(), "All History Files|*.HNV;*.JUQ;|HNV|*.HNV|JUQ|*.JUQ||");
    EXPECT_EQ(registry.AnalyzerForExtension("juq"), "Recparse");
    EXPECT_EQ(registry.GetDocStringForExt("HNV"), "Lumaset");
    EXPECT_TRUE(registry.CreateAnalyzer("Recparse"));
}
#endif

}  // namespace
}  // namespace acquisition_test
