#pragma once
// The find dialog without its window: its channel list, the restart flag that
// the start-position and direction buttons set, and what each press of
// "查找下一个" writes into the view's search record.
#include <string>
#include <vector>

#include "acquisition/search_record.h"
#include "views/dialogs/channel_hiding.h"

namespace views::dialogs {

struct FindChoice {
    std::string name;
    int channel = -1;  // -1: every shown channel
};

// What the user set in the dialog.
struct FindFields {
    float value = 0.0f;
    float tolerance = 0.0f;
    int startPosition = 0;
    int direction = 0;
    int choice = 0;  // index in Choices()
};

class FindRules {
public:
    // "所有通道" first, then every shown channel in channel order.
    FindRules(const _tagDevConfig& config, const std::string& allChannels, const ChannelNamer& name);

    const std::vector<FindChoice>& Choices() const { return choices_; }
    // The record's saved choice when it still names the record's channel, else 0.
    int InitialChoice(const acquisition::SearchRecord& record) const;
    // The fields the dialog opens with.
    FindFields FieldsOf(const acquisition::SearchRecord& record) const;

    // Any click on a start-position or direction button, even the checked one.
    void RadioClicked() { restart_ = true; }
    bool Restarts() const { return restart_; }

    // A press of the search button; the view searches after it.
    void Search(const FindFields& fields, acquisition::SearchRecord& record);

private:
    std::vector<FindChoice> choices_;
    bool restart_ = true;
};

}  // namespace views::dialogs
