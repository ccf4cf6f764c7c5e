/*
 * Composes the five status texts from a file's configuration block, each a label followed by its
 * value. The array order is the pane order, so both functions must list the labels alike.
 */
#include "views/document/file_info_text.h"

#include "text/date_time_text.h"
#include "views/document/document_texts.h"
#include "views/model/device_text.h"

namespace views {

StatusPaneTexts FileInfoTexts(const acquisition::CDataManager& data) {
    const _tagDevConfig* config = data.Config();
    if (config == nullptr) return {};
    int listed = 0;
    for (int channel = 0; channel < ChannelCount(*config); ++channel) {
        const uint8_t state = config->Chnl[channel].State;
        // Counts hidden channels as well as shown ones; a channel in another state is left out.
        listed += state == kChannelHidden || state == kChannelShown;
    }
    // Widened before the subtraction, so the difference cannot overflow a narrower type. A total
    // of 3725 seconds is split below into 1 hour, 2 minutes and 5 seconds.
    const int64_t total = int64_t{config->LastTime} - int64_t{config->FirstTime};
    using app_text::LoadString;
    return {
        LoadString(kTextPaneDevice) + ChannelNameText(data, config->Alias),
        LoadString(kTextPaneChannels) + std::to_string(listed),
        LoadString(kTextPanePeriod) + app_text::FormatDateTimeText(config->FirstTime, false) + " => " +
            app_text::FormatDateTimeText(config->LastTime, false),
        LoadString(kTextPaneInterval) + FormatNumbers(LoadString(kTextSeconds), {config->RecordInterval}),
        LoadString(kTextPaneTotal) +
            FormatNumbers(LoadString(kTextDuration), {total / 3600, total % 3600 / 60, total % 60}),
    };
}

StatusPaneTexts NoFileInfoTexts() {
    using app_text::LoadString;
    return {LoadString(kTextPaneDevice), LoadString(kTextPaneChannels), LoadString(kTextPanePeriod),
            LoadString(kTextPaneInterval), LoadString(kTextPaneTotal)};
}

}  // namespace views
