#pragma once
// The toolkit's own texts (standard buttons, file and message dialogs) in the
// program's language, from the translations installed with Qt.
#include <QTranslator>
#include <memory>
#include <string>

namespace frame {

// Installs the toolkit's translations for `locale` ("zh_CN", "zh_TW") into the
// application and returns them (they stay in use as long as they live); null
// for "" or when none are installed, and the toolkit then speaks English.
std::unique_ptr<QTranslator> InstallToolkitTranslations(const std::string& locale);

}  // namespace frame
