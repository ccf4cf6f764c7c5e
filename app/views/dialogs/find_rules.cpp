/*
 * Turns the shown channels into a list with the all-channels choice in front, and copies fields
 * between the dialog and the search record. A list index is therefore not a channel number.
 */
#include "views/dialogs/find_rules.h"

namespace views::dialogs {

FindRules::FindRules(const _tagDevConfig& config, const std::string& allChannels, const ChannelNamer& name) {
    choices_.push_back({.name = allChannels, .channel = -1});
    for (int i = 0; i < ChannelCount(config); ++i)
        if (config.Chnl[i].State == kChannelShown) choices_.push_back({.name = name(config.Chnl[i]), .channel = i});
}

// With channels 0 and 2 shown, the list holds -1, 0, 2 and saved choice 2 fits channel 2; once
// channel 0 is hidden, index 2 is out of range and 0 is returned.
int FindRules::InitialChoice(const acquisition::SearchRecord& record) const {
    const int saved = record.channelChoice;
    if (saved >= 0 && saved < static_cast<int>(choices_.size()) && choices_[saved].channel == record.channel)
        return saved;
    return 0;
}

FindFields FindRules::FieldsOf(const acquisition::SearchRecord& record) const {
    return {.value = record.value,
            .tolerance = record.tolerance,
            .startPosition = record.startPosition,
            .direction = record.direction,
            .choice = InitialChoice(record)};
}

void FindRules::Search(const FindFields& fields, acquisition::SearchRecord& record) {
    const int choice = fields.choice >= 0 && fields.choice < static_cast<int>(choices_.size()) ? fields.choice : 0;
    record.value = fields.value;
    record.tolerance = fields.tolerance;
    record.direction = fields.direction;
    record.startPosition = fields.startPosition;
    record.channel = choices_[choice].channel;
    record.channelChoice = choice;
    // Only the first search after opening or after a radio click rewinds; later ones leave
    // record.position as it is.
    if (restart_) {
        record.position = 0;
        restart_ = false;
    }
}

}  // namespace views::dialogs
