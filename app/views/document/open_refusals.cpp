/*
 * Collects refused files while a batch object lives and words the message for one or several of
 * them. The batches form a chain through outer_, with the innermost reached through Gathering; a
 * refusal goes there, or straight back to the caller as text when no batch exists.
 */
#include "views/document/open_refusals.h"

#include <algorithm>
#include <utility>

#include "text/user_prompt.h"
#include "views/document/document_texts.h"

namespace views {
namespace {

// Returned by reference so that a batch can install and remove itself; null means that nobody
// gathers.
OpenRefusalBatch*& Gathering() {
    static OpenRefusalBatch* batch = nullptr;
    return batch;
}

std::string Entry(const OpenRefusal& refusal) {
    return refusal.reason.empty() ? refusal.path : refusal.path + "\n" + refusal.reason;
}

std::string Entries(const std::vector<OpenRefusal>& refusals, std::size_t count) {
    std::string entries;
    for (std::size_t i = 0; i < count; ++i) entries += (i == 0 ? "" : "\n\n") + Entry(refusals[i]);
    return entries;
}

}  // namespace

OpenRefusalBatch::OpenRefusalBatch() : outer_(std::exchange(Gathering(), this)) {}

OpenRefusalBatch::~OpenRefusalBatch() {
    // Must precede the prompt: a file refused while the message is open would otherwise be added
    // to this dying batch. Batches have to end in reverse order of their start for the chain to
    // hold.
    Gathering() = outer_;
    if (refusals_.empty()) return;
    const OpenRefusalsMessage message = RefusalsMessage(refusals_);
    app_text::UserPrompt().WarnWithDetails(message.text, message.details, std::string());
}

std::string RefusalToTellNow(OpenRefusal refusal) {
    if (OpenRefusalBatch* batch = Gathering()) {
        batch->refusals_.push_back(std::move(refusal));
        return {};
    }
    return RefusalsMessage({std::move(refusal)}).text;
}

OpenRefusalsMessage RefusalsMessage(const std::vector<OpenRefusal>& refusals) {
    if (refusals.empty()) return {};
    if (refusals.size() == 1) return {app_text::LoadString(kTextOpenFailed) + "\n" + Entry(refusals.front()), {}};
    // With 8 refusals the text names 6 and mentions 2 more, and the details list all 8. With
    // exactly 6 the details stay empty.
    const std::size_t named = std::min(refusals.size(), kRefusalsNamed);
    OpenRefusalsMessage message;
    message.text =
        FormatNumbers(app_text::LoadString(kTextFilesOpenFailed), {static_cast<long long>(refusals.size())}) + "\n\n" +
        Entries(refusals, named);
    if (named < refusals.size()) {
        message.text += "\n\n" + FormatNumbers(app_text::LoadString(kTextMoreOpenFailed),
                                               {static_cast<long long>(refusals.size() - named)});
        message.details = Entries(refusals, refusals.size());
    }
    return message;
}

}  // namespace views
