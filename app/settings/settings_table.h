#pragma once
// A settings record as a table: one row per key drives both the reader and
// the writer of the record's section, so that the keys a program reads and the
// keys it writes cannot drift apart. A row names its key, the member it fills,
// the range an integer is brought into when it is read, and how many decimals
// a real is written with; the defaults of missing keys are those of the
// record's default value. Rows come in groups; a group repeated for the
// elements of an array of the record numbers its keys ("AuxLine%d-Val" is
// AuxLine1-Val .. AuxLine8-Val), and the file holds all keys of element 1,
// then all of element 2, and so on.
//
//   using Row = SettingRow<_tagViewDef>;
//   constexpr Row kAuxLineRows[] = {
//       Row::Int("AuxLine%d-Dot", SETTING_MEMBER(AuxLine[i].Dot), {.low = 0, .high = 6}),
//       Row::Real("AuxLine%d-Val", SETTING_MEMBER(AuxLine[i].Val), SETTING_MEMBER(AuxLine[i].Dot)),
//   };
//   constexpr SettingGroup<_tagViewDef> kGroups[] = {{1, kMainRows}, {8, kAuxLineRows}};
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "platform/codepage.h"
#include "platform/profile.h"
#include "settings/profile_fields.h"
#include "settings/settings_write.h"

// The member a row fills, as an accessor of the record and the row's index i
// (0-based, for a numbered run of keys): SETTING_MEMBER(AuxLine[i].Val).
#define SETTING_MEMBER(member) \
    [](auto& record, [[maybe_unused]] int i) -> auto& { return record.member; }
// A fixed text field of 8-bit (GBK) bytes: SETTING_FIELD(Note[i]).
#define SETTING_FIELD(member) [](auto& record, [[maybe_unused]] int i) { return std::span<char>(record.member); }

namespace app_settings {

// The range an integer is brought into when it is read.
struct IntClamp {
    int low = INT_MIN;
    int high = INT_MAX;
};

template <class Record>
struct SettingRow {
    using IntMember = int32_t& (*)(Record&, int);
    using RealMember = double& (*)(Record&, int);
    using TextMember = std::string& (*)(Record&, int);
    using FieldMember = std::span<char> (*)(Record&, int);

    // An integer, written with "%d".
    static constexpr SettingRow Int(const char* key, IntMember member, IntClamp clamp = {}) {
        return {key, member, clamp, 0, nullptr};
    }
    // A real with a fixed number of decimals.
    static constexpr SettingRow Real(const char* key, RealMember member, int decimals) {
        return {key, member, {}, decimals, nullptr};
    }
    // A real with as many decimals as another member of the record holds.
    static constexpr SettingRow Real(const char* key, RealMember member, IntMember decimalsFrom) {
        return {key, member, {}, 0, decimalsFrom};
    }
    // A text, written as it stands.
    static constexpr SettingRow Text(const char* key, TextMember member) { return {key, member, {}, 0, nullptr}; }
    // A fixed GBK field, kept in the file as UTF-8.
    static constexpr SettingRow Field(const char* key, FieldMember member) { return {key, member, {}, 0, nullptr}; }

    const char* key;  // in a repeated group "%d" stands for the element's number, from 1
    std::variant<IntMember, RealMember, TextMember, FieldMember> member;
    IntClamp clamp;
    int decimals;
    IntMember decimalsFrom;
};

// Rows read and written `count` times, for elements i = 0 .. count - 1.
template <class Record>
struct SettingGroup {
    int count;
    std::span<const SettingRow<Record>> rows;
};

template <class Record>
struct SettingsTable {
    const char* section;
    std::span<const SettingGroup<Record>> groups;
    Record (*defaults)();  // the record of a missing file
};

// Calls visit(row, element index) for every key of the table, in file order.
template <class Record, class Visit>
void ForEachSetting(const SettingsTable<Record>& table, Visit visit) {
    for (const SettingGroup<Record>& group : table.groups) {
        for (int i = 0; i < group.count; ++i) {
            for (const SettingRow<Record>& row : group.rows) visit(row, i);
        }
    }
}

// The key of entry `index` of a row: the pattern with its "%d" replaced by index + 1.
std::string SettingKey(const char* pattern, int index);

// One case per kind of member, for std::visit.
template <class... Cases>
struct SettingCases : Cases... {
    using Cases::operator()...;
};
template <class... Cases>
SettingCases(Cases...) -> SettingCases<Cases...>;

// Fills the record from the file's section, each missing key with its
// default. Null: nothing.
template <class Record>
void ReadRecord(const std::string& file, const SettingsTable<Record>& table, Record* target) {
    if (target == nullptr) return;
    using Row = SettingRow<Record>;
    Record& record = *target;
    Record defaults = table.defaults();
    record = defaults;
    ForEachSetting(table, [&](const Row& row, int i) {
        const std::string key = SettingKey(row.key, i);
        std::visit(
            SettingCases{
                [&](typename Row::IntMember member) {
                    const int value = platform::ProfileReadInt(file, table.section, key, member(defaults, i));
                    member(record, i) = std::clamp(value, row.clamp.low, row.clamp.high);
                },
                [&](typename Row::RealMember member) {
                    member(record, i) = ReadSingleReal(file, table.section, key, member(defaults, i));
                },
                [&](typename Row::TextMember member) {
                    member(record, i) = platform::ProfileReadString(file, table.section, key, member(defaults, i));
                },
                [&](typename Row::FieldMember member) {
                    const std::span<char> fallback = member(defaults, i);
                    const std::span<char> field = member(record, i);
                    ReadGbkText(file, table.section, key, platform::ReadGbkField(fallback.data(), fallback.size()),
                                field.data(), field.size());
                },
            },
            row.member);
    });
}

// Writes every key of the table, in its order. A failure (EINVAL for a null
// record) leaves the file unchanged.
template <class Record>
SettingsWrite WriteRecord(const std::string& file, const SettingsTable<Record>& table, const Record* record) {
    if (record == nullptr) return {file, EINVAL};
    using Row = SettingRow<Record>;
    Record copy = *record;  // the accessors reach members of a record they may change
    platform::ProfileSectionWriter out(file, table.section);
    ForEachSetting(table, [&](const Row& row, int i) {
        const std::string key = SettingKey(row.key, i);
        std::visit(SettingCases{
                       [&](typename Row::IntMember member) { out.Int(key, member(copy, i)); },
                       [&](typename Row::RealMember member) {
                           const int decimals = row.decimalsFrom != nullptr ? row.decimalsFrom(copy, i) : row.decimals;
                           out.String(key, FormatDecimals(member(copy, i), decimals));
                       },
                       [&](typename Row::TextMember member) { out.String(key, member(copy, i)); },
                       [&](typename Row::FieldMember member) {
                           const std::span<char> field = member(copy, i);
                           WriteGbkText(out, key, field.data(), field.size());
                       },
                   },
                   row.member);
    });
    return WriteOf(file, out.Commit());
}

}  // namespace app_settings
