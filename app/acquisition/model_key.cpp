/*
 * Ties the shared model key rule to an analyzer registry, which the rule queries through a
 * callback.
 */
#include "acquisition/model_key.h"

#include "acquisition/analyzer_registry.h"
#include "model_key/model_key_rule.h"

namespace acquisition {

std::string CanonicalIdentity(std::string_view identity) { return model_key::CanonicalIdentity(identity); }

std::string NormalizeModelKey(std::string_view identity, const CAnalyzerRegistry& registry) {
    // A key counts as served when the registry gives a non-empty analyzer for it.
    return model_key::NormalizeModelKey(
        identity, [&registry](const std::string& key) { return !registry.AnalyzerForModel(key).empty(); });
}

std::string NormalizeModelKey(std::string_view identity) { return NormalizeModelKey(identity, g_AnalyzerRegistry()); }

}  // namespace acquisition
