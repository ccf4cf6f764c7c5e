#pragma once
// The program's icon: a recorder's chart with two trend curves, drawn rather
// than shipped as an image, at every size a desktop asks for.
#include <QIcon>

namespace frame {

QIcon ProgramIcon();

}  // namespace frame
