#pragma once
// An analyzer that keeps labels in memory and can be told to refuse a delete
// or a rename, for the label dialogs' tests.
#include <string>
#include <vector>

#include "analyzer_interface.h"

namespace views_dialogs_test {

class FakeLabelAnalyzer : public IAnalyzer {
public:
    struct Label {
        std::string text;
        int64_t time = 0;
    };

    std::vector<Label> labels;
    int deleteCalls = 0;
    int setCalls = 0;
    int refuseDeleteAfter = -1;  // deletes that succeed before every further one is refused; -1 never
    bool refuseSet = false;

    int GetLabelCount() override { return static_cast<int>(labels.size()); }
    int GetLabel(int index, std::string* text, int64_t* time) override {
        if (index < 0 || index >= GetLabelCount()) return 0;
        *text = labels[index].text;
        *time = labels[index].time;
        return 1;
    }
    int SetLabel(int index, const std::string& text, int64_t time) override {
        ++setCalls;
        if (refuseSet || index < 0 || index >= GetLabelCount()) return 0;
        labels[index].text = text;
        if (time != 0) labels[index].time = time;
        return 1;
    }
    int AddLabel(const std::string& text, int64_t time) override {
        labels.push_back({text, time});
        return 1;
    }
    int DeleteLabel(int index) override {
        ++deleteCalls;
        if (refuseDeleteAfter >= 0 && deleteCalls > refuseDeleteAfter) return 0;
        if (index < 0 || index >= GetLabelCount()) return 0;
        labels.erase(labels.begin() + index);
        return 1;
    }
};

inline void FillLabels(FakeLabelAnalyzer& analyzer, std::initializer_list<const char*> texts) {
    int64_t time = 1700000000;
    for (const char* text : texts) analyzer.labels.push_back({text, time += 60});
}

}  // namespace views_dialogs_test
