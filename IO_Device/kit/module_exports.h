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

// GetAnalyzer: the name with its 0 byte, the rest of the host's 16-byte buffer
// zeroed. 0, or EINVAL for a null buffer (the results of strcpy_s).
int CopyAnalyzerName(char* buffer, const char* name);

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
