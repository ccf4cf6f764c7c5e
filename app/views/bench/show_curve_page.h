#pragma once
#include <QApplication>
#include <memory>
#include "acquisition/data_manager.h"
#include "views/widgets/curve_page.h"

namespace views_bench {

// A curve page over the file, shown: its first drawing is done on return.
inline std::unique_ptr<CHisCurveDlg> ShowCurvePage(std::shared_ptr<acquisition::CDataManager> data) {
    auto page = std::make_unique<CHisCurveDlg>();
    page->resize(1280, 800);
    page->SetDataManager(std::move(data));
    page->show();
    QApplication::processEvents();
    return page;
}

}  // namespace views_bench
