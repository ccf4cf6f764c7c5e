#pragma once
// The bodies of a module's three exports. Each module links the kit on its own,
// so each has its own live-object count.
#include <atomic>
#include <new>

#include "config_interface.h"
#include "module_export_types.h"

namespace qz_kit {

// Objects handed out by GetConfig and not yet released.
std::atomic<int>& LiveObjectCount();

// What GetAnalyzer declares as the size of its copy. It writes the name and
// zeros up to and including that index, and nothing past it: a host's buffer
// holds one byte more (13 for the 38-operation form, 12 for the 48-operation
// form; hosts hand 16).
inline constexpr int kAnalyzerNameSize38 = 12;
inline constexpr int kAnalyzerNameSize48 = 11;

// GetAnalyzer's body: 0, EINVAL for a null buffer, ERANGE for a name that
// leaves no room for its 0 (the results of strcpy_s; the buffer then reads
// as an empty text).
int CopyAnalyzerName(char* buffer, const char* name, int declaredSize);

// GetConfig: a new zero-filled object of the model's class; only an object
// actually made is counted.
template <class Model, class Interface = IQZConfig>
Interface** CreateModelObject(Interface** out) {
    if (out == nullptr) return out;
    *out = new (std::nothrow) Model();
    if (*out != nullptr) LiveObjectCount().fetch_add(1);
    return out;
}

// ReleaseConfig: destroys the object (a null one only reports) and returns the
// count of objects still alive.
template <class Interface>
int ReleaseModelObject(Interface* object) {
    if (object == nullptr) return LiveObjectCount().load();
    delete object;
    return LiveObjectCount().fetch_sub(1) - 1;
}

}  // namespace qz_kit
