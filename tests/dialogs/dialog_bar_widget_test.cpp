// The window of a tool dialog bar driven with real key presses: typed values reach the bar's
// getters, listed fields send Enter, Escape and the arrows on, other controls keep them.

#include "core/units.h"
#include "dialogs/dialog_bar_widget.h"
#include "editing/bars/interpolation_bar.h"
#include "editing/bars/line_entry_bars.h"
#include "editing/bars/load_bars.h"
#include "editing/bars/nail_geogrid_bars.h"
#include "editing/bars/tool_dialog_bars.h"
#include "support/fake_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

template <class T = QWidget>
T* Child(QWidget& w, int id) {
    return w.findChild<T*>(QString("c%1").arg(id));
}

TEST(DialogBarWidget, TypedValuesReachTheGetters) {
    testsupport::FakeServices fakes;
    CmDialogBarProfileTool bar;
    dialogs::DialogBarWidget window(bar, nullptr);
    EXPECT_EQ(Child<QLineEdit>(window, 1793)->text(), "Profile Line #1");
    EXPECT_EQ(Child<QLineEdit>(window, 1785)->text(), "1");
    EXPECT_FALSE(Child<QPushButton>(window, 1994)->isEnabled());
    bar.SetEntryOption(1);
    QLineEdit* x = Child<QLineEdit>(window, 1789);
    x->clear();
    QTest::keyClicks(x, "12.25");
    double px = 0, py = 1;
    ASSERT_TRUE(bar.GetPoint(px, py));
    EXPECT_EQ(px, 12.25);
    EXPECT_EQ(py, 0);
    x->clear();
    QTest::keyClicks(x, "abc");
    EXPECT_FALSE(bar.GetPoint(px, py));
    EXPECT_EQ(px, 12.25);
    EXPECT_EQ(fakes.messageBoxes.Texts(),
              std::vector<std::string>{
                  "Enter a number. The decimal separator is a point (1.5, not 1,5)."});
    bar.SetEntryOption(3);
    EXPECT_FALSE(x->isEnabled());
    EXPECT_TRUE(Child(window, 1793)->isEnabled());
}

// A point echoed into a narrow field shows its leading digits, not the tail of the fraction.
TEST(DialogBarWidget, AnEchoedPointShowsItsLeadingDigits) {
    testsupport::FakeServices fakes;
    CmDialogBarProfileTool bar;
    dialogs::DialogBarWidget window(bar, nullptr);
    bar.SetEntryOption(1);
    bar.SetPoint(56.36150627615063, 64.75815899581590);
    QLineEdit* x = Child<QLineEdit>(window, 1789);
    EXPECT_TRUE(x->text().startsWith("56.3615062761")) << x->text().toStdString();
    EXPECT_EQ(x->cursorPosition(), 0);
}

TEST(DialogBarWidget, KeysOfListedFieldsBecomeSignals) {
    CmDialogBarProfileTool bar;
    dialogs::DialogBarWidget window(bar, nullptr);
    QSignalSpy enter(&window, &dialogs::DialogBarWidget::enterKey);
    QSignalSpy escape(&window, &dialogs::DialogBarWidget::escapeKey);
    QSignalSpy arrow(&window, &dialogs::DialogBarWidget::arrowKey);
    QLineEdit* x = Child<QLineEdit>(window, 1789);
    QPushButton* finish = Child<QPushButton>(window, 1994);
    finish->setEnabled(true);

    QTest::keyClick(x, Qt::Key_Return);
    QTest::keyClick(finish, Qt::Key_Return);
    EXPECT_EQ(enter.count(), 1);

    QTest::keyClick(Child(window, 1791), Qt::Key_Escape, Qt::ShiftModifier);
    QTest::keyClick(x, Qt::Key_Escape);
    QTest::keyClick(finish, Qt::Key_Escape);  // swallowed, nothing sent
    ASSERT_EQ(escape.count(), 2);
    EXPECT_TRUE(escape.at(0).at(0).toBool());
    EXPECT_FALSE(escape.at(1).at(0).toBool());

    x->setText("123");
    x->setCursorPosition(3);
    QTest::keyClick(x, Qt::Key_Left);
    QTest::keyClick(finish, Qt::Key_Down);
    ASSERT_EQ(arrow.count(), 1);
    EXPECT_EQ(arrow.at(0).at(0).toInt(), 37);
    EXPECT_EQ(x->cursorPosition(), 3);  // the arrow went to the frame, not the field
}

TEST(DialogBarWidget, CircleBoxKeepsEnterAndTheWheelGoesToTheView) {
    CmDialogBarConstructionTool bar;
    dialogs::DialogBarWidget window(bar, nullptr);
    window.show();
    QSignalSpy enter(&window, &dialogs::DialogBarWidget::enterKey);
    QSignalSpy wheel(&window, &dialogs::DialogBarWidget::wheelToView);
    QTest::keyClick(Child(window, 2187), Qt::Key_Return);
    EXPECT_EQ(enter.count(), 0);
    QTest::mouseClick(Child<QCheckBox>(window, 2187), Qt::LeftButton);
    EXPECT_TRUE(bar.IsCircleChecked());
    EXPECT_FALSE(Child(window, 2183)->isHidden());

    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Child(window, 1980), &event);
    EXPECT_EQ(wheel.count(), 1);
}

TEST(DialogBarWidget, TheDistributedLoadBarTakesEveryEnterAndTheWheel) {
    CmDialogBarDistributedLoad bar;
    dialogs::DialogBarWidget window(bar, nullptr);
    QSignalSpy enter(&window, &dialogs::DialogBarWidget::enterKey);
    QSignalSpy escape(&window, &dialogs::DialogBarWidget::escapeKey);
    QSignalSpy wheel(&window, &dialogs::DialogBarWidget::wheelEdit);
    QTest::keyClick(Child(window, 1931), Qt::Key_Return);
    QTest::keyClick(Child(window, 1925), Qt::Key_Escape, Qt::ShiftModifier);
    EXPECT_EQ(enter.count(), 1);
    ASSERT_EQ(escape.count(), 1);
    EXPECT_FALSE(escape.at(0).at(0).toBool());
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Child(window, 1921), &event);
    ASSERT_EQ(wheel.count(), 1);
    EXPECT_EQ(wheel.at(0).at(0).toInt(), -240);
    // Ticking "Use piez. line:" with the mouse switches the fields.
    window.show();
    QTest::mouseClick(Child<QCheckBox>(window, 1929), Qt::LeftButton);
    EXPECT_FALSE(Child(window, 1921)->isEnabled());
    EXPECT_TRUE(Child(window, 1930)->isEnabled());
}

// The nail bar leaves the wheel to its own controls: neither the view nor the tool gets it.
TEST(DialogBarWidget, TheNailBarKeepsTheWheel) {
    CmDialogBarNailsTool bar;
    dialogs::DialogBarWidget window(bar, nullptr);
    QSignalSpy toView(&window, &dialogs::DialogBarWidget::wheelToView);
    QSignalSpy edit(&window, &dialogs::DialogBarWidget::wheelEdit);
    QWheelEvent event(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(Child(window, 1960), &event);
    EXPECT_EQ(toView.count(), 0);
    EXPECT_EQ(edit.count(), 0);
}

// The nail bar's type list, filled once the bar is up: given room, it widens for a type of some
// twenty characters; it elides a longer one at its end rather than widening the bar without end,
// and has the chosen type's whole text as its tool tip.
TEST(DialogBarWidget, TheNailTypeListShowsItsChoiceWholeOrElidedWithItsTextAsToolTip) {
    CmDialogBarNailsTool bar;
    dialogs::DialogBarWidget window(bar, nullptr);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QString shortName = "No. 8 bar in 6-in";
    const QString longName = "No. 8 bar in 6-in grouted hole, 40 ft. long, galvanized";
    bar.AddNailTypeString(shortName.toStdString());
    bar.AddNailTypeString(longName.toStdString());
    auto* combo = Child<QComboBox>(window, CmDialogBarNailsTool::IdType);
    combo->setCurrentIndex(0);
    // Docked in a window with room for it.
    QApplication::processEvents();
    window.resize(window.sizeHint());
    QApplication::processEvents();
    QStyleOptionComboBox option;
    option.initFrom(combo);
    const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                       QStyle::SC_ComboBoxEditField, combo);
    const QFontMetrics metrics = combo->fontMetrics();
    EXPECT_GE(field.width(), metrics.horizontalAdvance(shortName));
    EXPECT_EQ(combo->toolTip(), shortName);
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->toolTip(), longName);
    EXPECT_LT(combo->width(), metrics.horizontalAdvance(longName));
}

}  // namespace

namespace {

QString UnitWord(QWidget& w, int id) {
    auto* label = w.findChild<QLabel*>(QString("c%1Unit").arg(id));
    return label ? label->text() : QString("(none)");
}

// The load and reinforcement bars name the unit of each dimensioned field in the current unit
// system; the line-load bar's second field is an angle while it holds the inclination.
TEST(DialogBarWidget, LoadAndReinforcementFieldsShowTheirUnitWords) {
    testsupport::FakeServices fakes;
    ResetUnits();
    {
        CmDialogBarDistributedLoad bar;
        dialogs::DialogBarWidget window(bar, nullptr);
        using B = CmDialogBarDistributedLoad;
        EXPECT_EQ(UnitWord(window, B::IdX), "ft.");
        EXPECT_EQ(UnitWord(window, B::IdNormal), "psf");
        EXPECT_EQ(UnitWord(window, B::IdShear), "psf");
        EXPECT_EQ(UnitWord(window, B::IdLineNumber), "(none)");
        SetUnitSystem(UnitSystemSI);
        window.show();  // shown again after the unit system changed
        EXPECT_EQ(UnitWord(window, B::IdY), "m.");
        EXPECT_EQ(UnitWord(window, B::IdNormal), "Pa");
    }
    {
        CmDialogBarLineLoadTool bar;
        dialogs::DialogBarWidget window(bar, nullptr);
        using B = CmDialogBarLineLoadTool;
        EXPECT_EQ(UnitWord(window, B::IdFirst), "N/m");
        EXPECT_EQ(UnitWord(window, B::IdSecond), "N/m");
        QTest::mouseClick(Child<QAbstractButton>(window, B::IdResultant), Qt::LeftButton);
        EXPECT_EQ(Child<QLabel>(window, B::IdSecondLabel)->text(), "Inclination:");
        EXPECT_EQ(UnitWord(window, B::IdFirst), "N/m");
        EXPECT_EQ(UnitWord(window, B::IdSecond), "degrees");
    }
    {
        CmDialogBarReinforcementTool bar;
        dialogs::DialogBarWidget window(bar, nullptr);
        using B = CmDialogBarReinforcementTool;
        EXPECT_EQ(UnitWord(window, B::IdLongForce), "N/m");
        EXPECT_EQ(UnitWord(window, B::IdTransForce), "N/m");
        EXPECT_EQ(UnitWord(window, B::IdNumber), "(none)");
    }
    ResetUnits();
}

// The line-entry and interpolation bars name the unit of their coordinates, of the water's unit
// weight and of the point's value, which follows the kind of point and "Head".
TEST(DialogBarWidget, LineAndPointBarsShowTheirUnitWords) {
    testsupport::FakeServices fakes;
    ResetUnits();
    {
        CmDialogBarProfileTool bar;
        dialogs::DialogBarWidget window(bar, nullptr);
        using B = CmDialogBarProfileTool;
        EXPECT_EQ(UnitWord(window, B::IdX), "ft.");
        EXPECT_EQ(UnitWord(window, B::IdY), "ft.");
        EXPECT_EQ(UnitWord(window, B::IdMaterial), "(none)");
        SetUnitSystem(UnitSystemSI);
        window.show();
        EXPECT_EQ(UnitWord(window, B::IdX), "m.");
        ResetUnits();
    }
    {
        CmDialogBarPiezometricTool bar;
        dialogs::DialogBarWidget window(bar, nullptr);
        using B = CmDialogBarPiezometricTool;
        EXPECT_EQ(UnitWord(window, B::IdX), "ft.");
        EXPECT_EQ(UnitWord(window, B::IdUnitWeight), "lb/cu.ft.");
        SetUnitSystem(UnitSystemSI);
        window.show();
        EXPECT_EQ(UnitWord(window, B::IdY), "m.");
        EXPECT_EQ(UnitWord(window, B::IdUnitWeight), "N/cu.m.");
        ResetUnits();
    }
    {
        CmDialogBarInterpolationTool bar;
        dialogs::DialogBarWidget window(bar, nullptr);
        using B = CmDialogBarInterpolationTool;
        EXPECT_EQ(UnitWord(window, B::IdX), "ft.");
        bar.SetInterpolationKind(1, false);
        EXPECT_EQ(Child<QLabel>(window, B::IdValueLabel)->text(), "Pore water pressure:");
        EXPECT_EQ(UnitWord(window, B::IdValue), "psf");
        bar.SetInterpolationKind(1, true);
        EXPECT_EQ(Child<QLabel>(window, B::IdValueLabel)->text(), "Total head:");
        EXPECT_EQ(UnitWord(window, B::IdValue), "ft.");
        bar.SetInterpolationKind(2, false);
        EXPECT_EQ(UnitWord(window, B::IdValue), "");
        SetUnitSystem(UnitSystemSI);
        bar.SetInterpolationKind(1, false);
        EXPECT_EQ(UnitWord(window, B::IdValue), "Pa");
        ResetUnits();
    }
}

// Every field of every tool bar that holds a dimensioned value shows the unit of the current
// unit system after it, English and SI alike; a field without a unit shows none. A field of a
// bar missing from the table fails until it is given its unit here (or "(none)").
TEST(DialogBarWidget, EveryDimensionedFieldOfEveryBarShowsItsUnitInBothUnitSystems) {
    testsupport::FakeServices fakes;
    ResetUnits();
    struct Words {
        const char* english;
        const char* si;
    };
    const Words none{"(none)", "(none)"}, length{"ft.", "m."}, degrees{"degrees", "degrees"},
        unitWeight{"lb/cu.ft.", "N/cu.m."}, stress{"psf", "Pa"}, perWidth{"lbs/ft", "N/m"};
    using Cons = CmDialogBarConstructionTool;
    using Prof = CmDialogBarProfileTool;
    using Piez = CmDialogBarPiezometricTool;
    using Intp = CmDialogBarInterpolationTool;
    using Dist = CmDialogBarDistributedLoad;
    using Line = CmDialogBarLineLoadTool;
    using Rein = CmDialogBarReinforcementTool;
    using Circ = CmDialogBarCircleTool;
    using Nonc = CmDialogBarNoncircularTool;
    using Rad = CmDialogBarRadiusTool;
    using Crk = CmDialogBarCrackTool;
    using Geo = CmDialogBarGeogridsTool;
    using Nail = CmDialogBarNailsTool;
    // (bar, field) -> its words, as the bars start (a pressure point, a line load by components).
    const std::map<std::pair<int, int>, Words> expected = {
        {{BarConstruction, Cons::IdX}, length},
        {{BarConstruction, Cons::IdY}, length},
        {{BarConstruction, Cons::IdFirst}, length},
        {{BarConstruction, Cons::IdSecond}, length},
        {{BarProfile, Prof::IdNumber}, none},
        {{BarProfile, Prof::IdMaterial}, none},
        {{BarProfile, Prof::IdDescription}, none},
        {{BarProfile, Prof::IdX}, length},
        {{BarProfile, Prof::IdY}, length},
        {{BarPiezometric, Piez::IdNumber}, none},
        {{BarPiezometric, Piez::IdUnitWeight}, unitWeight},
        {{BarPiezometric, Piez::IdDescription}, none},
        {{BarPiezometric, Piez::IdX}, length},
        {{BarPiezometric, Piez::IdY}, length},
        {{BarInterpolation, Intp::IdNumber}, none},
        {{BarInterpolation, Intp::IdX}, length},
        {{BarInterpolation, Intp::IdY}, length},
        {{BarInterpolation, Intp::IdValue}, stress},
        {{BarInterpolation, Intp::IdMaterial}, none},
        {{BarDistributedLoad, Dist::IdX}, length},
        {{BarDistributedLoad, Dist::IdY}, length},
        {{BarDistributedLoad, Dist::IdNormal}, stress},
        {{BarDistributedLoad, Dist::IdShear}, stress},
        {{BarDistributedLoad, Dist::IdLineNumber}, none},
        {{BarLineLoad, Line::IdX}, length},
        {{BarLineLoad, Line::IdY}, length},
        {{BarLineLoad, Line::IdFirst}, perWidth},
        {{BarLineLoad, Line::IdSecond}, perWidth},
        {{BarReinforcement, Rein::IdNumber}, none},
        {{BarReinforcement, Rein::IdX}, length},
        {{BarReinforcement, Rein::IdY}, length},
        {{BarReinforcement, Rein::IdLongForce}, perWidth},
        {{BarReinforcement, Rein::IdTransForce}, perWidth},
        {{BarSlope, CmDialogBarSlopeTool::IdX}, length},
        {{BarSlope, CmDialogBarSlopeTool::IdY}, length},
        {{BarCircle, Circ::IdX}, length},
        {{BarCircle, Circ::IdY}, length},
        {{BarCircle, Circ::IdFirst}, length},
        {{BarCircle, Circ::IdSecond}, length},
        {{BarNoncircular, Nonc::IdX}, length},
        {{BarNoncircular, Nonc::IdY}, length},
        {{BarNoncircular, Nonc::IdAngle}, degrees},
        {{BarRadius, Rad::IdFirst}, length},
        {{BarRadius, Rad::IdSecond}, length},
        {{BarCrack, Crk::IdValue}, length},
        {{BarCrack, Crk::IdX}, length},
        {{BarCrack, Crk::IdUnitWeight}, unitWeight},
        {{BarGeogrids, Geo::IdY}, length},
        {{BarGeogrids, Geo::IdLength}, length},
        {{BarNails, Nail::IdY}, length},
        {{BarNails, Nail::IdLength}, length},
        {{BarNails, Nail::IdInclination}, none},  // "Inclination (degs):"
        {{BarNails, Nail::IdSpacing}, length},
    };
    int fields = 0;
    for (int system : {UnitSystemEnglish, UnitSystemSI}) {
        SetUnitSystem(system);
        ToolDialogBars bars;
        for (int b = 0; b < BarCount; ++b) {
            CmDialogBar& bar = *bars.Bar(b);
            dialogs::DialogBarWidget window(bar, nullptr);
            if (b == BarInterpolation) bars.interpolation.SetInterpolationKind(1, false);
            window.show();
            for (const s_BarControl& c : bar.Layout()) {
                if (c.kind != e_BarControlKind::Edit) continue;
                const auto it = expected.find({b, c.id});
                if (it == expected.end()) {
                    ADD_FAILURE() << "field " << c.id << " of bar " << ToolBarCaption(b)
                                  << " has no unit in the table";
                    continue;
                }
                const char* word = system == UnitSystemSI ? it->second.si : it->second.english;
                EXPECT_EQ(UnitWord(window, c.id).toStdString(), word)
                    << "field " << c.id << " of bar " << ToolBarCaption(b) << ", system " << system;
                ++fields;
            }
        }
    }
    EXPECT_EQ(fields, 2 * static_cast<int>(expected.size())) << "a field of the table is gone";
    ResetUnits();
}

// The visible control right of the widget in its row: the one that starts nearest after it.
QWidget* NextInRow(QWidget& window, const QWidget* widget) {
    QWidget* next = nullptr;
    const QRect at = widget->geometry();
    for (QWidget* w : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect r = w->geometry();
        if (w == widget || !w->isVisible() || r.left() <= at.left() || r.bottom() < at.top() ||
            r.top() > at.bottom())
            continue;
        if (!next || r.left() < next->x()) next = w;
    }
    return next;
}

// Every bar as wide as a screen of 1024 x 768 has room for: its captions, check boxes, radios and
// buttons show their whole texts, a unit word stands two characters clear of the caption after
// it, and a field shows its whole value or, while not being edited, its beginning with an
// ellipsis and the whole value as its tool tip; being edited, it shows the whole text.
TEST(DialogBarWidget, EveryBarShowsItsCaptionsWholeAndItsValuesWholeOrElided) {
    testsupport::FakeServices fakes;
    ToolDialogBars bars;
    const QString values[] = {"1.5", "10.20102458253", "-12345678.123456789012"};
    int elided = 0;
    for (int b = 0; b < BarCount; ++b) {
        SCOPED_TRACE(ToolBarCaption(b));
        CmDialogBar& bar = *bars.Bar(b);
        dialogs::DialogBarWidget window(bar, nullptr);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_LE(window.minimumSizeHint().width(), 1000);
        window.resize(1000, window.sizeHint().height());
        QApplication::processEvents();
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisible()) continue;
            EXPECT_GE(label->contentsRect().width(),
                      label->fontMetrics().horizontalAdvance(label->text()))
                << label->text().toStdString();
        }
        for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) continue;
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
        }
        for (QLabel* unit : window.findChildren<QLabel*>(QRegularExpression("^c\\d+Unit$"))) {
            const QWidget* next = NextInRow(window, unit);
            if (!unit->isVisible() || unit->text().isEmpty() || !next) continue;
            const QFontMetrics metrics = unit->fontMetrics();
            const int textEnd =
                unit->x() + unit->contentsRect().left() + metrics.horizontalAdvance(unit->text());
            EXPECT_GE(next->x() - textEnd, 2 * metrics.averageCharWidth())
                << unit->text().toStdString() << " before " << next->objectName().toStdString();
        }
        for (const s_BarControl& c : bar.Layout()) {
            auto* edit = Child<dialogs::BarLineEdit>(window, c.id);
            if (c.kind != e_BarControlKind::Edit || !edit || !edit->isVisible()) continue;
            edit->clearFocus();  // the bar may have given it the focus
            for (const QString& value : values) {
                window.SetText(c.id, value.toStdString());
                const QString whole = edit->text();  // a text field may take fewer characters
                const QString shown = edit->ShownText();
                const int room = edit->TextRect().width();
                SCOPED_TRACE("field " + std::to_string(c.id) + " " + whole.toStdString());
                if (edit->fontMetrics().horizontalAdvance(whole) < room) {
                    EXPECT_EQ(shown, whole);
                    EXPECT_EQ(edit->toolTip(), "");
                    continue;
                }
                ++elided;
                ASSERT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
                EXPECT_TRUE(whole.startsWith(shown.chopped(1)));
                EXPECT_LE(edit->fontMetrics().horizontalAdvance(shown), room);
                EXPECT_EQ(edit->toolTip(), whole);
                if (!edit->isEnabled()) continue;
                edit->setFocus();
                EXPECT_EQ(edit->ShownText(), whole);
                edit->clearFocus();
            }
        }
    }
    EXPECT_GT(elided, 10);
}

// A field hidden by its bar hides its unit word too: the crack bar shows the water's unit
// weight only for crack water.
TEST(DialogBarWidget, AHiddenFieldTakesItsUnitWordAlong) {
    testsupport::FakeServices fakes;
    CmDialogBarCrackTool bar;
    dialogs::DialogBarWidget window(bar, nullptr);
    window.show();
    auto* word =
        window.findChild<QLabel*>(QString("c%1Unit").arg(CmDialogBarCrackTool::IdUnitWeight));
    ASSERT_NE(word, nullptr);
    bar.SetCrackOrWaterMode(true);
    EXPECT_FALSE(word->isVisible());
    bar.SetCrackOrWaterMode(false);
    EXPECT_TRUE(word->isVisible());
}

}  // namespace
