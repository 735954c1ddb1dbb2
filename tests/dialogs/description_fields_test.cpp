// A description longer than its block holds was written whole and cut at the next read: every
// field that edits a description (of a profile line, a piezometric line or a material, in the
// windows, the split windows, the family tables and the tool bars) takes no more characters than
// the block holds.

#include "core/description_text.h"
#include "core/string_table.h"
#include "dialogs/dialog_bar_widget.h"
#include "dialogs/line_family_grid_dialog.h"
#include "dialogs/line_list_dialogs.h"
#include "dialogs/line_value_dialogs.h"
#include "dialogs/material_dialog.h"
#include "editing/bars/line_entry_bars.h"
#include "profile/material_dialog_state.h"
#include "resources/string_table_resource.h"
#include "support/fake_services.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Loads the string table before each test and resets it afterwards, so that no later test inherits
// it. A failed load is fatal in SetUp, and the test body is then skipped.
struct DescriptionFieldsTest : ::testing::Test {
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(resources::LoadStringTable(error)) << error;
    }
    void TearDown() override { ResetStringTable(); }
    testsupport::FakeServices fakes;
};

// The smallest line with a length: two points at the same height, from x = 0 to x = 50.
dialogs::ListLine OneLine() {
    dialogs::ListLine line;
    line.number = 1;
    line.attribute = 1;
    line.points = {{0.0, 10.0, 0.0, 0.0}, {50.0, 10.0, 0.0, 0.0}};
    return line;
}

// The kind selects a profile or a piezometric table; the single line in it is the same for both.
s_LineFamilyTable Family(int kind) {
    s_LineFamilyTable table;
    table.kind = kind;
    s_LineFamilyLine line;
    line.number = 1;
    line.materialNumber = 1;
    line.points = {{0.0, 10.0}, {50.0, 10.0}};
    table.lines = {line};
    return table;
}

TEST_F(DescriptionFieldsTest, EveryDescriptionFieldTakesNoMoreThanItsBlockHolds) {
    using Kind = dialogs::LineListDialog::Kind;
    // The material state and the two bars are declared ahead of the table because the windows made
    // from them refer to them and must be destroyed first.
    MaterialDialogState materials(1, false, {DialogMaterialData{1, "Clay", {}}});
    ASSERT_TRUE(materials.Initialize());
    CmDialogBarProfileTool profileBar;
    CmDialogBarPiezometricTool piezometricBar;
    // Each window is built by its function only when its turn comes in the loop. The field is the
    // object name of the edit; in a tool bar that is "c" followed by the control's number.
    const struct {
        const char* window;
        std::function<std::unique_ptr<QWidget>()> make;
        const char* field;
    } cases[] = {
        {"profile lines",
         [] {
             return std::make_unique<dialogs::LineListDialog>(Kind::Profile, std::vector{OneLine()},
                                                              1, 62.4);
         },
         "description"},
        {"piezometric lines",
         [] {
             return std::make_unique<dialogs::LineListDialog>(Kind::Piezometric,
                                                              std::vector{OneLine()}, 1, 62.4);
         },
         "description"},
        {"materials",
         [&] { return std::make_unique<dialogs::MaterialPropertiesDialog>(materials, nullptr); },
         "description"},
        {"profile split",
         [] { return std::make_unique<dialogs::CmProfileSplitInput>(s_ProfileSplitInformation{}); },
         "description"},
        {"piezometric split",
         [] {
             return std::make_unique<dialogs::CmPiezometricSplitInput>(
                 s_PiezometricSplitInformation{});
         },
         "description"},
        {"profile line table",
         [] {
             return std::make_unique<dialogs::CmLineFamilyGridInput>(
                 Family(s_LineFamilyTable::Profile), nullptr);
         },
         "description"},
        {"piezometric line table",
         [] {
             return std::make_unique<dialogs::CmLineFamilyGridInput>(
                 Family(s_LineFamilyTable::Piezometric), nullptr);
         },
         "description"},
        {"profile bar",
         [&] { return std::make_unique<dialogs::DialogBarWidget>(profileBar, nullptr); }, "c1793"},
        {"piezometric bar",
         [&] { return std::make_unique<dialogs::DialogBarWidget>(piezometricBar, nullptr); },
         "c1815"},
    };
    // 100 characters, 20 more than fit. The umlauts straddle the limit on purpose: each takes two
    // bytes in UTF-8, so a limit counted in bytes would stop after 70 + 5 characters instead of 70
    // + 10.
    const QString typed = QString(70, 'a') + QString(30, QChar(0xe4));  // a-umlauts count once
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        const std::unique_ptr<QWidget> window = c.make();
        auto* edit = window->findChild<QLineEdit*>(c.field);
        // Fatal, because the lines below use the pointer; the windows after this one are then not
        // tried.
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->maxLength(), static_cast<int>(kLongestDescription));
        // A disabled field takes no key presses, so it is enabled whatever state its window starts
        // in.
        edit->setEnabled(true);
        // A preset text, such as the profile bar's "Profile Line #1", would use up part of the
        // room.
        edit->clear();
        QTest::keyClicks(edit, typed.left(70));
        // The umlauts are sent one by one as key events that carry the character as their text,
        // with no key code of their own.
        for (const QChar c : typed.mid(70))
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        // What remains is the 70 letters and the first 10 umlauts; the last 20 are dropped while
        // typing, not cut later.
        EXPECT_EQ(edit->text(), typed.left(80));
    }
}

}  // namespace
