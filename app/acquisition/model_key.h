#pragma once
// The model key of an instrument identity: the key under which the registry
// finds the analyzer that serves the instrument. This is the one identity rule of
// the program: acquisition, history upload, clock synchronisation and the data
// manager's comparison of identities all go through it.
#include <string>
#include <string_view>

namespace acquisition {

class CAnalyzerRegistry;

// The identity with the instruments' "K6" marking folded in: when its third and
// fourth characters are "K6", the third becomes "F" ("ZJK6..." reads "ZJF6...").
// Use it wherever an identity text is compared with a model name.
std::string CanonicalIdentity(std::string_view identity);

// The model key of an identity (characters are bytes: identities are ASCII).
// Starting from CanonicalIdentity: the 8 characters behind the first two when
// "ZJ" occurs anywhere in it, else its first 8; the K55S and H7MY renamings; the
// 7-character model key. A key the registry serves is returned as it is; any
// other falls back to its family key ("W98N74x", ...) when the family is known.
std::string NormalizeModelKey(std::string_view identity, const CAnalyzerRegistry& registry);

// The same against the program's registry.
std::string NormalizeModelKey(std::string_view identity);

}  // namespace acquisition
