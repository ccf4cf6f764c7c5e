#pragma once
// A test suite over generated history files: the family analyzers installed
// and the template uploaded from the simulated instrument once for the whole
// suite (the upload takes a while), in a fixed time zone.
#include "family_bench.h"
#include "history_folder.h"

namespace tools_testing {

template <typename Base>
class HistoryFolderSuite : public Base {
protected:
    static void SetUpTestSuite() {
        Base::SetUpTestSuite();
        plotparse_test::UseFixedTimeZone();
        families = new plotparse_test::InstalledFamilies;
        pattern = new HistoryTemplate(HistoryTemplate::FromSimulator());
    }
    static void TearDownTestSuite() {
        delete pattern;
        pattern = nullptr;
        delete families;
        families = nullptr;
        Base::TearDownTestSuite();
    }

    static inline plotparse_test::InstalledFamilies* families = nullptr;
    static inline HistoryTemplate* pattern = nullptr;
};

}  // namespace tools_testing
