// The one identity rule: the "K6" marking, the "ZJ" rule (anywhere in the
// identity), the renamed model lines and the family fall-back.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "acquisition/analyzer_registry.h"
#include "acquisition/model_key.h"
#include "plugin_folder.h"

namespace acquisition_test {
namespace {

struct KeyCase {
    const char* identity;
    const char* key;
};

void PrintTo(const KeyCase& c, std::ostream* out) { *out << '"' << c.identity << '"'; }

class ModelKey : public ::testing::TestWithParam<KeyCase> {
protected:
    // Alpha serves K04T771, K55T747 and SHARED1.
    static void SetUpTestSuite() {
        folder = new AnalyzerFolder;
        registry = new acquisition::CAnalyzerRegistry;
        registry->LoadAnalyzer(folder->Place(kAlpha, "Alpha.so"));
    }
    static void TearDownTestSuite() {
        delete registry;
        delete folder;
    }
    static AnalyzerFolder* folder;
    static acquisition::CAnalyzerRegistry* registry;
};

AnalyzerFolder* ModelKey::folder = nullptr;
acquisition::CAnalyzerRegistry* ModelKey::registry = nullptr;

TEST_P(ModelKey, Normalizes) {
    EXPECT_EQ(acquisition::NormalizeModelKey(GetParam().identity, *registry), GetParam().key) << GetParam().identity;
}

INSTANTIATE_TEST_SUITE_P(
    Identities, ModelKey,
    ::testing::Values(
        // Registered 7-character keys are returned as they are.
        KeyCase{"K04T7710012345", "K04T771"}, KeyCase{"SHARED1", "SHARED1"},
        // Unregistered: the family key by six, then four characters.
        KeyCase{"K04T7720012345", "K04T77x"}, KeyCase{"W98N7412", "W98N74x"}, KeyCase{"W98N9123", "W98N84x"},
        KeyCase{"W87D1111", "W87D84x"}, KeyCase{"J05D7400", "J05D74x"},
        // The renamed model lines.
        KeyCase{"K55S1234", "K55T234"}, KeyCase{"K55T7449", "K55T747"}, KeyCase{"H84N77841", "H84N778"},
        KeyCase{"H84N77801", "H84N772"}, KeyCase{"H7MY5678", "H7MN567"},
        // "ZJ" anywhere: the 8 characters behind the first two.
        KeyCase{"ZJ12345678", "1234567"}, KeyCase{"AAZJ123456", "ZJ12345"}, KeyCase{"12345ZJ9", "345ZJ9"},
        // The "K6" marking folds into "F6" before anything else, for every caller.
        KeyCase{"ZJK6123456", "F612345"}, KeyCase{"ZJF6123456", "F612345"}, KeyCase{"ABK6W98N", "ABF6W98"},
        // Short and empty identities.
        KeyCase{"AB", "AB"}, KeyCase{"", ""}, KeyCase{"ZJ", ""}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
        std::string name = std::to_string(info.index) + "_" + info.param.identity;
        for (char& c : name) {
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

TEST(CanonicalIdentity, FoldsK6AtTheThirdCharacter) {
    EXPECT_EQ(acquisition::CanonicalIdentity("ZJK61234"), "ZJF61234");
    EXPECT_EQ(acquisition::CanonicalIdentity("ZJK6"), "ZJF6");
    EXPECT_EQ(acquisition::CanonicalIdentity("ZJK"), "ZJK");
    EXPECT_EQ(acquisition::CanonicalIdentity("K6ZJ1234"), "K6ZJ1234");
    EXPECT_EQ(acquisition::CanonicalIdentity("ZJk61234"), "ZJk61234");
}

}  // namespace
}  // namespace acquisition_test
