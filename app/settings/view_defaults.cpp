#include "settings/view_defaults.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>

#include "platform/profile.h"
#include "settings/profile_fields.h"
#include "settings/settings_files.h"

namespace {

const char* const kSection = "ViewDef";

constexpr int kMaxDecimals = 6;
constexpr int kMaxPenStyle = 4;
constexpr int kMaxTickCount = 3000;

// The name of a member of a numbered group: ("AuxLine", 0, "-Val") is "AuxLine1-Val".
std::string Key(const char* group, int index, const char* member = "") {
    return group + std::to_string(index + 1) + member;
}

class ViewDefReader {
public:
    explicit ViewDefReader(std::string file) : file_(std::move(file)) {}

    int Int(const std::string& key, int fallback, int low = INT_MIN, int high = INT_MAX) const {
        return std::clamp(platform::ProfileReadInt(file_, kSection, key, fallback), low, high);
    }
    double Real(const std::string& key, double fallback) const {
        return app_settings::ReadSingleReal(file_, kSection, key, fallback);
    }

private:
    std::string file_;
};

class ViewDefWriter {
public:
    explicit ViewDefWriter(std::string file) : section_(std::move(file), kSection) {}

    void Int(const std::string& key, int value) { section_.Int(key, value); }
    void Real(const std::string& key, double value, int decimals) {
        section_.String(key, app_settings::FormatDecimals(value, decimals));
    }
    bool Commit() const { return section_.Commit(); }

private:
    platform::ProfileSectionWriter section_;
};

}  // namespace

void LoadViewDefaults(_tagViewDef* def) {
    if (!def) return;
    const _tagViewDef d = DefaultViewDef();
    const ViewDefReader read(app_settings::ViewDefFilePath());
    *def = d;  // the gaps stay zero

    def->MainScaleType = read.Int("MainScale-Type", d.MainScaleType);
    def->MainScaleDot = read.Int("MainScale-Dot", d.MainScaleDot, 0, kMaxDecimals);
    def->MainScaleLo = read.Real("MainScale-Lo", d.MainScaleLo);
    def->MainScaleHi = read.Real("MainScale-Hi", d.MainScaleHi);
    for (int i = 0; i < kViewAuxLineCount; ++i) {
        _tagViewAuxLine& line = def->AuxLine[i];
        line.Enable = read.Int(Key("AuxLine", i, "-Enable"), d.AuxLine[i].Enable);
        line.Clr = read.Int(Key("AuxLine", i, "-Clr"), d.AuxLine[i].Clr);
        line.Width = read.Int(Key("AuxLine", i, "-Width"), d.AuxLine[i].Width);
        if (line.Width <= 0) line.Width = 1;
        line.Type = read.Int(Key("AuxLine", i, "-Type"), d.AuxLine[i].Type, 0, kMaxPenStyle);
        line.Dot = read.Int(Key("AuxLine", i, "-Dot"), d.AuxLine[i].Dot, 0, kMaxDecimals);
        line.Val = read.Real(Key("AuxLine", i, "-Val"), d.AuxLine[i].Val);
    }
    for (int i = 0; i < kViewAuxScaleCount; ++i) {
        _tagViewAuxScale& scale = def->AuxScale[i];
        scale.Enable = read.Int(Key("AuxScale", i, "-Enable"), d.AuxScale[i].Enable);
        scale.Type = read.Int(Key("AuxScale", i, "-Type"), d.AuxScale[i].Type, 0, kViewCircleChannelCount - 1);
        scale.Pos = read.Int(Key("AuxScale", i, "-Pos"), d.AuxScale[i].Pos);
        scale.Dot = read.Int(Key("AuxScale", i, "-Dot"), d.AuxScale[i].Dot, 0, kMaxDecimals);
        scale.Lo = read.Real(Key("AuxScale", i, "-Lo"), d.AuxScale[i].Lo);
        scale.Hi = read.Real(Key("AuxScale", i, "-Hi"), d.AuxScale[i].Hi);
    }
    def->MainGridType = read.Int("MainGrid-Type", d.MainGridType);
    def->MainGridNum = read.Int("MainGrid-Num", d.MainGridNum, 1, kMaxTickCount);
    for (int i = 0; i < kViewAuxScaleCount; ++i) {
        def->AuxGride[i].Type = read.Int(Key("AuxGride", i, "-Type"), d.AuxGride[i].Type);
        def->AuxGride[i].Num = read.Int(Key("AuxGride", i, "-Num"), d.AuxGride[i].Num, 1, kMaxTickCount);
    }
    def->XGridsTime = read.Int("XGridsTime", d.XGridsTime, 1);
    def->DisplayGrid = read.Int("DisplayGrid", d.DisplayGrid);
    def->ClrGrid = read.Int("ClrGrid", d.ClrGrid);
    def->ClrBK = read.Int("ClrBK", d.ClrBK);
    for (int i = 0; i < kViewChannelColourCount; ++i) def->clrChnl[i] = read.Int(Key("clrChnl", i), d.clrChnl[i]);
    def->DisplayBarNumH = read.Int("DisplayBarNumH", d.DisplayBarNumH, 1, 6);
    def->DisplayBarNumV = read.Int("DisplayBarNumV", d.DisplayBarNumV, 1, 12);
    def->CircleGraphCircleType = read.Int("CircleGraph-CircleType", d.CircleGraphCircleType);
    def->CircleGraphScaleType = read.Int("CircleGraph-ScaleType", d.CircleGraphScaleType);
    def->CircleGraphLo = read.Real("CircleGraph-Lo", d.CircleGraphLo);
    def->CircleGraphHi = read.Real("CircleGraph-Hi", d.CircleGraphHi);
    for (int i = 0; i < kViewCircleChannelCount; ++i) {
        def->CircleGraphChnl[i] = read.Int(Key("CircleGraph-Chnl", i), d.CircleGraphChnl[i]);
    }
}

bool SaveViewDefaults(const _tagViewDef* def) {
    if (!def) return false;
    ViewDefWriter write(app_settings::ViewDefFilePath());

    write.Int("MainScale-Type", def->MainScaleType);
    write.Int("MainScale-Dot", def->MainScaleDot);
    write.Real("MainScale-Lo", def->MainScaleLo, def->MainScaleDot);
    write.Real("MainScale-Hi", def->MainScaleHi, def->MainScaleDot);
    for (int i = 0; i < kViewAuxLineCount; ++i) {
        const _tagViewAuxLine& line = def->AuxLine[i];
        write.Int(Key("AuxLine", i, "-Enable"), line.Enable);
        write.Int(Key("AuxLine", i, "-Clr"), line.Clr);
        write.Int(Key("AuxLine", i, "-Width"), line.Width);
        write.Int(Key("AuxLine", i, "-Type"), line.Type);
        write.Int(Key("AuxLine", i, "-Dot"), line.Dot);
        write.Real(Key("AuxLine", i, "-Val"), line.Val, line.Dot);
    }
    for (int i = 0; i < kViewAuxScaleCount; ++i) {
        const _tagViewAuxScale& scale = def->AuxScale[i];
        write.Int(Key("AuxScale", i, "-Enable"), scale.Enable);
        write.Int(Key("AuxScale", i, "-Type"), scale.Type);
        write.Int(Key("AuxScale", i, "-Pos"), scale.Pos);
        write.Int(Key("AuxScale", i, "-Dot"), scale.Dot);
        write.Real(Key("AuxScale", i, "-Lo"), scale.Lo, scale.Dot);
        write.Real(Key("AuxScale", i, "-Hi"), scale.Hi, scale.Dot);
    }
    write.Int("MainGrid-Type", def->MainGridType);
    write.Int("MainGrid-Num", def->MainGridNum);
    for (int i = 0; i < kViewAuxScaleCount; ++i) {
        write.Int(Key("AuxGride", i, "-Type"), def->AuxGride[i].Type);
        write.Int(Key("AuxGride", i, "-Num"), def->AuxGride[i].Num);
    }
    write.Int("XGridsTime", def->XGridsTime);
    write.Int("DisplayGrid", def->DisplayGrid);
    write.Int("ClrGrid", def->ClrGrid);
    write.Int("ClrBK", def->ClrBK);
    for (int i = 0; i < kViewChannelColourCount; ++i) write.Int(Key("clrChnl", i), def->clrChnl[i]);
    write.Int("DisplayBarNumH", def->DisplayBarNumH);
    write.Int("DisplayBarNumV", def->DisplayBarNumV);
    write.Int("CircleGraph-CircleType", def->CircleGraphCircleType);
    write.Int("CircleGraph-ScaleType", def->CircleGraphScaleType);
    write.Real("CircleGraph-Lo", def->CircleGraphLo, 3);
    write.Real("CircleGraph-Hi", def->CircleGraphHi, 3);
    for (int i = 0; i < kViewCircleChannelCount; ++i) write.Int(Key("CircleGraph-Chnl", i), def->CircleGraphChnl[i]);
    return write.Commit();
}
