#pragma once
// The fourth export of a language library: its resource texts, which replace
// the program's own under the same ids. A language library includes this
// header and defines GetResourceTable; the program binds it with dlsym.
#define TAVERIC_RESOURCE_EXPORT __attribute__((visibility("default")))

extern "C" {

// kind: 0 a string of the string table (id = string id), 1 a menu item (id =
// command id), 2 a dialog text (dialog = dialog id, id = control id, 0 for the
// caption). text: UTF-8, zero-terminated, owned by the library.
struct TavericResourceEntry {
    int kind;
    int dialog;
    int id;
    const char* text;
};

// The library's entries and their number; the table lives as long as the library.
TAVERIC_RESOURCE_EXPORT const TavericResourceEntry* GetResourceTable(int* count);

}  // extern "C"

namespace frame {
using GetResourceTableFn = decltype(&GetResourceTable);
inline constexpr const char* kGetResourceTableExport = "GetResourceTable";
}  // namespace frame
