#pragma once
// The model key of an instrument identity: the key under which an analyzer
// serves the instrument. This is the one identity rule of the suite: the main
// program asks it with the models its registry knows, a family analyzer with
// the modules it finds, so both pick the same model for one identity.
#include <functional>
#include <string>
#include <string_view>

namespace model_key {

// The identity with the instruments' "K6" marking folded in: when its third and
// fourth characters are "K6", the third becomes "F" ("ZJK6..." reads "ZJF6...").
std::string CanonicalIdentity(std::string_view identity);

// Whether some analyzer serves this 7-character model key.
using ServedFn = std::function<bool(const std::string& key)>;

// The model key of an identity (characters are bytes: identities are ASCII).
// Starting from CanonicalIdentity: the 8 characters behind the first two when
// "ZJ" occurs anywhere in it, else its first 8; the K55S and H7MY renamings; the
// 7-character model key. A key that `served` accepts is returned as it is; any
// other falls back to its family key ("W98N74x", ...) when the family is known.
std::string NormalizeModelKey(std::string_view identity, const ServedFn& served);

}  // namespace model_key
