#pragma once
// The values out of range that the pages of a configuration hold (values
// their fields would not take), as the host names them to the user: the
// first few, each "page > place > label: value", in every place the pages
// can show.
#include <QString>
#include <QStringList>
#include <vector>

class QWidget;

namespace cfghost {

// How many the host names before it says there are more.
inline constexpr int kNamedOutOfRange = 5;

// The first `most` of the pages' values out of range, each led by its page's
// caption.
QStringList OutOfRangeFields(const std::vector<QWidget*>& pages, int most);

// The first kNamedOutOfRange of `fields` on lines of their own, and `more`
// on a line after them when there are others.
QString NamedFields(const QStringList& fields, const QString& more);

}  // namespace cfghost
