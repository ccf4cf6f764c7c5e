#pragma once
// Which of the host's actions a model's plug-in can never do, asked once of a
// fresh manager when the plug-in is loaded. Such an action is not offered:
// the window shows it unavailable with the reason as its tooltip and on the
// status line, and a call all the same only repeats the reason. An action
// that may work, which only trying tells, stays offered, and the plug-in says
// why when it fails.
#include <QString>
#include <array>
#include <string>

#include "dev_manager_interface.h"
#include "host_texts.h"

namespace cfghost {

enum class ModelAction { kNew, kUpload, kCount };

class ModelOffers {
public:
    // Everything offered (no plug-in yet).
    ModelOffers() = default;
    // Asking may fill the probe's image: it is a manager of its own.
    ModelOffers(IDevManager& probe, const std::string& model, HostLanguage language);

    bool Offered(ModelAction action) const { return WhyNot(action).isEmpty(); }
    // Why the model does not offer it, naming the model ("" when it does).
    const QString& WhyNot(ModelAction action) const { return whyNot_[At(action)]; }
    // Every reason, for the status line ("" when everything is offered).
    QString Summary() const;

private:
    static std::size_t At(ModelAction action) { return static_cast<std::size_t>(action); }

    std::array<QString, static_cast<std::size_t>(ModelAction::kCount)> whyNot_;
};

}  // namespace cfghost
