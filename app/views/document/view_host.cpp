#include "views/document/view_host.h"

#include <cstdio>

namespace views {

ViewHost& ViewHooks() {
    static ViewHost host = [] {
        ViewHost fallback;
        fallback.warn = [](const std::string& text, const std::string&) { std::fprintf(stderr, "%s\n", text.c_str()); };
        return fallback;
    }();
    return host;
}

}  // namespace views
