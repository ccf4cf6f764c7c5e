#pragma once
// Names, units and aliases from a data set's blocks as display text (UTF-8),
// converted as every instrument text is, with the data set's model.
#include <cstddef>
#include <string>

#include "acquisition/data_manager.h"
#include "text/text_hooks.h"

namespace views {

template <size_t N>
std::string ChannelNameText(const acquisition::CDataManager& data, const char (&field)[N]) {
    return app_text::FormatStrDown2Up(field, static_cast<int>(N), data.Identity());
}

}  // namespace views
