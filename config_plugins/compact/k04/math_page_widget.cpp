/*
 * Builds the math page's widgets from the logic's control table and keeps them in step with it.
 * The constructor splits the controls into the head and three boxes, each drawn by a control panel
 * of its own over the one shared logic. LoadPage asks the logic for a view, lets every panel
 * render it, then refills each box's grid with the widgets now shown and sets its title. The first
 * load also measures the boxes with all groups showing, so it has to render before measuring and
 * once more after it.
 */
#include "math_page_widget.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace k04::math {
namespace {

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The last place whose first column is not past the given one: with starts at 0, 4 and 8, column 3
// gives place 0, column 4 gives place 1, and everything from 8 on gives place 2.
std::size_t PlaceOf(int column) {
    std::size_t place = 0;
    while (place + 1 < std::size(kPlaces) && column >= kPlaces[place + 1]) ++place;
    return place;
}

// The columns keep the width of their widest control of any group, so that a
// control never moves when its neighbours come and go.
void FixColumns(QGridLayout& grid) {
    for (int i = 0; i < grid.count(); ++i) {
        QWidget* widget = grid.itemAt(i)->widget();
        if (widget == nullptr) continue;
        int row = 0, column = 0, rows = 0, columns = 0;
        grid.getItemPosition(i, &row, &column, &rows, &columns);
        const int width = std::max(grid.columnMinimumWidth(column), widget->sizeHint().width());
        grid.setColumnMinimumWidth(column, width);
    }
}

}  // namespace

CMathCfgDlg::CMathCfgDlg(QWidget* parent, const cfg::TextTable& texts, const numedit::NumEditForm& form,
                         std::unique_ptr<MathPage> logic)
    : CCfgDlg(parent), logic_(std::move(logic)), texts_(texts), places_(std::size(kPlaces)) {
    std::vector<cfg::ControlSpec> head;
    std::vector<std::vector<cfg::ControlSpec>> placed(places_.size());
    for (cfg::ControlSpec spec : cfg::LayoutOf<MathPage>(logic_->Rows())) {
        if (spec.row < kGroupRow) {
            head.push_back(spec);
            continue;
        }
        const std::size_t place = PlaceOf(spec.column);
        spec.column -= kPlaces[place];
        if (spec.row == kGroupRow) {
            // Titles stay out of the panel's controls; Render writes the shown one on the box
            // instead.
            places_[place].titles.push_back(spec);
        } else {
            // Rows count from the box's own top: table row 4, the first below the titles, becomes
            // row 0.
            spec.row -= kGroupRow + 1;
            placed[place].push_back(spec);
        }
    }

    const auto reload = [this] { LoadPage(); };
    auto* layout = new QVBoxLayout(this);
    auto* top = new QWidget(this);
    auto* topGrid = new QGridLayout(top);
    topGrid->setContentsMargins(0, 0, 0, 0);
    panels_.push_back(new cfg::ControlPanel(top, topGrid, head, texts, form, *logic_, reload));
    topGrid->setColumnStretch(topGrid->columnCount(), 1);
    layout->addWidget(top);

    auto* row = new QHBoxLayout;
    for (std::size_t p = 0; p < places_.size(); ++p) {
        Place& place = places_[p];
        place.box = new QGroupBox(this);
        place.grid = new QGridLayout(place.box);
        place.panel = new cfg::ControlPanel(place.box, place.grid, placed[p], texts, form, *logic_, reload);
        // Cells are noted while every widget still sits in the grid. Arrange takes widgets out
        // later, and then this list alone knows where they belong.
        for (int i = 0; i < place.grid->count(); ++i) {
            int row = 0, column = 0, rows = 0, columns = 0;
            place.grid->getItemPosition(i, &row, &column, &rows, &columns);
            place.items.push_back({place.grid->itemAt(i)->widget(), row, column});
        }
        // The rows a group leaves empty close up; what is left sits at the top.
        place.grid->setRowStretch(place.grid->rowCount(), 1);
        QSizePolicy policy = place.box->sizePolicy();
        policy.setRetainSizeWhenHidden(true);  // an unused place keeps its room
        place.box->setSizePolicy(policy);
        panels_.push_back(place.panel);
        row->addWidget(place.box, 0, Qt::AlignTop);
    }
    row->addStretch(1);
    layout->addLayout(row);
    layout->addStretch(1);
}

void CMathCfgDlg::LoadPage() {
    const cfg::PageView view = logic_->View();
    Render(view);
    if (firstLoad) {
        firstLoad = false;
        FixPlaces();
        Render(view);
    }
}

void CMathCfgDlg::Render(const cfg::PageView& view) {
    // The panels go first, because Arrange reads the widgets' hidden state.
    for (cfg::ControlPanel* panel : panels_) panel->Render(view);
    for (Place& place : places_) {
        const auto shown = std::find_if(place.titles.begin(), place.titles.end(), [&view](const cfg::ControlSpec& t) {
            const auto at = view.find(t.id);
            return at != view.end() && at->second.visible;
        });
        Arrange(place, false);
        place.box->setVisible(shown != place.titles.end());
        if (shown == place.titles.end()) continue;
        // The search accepted only titles present in the view, so at() finds the id. A text from
        // the logic wins over the table's.
        const std::string& text = view.at(shown->id).text;
        place.box->setTitle(text.empty() ? Q(texts_.Text(shown->textId)) : Q(text));
    }
}

void CMathCfgDlg::FixPlaces() {
    // Every group of a place shown at once gives the room the largest needs;
    // the next Render shows the channel's own again.
    for (Place& place : places_) {
        for (const Item& item : place.items) item.widget->setVisible(true);
        Arrange(place, true);
        FixColumns(*place.grid);
        QSize room;
        // Each title is tried, as its width counts too, and the larger of each dimension is kept:
        // 200x150 and 180x170 make 200x170.
        for (const cfg::ControlSpec& title : place.titles) {
            place.box->setTitle(Q(texts_.Text(title.textId)));
            room = room.expandedTo(place.box->sizeHint());
        }
        place.box->setMinimumSize(room);
    }
}

void CMathCfgDlg::Arrange(Place& place, bool all) {
    for (const Item& item : place.items) place.grid->removeWidget(item.widget);
    // isHidden looks at the widget's own flag. isVisible would also be false while the page or box
    // is not on screen, and would leave the grid empty.
    for (const Item& item : place.items)
        if (all || !item.widget->isHidden()) place.grid->addWidget(item.widget, item.row, item.column);
}

bool CMathCfgDlg::CommitEditor(QWidget* editor) {
    for (cfg::ControlPanel* panel : panels_) {
        const auto* owner = qobject_cast<QWidget*>(panel->parent());
        if (owner != nullptr && owner->isAncestorOf(editor)) return panel->Commit(editor);
    }
    return true;
}

}  // namespace k04::math
