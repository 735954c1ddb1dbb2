// Geometry of the grid: where cells lie in the client area, which cell lies under a point,
// which cells are visible, the scroll bars and scrolling, and automatic sizing.
#include "gridctrl/grid_ctrl.h"

#include <algorithm>

namespace gridctrl {

// Here right and bottom are the client width and height, one past the last pixel, while
// GetCellRect returns inclusive edges. Without a window the result is a default rectangle.
DeviceRect CGridCtrl::ClientRect() const {
    if (!window_) return {};
    return {0, 0, window_->ClientWidth(), window_->ClientHeight()};
}

// Finds the first row and column below and right of the fixed ones at the current scroll position.
// Drawing origins, hit testing and visibility all start from this cell, so they agree with each
// other. The result is cached in topLeft_; code that changes hPos_, vPos_ or a size must drop the
// cache or pass recompute.
CCellID CGridCtrl::GetTopLeftNonFixedCell(bool recompute) const {
    if (!recompute && topLeft_.row >= 0 && topLeft_.col >= 0) return topLeft_;
    int col = fixedCols_;
    long long x = 0;
    // A position inside a column rounds up to the next one: with widths of 50 and hPos_ 60, x goes
    // 0, 50, 100 and the third scrolled column comes first. Stopping at the last column keeps the
    // index from running past the end.
    while (x < hPos_ && col < GetColumnCount() - 1)
        x += colWidths_[static_cast<std::size_t>(col++)];
    int row = fixedRows_;
    long long y = 0;
    while (y < vPos_ && row < GetRowCount() - 1) y += rowHeights_[static_cast<std::size_t>(row++)];
    topLeft_ = CCellID(row, col);
    return topLeft_;
}

// Fails for an invalid cell or one scrolled off to the left or top, and then leaves origin
// untouched. A cell beyond the right or bottom edge still gets an origin, so success doesn't mean
// that the cell can be seen.
bool CGridCtrl::GetCellOrigin(int row, int col, DevicePoint& origin) const {
    if (!IsValid(row, col)) return false;
    const CCellID tl = GetTopLeftNonFixedCell();
    if (col >= fixedCols_ && col < tl.col) return false;
    if (row >= fixedRows_ && row < tl.row) return false;
    int x = 0;
    if (col < fixedCols_) {
        for (int c = 0; c < col; ++c) x += colWidths_[static_cast<std::size_t>(c)];
    } else {
        x = GetFixedColumnWidth();
        // Counting starts at the top-left cell and not at the pixel position, so the first
        // scrolled column sits flush against the fixed ones. With a fixed width of 40, tl.col 3
        // and widths of 50, column 5 starts at 40 + 100 = 140.
        for (int c = tl.col; c < col; ++c) x += colWidths_[static_cast<std::size_t>(c)];
    }
    int y = 0;
    if (row < fixedRows_) {
        for (int r = 0; r < row; ++r) y += rowHeights_[static_cast<std::size_t>(r)];
    } else {
        y = GetFixedRowHeight();
        for (int r = tl.row; r < row; ++r) y += rowHeights_[static_cast<std::size_t>(r)];
    }
    origin = {x, y};
    return true;
}

bool CGridCtrl::GetCellRect(int row, int col, DeviceRect& rect) const {
    DevicePoint origin;
    if (!GetCellOrigin(row, col, origin)) return false;
    // The edges are inclusive: an origin of 140 and a width of 50 give left 140 and right 189. A
    // column of width 0 gives a right edge one less than its left.
    rect = {origin.x, origin.y, origin.x + GetColumnWidth(col) - 1,
            origin.y + GetRowHeight(row) - 1};
    return true;
}

// A cell without an origin gives {0, 0}, which is also the answer for a point exactly on a cell's
// corner, so callers can't tell the two apart.
DevicePoint CGridCtrl::GetPointInCell(int row, int col, DevicePoint point) const {
    DevicePoint origin;
    if (!GetCellOrigin(row, col, origin)) return {0, 0};
    return {point.x - origin.x, point.y - origin.y};
}

// Row and column are looked up independently, and each is -1 when the point misses on that axis. A
// point below the last row can therefore still carry a valid column.
CCellID CGridCtrl::GetCellFromPoint(DevicePoint point, bool includeFixed) const {
    const CCellID tl = GetTopLeftNonFixedCell();
    if (!includeFixed && !IsValid(tl)) return {};
    auto find = [&](int p, int fixedCount, int fixedSize, int first,
                    const std::vector<int>& sizes) {
        if (p < 0) return -1;
        const int count = static_cast<int>(sizes.size());
        if (p < fixedSize) {
            if (!includeFixed) return -1;
            int edge = 0;
            for (int i = 0; i < fixedCount; ++i) {
                edge += sizes[static_cast<std::size_t>(i)];
                // The comparison is strict, so a pixel on a boundary belongs to the next cell:
                // with widths of 50, p = 49 gives index 0 and p = 50 gives index 1. It also passes
                // over hidden entries of size 0.
                if (edge > p) return i;
            }
            return -1;
        }
        // Starts from the same edge and the same first cell as GetCellOrigin; the two must change
        // together, or clicks would land on other cells than those drawn.
        long long edge = fixedSize;
        for (int i = first; i < count; ++i) {
            edge += sizes[static_cast<std::size_t>(i)];
            if (edge > p) return i;
        }
        return -1;
    };
    return {find(point.y, fixedRows_, GetFixedRowHeight(), tl.row, rowHeights_),
            find(point.x, fixedCols_, GetFixedColumnWidth(), tl.col, colWidths_)};
}

// A cell counts as visible as soon as its left and top edges lie inside the client area, even if
// the rest is cut off. EnsureVisible deals with the cut-off part separately.
bool CGridCtrl::IsCellVisible(int row, int col) const {
    if (!window_ || !IsValid(row, col)) return false;
    const CCellID tl = GetTopLeftNonFixedCell();
    if (col >= fixedCols_ && col < tl.col) return false;
    if (row >= fixedRows_ && row < tl.row) return false;
    const int width = window_->ClientWidth();
    const int height = window_->ClientHeight();
    // The edges accumulate as for the origin, stopping at the client edge.
    auto edge = [](const std::vector<int>& sizes, int index, int fixed, int first, int limit) {
        long long e = 0;
        for (int i = 0; i < std::min(index, fixed) && e < limit; ++i)
            e += sizes[static_cast<std::size_t>(i)];
        for (int i = first; i < index && e < limit; ++i) e += sizes[static_cast<std::size_t>(i)];
        return e;
    };
    // The max keeps the scrolled loop from starting inside the fixed columns, which the first loop
    // has already added.
    return edge(colWidths_, col, fixedCols_, std::max(tl.col, fixedCols_), width) < width &&
           edge(rowHeights_, row, fixedRows_, std::max(tl.row, fixedRows_), height) < height;
}

// The last row and column may be only partly shown. With a client height of 100, a fixed height of
// 20 and rows of 30, the bottom runs 50, 80, 110, so three rows are included. When there are no
// scrolled rows or columns, the maximum ends up below the minimum, which makes the block empty.
CCellBlock CGridCtrl::GetVisibleDataBlock(DeviceRect* extent) const {
    const CCellID tl = GetTopLeftNonFixedCell();
    const DeviceRect client = ClientRect();
    long long bottom = GetFixedRowHeight();
    int lastRow = tl.row;
    for (int r = tl.row; r < GetRowCount(); ++r) {
        bottom += rowHeights_[static_cast<std::size_t>(r)];
        lastRow = r;
        if (bottom >= client.bottom) break;
    }
    long long right = GetFixedColumnWidth();
    int lastCol = tl.col;
    for (int c = tl.col; c < GetColumnCount(); ++c) {
        right += colWidths_[static_cast<std::size_t>(c)];
        lastCol = c;
        if (right >= client.right) break;
    }
    // The extent is the area the cells cover, starting at the client's corner and including the
    // fixed cells. It ends before the client edge when the cells do.
    if (extent)
        *extent = {0, 0, static_cast<int>(std::min<long long>(right, client.right)),
                   static_cast<int>(std::min<long long>(bottom, client.bottom))};
    return {tl.row, tl.col, std::min(lastRow, GetRowCount() - 1),
            std::min(lastCol, GetColumnCount() - 1)};
}

// Covers the fixed columns beside the visible data rows, so the rows are taken from
// GetVisibleDataBlock. Without fixed columns both column bounds are -1.
CCellBlock CGridCtrl::GetVisibleFixedBlock(DeviceRect* extent) const {
    DeviceRect dataExtent;
    const CCellBlock data = GetVisibleDataBlock(&dataExtent);
    const DeviceRect client = ClientRect();
    int right = 0;
    int lastCol = -1;
    for (int c = 0; c < fixedCols_; ++c) {
        right += colWidths_[static_cast<std::size_t>(c)];
        lastCol = c;
        if (right >= client.right) break;
    }
    if (extent) *extent = {0, 0, std::min(right, client.right), dataExtent.bottom};
    return {data.minRow, lastCol >= 0 ? 0 : -1, data.maxRow, lastCol};
}

// The maximum is the last scrollable pixel, not a count, hence the + 1. For 1000 scrollable pixels
// and a page of 300, vMax_ is 999 and the limit is 700, which shows the last 300 pixels.
int CGridCtrl::GetScrollLimit(ScrollBar bar) const {
    if (bar == ScrollBar::Vertical) return vMax_ > 0 ? std::max(0, vMax_ - vPage_ + 1) : 0;
    return hMax_ > 0 ? std::max(0, hMax_ - hPage_ + 1) : 0;
}

// Clamps and stores the position, drops the cached top-left cell and passes the whole state of
// both bars to the window. It doesn't call Refresh; callers do that themselves.
void CGridCtrl::SetScrollPosition(ScrollBar bar, int position) {
    int& pos = bar == ScrollBar::Vertical ? vPos_ : hPos_;
    pos = std::clamp(position, 0, GetScrollLimit(bar));
    InvalidateTopLeft();
    if (window_) {
        // In barState_, bit 1 stands for the horizontal bar and bit 2 for the vertical one, as
        // ResetScrollBars sets them.
        ScrollBarState s{(barState_ & 1) != 0,
                         (barState_ & 2) != 0,
                         GetScrollLimit(ScrollBar::Horizontal),
                         GetScrollLimit(ScrollBar::Vertical),
                         hPage_,
                         vPage_,
                         hPos_,
                         vPos_};
        window_->ApplyScrollBars(s);
    }
}

// Decides which bars are needed from the total sizes, then recomputes ranges, pages and positions.
// It relies on totalWidth_ and totalHeight_ being up to date, so size changes must adjust them
// first.
void CGridCtrl::ResetScrollBars() {
    InvalidateTopLeft();
    if (!window_) return;
    int width = window_->ClientWidth();
    int height = window_->ClientHeight();
    if (width <= 0 || height <= 0) return;
    // The space of the bars now shown is added back, so that the choice starts from the full area
    // and doesn't depend on the previous one.
    if (barState_ & 2) width += window_->VScrollWidth();
    if (barState_ & 1) height += window_->HScrollHeight();

    const int fixedW = GetFixedColumnWidth();
    const int fixedH = GetFixedRowHeight();
    ScrollBarState s;
    // The fixed cells alone fill the area, so nothing is left to scroll: both bars go and the
    // positions return to 0.
    if (fixedW >= width || fixedH >= height) {
        barState_ = 0;
        hMax_ = vMax_ = hPage_ = vPage_ = 0;
        hPos_ = vPos_ = 0;
        window_->ApplyScrollBars(s);
        return;
    }
    const long long virtualH = totalHeight_ - fixedH;
    const long long virtualW = totalWidth_ - fixedW;
    int availH = height - fixedH;
    int availW = (availH < virtualH ? width - window_->VScrollWidth() : width) - fixedW;
    // A horizontal bar takes height and can thereby call for a vertical one. With a height of 300,
    // a fixed height of 20 and 270 pixels of rows, 280 is enough; a bar 16 high leaves 264, and
    // the vertical bar comes on.
    if (availW < virtualW) {
        height -= window_->HScrollHeight();
        availH = height - fixedH;
    }
    const bool vertical = availH < virtualH;
    const bool horizontal = availW < virtualW;
    vMax_ = vertical ? static_cast<int>(virtualH - 1) : 0;
    hMax_ = horizontal ? static_cast<int>(virtualW - 1) : 0;
    vPage_ = vMax_ > 0 ? availH : 0;
    hPage_ = hMax_ > 0 ? availW : 0;
    barState_ = (horizontal ? 1 : 0) | (vertical ? 2 : 0);
    // The positions are clamped only now because GetScrollLimit reads the maxima and pages set
    // just above.
    hPos_ = std::clamp(hPos_, 0, GetScrollLimit(ScrollBar::Horizontal));
    vPos_ = std::clamp(vPos_, 0, GetScrollLimit(ScrollBar::Vertical));
    s = {horizontal,
         vertical,
         GetScrollLimit(ScrollBar::Horizontal),
         GetScrollLimit(ScrollBar::Vertical),
         hPage_,
         vPage_,
         hPos_,
         vPos_};
    window_->ApplyScrollBars(s);
}

// Scrolls `count` lines (negative: up or left) as that many line requests would, in one pass.
void CGridCtrl::ScrollLines(ScrollBar bar, int count) {
    if (count == 0) return;
    const bool vertical = bar == ScrollBar::Vertical;
    const std::vector<int>& sizes = vertical ? rowHeights_ : colWidths_;
    const int fixed = vertical ? fixedRows_ : fixedCols_;
    const int n = static_cast<int>(sizes.size());
    if (n == 0) return;
    // A reference to the member itself, so the loops below move the real position; `old` is kept
    // to tell whether anything moved.
    int& pos = vertical ? vPos_ : hPos_;
    const int limit = GetScrollLimit(bar);
    const CCellID tl = GetTopLeftNonFixedCell();
    int index = vertical ? tl.row : tl.col;
    long long left = 0;  // the left (top) edge of `index`, from the first non-fixed one
    for (int i = fixed; i < index; ++i) left += sizes[static_cast<std::size_t>(i)];
    const int old = pos;
    if (count > 0) {
        for (int k = 0; k < count && pos < limit; ++k) {
            // Hidden columns don't use up a line. With widths 50, 0, 70, 60 from position 0, the
            // first line goes to 50 and the second skips the hidden column and goes to 120.
            int c = index;
            while (c < n - 1 && sizes[static_cast<std::size_t>(c)] < 1) ++c;
            pos = std::min(limit, pos + sizes[static_cast<std::size_t>(c)]);
            while (left < pos && index < n - 1) left += sizes[static_cast<std::size_t>(index++)];
        }
    } else {
        for (int k = 0; k < -count && pos > 0 && index > fixed; ++k) {
            int c = index - 1;
            while (c > fixed && sizes[static_cast<std::size_t>(c)] < 1) --c;
            pos = std::max(0, pos - sizes[static_cast<std::size_t>(c)]);
            // Steps back over each column whose left edge is still at or after the new position,
            // hidden ones included. This gives the same index as the walk in
            // GetTopLeftNonFixedCell.
            while (index > fixed && left - sizes[static_cast<std::size_t>(index - 1)] >= pos)
                left -= sizes[static_cast<std::size_t>(--index)];
        }
    }
    if (pos != old) {
        SetScrollPosition(bar, pos);
        // Must follow SetScrollPosition, which drops the cache. The index tracked in the loop is
        // already the new top-left one, which spares another walk from the first column.
        topLeft_ = vertical ? CCellID(index, tl.col) : CCellID(tl.row, index);
        Refresh();
    }
}

// The editor and the title tip are closed first, since the cell they belong to may move. Position
// and limit are read after that, as storing an edit through EndCellEdit can widen a column.
void CGridCtrl::OnScroll(ScrollBar bar, int code, int position) {
    EndFocusCellEdit();
    if (window_) window_->HideTitleTip();
    const bool vertical = bar == ScrollBar::Vertical;
    const int pos = GetScrollPosition(bar);
    const int limit = GetScrollLimit(bar);
    // A page is the scrolled part of the client area, without the fixed rows or columns, which
    // stay in place.
    const int page = window_ ? (vertical ? window_->ClientHeight() - GetFixedRowHeight()
                                         : window_->ClientWidth() - GetFixedColumnWidth())
                             : 0;
    switch (code) {
    case SB_LINEDOWN: ScrollLines(bar, 1); break;
    case SB_LINEUP: ScrollLines(bar, -1); break;
    case SB_PAGEDOWN:
        if (pos >= limit) return;
        SetScrollPosition(bar, std::min(limit, pos + std::max(0, page)));
        Refresh();
        break;
    case SB_PAGEUP:
        if (pos <= 0) return;
        SetScrollPosition(bar, std::max(0, pos - std::max(0, page)));
        Refresh();
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        // Dragging stores the position without going through SetScrollPosition, so the cache must
        // be recomputed explicitly. Cells are placed from whole rows and columns, so a repaint is
        // needed only when the top-left cell changes: with rows of 20, positions 21 to 40 all show
        // the same first row.
        const CCellID before = GetTopLeftNonFixedCell();
        int& p = vertical ? vPos_ : hPos_;
        p = std::clamp(position, 0, limit);
        if (GetTopLeftNonFixedCell(true) != before) Refresh();
        break;
    }
    case SB_TOP:
        if (pos <= 0) return;
        SetScrollPosition(bar, 0);
        Refresh();
        break;
    case SB_BOTTOM:
        if (pos >= limit) return;
        SetScrollPosition(bar, limit);
        Refresh();
        break;
    default: break;
    }
}

// Turns a wheel delta into scroll codes for the caller to carry out; a positive delta scrolls up.
// A wheelLines_ of -1 means whole pages.
std::vector<int> CGridCtrl::WheelScrollRequests(int delta) const {
    std::vector<int> requests;
    if (wheelLines_ == -1) {
        const int n = delta / 120;
        requests.assign(static_cast<std::size_t>(std::abs(n)), n > 0 ? SB_PAGEUP : SB_PAGEDOWN);
    } else {
        // Multiplying before dividing keeps part steps: with 3 lines, a delta of 120 gives three
        // requests and 40 gives one, while 30 gives 90 / 120 = 0 and an empty list.
        const int n = delta * wheelLines_ / 120;
        requests.assign(static_cast<std::size_t>(std::abs(n)), n > 0 ? SB_LINEUP : SB_LINEDOWN);
    }
    return requests;
}

void CGridCtrl::OnSize() {
    // inSize_ turns away a nested call, such as one raised when applying the scroll bars changes
    // the client size.
    if (inSize_ || !window_) return;
    inSize_ = true;
    EndFocusCellEdit();
    ResetScrollBars();
    inSize_ = false;
}

// Works in two stages: whole lines bring the cell into the visible block, then single lines bring
// in a cell that is cut off at the right or bottom. With rows 2 to 6 visible and row 9 wanted, the
// first stage scrolls three lines, fewer if some of rows 7 to 9 are hidden.
void CGridCtrl::EnsureVisible(int row, int col) {
    if (!IsValid(row, col)) return;
    const CCellBlock visible = GetVisibleDataBlock();
    // As many lines as there are shown rows and columns between the visible range and the cell.
    auto between = [](const std::vector<int>& sizes, int from, int to) {
        int n = 0;
        for (int i = from; i <= to; ++i)
            if (sizes[static_cast<std::size_t>(i)] > 0) ++n;
        return n;
    };
    if (col > visible.maxCol)
        ScrollLines(ScrollBar::Horizontal, between(colWidths_, visible.maxCol + 1, col));
    if (col < visible.minCol && col >= 0)
        ScrollLines(ScrollBar::Horizontal, -between(colWidths_, col, visible.minCol - 1));
    if (row > visible.maxRow)
        ScrollLines(ScrollBar::Vertical, between(rowHeights_, visible.maxRow + 1, row));
    if (row < visible.minRow && row >= 0)
        ScrollLines(ScrollBar::Vertical, -between(rowHeights_, row, visible.minRow - 1));

    DeviceRect rect;
    if (!GetCellRect(row, col, rect) || !window_) return;
    const DeviceRect client = ClientRect();
    // Stops once the cell touches the fixed columns, because a cell wider than the view never fits
    // and scrolling on would push its start out of sight.
    while (rect.right > client.right && rect.left > GetFixedColumnWidth() && (barState_ & 1)) {
        const int before = hPos_;
        ScrollLines(ScrollBar::Horizontal, 1);
        // Without the check for an unchanged position, the loop would never end when the bar is
        // already at its limit.
        if (hPos_ == before || !GetCellRect(row, col, rect)) break;
    }
    while (rect.bottom > client.bottom && rect.top > GetFixedRowHeight() && (barState_ & 2)) {
        const int before = vPos_;
        ScrollLines(ScrollBar::Vertical, 1);
        if (vPos_ == before || !GetCellRect(row, col, rect)) break;
    }
}

// Sets the width to that of the widest measured cell. Hidden columns are refused and so stay
// hidden, and nothing happens without a window that supplies a measurer.
bool CGridCtrl::AutoSizeColumn(int col, int style, bool resetScrollBars) {
    if (col < 0 || col >= GetColumnCount() || GetColumnWidth(col) <= 0) return false;
    const GridMeasurer* measurer = window_ ? window_->Measurer() : nullptr;
    if (!measurer) return false;
    if (style == 0) style = autoSizeStyle_;
    // Style bit 1 takes in the fixed rows and bit 2 the others. With 2 fixed rows out of 10, style
    // 1 measures rows 0 to 1, style 2 rows 2 to 9 and style 3 all of them.
    const int first = (style & 1) ? 0 : fixedRows_;
    const int last = (style & 2) ? GetRowCount() - 1 : fixedRows_ - 1;
    int width = 0;
    bool pending = false;
    for (int r = first; r <= last; ++r) {
        if (IsRowPending(r)) {
            pending = true;
            continue;
        }
        if (const CGridCellBase* cell = GetCell(r, col))
            width = std::max(width, cell->MeasureCell(measurer).cx);
    }
    // Pending rows were passed over above; only those that PendingRowsToMeasure picks for this
    // column and range are measured.
    if (pending)
        for (int r : PendingRowsToMeasure(col, first, last))
            if (const CGridCellBase* cell = GetCell(r, col))
                width = std::max(width, cell->MeasureCell(measurer).cx);
    int& w = colWidths_[static_cast<std::size_t>(col)];
    // The total is adjusted by the difference, before the old width is overwritten: a column going
    // from 80 to 65 takes a total of 500 to 485. ResetScrollBars depends on this sum.
    totalWidth_ += width - w;
    w = width;
    if (resetScrollBars) ResetScrollBars();
    return true;
}

// The counterpart for heights: it measures the row's cells in every column, fixed and hidden ones
// included, and keeps totalHeight_ in step.
bool CGridCtrl::AutoSizeRow(int row, bool resetScrollBars) {
    if (row < 0 || row >= GetRowCount() || GetRowHeight(row) <= 0) return false;
    const GridMeasurer* measurer = window_ ? window_->Measurer() : nullptr;
    if (!measurer) return false;
    int height = 0;
    for (int c = 0; c < GetColumnCount(); ++c)
        if (const CGridCellBase* cell = GetCell(row, c))
            height = std::max(height, cell->MeasureCell(measurer).cy);
    int& h = rowHeights_[static_cast<std::size_t>(row)];
    totalHeight_ += height - h;
    h = height;
    if (resetScrollBars) ResetScrollBars();
    return true;
}

// The scroll bars are left alone for each column and reset once at the end, when all the widths
// are final. A style of 0 is passed on and becomes autoSizeStyle_ there.
void CGridCtrl::AutoSizeColumns(int style) {
    for (int c = 0; c < GetColumnCount(); ++c)
        if (GetColumnWidth(c) > 0) AutoSizeColumn(c, style, false);
    ResetScrollBars();
}

}  // namespace gridctrl
