/*
 * Answers whether a click falls on the table as last drawn, and turns a lower-left corner into the
 * anchor point that the anchor code names. The box test compares world coordinates, while the
 * grid-line test converts the click to pixels, because the line positions are stored that way.
 * Both depend on values that the screen drawing has put in beforehand.
 */
#include "profile/material_table_layout.h"

#include <cmath>

#include "graphics/render_context.h"

namespace {

// Compared strictly, so a click 4 pixels away hits and one 5 pixels away does not.
constexpr int kGridLineReach = 5;

void MarkHit(s_PickType& pick) {
    pick.found = 1;
    pick.bestDistanceSquared = 0.0;
    pick.secondaryDistanceSquared = 0.0;
    pick.segmentNumber = 0;
}

void ClearExtra(s_PickType& pick) {
    pick.bestDistanceSquared = 0.0;
    pick.secondaryDistanceSquared = 0.0;
    pick.segmentNumber = 0;
}

}  // namespace

void Cpp_MaterialTableLayout::FreeArrays() {
    textBlocks_.clear();
    columnLines_.clear();
    rowLines_.clear();
}

bool Cpp_MaterialTableLayout::GetAnchorPoint(double x, double y, s_Point& point) const {
    if (anchorCode_ < 1 || anchorCode_ > 9) return false;
    const int column = (anchorCode_ - 1) % 3;  // 0 right, 1 centre, 2 left
    const int row = (anchorCode_ - 1) / 3;     // 0 bottom, 1 middle, 2 top
    // World y grows upwards. For code 5, a corner at (10, 20) and a size of 4 by 2, the point is
    // (12, 21).
    point.x = column == 0 ? x + width_ : column == 1 ? x + width_ / 2 : x;
    point.y = row == 0 ? y : row == 1 ? y + height_ / 2 : y + height_;
    return true;
}

bool Cpp_MaterialTableLayout::HitTestBox(s_PickType& pick) const {
    if (!(left_ < pick.x && pick.x < right_ && bottom_ < pick.y && pick.y < top_)) return false;
    MarkHit(pick);
    return true;
}

bool Cpp_MaterialTableLayout::HitTestGridLines(const RenderContext& conversions, s_PickType& pick,
                                               s_GridLineHit& hit) const {
    const platform::DevicePoint p = conversions.WorldToPixel(pick.x, pick.y);
    // The distances are reset even when no line is hit.
    ClearExtra(pick);
    const int columns = static_cast<int>(columnLines_.size());
    const int rows = static_cast<int>(rowLines_.size());
    // Guards front() and back() below against an empty list. Vertical lines are tried first, so
    // they win where two lines cross.
    if (rows > 0)
        for (int i = 0; i < columns; ++i)
            if (std::abs(p.x - columnLines_[i]) < kGridLineReach &&
                rowLines_.front() - kGridLineReach < p.y &&
                p.y < rowLines_.back() + kGridLineReach) {
                hit = {i == 0 || i == columns - 1, i, -1};
                MarkHit(pick);
                return true;
            }
    if (columns > 0)
        for (int j = 0; j < rows; ++j)
            if (std::abs(p.y - rowLines_[j]) < kGridLineReach &&
                columnLines_.front() - kGridLineReach < p.x &&
                p.x < columnLines_.back() + kGridLineReach) {
                hit = {j == 0 || j == rows - 1, -1, j};
                MarkHit(pick);
                return true;
            }
    return false;
}

void Cpp_MaterialTableLayout::AnchorAt(double x, double y) {
    s_Point point;
    if (GetAnchorPoint(x, y, point)) anchor_ = point;
    anchored_ = true;
}
