#pragma once
// The point operations the numbered-line families share (the construction, profile and
// piezometric lines): the look their point tools draw a line in, a point or segment dragged,
// "Insert Point" and "Split Line" on a segment; and, for the lines that have a line bar (profile,
// piezometric: number, value, description), that bar for a selected point or segment and its
// line data and point taken back. A family gives the calls that differ in a type of its own:
//   kLineKind, Attributes(item)       the line kind and look of its point tools
//   kSplitMode                        the cursor mode of its split tool
//   kEntryOption                      the bar's entry option once a point is inserted or split
//   ActiveBar(bars)                   the bar that takes it on Insert Point, else null
//   SplitBar(bars)                    the bar that takes it on Split Line from the menu, or null
// and, with a line bar:
//   Line, Value, kBar, kName          its line type, the value's type, its bar, its name in the
//                                     message of a number taken
//   Bar(bars)                         its bar (ActiveBar: while it enters, the line data are read)
//   ValueOf(line), SetValue(line, v)  the line's value in the bar

#include "core/cursor_mode.h"
#include "core/point_xy.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/line_point_tools.h"
#include "editing/input/tool.h"
#include "editing/kinds/line_items.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_edit_support.h"
#include "graphics/drawing_attributes.h"

template <class Family>
struct NumberedLineOps {
    static bool Look(const Cpp_Selection& item, int& kind, s_DrawAttributesType& attributes) {
        kind = Family::kLineKind;
        attributes = Family::Attributes(item);
        return true;
    }

    static bool PointStartDrag(const Cpp_Selection& item, const ToolContext& context, int x,
                               int y) {
        return line_items::DragPoint(item, context, x, y, Look);
    }

    static bool SegmentStartDrag(const Cpp_Selection& item, const ToolContext& context, int x,
                                 int y) {
        return line_items::DragSegment(item, context, x, y, Look);
    }

    static void StartInsertPoint(const Cpp_Selection& item, const ToolContext& context) {
        if (!line_items::InsertOnSegment(item, context, Look)) return;
        if (auto* bar = Family::ActiveBar(context.Bars()))
            bar->SetEntryOption(Family::kEntryOption);
    }

    // The splitter (a second tool) leaves the bar's entry option as it is.
    static void SegmentStartSplitLine(const Cpp_Selection& item, const ToolContext& context,
                                      bool splitter) {
        LineToolOf(context, Family::kLineKind)
            .StartSplitLine(context, Family::Attributes(item), selection_edit::LineOf(item),
                            selection_edit::PointOf(item), splitter);
        context.SetCursorMode(Family::kSplitMode);
        if (splitter) return;
        if (auto* bar = Family::SplitBar(context.Bars())) bar->SetEntryOption(Family::kEntryOption);
    }

    // The line bar with the entry option of a point (2) or of a segment (3).
    static void ShowBar(const Cpp_Selection& item, ToolDialogBars& bars, int option,
                        const Cpp_PointXY* point) {
        bars.Show(Family::kBar, true, option);
        auto& bar = Family::Bar(bars);
        if (const auto* line = item.Ref1<const typename Family::Line>())
            bar.SetLineData(line->GetNumber(), Family::ValueOf(*line),
                            line_items::LineDescription(*line));
        bar.SetPoint(point ? point->X() : 0, point ? point->Y() : 0);
    }

    static bool PointBar(const Cpp_Selection& item, ToolDialogBars& bars) {
        ShowBar(item, bars, 2, item.Ref2<const Cpp_PointXY>());
        return true;
    }

    static bool SegmentBar(const Cpp_Selection& item, ToolDialogBars& bars) {
        ShowBar(item, bars, 3, nullptr);
        return true;
    }

    // The line data of the bar; a point also moves to the bar's point.
    static bool ApplyBar(Cpp_Selection& item, ToolDialogBars& bars, bool movePoint, bool& repaint,
                         bool& modified) {
        double x = 0, y = 0;
        auto* bar = Family::ActiveBar(bars);
        if (!line_items::ApplyLineData<typename Family::Value>(
                bar, *selection_edit::LineListOf(item),
                selection_edit::LineOf<typename Family::Line>(item), Family::kName, Family::ValueOf,
                Family::SetValue, modified))
            return false;
        if (movePoint && bar && bar->GetPoint(x, y) && item.MoveToXY(x, y, true)) modified = true;
        repaint = modified;
        return true;
    }

    static bool PointApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                        bool& /*clearSelection*/, bool& repaint, bool& modified) {
        return ApplyBar(item, context.Bars(), true, repaint, modified);
    }

    static bool SegmentApplyToolBarValues(Cpp_Selection& item, const ToolContext& context,
                                          bool& /*clearSelection*/, bool& repaint, bool& modified) {
        return ApplyBar(item, context.Bars(), false, repaint, modified);
    }
};
