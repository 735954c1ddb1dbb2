/*
 * A sheet with two tab pages takes the trial centres of a circle search, as a four-cornered grid
 * or a straight line, and the radius criteria. GridPage edits its own copy of the grid through
 * dx_, and its check box decides which group of fields is visible and what the small picture
 * draws. OK asks the grid page and then the radii page to take in their fields, and stops at the
 * first that refuses. Run copies both results to the caller only after the sheet was accepted.
 */
#include "dialogs/fixed_grid_sheet.h"

#include "core/unit_words.h"
#include "dialogs/radius_criteria.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dialogs {

GridPicture::GridPicture(QWidget* parent) : QWidget(parent) {
    setObjectName("gridPicture");
    setFixedSize(120, 120);
}

// Only the flag is stored; update() schedules a repaint, and paintEvent then computes the shapes
// anew from it.
void GridPicture::SetLine(bool line) {
    line_ = line;
    update();
}

// Depends on nothing but its arguments, so the shapes can be had without painting. A new kind of
// shape needs its own pen or brush step in paintEvent.
GridPicture::Shapes GridPicture::ShapesIn(const QRect& r, bool line) {
    Shapes shapes;
    // Edges as the picture frame has them: right and bottom just outside the area.
    const int left = r.left(), top = r.top(), right = r.right() + 1, bottom = r.bottom() + 1;
    if (line) {
        // In the 120 by 120 picture the line runs at x = 60 from y = 117 up to y = 3. The margin
        // of 3 is the reach of a dot around its centre, so the end dots stay within the frame.
        const int cx = (left + right) / 2;
        const int low = bottom - 3, high = top + 3;
        shapes.thickLines.push_back({cx, low, cx, high});
        for (int i = 0; i <= 7; ++i) {
            // Multiplying before dividing keeps the rounding from adding up: dot 1 is at 117 - 114
            // / 7 = 101, and dot 7 lands exactly on 3. With the division first it would end at 117
            // - 16 * 7 = 5.
            const int y = low - (low - high) * i / 7;
            shapes.dots.push_back(QRect(QPoint(cx - 3, y - 3), QPoint(cx + 3, y + 3)));
        }
        return shapes;
    }
    // The inset of 2 leaves room for the thick pen, which reaches beyond the line it follows. For
    // the 120 pixel picture the square runs from 2 to 118.
    const int l = left + 2, t = top + 2, rr = right - 2, b = bottom - 2;
    shapes.thickLines = {{l, t, rr, t}, {rr, t, rr, b}, {rr, b, l, b}, {l, b, l, t}};
    // Six inner lines each way make seven cells. With a side of 116, the first vertical line is at
    // 2 + 116 / 7 = 18 and the sixth at 2 + 696 / 7 = 101.
    for (int k = 1; k <= 6; ++k) {
        const int x = l + (rr - l) * k / 7;
        const int y = b - (b - t) * k / 7;
        shapes.thinLines.push_back({x, b, x, t});
        shapes.thinLines.push_back({l, y, rr, y});
    }
    return shapes;
}

void GridPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const Shapes shapes = Drawn();
    painter.setPen(QPen(Qt::black, 2));
    for (const QLine& line : shapes.thickLines) painter.drawLine(line);
    painter.setPen(QPen(Qt::black, 1));
    for (const QLine& line : shapes.thinLines) painter.drawLine(line);
    // The brush fills the dots, which would otherwise be drawn as rings; their outline uses the
    // thin pen set above.
    painter.setBrush(Qt::black);
    for (const QRect& dot : shapes.dots) painter.drawEllipse(dot);
}

GridPage::GridPage(const s_FixedGridPageType& grid, QWidget* parent)
    : QWidget(parent), grid_(grid), dx_(this) {
    setObjectName("gridPage");
    auto* layout = new QHBoxLayout(this);
    auto* fields = new QGridLayout;
    line_ = new QCheckBox("Search along a straight line", this);
    line_->setObjectName("line");
    fields->addWidget(line_, 0, 0, 1, 4);
    dx_.Check(line_, grid_.line);

    // One labelled field, a coordinate with the length unit after it; its label, edit and unit
    // are shown or hidden together.
    const QString unit = QString::fromStdString(UnitName(Quantity::Length));
    // Each call registers its widgets in the group passed in, which is all that UpdateControls
    // goes by. A widget left out of its group would stay visible in both modes. The edit is
    // returned so that the caller can bind it.
    auto field = [&](const char* name, const char* label, int row, int column,
                     std::vector<QWidget*>& group, bool coordinate = true) {
        auto* caption = new QLabel(label, this);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setMaximumWidth(90);
        fields->addWidget(caption, row, column);
        group.push_back(caption);
        group.push_back(edit);
        // A count of points has no unit, so its edit goes straight into the grid cell and the
        // group gets only caption and edit.
        if (!coordinate) {
            fields->addWidget(edit, row, column + 1);
            return edit;
        }
        auto* box = new QHBoxLayout;
        box->addWidget(edit);
        auto* word = new QLabel(unit, this);
        word->setObjectName(QString(name) + "Unit");
        box->addWidget(word);
        fields->addLayout(box, row, column + 1);
        group.push_back(word);
        return edit;
    };
    // Upper corners 4 and 3, then the lower corners 1 and 2.
    dx_.Number(field("corner4x", "Point 4 - X", 1, 0, gridFields_), grid_.corner[3][0]);
    // Point n is stored in corner[n - 1], with X at index 0 and Y at index 1, so the Y of point 4
    // is corner[3][1]. On the page, points 4 and 3 stand above 1 and 2, each caption in column 0
    // or 2 with its edit in the column after it.
    dx_.Number(field("corner4y", "Y", 2, 0, gridFields_), grid_.corner[3][1]);
    dx_.Number(field("corner3x", "X - Point 3", 1, 2, gridFields_), grid_.corner[2][0]);
    dx_.Number(field("corner3y", "Y", 2, 2, gridFields_), grid_.corner[2][1]);
    dx_.Number(field("corner1x", "Point 1 - X", 3, 0, gridFields_), grid_.corner[0][0]);
    dx_.Number(field("corner1y", "Y", 4, 0, gridFields_), grid_.corner[0][1]);
    dx_.Number(field("corner2x", "X - Point 2", 3, 2, gridFields_), grid_.corner[1][0]);
    dx_.Number(field("corner2y", "Y", 4, 2, gridFields_), grid_.corner[1][1]);
    dx_.Integer(field("pointsAcross", "Points Across Grid:", 5, 0, gridFields_, false),
                grid_.pointsAcross);
    dx_.Integer(field("pointsUp", "Points Up Grid:", 5, 2, gridFields_, false), grid_.pointsUp);

    // The line fields have rows 6 to 8 to themselves, below the grid fields in rows 1 to 5. As one
    // group is hidden at a time, the two do not appear together. The top end point comes first
    // here too.
    dx_.Number(field("secondEndX", "X - Second (Top) End Point", 6, 0, lineFields_),
               grid_.secondEnd[0]);
    dx_.Number(field("secondEndY", "Y", 6, 2, lineFields_), grid_.secondEnd[1]);
    dx_.Number(field("firstEndX", "X - First (Bottom) End Point", 7, 0, lineFields_),
               grid_.firstEnd[0]);
    dx_.Number(field("firstEndY", "Y", 7, 2, lineFields_), grid_.firstEnd[1]);
    dx_.Integer(field("pointsAlongLine", "Number of points along line:", 8, 0, lineFields_, false),
                grid_.pointsAlongLine);
    // The rows stand at their own height from the top; a taller page leaves its room below.
    fields->setRowStretch(fields->rowCount(), 1);
    layout->addLayout(fields);
    picture_ = new GridPicture(this);
    layout->addWidget(picture_, 0, Qt::AlignTop);

    // All bindings must be registered by now for the fields to show the stored values, and the
    // check box must be filled before UpdateControls reads it.
    dx_.ToWidgets();
    // clicked comes from the user's action and not from setChecked, so filling the box does not
    // trigger it; the call after this line sets the first state.
    connect(line_, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    UpdateControls();
}

// Switching modes only hides and disables fields and does not clear them, so their texts are there
// again when the user switches back.
void GridPage::UpdateControls() {
    const bool line = line_->isChecked();
    for (QWidget* w : gridFields_) {
        w->setEnabled(!line);
        w->setVisible(!line);
    }
    for (QWidget* w : lineFields_) {
        w->setEnabled(line);
        w->setVisible(line);
    }
    picture_->SetLine(line);
}

CmAnalCompSearchType2CircleInputMain::CmAnalCompSearchType2CircleInputMain(
    const s_FixedGridPageType& grid, const s_RadiusCriteriaType& criteria, QWidget* parent)
    : QDialog(parent) {
    setObjectName("fixedGridSheet");
    setWindowTitle("Input for Type 2 \"Fixed Grid\" Search with Circles");
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget(this);
    grid_ = new GridPage(grid, tabs_);
    radii_ = new RadiiPage(criteria, true, tabs_);
    tabs_->addTab(grid_, "Grid");
    tabs_->addTab(radii_, "Radii Information");
    layout->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

// If the radii page refuses, the grid page has already stored its fields, but only in its own
// copy. The caller sees none of it, because Run copies after acceptance. The tab of the refusing
// page is brought forward so that the user sees where the input must change.
void CmAnalCompSearchType2CircleInputMain::accept() {
    if (!grid_->ReadForOk()) {
        tabs_->setCurrentWidget(grid_);
        return;
    }
    if (!radii_->StoreForOk()) {
        tabs_->setCurrentWidget(radii_);
        return;
    }
    QDialog::accept();
}

// Both results are taken while the sheet still exists, since the pages that hold them are its
// children. On Cancel neither argument is written, so grid and criteria change together or not at
// all.
bool QtFixedGridSearchSheet::Run(s_FixedGridPageType& grid, s_RadiusCriteriaType& criteria) {
    CmAnalCompSearchType2CircleInputMain sheet(grid, criteria, owner_);
    if (sheet.exec() != QDialog::Accepted) return false;
    grid = sheet.Grid()->Grid();
    criteria = sheet.Radii()->Criteria();
    return true;
}

}  // namespace dialogs
