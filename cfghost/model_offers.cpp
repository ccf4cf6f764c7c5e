/*
 * Tries a probe manager once and keeps a text for each action it turns down; an empty text means
 * the action is offered, which is why Summary skips those.
 */
#include "model_offers.h"

namespace cfghost {

ModelOffers::ModelOffers(IDevManager& probe, const std::string& model, HostLanguage language) {
    const QString code = QString::fromStdString(model);
    // A model without defaults of its own makes no new configuration.
    if (probe.InitDefault() != 1) whyNot_[At(ModelAction::kNew)] = Text(HostText::kNoNewConfig, language).arg(code);
    // Both values go in with one arg call, so a "%1" within the plug-in's reason stays as it is.
    if (const std::string why = probe.WhyNoUpload(); !why.empty())
        whyNot_[At(ModelAction::kUpload)] = Text(HostText::kNoUpload, language).arg(code, QString::fromStdString(why));
}

QString ModelOffers::Summary() const {
    QStringList reasons;
    for (const QString& why : whyNot_)
        if (!why.isEmpty()) reasons << why;
    return reasons.join(' ');
}

}  // namespace cfghost
