/*
 * Looks up a key in an XML device table and returns the module name listed for it, or the key
 * itself on any miss. Callers therefore can't tell a miss from a hit by the result; only a lack of
 * descriptors is told apart, through the error output.
 */
#include "link_file.h"

#include <cerrno>
#include <cstring>
#include <pugixml.hpp>

#include "platform/open_files.h"

#include "report_rules.h"

namespace recparse {
namespace {

// Attributes are matched by their local name: "name" and "x:name" both count.
pugi::xml_attribute AttributeByLocalName(const pugi::xml_node& node, const char* localName) {
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        const char* name = attribute.name();
        const char* colon = std::strrchr(name, ':');
        if (std::strcmp(colon ? colon + 1 : name, localName) == 0) return attribute;
    }
    // An empty handle, whose value() is "", so callers can read it without a null test.
    return {};
}

}  // namespace

std::string FindDeviceModule(const std::string& linkFilePath, const std::string& key, int* error) {
    if (error != nullptr) *error = 0;
    pugi::xml_document document;
    // Cleared first because a malformed file need not set errno, and a stale value could then pass
    // for a descriptor shortage.
    errno = 0;
    if (!document.load_file(linkFilePath.c_str())) {
        if (error != nullptr && platform::OutOfDescriptors(errno)) *error = errno;
        return key;
    }
    const pugi::xml_node linkParm = document.find_node([](const pugi::xml_node& node) {
        return node.type() == pugi::node_element && std::strcmp(node.name(), "LinkParm") == 0;
    });
    if (!linkParm) return key;
    for (const pugi::xml_node& device : linkParm.children("Device")) {
        if (!EqualsIgnoringCase(AttributeByLocalName(device, "name").value(), key)) continue;
        const std::string dll = AttributeByLocalName(device, "dll").value();
        // The first matching Device ends the search, even when its dll is empty.
        return dll.empty() ? key : dll;
    }
    return key;
}

}  // namespace recparse
