// What was selected, after the OK of a data window that makes its data again (the tables of the
// interpolation points, profile, piezometric and reinforcement lines, distributed and line
// loads): an item still there stays selected, with its bar and information, and is edited by the
// bar and the Delete key; an item gone is deselected, its bar and information with it. So is
// what was selected of a stage another stage's table leaves.

#include "app/draw_view.h"
#include "app/drawing_view.h"
#include "app/main_frame.h"
#include "core/command_ids.h"
#include "editing/bars/tool_dialog_bars.h"
#include "editing/input/view_selection.h"
#include "editing/selection/selection.h"
#include "editing/selection/selection_information.h"
#include "editing/selection/selection_list.h"
#include "frame_on_example.h"
#include "model/data_set.h"
#include "porepressure/interpolation_data.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include <string>

namespace {

class SelectionAfterDataWindow : public testsupport::FrameOnExample {
protected:
    void Open(const char* name) {
        if (example.empty()) {
            OpenExample(name);
        } else {
            frame.Doc().SetModifiedFlag(false);
            ASSERT_TRUE(frame.FileOpen(testsupport::ExamplesDir() / name));
        }
        frame.EnterSelectMode();
        app::InitializeView(frame.View()->ViewWindow());
        frame.resize(800, 600);
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
        app::ZoomToExtents();
        frame.Redraw();
    }
    // A click of the select mode on the world point.
    void ClickAt(double x, double y) {
        const s_PixelPoint at = frame.Tools().Mapping().ToDevice({x, y});
        QTest::mouseClick(frame.View(), Qt::LeftButton, {}, QPoint(at.x, at.y));
    }
    void KeyOnView(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(frame.View(), &press);
    }
    static const Cpp_Selection* Selected() {
        Cpp_SelectionList& list = GetCurrentSelection();
        return list.Count() == 1 && list.IsLive(list.GetNth(1)) && list.GetNth(1)->TargetExists()
                   ? list.GetNth(1)
                   : nullptr;
    }
    static s_tagTypePointXY At(const Cpp_Selection& item) {
        s_tagTypePointXY at = item.GetItemPosition();
        item.GetPointXY(at);
        return at;
    }
    // The information window as it shows the item now.
    std::string InformationOf(const Cpp_Selection& item) {
        const std::string shown = fakes.infoWindow.Dump();
        ShowSelectionInformation(item);
        const std::string now = fakes.infoWindow.Dump();
        return shown == now ? now : "shown:\n" + shown + "\nnow:\n" + now;
    }
};

// A change of another item, or of the item's values, keeps it selected; the Delete key then
// deletes it. A change of its place deselects it.
TEST_F(SelectionAfterDataWindow, AnItemStillThereStaysSelectedAndEditableAnItemGoneIsDeselected) {
    struct Case {
        const char* name;
        const char* example;
        double x, y;  // the item clicked
        int kind;     // 0: the item the click selects; else the candidate of the kind there
        int command;
        int row, col;  // the cell typed into
        const char* typed;
        bool stays;
    };
    const Case cases[] = {
        {"pressure point, another point's pressure", "interpolated_pressures.preinput-kliven", 0,
         16, 0, ID_PRESSURE_VALUES_STAGE1, 1, 3, "999.5", true},
        {"pressure point, its pressure", "interpolated_pressures.preinput-kliven", 0, 16, 0,
         ID_PRESSURE_VALUES_STAGE1, 2, 3, "999.5", true},
        {"pressure point, its X", "interpolated_pressures.preinput-kliven", 0, 16, 0,
         ID_PRESSURE_VALUES_STAGE1, 2, 1, "5", false},
        {"piezometric point, another point", "interpolated_pressures.preinput-kliven", 160, 34, 0,
         ID_PIEZOMETRIC_LINES_STAGE1, 1, 2, "27.5", true},
        {"profile point, another line's point", "loaded_embankment.preinput-kliven", 100, 15, 0,
         ID_PROFILE_LINES, 2, 2, "41", true},
        {"generated slope point, another profile point", "loaded_embankment.preinput-kliven", 100,
         25, SEL_SLOPE_POINT, ID_PROFILE_LINES, 2, 2, "41", true},
        {"distributed load point, another point", "loaded_embankment.preinput-kliven", 50, 25, 0,
         ID_DISTRIBUTED_LOADS_STAGE1, 1, 3, "650", true},
        {"distributed load point, its X", "loaded_embankment.preinput-kliven", 50, 25, 0,
         ID_DISTRIBUTED_LOADS_STAGE1, 4, 1, "52", false},
        {"line load, its force", "loaded_embankment.preinput-kliven", 10, 40, 0,
         ID_LINE_LOADS_STAGE1, 1, 4, "-2500", true},
        {"reinforcement point, another point", "loaded_embankment.preinput-kliven", 8, 26, 0,
         ID_REINFORCEMENT, 1, 2, "33", true},
    };
    for (const Case& c : cases)
        [&] {
            SCOPED_TRACE(c.name);
            Open(c.example);
            if (c.kind == 0) {
                ClickAt(c.x, c.y);
            } else {
                // Chosen in the candidate menu of a click there.
                Cpp_SelectionList& picks = GetPickList();
                picks.Clear();
                picks.SelectItemAtPoint(frame.Tools().Mapping().Conversions(), &DataSet(), c.x, c.y,
                                        false, false, false);
                int n = 1;
                while (picks.GetNth(n) && picks.GetNth(n)->GetType() != c.kind) ++n;
                ASSERT_TRUE(ViewCommandOnSelection(n, frame.Tools()));
            }
            const Cpp_Selection* clicked = Selected();
            ASSERT_NE(clicked, nullptr);
            const int kind = clicked->GetType();
            const int bar = frame.ShownBar();
            ASSERT_NE(bar, BarNone);
            RunCommand(c.command, [&](QDialog* d) {
                Type(d, c.row, c.col, c.typed);
                Ok(d);
            });
            frame.Doc().SetModifiedFlag(false);
            const Cpp_Selection* item = Selected();
            if (!c.stays) {
                EXPECT_EQ(item, nullptr);
                EXPECT_TRUE(GetCurrentSelection().IsEmpty());
                EXPECT_EQ(frame.ShownBar(), BarNone);
                EXPECT_EQ(fakes.infoWindow.Dump(), "");
                KeyOnView(Qt::Key_Delete);
                EXPECT_FALSE(frame.Doc().IsModified());
                return;
            }
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetType(), kind);
            EXPECT_EQ(At(*item).x, c.x);
            EXPECT_EQ(At(*item).y, c.y);
            EXPECT_EQ(frame.ShownBar(), bar);
            EXPECT_NE(fakes.infoWindow.Dump(), "");
            EXPECT_EQ(fakes.infoWindow.Dump(), InformationOf(*item));
            KeyOnView(Qt::Key_Delete);
            EXPECT_TRUE(frame.Doc().IsModified());
            EXPECT_TRUE(GetCurrentSelection().IsEmpty());
        }();
}

// The pressure point of the report: after another point changed in the table, the bar shows the
// point, and a pressure typed into it with Enter is the point's.
TEST_F(SelectionAfterDataWindow, APressureTypedIntoTheBarAfterTheTableIsThePointsPressure) {
    Open("interpolated_pressures.preinput-kliven");
    ClickAt(0, 16);
    RunCommand(ID_PRESSURE_VALUES_STAGE1, [&](QDialog* d) {
        Type(d, 1, 3, "999.5");
        Ok(d);
    });
    CmDialogBarInterpolationTool& bar = TheToolBars().interpolation;
    int number = 0, material = 0;
    double x = 0, y = 0, value = 0;
    ASSERT_TRUE(bar.GetPointData(number, x, y, material, value));
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0.0, 16.0));
    EXPECT_EQ(value, 748.8);
    bar.Controls().SetText(CmDialogBarInterpolationTool::IdValue, "700");
    KeyOnView(Qt::Key_Return);
    double stored = 0;
    for (const auto& set : DataSet().InterpolationData(1)->DataSets())
        for (const auto& p : set->Points())
            if (p.X() == 0.0 && p.Y() == 16.0) stored = p.Value();
    EXPECT_EQ(stored, 700.0);
}

// A table of the other stage leaves the stage: what was selected goes with its bar and its
// information, so that nothing offers to edit it.
TEST_F(SelectionAfterDataWindow, TheOtherStagesTableDeselectsWithTheBarAndTheInformation) {
    Open("interpolated_pressures.preinput-kliven");
    ClickAt(0, 16);
    ASSERT_NE(Selected(), nullptr);
    ASSERT_NE(frame.ShownBar(), BarNone);
    RunCommand(ID_PRESSURE_VALUES_STAGE2, [&](QDialog* d) { Cancel(d); });
    EXPECT_TRUE(GetCurrentSelection().IsEmpty());
    EXPECT_EQ(frame.ShownBar(), BarNone);
    EXPECT_EQ(fakes.infoWindow.Dump(), "");
}

// "Recompute Slope and Crack" makes the slope line again: its point selected stays selected.
TEST_F(SelectionAfterDataWindow, ASlopePointStaysSelectedWhenTheSlopeIsMadeAgain) {
    Open("loaded_embankment.preinput-kliven");
    Cpp_SelectionList& picks = GetPickList();
    picks.SelectItemAtPoint(frame.Tools().Mapping().Conversions(), &DataSet(), 100, 25, false,
                            false, false);
    int n = 1;
    while (picks.GetNth(n) && picks.GetNth(n)->GetType() != SEL_SLOPE_POINT) ++n;
    ASSERT_TRUE(ViewCommandOnSelection(n, frame.Tools()));
    frame.OnCommand(ID_RECOMPUTE_SLOPE_AND_CRACK);
    const Cpp_Selection* item = Selected();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetType(), SEL_SLOPE_POINT);
    EXPECT_EQ(At(*item).x, 100.0);
    EXPECT_EQ(At(*item).y, 25.0);
    EXPECT_EQ(fakes.infoWindow.Dump(), InformationOf(*item));
}

}  // namespace
