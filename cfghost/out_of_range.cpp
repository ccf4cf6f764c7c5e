/*
 * Gathers values out of range page by page up to a limit, and turns such a list into text for the
 * user.
 */
#include "out_of_range.h"

#include <QWidget>

#include "cfg_dlg.h"

namespace cfghost {

QStringList OutOfRangeFields(const std::vector<QWidget*>& pages, int most) {
    QStringList fields;
    for (QWidget* page : pages) {
        // What is left of the limit: with 6 asked for and 4 found so far, this page may add 2.
        const int left = most - static_cast<int>(fields.size());
        if (left <= 0) break;
        for (const QString& field : cfg::OutOfRangeFields(page, left))
            fields.push_back(page->windowTitle() + QStringLiteral(" > ") + field);
    }
    return fields;
}

QString NamedFields(const QStringList& fields, const QString& more) {
    QString text = fields.mid(0, kNamedOutOfRange).join('\n');
    // Five fields get no extra line, six do, so the list must be collected with a limit above
    // kNamedOutOfRange for `more` to appear.
    if (fields.size() > kNamedOutOfRange) text += '\n' + more;
    return text;
}

}  // namespace cfghost
