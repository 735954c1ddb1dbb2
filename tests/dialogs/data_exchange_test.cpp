// The dialogs' data exchange: values shown on opening, read back in binding order, and a refused
// field that stops the transfer with its message.

#include "dialogs/data_exchange.h"
#include "dialogs/dialog_title.h"
#include "support/fake_services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <string>

namespace {

// The defaults double as expected results: a refused transfer must leave the unread members at
// these values, for example count at 7 and name at "Clay". None of them is zero or empty, so a
// member overwritten by mistake would show.
struct ExchangeRecord {
    double height = 12.5;
    int count = 7;
    std::string name = "Clay";
    std::string notes = "line 1\nline 2";
    bool snap = true;
    int option = 1;
    int range = 1;
    // Bound last, so it is read only when every field before it was accepted.
    double after = 3;
};

// A dialog with one control of each kind; the integer field sits on a second tab page.
class ExchangeDialog : public QDialog {
public:
    // The exchange is bound to the members of the record itself, so a test may change the record
    // later and call ToWidgets again to show the new values. The record must outlive the dialog.
    explicit ExchangeDialog(ExchangeRecord& r) : dx(this) {
        auto* layout = new QVBoxLayout(this);
        auto* tabs = new QTabWidget;
        auto* first = new QWidget;
        auto* second = new QWidget;
        auto* firstLayout = new QVBoxLayout(first);
        auto* secondLayout = new QVBoxLayout(second);
        tabs->addTab(first, "First");
        tabs->addTab(second, "Second");
        layout->addWidget(tabs);
        firstLayout->addWidget(height = new QLineEdit);
        secondLayout->addWidget(count = new QLineEdit);
        firstLayout->addWidget(name = new QLineEdit);
        firstLayout->addWidget(notes = new QPlainTextEdit);
        firstLayout->addWidget(snap = new QCheckBox("Snap"));
        firstLayout->addWidget(option = new QComboBox);
        option->addItems({"A", "B", "C"});
        firstLayout->addWidget(xRange = new QRadioButton("X range"));
        firstLayout->addWidget(yRange = new QRadioButton("Y range"));
        firstLayout->addWidget(after = new QLineEdit);
        // The order of these calls is the order of the transfer. The refusal test relies on height
        // coming first, count second and name after both; reordering them changes which members
        // are read before a stop.
        dx.Number(height, r.height);
        dx.Integer(count, r.count);
        dx.Text(name, r.name);
        dx.Text(notes, r.notes);
        dx.Check(snap, r.snap);
        dx.Choice(option, r.option);
        // The record holds the position in this list: 0 for the X range, 1 for the Y range, -1 for
        // neither.
        dx.Radio({xRange, yRange}, r.range);
        dx.Number(after, r.after);
        // Kept so that a test can ask which page is in front after a refusal.
        tabsWidget = tabs;
    }
    dialogs::DataExchange dx;
    QTabWidget* tabsWidget;
    QLineEdit* height;
    QLineEdit* count;
    QLineEdit* name;
    QPlainTextEdit* notes;
    QCheckBox* snap;
    QComboBox* option;
    QRadioButton* xRange;
    QRadioButton* yRange;
    QLineEdit* after;
};

TEST(DataExchange, ShowsTheMembersAndReadsThemBack) {
    // Stands in for the message boxes and records each request, so a test can check that none came
    // up or which text was shown.
    testsupport::FakeServices fakes;
    ExchangeRecord r;
    // A third has no finite decimal form. The field must show sixteen digits, enough to read the
    // same double back; a rounded text would change the record when nothing was edited.
    r.height = 1.0 / 3.0;
    ExchangeDialog d(r);
    d.dx.ToWidgets();
    EXPECT_EQ(d.height->text(), "0.3333333333333333");  // all it holds
    EXPECT_EQ(d.count->text(), "7");
    EXPECT_EQ(d.name->text(), "Clay");
    EXPECT_EQ(d.notes->toPlainText(), "line 1\nline 2");
    EXPECT_TRUE(d.snap->isChecked());
    EXPECT_EQ(d.option->currentIndex(), 1);
    EXPECT_TRUE(d.yRange->isChecked());
    EXPECT_FALSE(d.xRange->isChecked());

    // Blanks around the number and an exponent are accepted: -2.5e1 is -2.5 times 10, read as -25.
    // The integer field likewise takes a leading plus sign.
    d.height->setText(" -2.5e1 ");
    d.count->setText("+12");
    d.name->setText("Sand");
    d.notes->setPlainText("one");
    d.snap->setChecked(false);
    d.option->setCurrentIndex(2);
    // Both radio buttons have the same parent, so checking this one unchecks the Y range and the
    // record goes from 1 to 0.
    d.xRange->setChecked(true);
    d.after->setText("4");
    ASSERT_TRUE(d.dx.FromWidgets());
    EXPECT_EQ(r.height, -25.0);
    EXPECT_EQ(r.count, 12);
    EXPECT_EQ(r.name, "Sand");
    EXPECT_EQ(r.notes, "one");
    EXPECT_FALSE(r.snap);
    EXPECT_EQ(r.option, 2);
    EXPECT_EQ(r.range, 0);
    EXPECT_EQ(r.after, 4.0);
    EXPECT_TRUE(fakes.messageBoxes.requests.empty());
}

TEST(DataExchange, NothingChosenReadsMinusOne) {
    testsupport::FakeServices fakes;
    ExchangeRecord r;
    r.option = -1;
    r.range = -1;
    ExchangeDialog d(r);
    d.dx.ToWidgets();
    EXPECT_EQ(d.option->currentIndex(), -1);
    EXPECT_FALSE(d.xRange->isChecked() || d.yRange->isChecked());
    r.option = 5;  // out of the list: shown as no choice
    r.range = 0;
    d.dx.ToWidgets();
    EXPECT_EQ(d.option->currentIndex(), -1);
    ASSERT_TRUE(d.dx.FromWidgets());
    // Reading takes what the combo box shows, so the 5 that was out of the list comes back as -1
    // and is not kept.
    EXPECT_EQ(r.option, -1);
    EXPECT_EQ(r.range, 0);
}

// A refused field stops the transfer: the fields bound before it are read, it and the later ones
// keep their values, and its page comes to the front with the message.
TEST(DataExchange, TheFirstRefusedFieldStopsTheTransfer) {
    // heightAfter also tells which field is refused: 12.5 means height itself was refused and kept
    // its default, 2.0 means height was read and the transfer stopped at count.
    struct Case {
        const char* height;
        const char* count;
        const char* message;
        double heightAfter;
    };
    const char* const number = "Enter a number. The decimal separator is a point (1.5, not 1,5).";
    // Besides plain letters, the refused texts cover a decimal comma, trailing characters, an
    // empty field, which does not count as zero, and values out of range: 1e999 is too large for a
    // double, 99999999999 for a 32-bit int.
    const Case cases[] = {
        {"abc", "9", number, 12.5},
        {"80,5", "9", number, 12.5},
        {"1.5x", "9", number, 12.5},
        {"1e999", "9", number, 12.5},
        {"", "9", number, 12.5},
        {"2", "9.5", "Enter an integer.", 2.0},
        {"2", "99999999999", "Enter an integer.", 2.0},
        {"2", "", "Enter an integer.", 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.height) + " / " + c.count);
        // Made anew for each case, so the single request expected below belongs to this case
        // alone.
        testsupport::FakeServices fakes;
        ExchangeRecord r;
        ExchangeDialog d(r);
        d.dx.ToWidgets();
        d.height->setText(c.height);
        d.count->setText(c.count);
        d.name->setText("Changed");
        EXPECT_FALSE(d.dx.FromWidgets());
        EXPECT_EQ(r.height, c.heightAfter);
        // Count stays 7 in both groups: either its own text is refused, or the valid 9 is never
        // reached because height stopped the transfer.
        EXPECT_EQ(r.count, 7);
        EXPECT_EQ(r.name, "Clay");
        ASSERT_EQ(fakes.messageBoxes.requests.size(), 1u);
        EXPECT_EQ(fakes.messageBoxes.requests[0].caption, "ERROR");
        EXPECT_EQ(fakes.messageBoxes.requests[0].text, c.message);
        // Count sits on the second page, index 1. The dialog opens on the first, so a refused
        // count must switch pages and a refused height must not.
        const bool countRefused = c.heightAfter == 2.0;
        EXPECT_EQ(d.tabsWidget->currentIndex(), countRefused ? 1 : 0);
    }
}

TEST(DialogTitle, AppendsTheStage) {
    QDialog d;
    d.setWindowTitle("Distributed Loads");
    dialogs::AppendStageToTitle(&d, 1);
    EXPECT_EQ(d.windowTitle(), "Distributed Loads - Stage 1");
    // A title that already contains a dash keeps all its parts; the stage goes after the whole
    // text.
    d.setWindowTitle("Interpolation Data - Pressure Values");
    dialogs::AppendStageToTitle(&d, 2);
    EXPECT_EQ(d.windowTitle(), "Interpolation Data - Pressure Values - Stage 2");
}

}  // namespace
