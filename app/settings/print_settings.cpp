#include "settings/print_settings.h"

#include <string>

#include "platform/profile.h"
#include "settings/profile_fields.h"
#include "settings/settings_files.h"

namespace {

using app_settings::ReadGbkText;
using app_settings::WriteGbkText;

const char* const kCircleTitle = "圆图曲线打印";

std::string Numbered(const char* key, int index) { return key + std::to_string(index + 1); }

// Reads the numbered flags key1 .. keyN.
template <int N>
void ReadFlags(const std::string& file, const char* section, const char* key, int (&flags)[N], int fallback) {
    for (int i = 0; i < N; ++i) flags[i] = platform::ProfileReadInt(file, section, Numbered(key, i), fallback);
}

template <int N>
void WriteFlags(platform::ProfileSectionWriter& out, const char* key, const int (&flags)[N]) {
    for (int i = 0; i < N; ++i) out.Int(Numbered(key, i), flags[i]);
}

void ReadTexts(const std::string& file, const char* section, const char* key,
               char (&texts)[kPrintNoteCount][kPrintTextSize]) {
    for (int i = 0; i < kPrintNoteCount; ++i)
        ReadGbkText(file, section, Numbered(key, i), "", texts[i], kPrintTextSize);
}

void WriteTexts(platform::ProfileSectionWriter& out, const char* key,
                const char (&texts)[kPrintNoteCount][kPrintTextSize]) {
    for (int i = 0; i < kPrintNoteCount; ++i) WriteGbkText(out, Numbered(key, i), texts[i], kPrintTextSize);
}

void LoadPrintInfo(const char* section, _tagPrintInfo* info) {
    if (!info) return;
    ReadTexts(app_settings::ConfigFilePath(), section, "Info", info->Info);
}

bool SavePrintInfo(const char* section, const _tagPrintInfo* info) {
    if (!info) return false;
    platform::ProfileSectionWriter out(app_settings::ConfigFilePath(), section);
    WriteTexts(out, "Info", info->Info);
    return out.Commit();
}

}  // namespace

void LoadCurvePrintInfoSet(_tagCurvePrintInfoSet* set) {
    if (!set) return;
    const std::string file = app_settings::ConfigFilePath();
    const char* const section = "CurvePrintInfoSet";
    set->bTitle = platform::ProfileReadInt(file, section, "bTitle", 1);
    for (int i = 0; i < 5; ++i) {
        // Of the curve's top lines only the first starts switched off.
        set->bTop[i] = platform::ProfileReadInt(file, section, Numbered("bTop", i), i == 0 ? 0 : 1);
    }
    set->bChnl = platform::ProfileReadInt(file, section, "bChnl", 1);
    ReadFlags(file, section, "bBottom", set->bBottom, 0);
    ReadGbkText(file, section, "Title", "", set->Title, kPrintTextSize);
    ReadTexts(file, section, "Note", set->Note);
    set->LeftMargin = platform::ProfileReadInt(file, section, "LeftMargin", 0);
    set->TopMargin = platform::ProfileReadInt(file, section, "TopMargin", 0);
}

bool SaveCurvePrintInfoSet(const _tagCurvePrintInfoSet* set) {
    if (!set) return false;
    platform::ProfileSectionWriter out(app_settings::ConfigFilePath(), "CurvePrintInfoSet");
    out.Int("bTitle", set->bTitle);
    WriteFlags(out, "bTop", set->bTop);
    out.Int("bChnl", set->bChnl);
    WriteFlags(out, "bBottom", set->bBottom);
    WriteGbkText(out, "Title", set->Title, kPrintTextSize);
    WriteTexts(out, "Note", set->Note);
    out.Int("LeftMargin", set->LeftMargin);
    out.Int("TopMargin", set->TopMargin);
    return out.Commit();
}

void LoadCurvePrintInfo(_tagPrintInfo* info) { LoadPrintInfo("CurvePrintInfo", info); }

bool SaveCurvePrintInfo(const _tagPrintInfo* info) { return SavePrintInfo("CurvePrintInfo", info); }

void LoadCirclePrintInfo(_tagPrintInfo* info) { LoadPrintInfo("CirclePrintInfo", info); }

bool SaveCirclePrintInfo(const _tagPrintInfo* info) { return SavePrintInfo("CirclePrintInfo", info); }

void LoadCirclePrintInfoSet(_tagCirclePrintInfoSet* set) {
    if (!set) return;
    const std::string file = app_settings::ConfigFilePath();
    const char* const section = "CirclePrintInfoSet";
    set->bTitle = platform::ProfileReadInt(file, section, "bTitle", 1);
    ReadFlags(file, section, "bTop", set->bTop, 1);
    ReadFlags(file, section, "bBottom", set->bBottom, 0);
    ReadGbkText(file, section, "Title", kCircleTitle, set->Title, kPrintTextSize);
    ReadTexts(file, section, "Note", set->Note);
}

bool SaveCirclePrintInfoSet(const _tagCirclePrintInfoSet* set) {
    if (!set) return false;
    platform::ProfileSectionWriter out(app_settings::ConfigFilePath(), "CirclePrintInfoSet");
    out.Int("bTitle", set->bTitle);
    WriteFlags(out, "bTop", set->bTop);
    WriteFlags(out, "bBottom", set->bBottom);
    WriteGbkText(out, "Title", set->Title, kPrintTextSize);
    WriteTexts(out, "Note", set->Note);
    return out.Commit();
}
