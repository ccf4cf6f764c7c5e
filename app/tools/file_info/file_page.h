#pragma once
// CFileTagDlg (393): the file page of the file-information dialog, a thin
// window over FilePageRules.
#include <QWidget>
#include <array>

#include "tools/file_info/file_page_rules.h"

class QLabel;
class QLineEdit;

namespace file_info {

class CFileTagDlg : public QWidget {
    Q_OBJECT
public:
    CFileTagDlg(FilePageRules& rules, QWidget* parent = nullptr);
    ~CFileTagDlg() override;

    // The alias as the edit holds it.
    std::string AliasText() const;

private:
    void Fill();

    FilePageRules& rules_;
    QLineEdit* fileName_;
    QLineEdit* alias_;
    QLabel* counter_;
    QLabel* period_;
    QLabel* interval_;
    std::array<QLabel*, kMaxFileTags> tagNames_{};
    std::array<QLineEdit*, kMaxFileTags> tagTexts_{};
};

}  // namespace file_info
