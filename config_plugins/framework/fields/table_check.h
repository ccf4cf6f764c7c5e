#pragma once
// What a plug-in's tables must agree on, checked once over every plug-in by a
// test instead of at a user's click: every text and option list id exists in
// both language builds, every field lies inside its record and is shown by a
// control of a kind that can show it, and no two controls share a number.
#include <span>
#include <string>
#include <vector>

#include "control.h"
#include "field.h"
#include "text_table.h"

namespace cfg {

struct ControlInfo {
    int id;
    ControlKind kind;
    int text;
    int label;
    Field field;
    bool listedByFunction;  // its items come from a function of the page
};

struct PageTables {
    int kind;
    int captionId;
    std::vector<ControlInfo> controls;
    std::vector<std::size_t> records;  // the bytes of each record the fields are in
};

struct PluginTables {
    std::string model;
    std::vector<PageTables> pages;
};

template <class Page>
std::vector<ControlInfo> ControlsOf(std::span<const Control<Page>> rows) {
    std::vector<ControlInfo> controls;
    for (const Control<Page>& row : rows)
        controls.push_back({row.id, row.kind, row.text, row.label, row.field, row.options != nullptr});
    return controls;
}

// One line per disagreement; empty when the tables agree.
std::vector<std::string> CheckTables(const PluginTables& tables, const TextTable& english, const TextTable& chinese);

// The texts that tell the user something (a reason, a question, a message:
// any text of words that is no page's caption and no control's label or own
// text) whose Chinese build says it without a Chinese character, or not at
// all: one line each. A control's label may be the instrument's own English.
std::vector<std::string> UntranslatedMessages(const PluginTables& tables, const TextTable& english,
                                              const TextTable& chinese);

}  // namespace cfg
