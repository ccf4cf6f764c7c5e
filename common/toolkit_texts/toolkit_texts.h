#pragma once
// The toolkit's own texts (standard buttons, file, input and message dialogs)
// in a program's language, from the translations installed with Qt: the main
// program and the configuration host install them the same way.
#include <QTranslator>
#include <memory>
#include <string>

namespace toolkit_texts {

// Installs the toolkit's translations for `locale` ("zh_CN", "zh_TW") into the
// application and returns them (they stay in use as long as they live); null
// for "" or when none are installed, and the toolkit then speaks English.
std::unique_ptr<QTranslator> InstallToolkitTranslations(const std::string& locale);

}  // namespace toolkit_texts
