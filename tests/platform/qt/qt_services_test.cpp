/*
 * Checks the Qt versions of the platform services against real widgets: message boxes, file
 * dialogs, clipboard, status line, information window, data error display, printing and help. A
 * call that opens a modal dialog blocks in the dialog's own event loop, so its test registers an
 * action with WhenModal first; the polling timer fires inside that loop, and the action reads the
 * dialog into the test's locals and sends the input that closes it. The locals are checked once
 * the blocking call has returned. The other tests read widgets, models or files directly, and
 * force a repaint or process events where Qt would otherwise put the work off.
 */
#include "modal_driver.h"
#include "platform/qt/qt_clipboard.h"
#include "platform/qt/qt_data_errors.h"
#include "platform/qt/qt_file_dialogs.h"
#include "platform/qt/qt_help.h"
#include "platform/qt/qt_info_window.h"
#include "platform/qt/qt_message_boxes.h"
#include "platform/qt/qt_printing.h"
#include "platform/qt/qt_status_line.h"
#include "support/test_support.h"

#include <QApplication>
#include <QBuffer>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>
#include <set>

namespace {

using namespace platform;
using testsupport::WhenModal;

// One row of the table below: a box with these buttons and this default gets the key, and Show
// must return the expected result.
struct BoxCase {
    BoxButtons buttons;
    BoxResult defaultButton;
    Qt::Key key;
    BoxResult expected;
};

TEST(QtMessageBoxes, EscapeAndEnterAnswerAsTheButtonsSay) {
    QMainWindow main;
    main.show();
    qt::QtMessageBoxes boxes;
    boxes.SetMainWindow(&main);
    // Escape gives Cancel where there is one, No in a Yes/No box and Ok where Ok is alone. Return
    // gives the default button: the rows with No and Cancel as default would fail if the first
    // button were taken instead.
    const BoxCase cases[] = {
        {BoxButtons::YesNoCancel, BoxResult::Yes, Qt::Key_Escape, BoxResult::Cancel},
        {BoxButtons::OkCancel, BoxResult::Ok, Qt::Key_Escape, BoxResult::Cancel},
        {BoxButtons::YesNo, BoxResult::Yes, Qt::Key_Escape, BoxResult::No},
        {BoxButtons::Ok, BoxResult::Ok, Qt::Key_Escape, BoxResult::Ok},
        {BoxButtons::YesNo, BoxResult::No, Qt::Key_Return, BoxResult::No},
        {BoxButtons::YesNo, BoxResult::Yes, Qt::Key_Return, BoxResult::Yes},
        {BoxButtons::OkCancel, BoxResult::Cancel, Qt::Key_Return, BoxResult::Cancel},
    };
    for (const auto& c : cases) {
        // Fresh for each case, so that a case whose action stored nothing cannot pass on the
        // values of the case before.
        QString title;
        QWidget* parent = nullptr;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // Registered before Show, which does not return until the box is answered. Capturing by
        // reference holds because the action runs during Show, while this pass's locals still
        // exist.
        WhenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            parent = box->parentWidget();
            icon = box->icon();
            QTest::keyClick(box, c.key);
        });
        // BoxOwner::MainWindow names no window itself; the parent is the one given to
        // SetMainWindow, as the check on parent shows.
        MessageBoxRequest request{"Slope",           "Save the changes?", c.buttons,
                                  BoxIcon::Question, c.defaultButton,     BoxOwner::MainWindow};
        EXPECT_EQ(boxes.Show(request), c.expected)
            << "buttons " << static_cast<int>(c.buttons) << " key " << c.key;
        EXPECT_EQ(title, "Slope");
        EXPECT_EQ(parent, &main);
        EXPECT_EQ(icon, QMessageBox::Question);
    }
}

// The Stop icon appears as Qt's Critical, and BoxOwner::None must leave the box without a parent.
TEST(QtMessageBoxes, AStopBoxWithoutOwnerAnswersTheButtonClicked) {
    qt::QtMessageBoxes boxes;
    // Had it started as null, the last check would pass even if the action had never stored the
    // parent.
    QWidget* parent = reinterpret_cast<QWidget*>(&boxes);  // anything but null
    WhenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        parent = box->parentWidget();
        EXPECT_EQ(box->icon(), QMessageBox::Critical);
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(boxes.Show({"Error", "Cannot open the file.", BoxButtons::Ok, BoxIcon::Stop,
                          BoxResult::Ok, BoxOwner::None}),
              BoxResult::Ok);
    EXPECT_EQ(parent, nullptr);
}

// No main window is set here, so the parent can only come from the request's last field.
TEST(QtMessageBoxes, AWindowOwnerIsTheCallersWindow) {
    QWidget dialogWindow;
    dialogWindow.show();
    qt::QtMessageBoxes boxes;
    QWidget* parent = nullptr;
    WhenModal([&](QWidget* modal) {
        parent = modal->parentWidget();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    MessageBoxRequest request{"Caption",         "Text",        BoxButtons::OkCancel,
                              BoxIcon::Question, BoxResult::Ok, BoxOwner::Window,
                              &dialogWindow};
    EXPECT_EQ(boxes.Show(request), BoxResult::Cancel);
    EXPECT_EQ(parent, &dialogWindow);
}

TEST(QtFileDialogs, FiltersBecomeQtFiltersAndMatchInAnyCase) {
    // Labels and their patterns alternate between bars, with semicolons between the patterns of
    // one filter. The first label already names its pattern and must not get it twice, "Text" has
    // its patterns added, and "*.*" becomes "*", since in Qt the former would demand a dot in the
    // name.
    const std::string filter =
        "Input Files (*.preinput-kliven)|*.preinput-kliven|Text|*.txt;*.TXT;*.dat|All Files (*.*)|*.*||";
    EXPECT_EQ(qt::ToQtFilters(filter), QStringList({"Input Files (*.preinput-kliven)",
                                                    "Text (*.txt *.TXT *.dat)", "All Files (*)"}));
    // Filters are counted from 1, so 2 is "Text"; 9 is past the three filters and gives an empty
    // list.
    EXPECT_EQ(qt::FilterPatterns(filter, 2), (std::vector<std::string>{"*.txt", "*.TXT", "*.dat"}));
    EXPECT_TRUE(qt::FilterPatterns(filter, 9).empty());
    const auto input = qt::FilterPatterns(filter, 1);
    EXPECT_TRUE(qt::MatchesPatterns("SLOPE.PREINPUT-KLIVEN", input));
    EXPECT_TRUE(qt::MatchesPatterns("slope.Preinput-Kliven", input));
    // A pattern must match the whole name, so a further ending after the extension is refused.
    EXPECT_FALSE(qt::MatchesPatterns("slope.preinput-kliven.bak", input));
    // Filter 3 is "*.*", which has to match a name without a dot too.
    EXPECT_TRUE(qt::MatchesPatterns("anything", qt::FilterPatterns(filter, 3)));
}

TEST(QtFileDialogs, SaveAddsTheDefaultExtensionAndCancelAnswersNothing) {
    testsupport::TempDir dir;
    qt::QtFileDialogs dialogs;
    FileDialogRequest request;
    request.title = "Save As";
    // Unlike the filter of the test above, the labels carry no patterns and the string ends with a
    // single bar.
    request.filter = "Input Files|*.preinput-kliven|All Files|*.*|";
    request.defaultExtension = "preinput-kliven";
    request.initialDirectory = dir.Path();
    WhenModal([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->selectedNameFilter(), "Input Files (*.preinput-kliven)");
        // The name field is looked up by the object name it has in Qt's own dialog; a native
        // system dialog would have no such child widget.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        // Typed without an extension: "embankment" has to come back as
        // "embankment.preinput-kliven" in the initial directory.
        edit->setText("embankment");
        QTest::keyClick(edit, Qt::Key_Return);
    });
    EXPECT_EQ(dialogs.GetSaveFileName(request), dir.Path() / "embankment.preinput-kliven");
    // Registered only after the save dialog has closed: two actions waiting together would both
    // run on the first dialog. The same request now serves for opening, and Escape must give no
    // file name.
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    EXPECT_FALSE(dialogs.GetOpenFileName(request).has_value());
}

TEST(QtClipboard, PutsThePictureAsSvgAndPng) {
    qt::QtClipboard clipboard;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    {
        // The buffer writes straight into png; the block ends it before the bytes are used.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\"/>";
    clipboard.SetPicture(svg, png.toStdString());
    // The clipboard owns this data and may drop it when its contents change, so both formats are
    // read before SetText replaces them.
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data("image/svg+xml").toStdString(), svg);
    EXPECT_EQ(data->data("image/png"), png);
    clipboard.SetText("1.5");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "1.5");
}

TEST(QtStatusLine, ShowsTheMessageAndNumberedPanesInOrder) {
    QStatusBar bar;
    qt::QtStatusLine status(&bar);
    status.SetText("Ready");
    // Pane 2 is set before pane 1, so the positions compared below must follow the numbers and not
    // the order of the calls.
    status.SetPaneText(2, "x = 10.0");
    status.SetPaneText(1, "Stage 1");
    EXPECT_EQ(status.Text(), "Ready");
    EXPECT_EQ(bar.findChild<QLabel*>("statusMessage")->text(), "Ready");
    EXPECT_EQ(bar.findChild<QLabel*>("statusPane1")->text(), "Stage 1");
    bar.resize(600, 30);
    bar.show();
    // The labels get their final places only when the shown bar is laid out; before that their x
    // values mean nothing.
    QApplication::processEvents();
    EXPECT_LT(bar.findChild<QLabel*>("statusPane1")->x(),
              bar.findChild<QLabel*>("statusPane2")->x());
}

// A message that changes with every move (the point's coordinates) repaints the message alone:
// the bar is not laid out again, and the message keeps the room the panes leave it.
TEST(QtStatusLine, ANewMessageLeavesTheBarsLayoutAlone) {
    // Counts the layout requests sent to the object it filters; returning false lets each event go
    // on to its receiver.
    struct LayoutRequests : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::LayoutRequest) ++count;
            return false;
        }
    } requests;
    QStatusBar bar;
    qt::QtStatusLine status(&bar);
    status.SetText("Ready");
    status.SetPaneText(1, "Stage 1");
    bar.resize(600, 30);
    bar.show();
    // Lets the first layout finish before the filter is installed, so that only requests caused by
    // the new message are counted.
    QApplication::processEvents();
    auto* message = bar.findChild<QLabel*>("statusMessage");
    auto* pane = bar.findChild<QLabel*>("statusPane1");
    bar.installEventFilter(&requests);
    status.SetText("Interpolation Pt. 12 - Pressure: 1472.70, X: 753.50, Y: 371.40");
    // Layout requests are posted, not sent at once; without this the count would be 0 whatever the
    // message did.
    QApplication::processEvents();
    EXPECT_EQ(requests.count, 0);
    EXPECT_EQ(message->text(), "Interpolation Pt. 12 - Pressure: 1472.70, X: 753.50, Y: 371.40");
    EXPECT_EQ(message->toolTip(), message->text());
    // Taken in the bar's coordinates, to compare it with the pane. More than 300 of the bar's 600
    // pixels must be left to the message, and it must end where the pane begins or before.
    const QRect shown(message->mapTo(&bar, QPoint(0, 0)), message->size());
    EXPECT_GT(shown.width(), 300);
    EXPECT_LE(shown.right(), pane->x());
    EXPECT_GE(message->height(), message->fontMetrics().height());
}

// A button's status tip left standing over the message (the pointer was on the button when its
// command asked a question) gives way to the next thing the program says, the same text too.
TEST(QtStatusLine, WhatTheProgramSaysReplacesAButtonsStatusTip) {
    QStatusBar bar;
    qt::QtStatusLine status(&bar);
    status.SetText("Select item to modify, etc.");
    bar.resize(600, 30);
    bar.show();
    // A temporary message of QStatusBar hides the bar's ordinary widgets, hence the check below
    // that the label is visible again as well as the one on the text.
    bar.showMessage("Enter noncircular slip surface");
    status.SetText("Select item to modify, etc.");
    EXPECT_EQ(bar.currentMessage(), "");
    EXPECT_TRUE(bar.findChild<QLabel*>("statusMessage")->isVisible());
    EXPECT_EQ(bar.findChild<QLabel*>("statusMessage")->text(), "Select item to modify, etc.");
}

TEST(QtInfoWindow, AddsLinesOnlyWhileVisibleAndTogglesExpansion) {
    qt::QtInfoWindow info;
    EXPECT_FALSE(info.Exists());
    // With no window yet, nothing is added and the answer is kInfoRoot, the same as for the hidden
    // window at the end.
    EXPECT_EQ(info.AddText(kInfoRoot, "nothing"), kInfoRoot);
    info.Initialize("KLIVEN Preprocessor", DevicePoint{10, 10});
    info.Show(true);
    ASSERT_TRUE(info.IsVisible());
    const InfoItem line = info.AddText(kInfoRoot, "Profile line 2");
    info.AddReal(line, "Length", 3.25, "%.2f");
    QTreeView* tree = info.Tree();
    const QAbstractItemModel& model = *tree->model();
    ASSERT_EQ(model.rowCount(), 1);
    const QModelIndex top = model.index(0, 0);
    EXPECT_EQ(top.data().toString(), "Profile line 2");
    // The label stands in column 0 and the value in column 1, formatted by the given "%.2f".
    EXPECT_EQ(model.index(0, 1, top).data().toString(), "3.25");
    info.ExpandOrCollapseAll();
    EXPECT_TRUE(tree->isExpanded(top));
    info.ExpandOrCollapseAll();
    EXPECT_FALSE(tree->isExpanded(top));
    info.Clear();
    EXPECT_EQ(model.rowCount(), 0);
    info.Show(false);
    EXPECT_EQ(info.AddText(kInfoRoot, "hidden"), kInfoRoot);
    EXPECT_EQ(model.rowCount(), 0);
}

// Lines made on demand: none is made when added, nor by "expand all" for a long list (a short
// one is expanded with the others); expanded, the long list makes the rows in view only, each
// with its text under its parent, and scrolled to its end, the last.
TEST(QtInfoWindow, MakesTheLinesOfALongListOnlyWhenShown) {
    qt::QtInfoWindow info;
    info.Initialize("KLIVEN Preprocessor", DevicePoint{10, 10});
    info.Show(true);
    // The row numbers each list was asked for, which show when lines are really made.
    std::set<int> fewAsked, manyAsked;
    const auto rows = [](std::set<int>& asked) {
        // The returned function refers to the set passed in, not to a copy, so the test sees each
        // request as it happens.
        return [&asked](int row) {
            asked.insert(row);
            return InfoRow{std::string(), "Pt: " + std::to_string(row + 1)};
        };
    };
    info.AddText(kInfoRoot, "Selected pressure interpolation point");
    const InfoItem few = info.AddLines(kInfoRoot, "", "Few points", 3, rows(fewAsked));
    const InfoItem many =
        info.AddLines(kInfoRoot, "", "Interpolation points", 1000000, rows(manyAsked));
    ASSERT_NE(few, kInfoRoot);
    EXPECT_EQ(info.AddText(many, "under"), kInfoRoot);  // nothing goes under such lines
    QTreeView* tree = info.Tree();
    const QAbstractItemModel& model = *tree->model();
    ASSERT_EQ(model.rowCount(), 3);
    const QModelIndex fewIndex = model.index(1, 0), manyIndex = model.index(2, 0);
    EXPECT_EQ(manyIndex.data().toString(), "Interpolation points");
    EXPECT_EQ(model.rowCount(manyIndex), 1000000);
    // A line made on demand has no children of its own.
    EXPECT_EQ(model.rowCount(model.index(5, 0, manyIndex)), 0);
    info.ExpandOrCollapseAll();
    // Repainting at once makes the view ask for the rows it shows, so the sets are settled before
    // they are checked.
    tree->viewport()->repaint();
    EXPECT_TRUE(tree->isExpanded(fewIndex));
    EXPECT_FALSE(tree->isExpanded(manyIndex));
    EXPECT_EQ(fewAsked, (std::set<int>{0, 1, 2}));
    EXPECT_TRUE(manyAsked.empty());
    info.ExpandOrCollapseAll();  // all those it expands are expanded: collapsed
    EXPECT_FALSE(tree->isExpanded(fewIndex));
    EXPECT_TRUE(manyAsked.empty());

    tree->expand(manyIndex);
    tree->viewport()->repaint();
    ASSERT_FALSE(manyAsked.empty());
    EXPECT_EQ(*manyAsked.begin(), 0);
    EXPECT_LT(*manyAsked.rbegin(), 100);  // a screenful
    // Any row can be read from the model without scrolling to it: row 41, counted from 0, is "Pt:
    // 42".
    EXPECT_EQ(model.index(41, 0, manyIndex).data().toString(), "Pt: 42");
    EXPECT_EQ(model.index(41, 1, manyIndex).data().toString(), "");
    EXPECT_EQ(model.parent(model.index(41, 1, manyIndex)), manyIndex);
    const QModelIndex last = model.index(999999, 0, manyIndex);
    manyAsked.clear();
    tree->scrollTo(last);
    QApplication::processEvents();
    // Scrolling and the events after it may have asked for rows too; cleared again, the set holds
    // only what the repaint at the end of the list needs.
    manyAsked.clear();
    tree->viewport()->repaint();
    EXPECT_TRUE(tree->visualRect(last).intersects(tree->viewport()->rect()));
    EXPECT_EQ(manyAsked.count(999999), 1u);
    // The same limit of a screenful, seen from the end: the rows asked for must lie within 999901
    // to 999999.
    EXPECT_GT(*manyAsked.begin(), 999900);
    EXPECT_EQ(last.data().toString(), "Pt: 1000000");
    info.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(QtDataErrors, ShowsTheMessagesOfTheLogAndPagesThem) {
    testsupport::TempDir dir;
    std::string log;
    // Each message ends with a marker line, which the display must turn into the blank line
    // between messages. Sixty of them give a text long enough to page through.
    for (int i = 1; i <= 60; ++i) log += "*** ERROR " + std::to_string(i) + "\n///ENDLOG\n";
    testsupport::WriteFile(dir.Path() / "Error.log", log);
    qt::QtDataErrors errors;
    // Before anything is displayed the page keys are not taken, and the same holds again after
    // Close.
    EXPECT_FALSE(errors.HandlePageKey(PageKeyNext));
    errors.DisplayDataErrors(dir.Path() / "Error.log");
    ASSERT_TRUE(errors.IsShown());
    EXPECT_TRUE(errors.Text()->toPlainText().startsWith("*** ERROR 1\n\n*** ERROR 2"));
    EXPECT_TRUE(errors.HandlePageKey(PageKeyEnd));
    // A key that is no page key is left to the caller even while the messages are shown.
    EXPECT_FALSE(errors.HandlePageKey('A'));
    // Closed with the problem they belong to, the messages go; the next display brings them.
    errors.Close();
    EXPECT_FALSE(errors.IsShown());
    EXPECT_EQ(errors.Text()->toPlainText(), "");
    EXPECT_FALSE(errors.HandlePageKey(PageKeyEnd));
    errors.DisplayDataErrors(dir.Path() / "Error.log");
    EXPECT_TRUE(errors.IsShown());
    EXPECT_TRUE(errors.Text()->toPlainText().startsWith("*** ERROR 1\n\n*** ERROR 2"));
}

TEST(QtPrinting, PrintsIntoANamedPdfFile) {
    testsupport::TempDir dir;
    qt::QtPrinting printing;
    // No modal action waits here, so the file named in the request must be enough for the job to
    // start without a question.
    auto job = printing.BeginPrint({"embankment", dir.Path() / "out.pdf"});
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->Page().IsPrinting());
    job->Page().TextOut(100, 100, "Heading");
    EXPECT_TRUE(job->End());
    // The job is released before its file is read. A PDF file begins with the five characters
    // checked below.
    job.reset();
    EXPECT_EQ(testsupport::ReadFile(dir.Path() / "out.pdf").substr(0, 5), "%PDF-");
}

TEST(QtHelp, AMissingHelpFileIsReported) {
    qt::QtHelp help;
    // A path that does not exist and an empty one are both answered by false, with no modal box to
    // dismiss.
    EXPECT_FALSE(help.ShowHelp("/nonexistent/Dravonet Help.chm", ""));
    EXPECT_FALSE(help.ShowHelp("", ""));
}

}  // namespace
