#pragma once
// The math page as widgets. The head (channel selector and its buttons, the
// channel's function, tag, unit, scale and model) keeps its place whatever the
// channel computes; below it each place of groups that replace one another is
// a group box of one size for all of them, titled by the group it shows.
#include <memory>
#include <vector>

#include "cfg_dlg.h"
#include "control.h"
#include "control_panel.h"
#include "math_page.h"
#include "numedit/num_edit_form.h"
#include "text_table.h"

class QGridLayout;
class QGroupBox;

namespace k04::math {

class CMathCfgDlg final : public CCfgDlg {
    Q_OBJECT

public:
    // The page owns its logic; the texts must outlive the page.
    CMathCfgDlg(QWidget* parent, const cfg::TextTable& texts, const numedit::NumEditForm& form,
                std::unique_ptr<MathPage> logic);

    void LoadPage() override;

protected:
    bool CommitEditor(QWidget* editor) override;
    cfg::IPageLogic* Logic() override { return logic_.get(); }

private:
    // A widget of a place and its cell, which other groups' widgets share.
    struct Item {
        QWidget* widget;
        int row;
        int column;
    };
    struct Place {
        QGroupBox* box = nullptr;
        QGridLayout* grid = nullptr;
        cfg::ControlPanel* panel = nullptr;
        std::vector<cfg::ControlSpec> titles;  // of the groups that take turns in it
        std::vector<Item> items;
    };

    void Render(const cfg::PageView& view);
    // Puts the shown widgets of a place (or all) into its grid: a cell holds
    // one widget at a time, so the rows keep their spacing.
    static void Arrange(Place& place, bool all);
    // Sizes each place for the largest of its groups, once their lists are filled.
    void FixPlaces();

    std::unique_ptr<MathPage> logic_;
    const cfg::TextTable& texts_;
    std::vector<cfg::ControlPanel*> panels_;  // the head's, then each place's
    std::vector<Place> places_;
};

}  // namespace k04::math
