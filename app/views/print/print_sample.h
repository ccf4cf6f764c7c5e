#pragma once
// The sample printouts of the print-style pages: the curve and the circle
// printouts drawn by their own print code over a small made-up file on a
// small A4 page, with the settings as the user is editing them, so that the
// page shows where the title, the header items, the legend and the notes
// land.
#include <QImage>
#include <QSize>

#include "settings/print_settings.h"

namespace views::print {

// The page, as large as fits `size`, centred in an image of that size.
QImage CurveSample(const _tagCurvePrintInfoSet& set, const _tagPrintInfo& info, QSize size);
QImage CircleSample(const _tagCirclePrintInfoSet& set, const _tagPrintInfo& info, QSize size);

}  // namespace views::print
