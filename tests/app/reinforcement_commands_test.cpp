// The nail and geogrid commands, carried out through the command table: the windows they open,
// and what OK, Cancel and a refusal leave in the document.

#include "app/data_change.h"
#include "app/main_frame.h"
#include "app/tool_bars.h"
#include "core/command_ids.h"
#include "dialogs/dialog_bar_widget.h"
#include "loads/geogrid_data.h"
#include "loads/nail_geogrid_dialogs.h"
#include "model/data_set.h"
#include "model/data_sets.h"
#include "platform/qt/modal_driver.h"
#include "profile/slope_geometry.h"
#include "support/fake_services.h"

#include <QApplication>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Answers every window with `ok`, adding one type to the properties windows ("New type" to the
// nails').
class AnsweringWindows : public Cpp_NailGeogridDialogs {
public:
    AnsweringWindows() { NailGeogridDialogsSlot().Set(this); }
    ~AnsweringWindows() override { NailGeogridDialogsSlot().Reset(); }
    bool EditNailProperties(std::vector<Cpp_NailProperties>& types) override {
        types.emplace_back();
        types.back().name = "New type";
        return ok;
    }
    bool EditNailLayouts(std::array<s_NailLayoutPage, 8>&,
                         const std::vector<std::string>&) override {
        return ok;
    }
    bool EditGeogridProperties(s_GeogridPropertiesDialogData& data) override {
        data.types.emplace_back();
        return ok;
    }
    bool EditGeogridLayouts(s_GeogridLayoutsDialogData&) override { return ok; }
    bool EditIndividualGeogrids(s_IndividualGeogridsDialogData&) override { return ok; }
    bool ok = true;
};

TEST(ReinforcementCommands, WindowsMarkTheDocumentOnlyAfterOk) {
    testsupport::FakeServices fakes;
    app::MainFrame frame;
    AnsweringWindows windows;
    Cpp_GeogridData& grids = *Cpp_Kliven4Data::CurrentDataSet()->Geogrids();

    // Without a geogrid type the layouts are refused and nothing is modified.
    frame.OnCommand(ID_GEOGRID_LAYOUTS);
    EXPECT_FALSE(frame.Doc().IsModified());
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "Error");
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "There are no grid properties defined.  You must first enter grid properties "
              "before entering the grid layouts.");

    windows.ok = false;
    frame.OnCommand(ID_DEFINE_GEOGRID_PROPERTIES);
    EXPECT_FALSE(frame.Doc().IsModified());
    EXPECT_EQ(grids.NumberOfPropertySets(), 0);

    windows.ok = true;
    frame.OnCommand(ID_DEFINE_GEOGRID_PROPERTIES);
    EXPECT_TRUE(frame.Doc().IsModified());
    EXPECT_EQ(grids.NumberOfPropertySets(), 1);

    // These windows answer OK as they were filled: the document is modified only when the
    // data it saves changed (the individual geogrids come back sorted by elevation).
    frame.Doc().SetModifiedFlag(false);
    for (int id :
         {ID_GEOGRID_LAYOUTS, ID_INDIVIDUAL_GEOGRIDS, ID_NAIL_LAYOUTS, ID_DEFINE_NAIL_PROPERTIES}) {
        frame.Doc().SetModifiedFlag(false);
        const app::DataBeforeWindow before;
        frame.OnCommand(id);
        EXPECT_EQ(frame.Doc().IsModified(), before.Changed()) << id;
    }
    frame.Doc().SetModifiedFlag(false);
    frame.OnCommand(ID_INDIVIDUAL_NAILS);  // nothing behind it
    EXPECT_FALSE(frame.Doc().IsModified());
}

TEST(ReinforcementCommands, WithoutTheWindowsTheCommandDoesNothing) {
    testsupport::FakeServices fakes;
    app::MainFrame frame;
    NailGeogridDialogsSlot().Reset();
    frame.OnCommand(ID_DEFINE_NAIL_PROPERTIES);
    EXPECT_EQ(fakes.statusLine.text, "");
    EXPECT_FALSE(frame.Doc().IsModified());
}

// A generation that stops before it starts marks nothing.
TEST(ReinforcementCommands, AGenerationWithoutDataChangesNothing) {
    testsupport::FakeServices fakes;
    app::MainFrame frame;
    frame.OnCommand(ID_GENERATE_NAIL_REINFORCEMENT);
    EXPECT_FALSE(frame.Doc().IsModified());
    ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
    EXPECT_EQ(fakes.messageBoxes.requests[0].text,
              "No nail properties - cannot generate reinforcement lines.  Enter nail properties "
              "first");
}

}  // namespace

namespace {

// The nail mode shows "Nail Layout Entry" with the data set's types, also those defined while it
// is shown, the chosen type staying.
TEST(ReinforcementCommands, TheNailModeShowsItsBar) {
    testsupport::FakeServices fakes;
    app::MainFrame frame;
    Cpp_NailProperties type;
    type.name = "Bar 25";
    Cpp_Kliven4Data::CurrentDataSet()->SoilNails()->Properties().push_back(type);
    frame.SetEditMode(ID_ENTER_NAIL_DATA);
    QDockWidget* dock = frame.DialogBar(app::BarNails);
    ASSERT_NE(dock, nullptr);
    EXPECT_EQ(dock->windowTitle(), "Nail Layout Entry");
    EXPECT_FALSE(dock->isHidden());
    ASSERT_NE(frame.DialogBarWindow(app::BarNails), nullptr);
    auto* types = frame.DialogBarWindow(app::BarNails)->findChild<QComboBox*>("c1956");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->count(), 1);
    EXPECT_EQ(types->itemText(0), "Bar 25");
    AnsweringWindows windows;
    frame.OnCommand(ID_DEFINE_NAIL_PROPERTIES);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(1), "New type");
    EXPECT_EQ(types->currentText(), "Bar 25");
    frame.Doc().SetModifiedFlag(false);
}

}  // namespace

namespace {

// Adds the named geogrid types on OK.
class TypeAddingWindows final : public Cpp_NailGeogridDialogs {
public:
    TypeAddingWindows() { NailGeogridDialogsSlot().Set(this); }
    ~TypeAddingWindows() override { NailGeogridDialogsSlot().Reset(); }
    bool EditNailProperties(std::vector<Cpp_NailProperties>&) override { return false; }
    bool EditNailLayouts(std::array<s_NailLayoutPage, 8>&,
                         const std::vector<std::string>&) override {
        return false;
    }
    bool EditGeogridProperties(s_GeogridPropertiesDialogData& data) override {
        for (const char* name : {"Grid A", "Grid B"}) {
            data.types.emplace_back();
            data.types.back().name = name;
        }
        return true;
    }
    bool EditGeogridLayouts(s_GeogridLayoutsDialogData&) override { return false; }
    bool EditIndividualGeogrids(s_IndividualGeogridsDialogData&) override { return false; }
};

// The geogrid tool's bar lists the data set's geogrid types, also those defined while it is
// shown, with the first chosen; the type chosen there is the placed geogrid's. Without a type
// the status line says to define one.
TEST(ReinforcementCommands, TheGeogridBarListsTheTypesAndTheToolPlacesTheChosenOne) {
    testsupport::FakeServices fakes;
    app::MainFrame frame;
    frame.show();
    TypeAddingWindows windows;
    Cpp_Kliven4DataSet& ds = *Cpp_Kliven4Data::CurrentDataSet();
    for (const s_tagTypePointXY& p : std::vector<s_tagTypePointXY>{{0, 0}, {100, 100}, {300, 100}})
        ds.SlopeGeometry().GetSlopeLine().AddPoint(p.x, p.y);

    frame.OnCommand(ID_ENTER_GEOGRID_DATA);
    QWidget* bar = frame.DialogBarWindow(app::BarGeogrids);
    ASSERT_NE(bar, nullptr);
    auto* types = bar->findChild<QComboBox*>("c1969");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->count(), 0);
    EXPECT_EQ(fakes.statusLine.Text(),
              "Define a geogrid type first: Data > Nails and Geogrids > Define Geogrid Properties");

    frame.OnCommand(ID_DEFINE_GEOGRID_PROPERTIES);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), "Grid A");
    EXPECT_EQ(types->itemText(1), "Grid B");
    EXPECT_EQ(types->currentText(), "Grid A");
    EXPECT_EQ(fakes.statusLine.Text(), "Enter geogrid data");

    types->setCurrentIndex(1);
    auto* y = bar->findChild<QLineEdit*>("c1966");
    testsupport::Retype(y, "40");
    testsupport::Retype(bar->findChild<QLineEdit*>("c1968"), "25");
    bar->findChild<QRadioButton*>("c1975")->click();
    QTest::keyClick(y, Qt::Key_Return);
    QApplication::processEvents();
    const auto& grids = ds.Geogrids()->GetIndividualGeogridList().Geogrids();
    ASSERT_EQ(grids.size(), 1u);
    EXPECT_EQ(grids[0]->geogridType, 1);
    // The choice stays when the tool is chosen again.
    frame.OnCommand(ID_SELECT_ITEMS);
    frame.OnCommand(ID_ENTER_GEOGRID_DATA);
    EXPECT_EQ(types->count(), 2);
    EXPECT_EQ(types->currentText(), "Grid B");
    frame.Doc().SetModifiedFlag(false);
}

}  // namespace
