/*
 * Holds the resource texts of the process in one Lookup and answers requests by kind, dialog and
 * id. Registered tables fill one map and the language library's table fills another, which is
 * asked first. A shared mutex lets lookups run side by side, while registration and a change of
 * language take it alone. The maps keep pointers to the texts, not copies, so the texts of a table
 * must outlive its use here.
 */
#include "text/resource_texts.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <tuple>

namespace app_text {
namespace {

using Key = std::tuple<int, int, int>;  // kind, dialog, id

// Strings are known by id alone, so their dialog number is set to 0; otherwise one string could
// sit under two keys.
Key KeyOf(const TavericResourceEntry& entry) {
    return {entry.kind, entry.kind == kTavericResourceString ? 0 : entry.dialog, entry.id};
}

std::string Describe(const Key& key) {
    const auto [kind, dialog, id] = key;
    switch (kind) {
        case kTavericResourceString: return "string " + std::to_string(id);
        case kTavericResourceMenuItem:
            return "menu item " + std::to_string(id) + (dialog != 0 ? " of menu " + std::to_string(dialog) : "");
        case kTavericResourceDialogText: return "dialog " + std::to_string(dialog) + " control " + std::to_string(id);
        default: return "kind " + std::to_string(kind) + " id " + std::to_string(id);
    }
}

class Lookup {
public:
    // The same table is recognised by the address and size of its rows, not by their contents. The
    // check for shared texts runs over the known tables plus the new one before anything is
    // stored, so a refusal leaves the lookup as it was.
    bool Register(const TextTable& table) {
        std::unique_lock lock(mutex_);
        for (const TextTable& known : tables_) {
            if (known.entries.data() == table.entries.data() && known.entries.size() == table.entries.size()) {
                return true;
            }
        }
        std::vector<TextTable> all = tables_;
        all.push_back(table);
        if (!SharedTexts(all).empty()) return false;
        tables_.push_back(table);
        for (const TavericResourceEntry& entry : table.entries) own_.emplace(KeyOf(entry), entry);
        return true;
    }

    void UseLanguage(decltype(&GetResourceTable) table) {
        // The new map is filled before the lock is taken, so the library's function runs without
        // the lock and lookups wait only for the exchange.
        std::map<Key, const char*> language;
        int count = 0;
        const TavericResourceEntry* entries = table != nullptr ? table(&count) : nullptr;
        for (int i = 0; entries != nullptr && i < count; ++i) {
            // As the library lists them: the first entry of a key counts.
            if (entries[i].text != nullptr) language.emplace(KeyOf(entries[i]), entries[i].text);
        }
        std::unique_lock lock(mutex_);
        language_ = std::move(language);
    }

    // The text is copied into the result while the lock is still held. A row registered with a
    // null text gives an empty string, as an unknown key does.
    std::string Text(const Key& key) const {
        std::shared_lock lock(mutex_);
        if (const auto found = language_.find(key); found != language_.end()) return found->second;
        if (const auto found = own_.find(key); found != own_.end() && found->second.text != nullptr) {
            return found->second.text;
        }
        return {};
    }

    std::vector<TavericResourceEntry> All() const {
        std::shared_lock lock(mutex_);
        std::vector<TavericResourceEntry> entries;
        entries.reserve(own_.size());
        // The map is sorted by its key, which gives the order by kind, dialog and id.
        for (const auto& [key, entry] : own_) entries.push_back(entry);
        return entries;
    }

private:
    mutable std::shared_mutex mutex_;
    std::vector<TextTable> tables_;
    std::map<Key, TavericResourceEntry> own_;
    std::map<Key, const char*> language_;
};

// Built on the first call, which the language makes safe between threads.
Lookup& TheLookup() {
    static Lookup lookup;
    return lookup;
}

}  // namespace

std::vector<std::string> SharedTexts(std::span<const TextTable> tables) {
    std::map<Key, const char*> owners;
    std::vector<std::string> shared;
    for (const TextTable& table : tables) {
        for (const TavericResourceEntry& entry : table.entries) {
            const Key key = KeyOf(entry);
            const auto [at, added] = owners.emplace(key, table.owner);
            // The first owner stays in the map, so a text held by three tables is reported twice,
            // both times against the first.
            if (!added) shared.push_back(Describe(key) + ": " + at->second + " and " + table.owner);
        }
    }
    return shared;
}

bool RegisterTextTable(const TextTable& table) { return TheLookup().Register(table); }

void UseLanguageResourceTable(decltype(&GetResourceTable) table) { TheLookup().UseLanguage(table); }

std::string ResourceText(ResourceKind kind, int id, int dialog) {
    // The request goes through KeyOf like the rows do, so a dialog number given with a string is
    // ignored here too.
    return TheLookup().Text(KeyOf({static_cast<int>(kind), dialog, id, nullptr}));
}

std::vector<TavericResourceEntry> SimplifiedTexts() { return TheLookup().All(); }

std::vector<TavericResourceEntry> TextsMissingFrom(std::span<const TavericResourceEntry> languageTable) {
    std::map<Key, bool> present;
    for (const TavericResourceEntry& entry : languageTable) {
        // A row with a null text does not count as present, just as UseLanguage skips it.
        if (entry.text != nullptr) present[KeyOf(entry)] = true;
    }
    std::vector<TavericResourceEntry> missing;
    for (const TavericResourceEntry& entry : SimplifiedTexts()) {
        if (!present.contains(KeyOf(entry))) missing.push_back(entry);
    }
    return missing;
}

// Arguments go straight to the output and are not searched again, so a "%s" inside one stays. "%s
// of %s" with only "3" gives "3 of %s". There is no escape: "%%s" with "a" gives "%a".
std::string FormatText(const std::string& pattern, std::initializer_list<std::string> arguments) {
    std::string out;
    auto next = arguments.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's' && next != arguments.end()) {
            out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

}  // namespace app_text
