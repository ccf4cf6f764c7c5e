#pragma once
// The print-style dialog (360) and its two pages: the curve page (424: title,
// header items, channel legend, margins, note labels) and the circle page
// (427: title, header items, note labels). Controls are named by their ids;
// each page reads its settings when made and writes them only through
// SaveSettings, which the dialog's OK calls.
#include <QDialog>
#include <QImage>
#include <array>
#include <functional>

#include "views/print/print_style_rules.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace views::print {

// A sample printout as large as the widget, drawn again when the page's
// settings change.
class SamplePicture : public QWidget {
    Q_OBJECT
public:
    using Draw = std::function<QImage(QSize)>;
    SamplePicture(Draw draw, QWidget* parent);
    void Refresh();
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Draw draw_;
    QImage picture_;
};

// What both pages share: the title and the twelve notes, each edit enabled
// only while its check is on, and the sample printout.
class PrintStylePage : public QWidget {
    Q_OBJECT
public:
    const SamplePicture& Sample() const { return *sample_; }

protected:
    PrintStylePage(int dialog, QWidget* parent);
    // The sample, drawn by `draw`; it follows every check, edit and choice
    // made on the page from FollowChanges on.
    SamplePicture* MakeSample(SamplePicture::Draw draw);
    void FollowChanges();
    // The title row and the notes in rows of `notesPerRow`, returned as widgets
    // the page places.
    QWidget* MakeTitleRow();
    QWidget* MakeNotes(int notesPerRow);
    QCheckBox* MakeCheck(int control);
    void LoadCommon(bool title, const std::string& titleText, const std::array<bool, kPrintNoteCount>& notes,
                    const std::array<std::string, kPrintNoteCount>& labels);
    template <int Items>
    void StoreCommon(PrintStyle<Items>& style) const;

    int dialog_;
    QCheckBox* titleCheck_ = nullptr;
    QLineEdit* titleEdit_ = nullptr;
    std::array<QCheckBox*, kPrintNoteCount> noteChecks_{};
    std::array<QLineEdit*, kPrintNoteCount> noteEdits_{};
    SamplePicture* sample_ = nullptr;
};

class CCurvePrintInfoDlg : public PrintStylePage {
    Q_OBJECT
public:
    explicit CCurvePrintInfoDlg(QWidget* parent = nullptr);
    CurvePrintStyle Style() const;
    // Writes the page's settings, or says which file could not be written and why.
    app_settings::SettingsWrite SaveSettings();

private:
    std::array<QCheckBox*, kCurveHeaderItems> items_{};
    _tagPrintInfo info_{};  // the notes' texts, as last entered for a printout
    QCheckBox* legend_ = nullptr;
    QWidget* legendSample_ = nullptr;
    QComboBox* leftMargin_ = nullptr;
    QComboBox* topMargin_ = nullptr;
};

class CCirclePrintInfoDlg : public PrintStylePage {
    Q_OBJECT
public:
    explicit CCirclePrintInfoDlg(QWidget* parent = nullptr);
    CirclePrintStyle Style() const;
    app_settings::SettingsWrite SaveSettings();

private:
    std::array<QCheckBox*, kCircleHeaderItems> items_{};
    _tagPrintInfo info_{};
};

class CSetPrintInfoDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSetPrintInfoDlg(QWidget* parent = nullptr);
    CCurvePrintInfoDlg& CurvePage() { return *curve_; }
    CCirclePrintInfoDlg& CirclePage() { return *circle_; }

    // OK: both pages write their settings; a page whose settings could not be
    // written is named in a warning and the dialog stays open.
    void accept() override;

protected:
    // Enter and Escape do not close the dialog; only its buttons do.
    void keyPressEvent(QKeyEvent* event) override;

private:
    CCurvePrintInfoDlg* curve_;
    CCirclePrintInfoDlg* circle_;
};

}  // namespace views::print
