/*
 * Keeps one ViewHost, built on the first call to ViewHooks.
 */
#include "views/document/view_host.h"

namespace views {

ViewHost& ViewHooks() {
    static ViewHost host;
    return host;
}

}  // namespace views
