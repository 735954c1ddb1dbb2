/*
 * Builds a dialog of eight tabs that edit eight nail layout records in place, and decides when a
 * tab may be left or the dialog accepted. A page ties its widgets to its record once, in the
 * constructor; after that Show copies the record to the widgets, and Read copies the widgets back
 * and checks ranges. Leave adds the checks that need a message or a question. On a tab change the
 * sheet calls Leave on the page being left; on OK it calls Leave on the current page and Read on
 * the others. returning_ keeps the sheet's own tab moves from counting as the user's.
 */
#include "dialogs/nail_layout_sheet.h"

#include "core/unit_words.h"
#include "core/units.h"
#include "dialogs/choice_dialogs.h"
#include "dialogs/field_text.h"
#include "dialogs/nail_layout_form.h"
#include "dialogs/unit_lists.h"
#include "platform/message_box.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// The object name matters: Read finds a refused field by it, and WithUnitWord builds the unit
// label's name from it. The edit has no parent until its layout is placed in a widget.
QLineEdit* NumberEdit(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(name);
    return edit;
}

void Refuse(QWidget* owner, const char* text) {
    platform::MessageBoxRequest request;
    request.caption = "ERROR";
    request.text = text;
    request.owner = platform::BoxOwner::Window;
    request.window = owner->window();
    platform::Services().MessageBoxes().Show(request);
}

}  // namespace

// page_ refers to the caller's record, so that record must outlive the page and Read writes
// straight into it. The type names are copied into the list and not needed afterwards.
NailLayoutPage::NailLayoutPage(s_NailLayoutPage& page, const std::vector<std::string>& typeNames,
                               QWidget* parent)
    : QWidget(parent), page_(page), dx_(this) {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QFormLayout;
    type_ = new QComboBox;
    type_->setObjectName("type");
    // Entry 0 means no type, so nailType counts from 1: with three names, 1 is typeNames[0] and 3
    // is typeNames[2], while 4 is past the list and is set to 0 further down.
    type_->addItem("No bar type - Layout not used.");
    for (const std::string& name : typeNames) type_->addItem(QString::fromStdString(name));
    top->addRow("Nail type (from types previously defined):", type_);
    layout->addLayout(top);

    auto* horizontal = new QGroupBox("Horizontal Layout (Along Wall Face)");
    auto* hForm = new QFormLayout(horizontal);
    horizontalSpacing_ = NumberEdit("horizontalSpacing");
    hForm->addRow("Horizontal spacing between nails:", WithUnitWord(horizontalSpacing_));
    sameAsVertical_ = new QCheckBox("Same as vertical spacing");
    sameAsVertical_->setObjectName("sameAsVertical");
    hForm->addRow(sameAsVertical_);
    layout->addWidget(horizontal);

    auto* vertical = new QGroupBox("Vertical Layout");
    auto* vForm = new QFormLayout(vertical);
    option_ = new QComboBox;
    option_->setObjectName("option");
    // page_.option stores the position in this list, so the order of the texts is part of the
    // record's meaning.
    option_->addItems({"By top elevation, number of nails and vertical spacing",
                       "By bottom elevation, number of nails and vertical spacing",
                       "By top and bottom elevation and number of nails",
                       "By top and bottom elevation and vertical spacing"});
    vForm->addRow("Option:", option_);
    number_ = NumberEdit("number");
    vForm->addRow("Number of nails (vertically):", number_);
    verticalSpacing_ = NumberEdit("verticalSpacing");
    vForm->addRow("Vertical spacing between nails:", WithUnitWord(verticalSpacing_));
    topY_ = NumberEdit("topY");
    vForm->addRow("Top of slope (Y):", WithUnitWord(topY_));
    topDistance_ = NumberEdit("topDistance");
    vForm->addRow("Vertical distance from top to highest nail:", WithUnitWord(topDistance_));
    bottomY_ = NumberEdit("bottomY");
    vForm->addRow("Bottom of slope (Y):", WithUnitWord(bottomY_));
    bottomDistance_ = NumberEdit("bottomDistance");
    vForm->addRow("Vertical distance from bottom to lowest nail:", WithUnitWord(bottomDistance_));
    layout->addWidget(vertical);

    auto* lateral = new QGroupBox("Lateral Layout (into Slope)");
    auto* lForm = new QFormLayout(lateral);
    length_ = NumberEdit("length");
    lForm->addRow("Nail lengths:", WithUnitWord(length_));
    inclination_ = NumberEdit("inclination");
    lForm->addRow("Nail inclination downward from horizontal (degrees):", inclination_);
    layout->addWidget(lateral);

    auto* bottom = new QFormLayout;
    auto* faces = new QHBoxLayout;
    left_ = new QRadioButton("Left");
    left_->setObjectName("left");
    right_ = new QRadioButton("Right");
    right_->setObjectName("right");
    faces->addWidget(left_);
    faces->addWidget(right_);
    faces->addStretch();
    bottom->addRow("Direction slope faces:", faces);
    unit_ = new CmLengthUnitsList;
    unit_->setObjectName("unit");
    bottom->addRow("Units for coordinates, lengths and spacing:", unit_);
    layout->addLayout(bottom);
    layout->addStretch();

    // A type outside the list shows as no type.
    if (page_.nailType < 0 || page_.nailType > static_cast<int>(typeNames.size()))
        page_.nailType = 0;
    dx_.Choice(type_, page_.nailType);
    dx_.Number(horizontalSpacing_, page_.horizontalSpacing);
    dx_.Check(sameAsVertical_, page_.sameAsVertical);
    dx_.Choice(option_, page_.option);
    dx_.Integer(number_, page_.numberOfNails);
    dx_.Number(verticalSpacing_, page_.verticalSpacing);
    dx_.Number(topY_, page_.topY);
    dx_.Number(topDistance_, page_.topDistance);
    dx_.Number(bottomY_, page_.bottomY);
    dx_.Number(bottomDistance_, page_.bottomDistance);
    dx_.Number(length_, page_.length);
    dx_.Number(inclination_, page_.inclination);
    dx_.Radio({left_, right_}, page_.face);
    // A page with no unit of its own shows the problem's: its values are in that unit, and it
    // keeps none while that unit stays chosen.
    if (page_.unit < 0 || page_.unit >= unit_->count()) {
        // Example: if the problem's length unit is at position 1, a page holding -1 gets unit 1
        // and problemUnit_ 1. Read turns 1 back into -1, and Show turns -1 into 1 again. The force
        // index is filled in by the same call but not used.
        int force = 0;
        UnitIndicesOf(GetUnitSystem(), page_.unit, force);
        problemUnit_ = page_.unit;
    }
    dx_.Choice(unit_, page_.unit);
    // Filling comes before the connections below, so these first values do not set off the
    // handlers. ShowUnitWords follows Show because it reads the position the unit list has by
    // then.
    Show();
    ApplyRules();
    ShowUnitWords();
    connect(unit_, &QComboBox::currentIndexChanged, this, &NailLayoutPage::ShowUnitWords);

    // The rules follow the choices at once; what is typed elsewhere is kept.
    const auto follow = [this] {
        // These three choices are copied without a full Read, which could refuse a half-typed
        // number elsewhere on the page.
        page_.nailType = type_->currentIndex();
        page_.sameAsVertical = sameAsVertical_->isChecked();
        page_.option = option_->currentIndex();
        ApplyRules();
    };
    connect(type_, &QComboBox::currentIndexChanged, this, follow);
    connect(option_, &QComboBox::currentIndexChanged, this, follow);
    connect(sameAsVertical_, &QCheckBox::toggled, this, follow);
}

// The label is remembered in unitWords_ so that ShowUnitWords can change it later, and is named
// after its edit: "topY" gives "topYUnit". The minimum width leaves room for "ft." when the word
// changes.
QLayout* NailLayoutPage::WithUnitWord(QLineEdit* edit) {
    auto* row = new QHBoxLayout;
    row->addWidget(edit, 1);
    auto* word = new QLabel;
    word->setObjectName(edit->objectName() + "Unit");
    word->setMinimumWidth(word->fontMetrics().horizontalAdvance("ft.") + 4);
    row->addWidget(word);
    unitWords_.push_back(word);
    return row;
}

void NailLayoutPage::ShowUnitWords() {
    // The unit chosen on the page; none chosen: the problem's length unit.
    std::string word = UnitName(Quantity::Length);
    if (unit_->currentIndex() >= 0) {
        s_UnitType unit;
        unit.SetUnit(unit_->currentIndex());
        word = unit.LengthName();
    }
    for (QLabel* label : unitWords_) label->setText(QString::fromStdString(word));
}

// The rules are worked out from page_, not from the widgets, so the record must hold the new
// choices before this is called. The unit list has no state of its own and follows that of the
// length.
void NailLayoutPage::ApplyRules() {
    const s_NailLayoutFieldStates s = NailLayoutFieldStates(page_);
    left_->setEnabled(s.face);
    right_->setEnabled(s.face);
    sameAsVertical_->setEnabled(s.sameAsVertical);
    option_->setEnabled(s.option);
    horizontalSpacing_->setEnabled(s.horizontalSpacing);
    number_->setEnabled(s.number);
    topY_->setEnabled(s.topY);
    topDistance_->setEnabled(s.topDistance);
    bottomY_->setEnabled(s.bottomY);
    bottomDistance_->setEnabled(s.bottomDistance);
    verticalSpacing_->setEnabled(s.verticalSpacing);
    length_->setEnabled(s.length);
    inclination_->setEnabled(s.inclination);
    unit_->setEnabled(s.length);
}

void NailLayoutPage::Show() {
    // Read leaves -1 in the record for the problem's unit; without this step the unit list would
    // be given -1 and show no choice.
    if (page_.unit < 0) page_.unit = problemUnit_;
    dx_.ToWidgets();
}

bool NailLayoutPage::Read() {
    if (!dx_.FromWidgets()) return false;
    // FromWidgets has just stored the list position, so the problem's unit has to be turned back
    // into -1 here, before the range check sees the record.
    if (page_.unit == problemUnit_) page_.unit = -1;
    const std::optional<s_NailLayoutRefusal> refused = NailLayoutRangeError(page_);
    if (!refused) return true;
    RefuseField(findChild<QLineEdit*>(refused->field), refused->message.c_str());
    return false;
}

bool NailLayoutPage::Leave() {
    if (!Read()) return false;
    s_NailCountChoice choice;
    // The record is already up to date at this point, because Read has succeeded. choice is used
    // just in the CountAsked case.
    switch (CheckNailLayoutPage(page_, choice)) {
    case e_NailLayoutLeave::Leave: return true;
    case e_NailLayoutLeave::SpacingRefused:
        Refuse(this, "Error - Vertical spacing not allowed");
        verticalSpacing_->setFocus();
        return false;
    case e_NailLayoutLeave::CountAsked: {
        CmTwoButtonDialog ask(this);
        ask.MessageText = "Vertical spacing results in a non-integer number of nails.  Choose an "
                          "integer number of nails from below and the vertical spacng will be "
                          "adjusted accordingly.";
        ask.Button1Text = QString("%1 Nails").arg(choice.fewer);
        ask.Button2Text = QString("%1 Nails").arg(choice.more);
        // With a choice of 4 or 5, a result of 1 takes 4 and any other result takes 5. The page is
        // not left yet: Show puts the adjusted values in the fields, and the user has to leave
        // again.
        ApplyNailCount(page_, choice, ask.DoModal() == 1 ? choice.fewer : choice.more);
        Show();
        return false;
    }
    }
    return false;
}

NailLayoutSheet::NailLayoutSheet(std::array<s_NailLayoutPage, 8>& pages,
                                 const std::vector<std::string>& typeNames, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle("Layout Information for Nails");
    auto* layout = new QVBoxLayout(this);
    tabs_ = new QTabWidget;
    for (int i = 0; i < 8; ++i) {
        pages_[static_cast<size_t>(i)] =
            new NailLayoutPage(pages[static_cast<size_t>(i)], typeNames);
        tabs_->addTab(pages_[static_cast<size_t>(i)], QString("Layout %1").arg(i + 1));
    }
    layout->addWidget(tabs_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept is virtual, so this connection reaches NailLayoutSheet::accept and its checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Connected after the tabs are added, since adding the first one makes it current and would
    // already call PageChanging.
    connect(tabs_, &QTabWidget::currentChanged, this, &NailLayoutSheet::PageChanging);
}

void NailLayoutSheet::PageChanging(int index) {
    if (returning_) return;
    // The page being left is read first; a page that cannot be left comes back to the front.
    // (A refused field brings its page forward itself: that is no page change.)
    returning_ = true;
    // The signal arrives when the new tab is already in front, so current_ still names the old
    // one. Going from tab 0 to tab 3, a refusal leaves current_ at 0 and the next line goes back
    // there; success makes it 3.
    if (pages_[static_cast<size_t>(current_)]->Leave()) current_ = index;
    tabs_->setCurrentIndex(current_);
    returning_ = false;
}

void NailLayoutSheet::accept() {
    returning_ = true;
    // The current page has not been left, so it gets the full Leave. The others get Read, which
    // raises no question about the number of nails; the loop ends at the first refusal.
    bool ok = pages_[static_cast<size_t>(current_)]->Leave();
    for (int i = 0; ok && i < 8; ++i)
        if (i != current_ && !pages_[static_cast<size_t>(i)]->Read()) {
            // current_ must follow the refused page, or the next tab change would call Leave on
            // the wrong one.
            current_ = i;
            tabs_->setCurrentIndex(i);
            ok = false;
        }
    returning_ = false;
    if (ok) QDialog::accept();
}

}  // namespace dialogs
