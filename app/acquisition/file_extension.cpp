/*
 * Cuts the extension from a path and folds it into a case-blind key, byte by byte and without
 * locale.
 */
#include "acquisition/file_extension.h"

namespace acquisition {

std::string ExtensionOf(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos) return {};
    // For "a.b/run.HNV" the name is "run.HNV", giving "HNV"; "run." gives empty text.
    return std::string(name.substr(dot + 1));
}

std::string ExtensionKey(std::string_view extension) {
    std::string key(extension);
    for (char& c : key) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

}  // namespace acquisition
