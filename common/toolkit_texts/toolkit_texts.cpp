/*
 * Loads Qt's own translation for a locale and installs it in the running application, leaving the
 * caller as owner of the translator.
 */
#include "toolkit_texts/toolkit_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace toolkit_texts {

std::unique_ptr<QTranslator> InstallToolkitTranslations(const std::string& locale) {
    if (locale.empty()) return nullptr;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QLocale(QString::fromStdString(locale)), "qtbase", "_",
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        return nullptr;
    }
    // The application keeps just a raw pointer, and QTranslator's destructor takes it out again,
    // so dropping the result ends the translation.
    QCoreApplication::installTranslator(translator.get());
    return translator;
}

}  // namespace toolkit_texts
