/*
 * Runs a modal dialog that edits copies of profile, piezometric or reinforcement lines, with
 * `kind_` choosing the texts, fields and checks. A line goes from `lines_` into a working line
 * (the bound members and `points_`), and returns through the Add and Change buttons or the
 * questions asked on leaving it. ReadFields must run before the members are used and ShowFields
 * after they change. `currentLine_` and `currentPoint_` name what the fields came from, with -1
 * for none, and `updating_` silences the selection handlers while code changes a list. The slot
 * functions copy data in and, after OK, out.
 */
#include "dialogs/line_list_dialogs.h"

#include "core/description_text.h"
#include "core/format_text.h"
#include "core/geometry.h"
#include "core/message_boxes.h"
#include "core/preferences.h"
#include "core/string_table.h"
#include "dialogs/choice_dialogs.h"
#include "dialogs/data_exchange.h"
#include "dialogs/dialog_title.h"
#include "dialogs/field_text.h"
#include "dialogs/line_data_windows.h"
#include "dialogs/line_editing_windows.h"
#include "dialogs/list_dialog_parts.h"
#include "dialogs/load_list_dialogs.h"
#include "model/data_set.h"
#include "model/data_sets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace dialogs {

// Everything that differs by kind in wording or message ids. The three tables below fill it by
// position, so a new field must go into each of them at the same place.
struct LineListDialog::Texts {
    const char* title;
    const char* attributeLabel;
    int questionCaption;
    int errorCaption;
    // String ids shown by ShowError, one per failed check: number not above 0, attribute not above
    // 0, fewer than two points, a point added twice, and a point changed onto another one.
    int badNumber, badAttribute, fewPoints, pointExists, pointCollides;
    const char* defaultDescription;  // of a line stored without one (one %d)
    const char* firstDescription;    // of the empty working line
    const char* alreadyUsed;
    const char* alreadyUsedOther;  // with another line selected
    const char* selectedLine;
    const char* nothingSelected;
    const char* closingOtherNumber;
};

namespace {

std::string IdText(int id) { return LoadStringText(id).value_or(""); }

QPushButton* Button(const char* text, const char* name, QWidget* parent) {
    return MakeListButton(text, name, parent);
}

QLineEdit* Edit(const char* name, QWidget* parent, bool readOnly = false) {
    return MakeListEdit(name, parent, readOnly);
}

std::vector<ListPoint> ToListPoints(const std::vector<s_tagTypePointXY>& points) {
    std::vector<ListPoint> result;
    for (const s_tagTypePointXY& p : points) result.push_back({p.x, p.y, 0.0, 0.0});
    return result;
}

std::vector<s_tagTypePointXY> ToXY(const std::vector<ListPoint>& points) {
    std::vector<s_tagTypePointXY> result;
    for (const ListPoint& p : points) result.push_back({p.x, p.y});
    return result;
}

}  // namespace

// The texts of each kind of line.
struct LineListTextsHolder {
    static const LineListDialog::Texts& Profile() {
        static const LineListDialog::Texts t{
            "Profile Line Data",
            "Material number:",
            5100,
            5110,
            15110,
            15120,
            15100,
            15125,
            15130,
            "Profile line %d",
            "Profile Line 1",
            "Profile Line number %d already exists - Use the Change button to change data for "
            "existing lines.",
            "Profile Line number %d already exists - Use the Change button to change data for "
            "existing lines.",
            "Line exists - Use Change button to change data for Profile Line %d.",
            "Error: Nothing selected - You must first select a line to edit",
            "You have modified the data that were originally for line number %d to data for line "
            "number %d (which also exists), but you have not saved the changes.  What do yout want "
            "to do before closing dialog?"};
        return t;
    }
    static const LineListDialog::Texts& Piezometric() {
        static const LineListDialog::Texts t{
            "Piezometric Line Data",
            "Unit weight of fluid:",
            5300,
            5310,
            15340,
            15360,
            15330,
            15320,
            15130,
            "Piezometric line %d",
            "Piezometric Line 1",
            "Piezometric line number %d already exists - Use the Change button to change data for "
            "existing lines.",
            "Piezometric line number %d already exists - Use the Change button to change data for "
            "existing lines.",
            "This piezometric line already exists - Use the Change button to change data for "
            "piezometric line number %d.",
            "Unexpected Error:  Nothing was selected.  You should not be able to change a line when "
            "nothing is selected",
            "You have modified the data that were originally for line number %d to data for line "
            "number %d (which also exists), but you have not saved the changes.  What do yout want "
            "to do before closing this dialog box?"};
        return t;
    }
    // The attribute message id is 0 because ValidateLineFields and StoreNewLine skip that check
    // for this kind. The default descriptions are empty, so a reinforcement line is stored with no
    // description text of its own.
    static const LineListDialog::Texts& Reinforcement() {
        static const LineListDialog::Texts t{
            "Reinforcement Line Data",
            "Maximum rotation (degs):",
            5700,
            5710,
            15705,
            0,
            15730,
            15710,
            15720,
            "",
            "",
            "Reinforcement line number %d already exists - Use the Change button to change data "
            "for existing lines.",
            "Reinforcement line number %d already exists - Use the Change button to change data "
            "for existing reinforcement lines.",
            "Line exists - Use Change button to change data for reinforcement line %d.",
            "Error: Nothing selected - You must first select a line to edit",
            "You have modified the data that were originally for line number %d to data for line "
            "number %d (which also exists), but you have not saved the changes.  What do yout want "
            "to do before closing dialog?"};
        return t;
    }
};

const LineListDialog::Texts& LineListDialog::T() const {
    switch (kind_) {
    case Kind::Profile: return LineListTextsHolder::Profile();
    case Kind::Piezometric: return LineListTextsHolder::Piezometric();
    default: return LineListTextsHolder::Reinforcement();
    }
}

// The steps depend on each other: the groups create the edits and buttons, SetUpLists and
// MakeExchange bind them, and FillLineList then loads the first line through them. The buttons and
// selection signals are connected after that, so the first fill runs no handler.
LineListDialog::LineListDialog(Kind kind, std::vector<ListLine> lines, int stage,
                               double unitWeightOfWater, QWidget* parent)
    : CmInputDialog1(parent), kind_(kind), stage_(stage), unitWeightOfWater_(unitWeightOfWater),
      lines_(std::move(lines)) {
    setObjectName(kind_ == Kind::Profile ? "profileLineList"
                  : Reinforcement()      ? "reinforcementLineList"
                                         : "piezometricLineList");
    setWindowTitle(T().title);
    if (kind_ == Kind::Piezometric) AppendStageToTitle(this, stage_);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(ExistingLinesGroup());
    layout->addWidget(CurrentLineGroup());
    layout->addLayout(SideColumn());

    SetUpLists();
    MakeExchange();
    FillLineList();
    ShowFields();
    UpdateButtons();
    WatchEntryEdit(xEdit_, addPoint_);
    WatchEntryEdit(yEdit_, addPoint_);
    if (Reinforcement()) {
        WatchEntryEdit(longitudinalEdit_, addPoint_);
        WatchEntryEdit(transverseEdit_, addPoint_);
    }
    SaveDefaultButton();
    ConnectButtons();
    MakeToolWindows();
}

QWidget* LineListDialog::ExistingLinesGroup() {
    // The list of numbers and the line buttons.
    auto* existing = new QGroupBox("Existing Lines", this);
    auto* existingLayout = new QVBoxLayout(existing);
    existingLayout->addWidget(new QLabel("Line Nos:", existing));
    lineList_->setParent(existing);
    lineList_->SetFontByName("Courier");
    lineList_->setFixedWidth(12 * QFontMetrics(lineList_->font()).averageCharWidth() + 30);
    existingLayout->addWidget(lineList_);
    auto* linesForm = new QFormLayout;
    linesCount_ = Edit("numberOfLines", existing, true);
    linesForm->addRow("Number of lines:", linesCount_);
    existingLayout->addLayout(linesForm);
    addLine_ = Button("Add Line", "addLine", existing);
    changeLine_ = Button("Change Line", "changeLine", existing);
    deleteLine_ = Button("Delete Line", "deleteLine", existing);
    deleteAllLines_ = Button("Delete All Lines", "deleteAllLines", existing);
    for (QPushButton* b : {addLine_, changeLine_, deleteLine_, deleteAllLines_})
        existingLayout->addWidget(b);
    return existing;
}

QWidget* LineListDialog::CurrentLineGroup() {
    // The working line: its fields, its points, the fields of one point and the point buttons.
    auto* current = new QGroupBox(Reinforcement() ? "Current Line" : "Current line", this);
    auto* currentLayout = new QVBoxLayout(current);
    currentLayout->addLayout(LineFields(current));
    const int xy = Cpp_KlivenSettings::CoordinateDecimals();
    std::vector<ListColumnSpec> columns{{"X", 14, CmListBoxColumns::kFixed, xy},
                                        {"Y", 14, CmListBoxColumns::kFixed, xy}};
    if (Reinforcement()) {
        const int force = Cpp_KlivenSettings::ForceDecimals();
        columns.push_back({"Longitudinal\nForce", 14, CmListBoxColumns::kFixed, force});
        columns.push_back({"Transverse\nForce", 14, CmListBoxColumns::kFixed, force});
    }
    AddListWithHeadings(currentLayout, pointList_, current, columns,
                        "<No points for current line>");
    currentLayout->addLayout(PointFields(current));
    currentLayout->addLayout(PointButtons(current));
    return current;
}

// One edit, `attributeEdit_`, serves as material number, unit weight or maximum rotation; its
// object name and label follow the kind, and MakeExchange binds it to the matching member.
QLayout* LineListDialog::LineFields(QWidget* current) {
    const bool profile = kind_ == Kind::Profile;
    auto* lineForm = new QFormLayout;
    numberEdit_ = Edit("lineNumber", current);
    attributeEdit_ = Edit(profile           ? "materialNumber"
                          : Reinforcement() ? "maximumRotation"
                                            : "unitWeight",
                          current);
    descriptionEdit_ = Edit("description", current);
    descriptionEdit_->setMaxLength(static_cast<int>(kLongestDescription));
    pointsCount_ = Edit("numberOfPoints", current, true);
    lineForm->addRow("Line number:", numberEdit_);
    // A piezometric line's unit weight of water shows its unit.
    if (kind_ == Kind::Piezometric)
        lineForm->addRow(T().attributeLabel, FieldWithUnit(attributeEdit_, Quantity::UnitWeight));
    else
        lineForm->addRow(T().attributeLabel, attributeEdit_);
    // Reinforcement lines carry no description.
    if (Reinforcement()) {
        // Hidden rather than left out, because MakeExchange binds `descriptionEdit_` for each
        // kind.
        descriptionEdit_->hide();
        forceOptionList_ = new QComboBox(current);
        forceOptionList_->setObjectName("forceOption");
        // The order of the items matters: WorkingLine stores the index plus 1, so the first entry
        // is force option 1 and the second is 2.
        forceOptionList_->addItems(
            {"Apply to sides of slice and shear surface", "Apply only to shear surface"});
        lineForm->addRow("Force option:", forceOptionList_);
    } else {
        lineForm->addRow("Description:", descriptionEdit_);
    }
    lineForm->addRow("Number of points:", pointsCount_);
    return lineForm;
}

QLayout* LineListDialog::PointFields(QWidget* current) {
    auto* pointFields = new QHBoxLayout;
    xEdit_ = Edit("x", current);
    yEdit_ = Edit("y", current);
    pointFields->addWidget(new QLabel("X:", current));
    pointFields->addLayout(FieldWithUnit(xEdit_, Quantity::Length));
    pointFields->addWidget(new QLabel("Y:", current));
    pointFields->addLayout(FieldWithUnit(yEdit_, Quantity::Length));
    // The two force edits are created for reinforcement lines alone, so code that touches them
    // must test Reinforcement() first.
    if (Reinforcement()) {
        longitudinalEdit_ = Edit("longitudinal", current);
        transverseEdit_ = Edit("transverse", current);
        pointFields->addWidget(new QLabel("Long.:", current));
        pointFields->addLayout(FieldWithUnit(longitudinalEdit_, Quantity::ForcePerLength));
        pointFields->addWidget(new QLabel("Trans.:", current));
        pointFields->addLayout(FieldWithUnit(transverseEdit_, Quantity::ForcePerLength));
    }
    return pointFields;
}

QLayout* LineListDialog::PointButtons(QWidget* current) {
    auto* pointButtons = new QGridLayout;
    addPoint_ = Button("Add Point", "addPoint", current);
    changePoint_ = Button("Change Point", "changePoint", current);
    deletePoint_ = Button("Delete Point", "deletePoint", current);
    deleteAllPoints_ = Button("Delete All Points", "deleteAllPoints", current);
    pointButtons->addWidget(addPoint_, 0, 0);
    pointButtons->addWidget(changePoint_, 0, 1);
    pointButtons->addWidget(deletePoint_, 1, 0);
    pointButtons->addWidget(deleteAllPoints_, 1, 1);
    return pointButtons;
}

QLayout* LineListDialog::SideColumn() {
    // OK and Cancel, then what the kind adds.
    auto* side = new QVBoxLayout;
    AddOkCancel(side, this, Qt::Vertical);
    if (Reinforcement()) {
        QPushButton* snap = Button("\"Snap\" to Slope", "snapToSlope", this);
        side->addWidget(snap);
        connect(snap, &QPushButton::clicked, this, [this] { OnSnapToSlope(); });
        showSlopeBox_ = new QCheckBox("Show slope geometry data", this);
        showSlopeBox_->setObjectName("showSlopeData");
        side->addWidget(showSlopeBox_);
        side->addWidget(DisplayGroup());
    }
    if (kind_ == Kind::Profile) {
        activateEditing_ = new QCheckBox("Activate editing", this);
        activateEditing_->setObjectName("activateEditing");
        side->addWidget(activateEditing_);
    }
    side->addStretch();
    return side;
}

QWidget* LineListDialog::DisplayGroup() {
    auto* group = new QGroupBox("Display Information", this);
    auto* groupLayout = new QVBoxLayout(group);
    // The order here is fixed by MakeExchange, which binds boxes 0 to 3 to lines, points,
    // longitudinal and transverse.
    const std::pair<const char*, const char*> names[] = {
        {"Lines", "displayLines"},
        {"Points", "displayPoints"},
        {"Longitudinal forces", "displayLongitudinal"},
        {"Transverse forces", "displayTransverse"}};
    for (int i = 0; i < 4; ++i) {
        displayBoxes_[i] = new QCheckBox(names[i].first, group);
        displayBoxes_[i]->setObjectName(names[i].second);
        groupLayout->addWidget(displayBoxes_[i]);
    }
    return group;
}

void LineListDialog::SetUpLists() {
    lineList_->SetColumnCount(1);
    lineList_->SetColumnType(0, CmListBoxColumns::kInteger);
    lineList_->SetButtons(addLine_, changeLine_, deleteLine_, deleteAllLines_);
    lineList_->LayoutColumns();
    lineList_->SetEmptyText("<None>");
    // Column numbers follow the order of Row(): x, y, longitudinal, transverse. A mismatch would
    // pair a column with the edit of another value.
    pointList_->SetColumnEdit(0, xEdit_);
    pointList_->SetColumnEdit(1, yEdit_);
    if (Reinforcement()) {
        pointList_->SetColumnEdit(2, longitudinalEdit_);
        pointList_->SetColumnEdit(3, transverseEdit_);
    }
    pointList_->SetButtons(addPoint_, changePoint_, deletePoint_, deleteAllPoints_);
    pointList_->SetEntryEdit(xEdit_);
}

// Ties each edit to the member that ReadFields fills and ShowFields displays. It needs the widgets
// to exist already. `unitWeight_` holds the attribute of both non-profile kinds, so for a
// reinforcement line it is the maximum rotation.
void LineListDialog::MakeExchange() {
    dx_ = new DataExchange(this);
    dx_->Text(descriptionEdit_, description_);
    dx_->Integer(numberEdit_, number_);
    if (kind_ == Kind::Profile)
        dx_->Integer(attributeEdit_, material_);
    else
        dx_->Number(attributeEdit_, unitWeight_);
    dx_->Number(xEdit_, x_);
    dx_->Number(yEdit_, y_);
    dx_->Integer(pointsCount_, numberOfPoints_);
    dx_->Integer(linesCount_, numberOfLines_);
    if (Reinforcement()) {
        dx_->Number(longitudinalEdit_, longitudinal_);
        dx_->Number(transverseEdit_, transverse_);
        dx_->Choice(forceOptionList_, forceOptionIndex_);
        dx_->Check(showSlopeBox_, showSlope_);
        dx_->Check(displayBoxes_[0], display_.lines);
        dx_->Check(displayBoxes_[1], display_.points);
        dx_->Check(displayBoxes_[2], display_.longitudinal);
        dx_->Check(displayBoxes_[3], display_.transverse);
    }
}

void LineListDialog::ConnectButtons() {
    connect(addLine_, &QPushButton::clicked, this, [this] { OnAddLine(); });
    connect(changeLine_, &QPushButton::clicked, this, [this] { OnChangeLine(); });
    connect(deleteLine_, &QPushButton::clicked, this, [this] { OnDeleteLine(); });
    connect(deleteAllLines_, &QPushButton::clicked, this, [this] { OnDeleteAllLines(); });
    connect(addPoint_, &QPushButton::clicked, this, [this] { OnAddPoint(); });
    connect(changePoint_, &QPushButton::clicked, this, [this] {
        ChangePoint();
        UpdateButtons();
    });
    connect(deletePoint_, &QPushButton::clicked, this, [this] { OnDeletePoint(); });
    connect(deleteAllPoints_, &QPushButton::clicked, this, [this] { OnDeleteAllPoints(); });
    // Changing the list from code can emit this signal too. Without the `updating_` test,
    // InsertCopy or RemoveCopy could start the questions for leaving a line in the middle of a
    // change.
    connect(lineList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!updating_) OnLineSelection();
    });
    connect(pointList_, &QListWidget::itemSelectionChanged, this, [this] {
        if (!updating_) OnPointSelection();
    });
}

void LineListDialog::MakeToolWindows() {
    if (kind_ == Kind::Profile) {
        profileData_ = new CmProfileData(this);
        profileData_->setWindowFlag(Qt::Tool);
        // A copy of the lines as they are at opening; lines added or changed later do not reach
        // it. The attribute goes back from double to the int material number.
        auto* snapshot = new std::vector<s_ProfileLineCopy>;
        for (const ListLine& line : lines_)
            snapshot->push_back({line.number, static_cast<int>(line.attribute), line.description,
                                 ToXY(line.points)});
        connect(this, &QObject::destroyed, [snapshot] { delete snapshot; });
        profileData_->SetSource(snapshot, static_cast<int>(snapshot->size()));
        editWindow_ = new CmEditLinesAndPoints(this);
        editWindow_->setWindowFlag(Qt::Tool);
        // The snap and extend buttons have no effect here.
        connect(editWindow_, &CmEditLinesAndPoints::ButtonMessage, this, [](int) {});
        connect(activateEditing_, &QCheckBox::toggled, this, [this](bool on) {
            profileData_->setVisible(on);
            editWindow_->setVisible(on);
        });
    }
    if (Reinforcement()) {
        slopeWindow_ = new CmSlopeData(this);
        slopeWindow_->setWindowFlag(Qt::Tool);
        // `clicked` is sent for the user's click but not when ShowFields sets the box, so
        // redisplaying the fields does not open or close the window. Without slope geometry the
        // window stays hidden even with the box checked.
        connect(showSlopeBox_, &QCheckBox::clicked, this, [this](bool on) {
            slopeWindow_->setVisible(
                on && Cpp_Kliven4Data::CurrentDataSet()->SlopeGeometry().HasSlopeData());
        });
    }
}

// ReadFields first keeps what is typed, because ShowFields rewrites the bound widgets. The flags
// are assigned after it, since reading would overwrite `display_` with the state of the boxes.
void LineListDialog::SetDisplayFlags(const ListDisplayFlags& flags) {
    ReadFields();
    display_ = flags;
    ShowFields();
}

LineListDialog::~LineListDialog() { delete dx_; }

void LineListDialog::FocusOnShow() {
    numberEdit_->setFocus(Qt::OtherFocusReason);
    numberEdit_->selectAll();
}

bool LineListDialog::ReadFields() { return dx_->FromWidgets(); }

// Recomputes both counts, then writes the members into the widgets, replacing anything typed since
// the last ReadFields.
void LineListDialog::ShowFields() {
    numberOfPoints_ = static_cast<int>(points_.size());
    numberOfLines_ = static_cast<int>(lines_.size());
    dx_->ToWidgets();
}

void LineListDialog::UpdateButtons() {
    lineList_->UpdateButtons();
    pointList_->UpdateButtons();
}

// ---- messages

int LineListDialog::AskYesNoCancelText(const std::string& text) {
    // Callers read the answer as 1 for yes and 3 or 0 for stopping the whole step; the remaining
    // answer, no, goes on without the edit.
    return AskYesNoCancelWithCaptionId(Handle(), T().questionCaption, text);
}

bool LineListDialog::AskYesNoText(const std::string& text) {
    return AskYesNoWithCaptionId(Handle(), T().questionCaption, text);
}

void LineListDialog::ShowError(int textId) {
    ShowErrorWithCaptionId(Handle(), T().errorCaption, IdText(textId));
}

void LineListDialog::ShowErrorText(int captionId, const std::string& text) {
    ShowErrorWithCaptionId(Handle(), captionId, text);
}

int LineListDialog::ThreeChoices(const std::string& text, const std::string& c1,
                                 const std::string& c2, const std::string& c3) {
    CmThreeChoiceDialog ask(this);
    ask.MessageText = QString::fromStdString(text);
    ask.Button1Text = QString::fromStdString(c1);
    ask.Button2Text = QString::fromStdString(c2);
    ask.Button3Text = QString::fromStdString(c3);
    return ask.DoModal();
}

// ---- lines

ListLine LineListDialog::WorkingLine() const {
    // Built from the members, not the widgets, so ReadFields must have run. An edit still in the
    // point fields is not part of it, because the points come from `points_`. The force option
    // counts from 1, the combo box from 0.
    ListLine line;
    line.number = number_;
    line.attribute = kind_ == Kind::Profile ? material_ : unitWeight_;
    line.description = description_;
    line.points = points_;
    line.forceOption = forceOptionIndex_ + 1;
    return line;
}

int LineListDialog::FindCopy(int number) const {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].number == number) return static_cast<int>(i);
    return -1;
}

int LineListDialog::InsertCopy(const ListLine& line) {
    int index = 0;
    while (index < static_cast<int>(lines_.size()) && lines_[index].number <= line.number) ++index;
    ListLine copy = line;
    if (copy.description.empty())
        copy.description = FormatText(T().defaultDescription, copy.number);
    lines_.insert(lines_.begin() + index, copy);
    updating_ = true;
    lineList_->InsertRow(index, line.number);
    lineList_->SetCurSel(-1);
    updating_ = false;
    return index;
}

// Removes the copy and its row together, and keeps `currentLine_` on the same line: if it was 3
// and row 1 goes, it becomes 2; if its own row goes, it becomes -1.
void LineListDialog::RemoveCopy(int index) {
    lines_.erase(lines_.begin() + index);
    updating_ = true;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete lineList_->takeItem(index);
    if (lines_.empty()) lineList_->ShowEmptyText(true);
    updating_ = false;
    if (currentLine_ == index)
        currentLine_ = -1;
    else if (currentLine_ > index)
        --currentLine_;
}

// Overwrites in place without sorting again, so the new line must have the number already at this
// index; a line with a changed number goes through RemoveCopy and InsertCopy instead.
void LineListDialog::ReplaceCopy(int index, const ListLine& line) {
    lines_[index] = line;
    if (lines_[index].description.empty())
        lines_[index].description = FormatText(T().defaultDescription, line.number);
    updating_ = true;
    lineList_->ReplaceRow(index, {double(line.number)});
    updating_ = false;
}

// The row is selected with signals ignored, and SelectLine is then called directly, so the first
// line loads without the questions for leaving a line.
void LineListDialog::FillLineList() {
    updating_ = true;
    lineList_->clear();
    for (const ListLine& line : lines_) lineList_->AddRow(line.number);
    if (lines_.empty()) lineList_->ShowEmptyText(true);
    lineList_->SetCurSel(lines_.empty() ? -1 : 0);
    updating_ = false;
    SelectLine(lines_.empty() ? -1 : 0);
}

void LineListDialog::ResetWorkingLine() {
    number_ = 1;
    if (kind_ == Kind::Profile)
        material_ = 1;
    else if (Reinforcement())
        unitWeight_ = 0.0;
    else
        unitWeight_ = unitWeightOfWater_;
    forceOptionIndex_ = 0;
    description_ = T().firstDescription;
    points_.clear();
    x_ = y_ = 0.0;
    currentPoint_ = -1;
    updating_ = true;
    pointList_->ShowEmptyText(true);
    updating_ = false;
}

// Loads a copy into the working line and replaces unsaved edits, so any questions have to be asked
// before the call. With an invalid index no line is current: the working line is kept if other
// lines exist and reset if the list is empty. The row in the line list is left for the caller to
// select.
void LineListDialog::SelectLine(int index) {
    if (index >= 0 && index < static_cast<int>(lines_.size())) {
        const ListLine& line = lines_[index];
        number_ = line.number;
        if (kind_ == Kind::Profile)
            material_ = static_cast<int>(line.attribute);
        else
            unitWeight_ = line.attribute;
        description_ = line.description;
        forceOptionIndex_ = line.forceOption - 1;
        points_ = line.points;
        RefillPointList();
        currentPoint_ = points_.empty() ? -1 : 0;
        SetFieldPoint(points_.empty() ? ListPoint{} : points_[0]);
        updating_ = true;
        pointList_->SetCurSel(currentPoint_);
        updating_ = false;
    } else {
        index = -1;
        if (lines_.empty()) ResetWorkingLine();
    }
    currentLine_ = index;
    ShowFields();
    UpdateButtons();
}

void LineListDialog::RefillPointList() {
    updating_ = true;
    pointList_->clear();
    for (const ListPoint& p : points_) pointList_->AddRow(Row(p));
    if (points_.empty())
        pointList_->ShowEmptyText(true);
    else
        pointList_->ShowEmptyText(false);
    updating_ = false;
}

// Compares the copy with the working line, whose members must be fresh from ReadFields. Values are
// compared exactly and points in order, so moving a point counts as a change.
bool LineListDialog::LineChanged(int index) const {
    const ListLine& line = lines_.at(index);
    const double attribute = kind_ == Kind::Profile ? material_ : unitWeight_;
    if (line.number != number_ || line.attribute != attribute) return true;
    // A description that is blank on either side is no change: the stored copy may have received
    // the default text while the field is empty.
    if (!line.description.empty() && !description_.empty() && line.description != description_)
        return true;
    if (Reinforcement() && line.forceOption != forceOptionIndex_ + 1) return true;
    if (line.points.size() != points_.size()) return true;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        const ListPoint& a = line.points[i];
        const ListPoint& b = points_[i];
        if (a.x != b.x || a.y != b.y || a.longitudinal != b.longitudinal ||
            a.transverse != b.transverse)
            return true;
    }
    return false;
}

// Stops at the first failure, so one message is shown. The maximum rotation is not checked, and a
// line needs at least two points. `return ShowError(...), false` shows the message and answers
// false in one statement.
bool LineListDialog::ValidateLineFields() {
    const double attribute = kind_ == Kind::Profile ? material_ : unitWeight_;
    if (number_ <= 0) return ShowError(T().badNumber), false;
    if (!Reinforcement() && attribute <= 0) return ShowError(T().badAttribute), false;
    if (points_.size() < 2) return ShowError(T().fewPoints), false;
    return true;
}

// The caller has already checked that the number is above 0 and free. On success the line is in
// the list, nothing is selected, and the fields are ready for a further new line.
bool LineListDialog::StoreNewLine() {
    const double attribute = kind_ == Kind::Profile ? material_ : unitWeight_;
    if (!Reinforcement() && attribute <= 0) return ShowError(T().badAttribute), false;
    if (points_.size() < 2) return ShowError(T().fewPoints), false;
    if (PointEdited()) {
        const int answer = AskYesNoCancelText(FormatText(
            "Data for point number %d have been changed.  Update data in points list before "
            "adding line?",
            currentPoint_ + 1));
        if (answer == 3 || answer == 0) return false;
        // Yes stores the point first, and a refused point stops the add. No goes on, and the line
        // is stored with the point as it stands in `points_`.
        if (answer == 1 && !ChangePoint()) return false;
    }
    InsertCopy(WorkingLine());
    currentLine_ = -1;
    // The fields propose the next line.
    int next = 1;
    while (FindCopy(next) >= 0) ++next;
    number_ = next;
    if (kind_ == Kind::Profile) {
        int material = 1;
        // Material numbers sit in the double `attribute`, hence the cast; with 1 and 3 in use the
        // proposal is 2.
        auto used = [this](int m) {
            return std::any_of(lines_.begin(), lines_.end(), [m](const ListLine& l) {
                return static_cast<int>(l.attribute) == m;
            });
        };
        while (used(material)) ++material;
        material_ = material;
    }
    description_ = FormatText(T().defaultDescription, number_);
    points_.clear();
    currentPoint_ = -1;
    x_ = y_ = 0.0;
    RefillPointList();
    ShowFields();
    UpdateButtons();
    numberEdit_->setFocus();
    numberEdit_->selectAll();
    return true;
}

// Stores the fields as a new line if their number is free. An existing number is refused, and the
// message depends on whether no line, that very line or another line is selected.
void LineListDialog::OnAddLine() {
    if (!ReadFields()) return;
    if (number_ <= 0) return ShowError(T().badNumber);
    const int selected = lineList_->DataRowCount() > 0 ? lineList_->CurSel() : -1;
    const int existing = FindCopy(number_);
    if (selected < 0) {
        if (existing >= 0)
            return ShowErrorText(T().errorCaption, FormatText(T().alreadyUsed, number_));
        StoreNewLine();
        return;
    }
    if (lines_[selected].number == number_)
        return ShowErrorText(T().errorCaption, FormatText(T().selectedLine, number_));
    if (existing >= 0) {
        const int caption = kind_ == Kind::Piezometric ? T().questionCaption : T().errorCaption;
        return ShowErrorText(caption, FormatText(T().alreadyUsedOther, number_));
    }
    StoreNewLine();
}

// Writes the working line over the selected one. Three cases follow: the same number is replaced
// in place, a free number moves the line to its sorted place, and a number in use needs the user's
// consent because two lines become one.
void LineListDialog::OnChangeLine() {
    const int selected = lineList_->DataRowCount() > 0 ? lineList_->CurSel() : -1;
    if (selected < 0) {
        ShowErrorOnWindow(Handle(), "Line Edit Error", T().nothingSelected);
        return;
    }
    if (!ReadFields()) return;
    if (PointEdited()) {
        const int answer = AskYesNoCancelText(FormatText(
            "Data for point number %d have been changed.  Are these changes to be saved for the "
            "point?",
            currentPoint_ + 1));
        if (answer == 3 || answer == 0) return;
        if (answer == 1 && !ChangePoint()) return;
    }
    if (!ValidateLineFields() || !LineChanged(selected)) return;
    const int oldNumber = lines_[selected].number;
    const int other = FindCopy(number_);
    if (number_ == oldNumber) {
        ReplaceCopy(selected, WorkingLine());
        currentLine_ = selected;
    } else if (other < 0) {
        RemoveCopy(selected);
        const int index = InsertCopy(WorkingLine());
        updating_ = true;
        lineList_->SetCurSel(index);
        updating_ = false;
        currentLine_ = index;
    } else {
        if (!AskYesNoText(FormatText("A line with the number %d already exists do you want to "
                                     "delete line %d and use these data to replace the data for "
                                     "line number %d?",
                                     number_, oldNumber, number_)))
            return;
        ReplaceCopy(other, WorkingLine());
        RemoveCopy(selected);
        const int index = FindCopy(number_);
        updating_ = true;
        lineList_->SetCurSel(index);
        updating_ = false;
        currentLine_ = index;
    }
    ShowFields();
    UpdateButtons();
}

void LineListDialog::OnDeleteLine() {
    const int selected = lineList_->DataRowCount() > 0 ? lineList_->CurSel() : -1;
    if (selected < 0) return;
    const int current = currentLine_;
    lines_.erase(lines_.begin() + selected);
    updating_ = true;
    lineList_->DeleteSelectedRow();
    updating_ = false;
    if (kind_ == Kind::Profile) {
        int line = current;
        // The index stays, so the following line becomes current; past the end it falls back to
        // the last one. Deleting the only line gives -1, and SelectLine then resets the fields.
        if (line >= static_cast<int>(lines_.size())) line = static_cast<int>(lines_.size()) - 1;
        updating_ = true;
        lineList_->SetCurSel(line);
        updating_ = false;
        SelectLine(line);
    } else {
        // The piezometric dialog keeps the working line; the reinforcement dialog keeps it too
        // but leaves no line selected.
        if (currentLine_ == selected || Reinforcement())
            currentLine_ = -1;
        else if (currentLine_ > selected)
            --currentLine_;
        ShowFields();
        UpdateButtons();
    }
}

void LineListDialog::OnDeleteAllLines() {
    lines_.clear();
    updating_ = true;
    lineList_->ShowEmptyText(true);
    updating_ = false;
    currentLine_ = -1;
    // The list is empty by now, so this also resets the working line and shows it.
    SelectLine(-1);
}

// Settles an edited working line before it is left. True means the caller may go on, whether the
// edits were saved, declined or absent; false means ValidateLineFields refused them. ReadFields
// has to run first. Rows can move here, so indexes taken before the call may be out of date.
bool LineListDialog::ResolveChangedLine(bool closing) {
    if (currentLine_ < 0 || !LineChanged(currentLine_)) return true;
    const int oldNumber = lines_[currentLine_].number;
    const int other = FindCopy(number_);
    if (number_ == oldNumber) {
        const std::string text =
            closing ? FormatText("You have modified the data for line number %d.  Do you want to "
                                 "save the modifications before closing dialog?",
                                 oldNumber)
                    : FormatText("Data for line number %d have changed.  Do you want to save "
                                 "changes before selecting another line?",
                                 oldNumber);
        if (!AskYesNoText(text)) return true;
        if (!ValidateLineFields()) return false;
        ReplaceCopy(currentLine_, WorkingLine());
        return true;
    }
    int choice;
    // The number typed is new: choice 1 moves the line to it, choice 2 keeps the old copy and adds
    // a second one, and choice 3 drops the edits.
    if (other < 0) {
        choice =
            closing
                ? ThreeChoices(FormatText("You have modified the data that were originally for "
                                          "line number %d to data for line number %d, which "
                                          "does not currently exist.  What do yout want to do "
                                          "before closing dialog?",
                                          oldNumber, number_),
                               FormatText("Delete line %d; Add line %d", oldNumber, number_),
                               FormatText("Keep line %d as is; Add line %d", oldNumber, number_),
                               "Ignore these modifications - do not save them")
                : ThreeChoices(
                      FormatText("You have changed the data that were originally for "
                                 "line number %d to data for line number %d, which "
                                 "does not currently exist.  What do yout want to do?",
                                 oldNumber, number_),
                      FormatText("Delete line %d; Add line %d", oldNumber, number_),
                      FormatText("Keep line %d as is; Add line %d", oldNumber, number_),
                      FormatText("Do not change line %d; Do not add line %d", oldNumber, number_));
        if (choice == 3) return true;
        if (!ValidateLineFields()) return false;
        const ListLine working = WorkingLine();
        // Removing the current copy sets `currentLine_` to -1, and InsertCopy does not adjust it
        // for the new row. The callers therefore select again by number or close the dialog.
        if (choice == 1) RemoveCopy(currentLine_);
        InsertCopy(working);
        return true;
    }
    choice =
        closing
            ? ThreeChoices(FormatText(T().closingOtherNumber, oldNumber, number_),
                           FormatText("Delete line %d; Change line %d", oldNumber, number_),
                           FormatText("Keep line %d as is; Change line %d", oldNumber, number_),
                           "Ignore these modifications - do not save them")
            : ThreeChoices(FormatText("You have changed the data that were originally for "
                                      "line number %d to data for line number %d, which also "
                                      "exists.  What do yout want to do?",
                                      oldNumber, number_),
                           FormatText("Delete line %d; Change line %d", oldNumber, number_),
                           FormatText("Keep line %d as is; Change line %d", oldNumber, number_),
                           FormatText("Do not change either line %d or %d", oldNumber, number_));
    if (choice == 3) return true;
    if (!ValidateLineFields()) return false;
    // Replaced first, because removing the current row would shift `other` when it lies further
    // down.
    ReplaceCopy(other, WorkingLine());
    if (choice == 1) RemoveCopy(currentLine_);
    return true;
}

// Handles a row chosen by the user. Edits of the line being left are settled first; a cancel, a
// bad field or a refused check puts the selection back on that line.
void LineListDialog::OnLineSelection() {
    const int chosen = lineList_->DataRowCount() > 0 ? lineList_->CurSel() : -1;
    if (chosen < 0) return;
    const int chosenNumber = lines_[chosen].number;
    auto reselect = [this] {
        updating_ = true;
        lineList_->SetCurSel(currentLine_);
        updating_ = false;
    };
    if (currentLine_ >= 0 && chosen != currentLine_) {
        if (!ReadFields()) return reselect();
        if (PointEdited()) {
            const int answer = AskYesNoCancelText(
                FormatText("Data for point number %d have been changed.  Are these changes to be "
                           "saved for the point and line number %d?",
                           currentPoint_ + 1, lines_[currentLine_].number));
            if (answer == 3 || answer == 0) return reselect();
            if (answer == 1 && !ChangePoint()) return reselect();
        }
        if (!ResolveChangedLine(false)) return reselect();
    }
    // The chosen line again by its number: rows may have moved.
    const int index = FindCopy(chosenNumber);
    updating_ = true;
    lineList_->SetCurSel(index);
    updating_ = false;
    SelectLine(index);
}

// ---- points

ListPoint LineListDialog::FieldPoint() const { return {x_, y_, longitudinal_, transverse_}; }

void LineListDialog::SetFieldPoint(const ListPoint& p) {
    x_ = p.x;
    y_ = p.y;
    longitudinal_ = p.longitudinal;
    transverse_ = p.transverse;
}

std::vector<double> LineListDialog::Row(const ListPoint& p) const {
    if (Reinforcement()) return {p.x, p.y, p.longitudinal, p.transverse};
    return {p.x, p.y};
}

// Tells whether the point fields differ from the current point; with no current point the answer
// is false. It needs ReadFields first.
bool LineListDialog::PointEdited() const {
    if (currentPoint_ < 0 || currentPoint_ >= static_cast<int>(points_.size())) return false;
    const ListPoint& p = points_[currentPoint_];
    if (!Reinforcement()) return p.x != x_ || p.y != y_;
    // Differences below a relative 1e-10 are no change.
    const double xy =
        1e-10 * std::max({std::fabs(p.x), std::fabs(x_), std::fabs(p.y), std::fabs(y_)});
    const double force = 1e-10 * std::max({std::fabs(p.longitudinal), std::fabs(longitudinal_),
                                           std::fabs(p.transverse), std::fabs(transverse_)});
    // Strict comparisons make equal values unchanged even when the tolerance is 0, as with all
    // zeros. For coordinates up to 1000 the tolerance is 1e-7, shared by x and y.
    return std::fabs(p.x - x_) > xy || std::fabs(p.y - y_) > xy ||
           std::fabs(p.longitudinal - longitudinal_) > force ||
           std::fabs(p.transverse - transverse_) > force;
}

// Finds the insert index in points ordered by rising x; -1 means the user cancelled. With x at 0,
// 10 and 20, a point at 15 goes to index 2, and one at 10 goes to 1 or 2 depending on the answer.
// A caller that has already asked passes `answer`, so the question is not repeated.
int LineListDialog::PointPosition(double x, const std::optional<bool>& answer) {
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (points_[i].x > x) return static_cast<int>(i);
        if (points_[i].x == x) {
            bool before = false;
            if (answer)
                before = *answer;
            else if (!AskInsertBeforeOrAfter(before, false, this))
                return -1;
            return static_cast<int>(before ? i : i + 1);
        }
    }
    return static_cast<int>(points_.size());
}

// Gives the insert index for a reinforcement point, or -1 on cancel. If no point has this x, it
// goes before the first larger x; if one has, the user decides; if several have, y decides without
// a question.
int LineListDialog::ReinforcementPosition(double x, double y) {
    int first = -1;
    int last = -1;
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (points_[i].x == x) {
            if (first < 0) first = static_cast<int>(i);
            last = static_cast<int>(i);
        }
    if (first < 0) {
        for (std::size_t i = 0; i < points_.size(); ++i)
            if (points_[i].x > x) return static_cast<int>(i);
        return static_cast<int>(points_.size());
    }
    if (first == last) {
        bool before = false;
        if (!AskInsertBeforeOrAfter(before, false, this)) return -1;
        return before ? first : first + 1;
    }
    // A vertical run from first to last: the point goes where its y falls along the run.
    const double t = (y - points_[first].y) / (points_[last].y - points_[first].y);
    // t is 0 at the run's first point and 1 at its last, so the test also holds for a falling run:
    // from 10 down to 0, a y of 12 gives -0.2 and goes in front.
    if (t < 0.0) return first;
    if (t > 1.0) return last + 1;
    int position = last;
    for (int b = first + 1; b <= last; ++b) {
        const double y0 = points_[b - 1].y;
        const double y1 = points_[b].y;
        // The new point goes before point b, the end of the piece that spans y. In a run at y 0, 5
        // and 10, a y of 7 lies between the second and third point and goes in front of the third.
        if ((y0 < y && y < y1) || (y1 < y && y < y0)) position = b;
    }
    return position;
}

// Adds the point fields to `points_`, refusing coordinates that match another point exactly. A
// cancelled question changes nothing. The new point becomes current, and the entry edit gets the
// focus for the next one.
void LineListDialog::OnAddPoint() {
    if (!ReadFields()) return;
    for (const ListPoint& p : points_)
        if (p.x == x_ && p.y == y_) return ShowError(T().pointExists);
    const int index =
        Reinforcement() ? ReinforcementPosition(x_, y_) : PointPosition(x_, std::nullopt);
    if (index < 0) return;
    points_.insert(points_.begin() + index, FieldPoint());
    updating_ = true;
    pointList_->InsertRow(index, Row(FieldPoint()));
    updating_ = false;
    currentPoint_ = index;
    ShowFields();
    UpdateButtons();
    pointList_->FocusEntryEdit();
}

// Writes the point fields into the current point and moves it to its place in the order. True also
// covers an unedited point; false means a field, a collision or a cancel stopped it, with
// `points_` unchanged.
bool LineListDialog::ChangePoint() {
    if (!ReadFields()) return false;
    if (!PointEdited()) return true;
    // The point itself is skipped, otherwise a change of the forces alone would collide with its
    // own coordinates.
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (static_cast<int>(i) != currentPoint_ && points_[i].x == x_ && points_[i].y == y_)
            return ShowError(T().pointCollides), false;
    const ListPoint changed = FieldPoint();
    int index = -1;
    if (Reinforcement()) {
        // The place among the other points, asked before anything moves.
        const ListPoint old = points_[currentPoint_];
        points_.erase(points_.begin() + currentPoint_);
        index = ReinforcementPosition(changed.x, changed.y);
        if (index < 0) {
            // Cancelled: the point returns to the index it was taken from, so the list rows, not
            // yet touched, still match.
            points_.insert(points_.begin() + currentPoint_, old);
            return false;
        }
    } else {
        // The question is asked while the point is still in place, so a cancel needs no undo.
        // PointPosition later gets the answer and does not ask again.
        std::optional<bool> answer;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            if (static_cast<int>(i) == currentPoint_ || points_[i].x != x_) continue;
            bool before = false;
            if (!AskInsertBeforeOrAfter(before, false, this)) return false;
            answer = before;
        }
        points_.erase(points_.begin() + currentPoint_);
        // The index counts without the changed point: with x at 0, 10 and 20, moving the first to
        // 15 leaves 10 and 20 and gives index 1.
        index = PointPosition(x_, answer);
    }
    updating_ = true;
    // The old row goes before the new one is inserted, because `index` refers to the shortened
    // list.
    delete pointList_->takeItem(currentPoint_);
    points_.insert(points_.begin() + index, changed);
    pointList_->InsertRow(index, Row(changed));
    updating_ = false;
    currentPoint_ = index;
    ShowFields();
    return true;
}

void LineListDialog::OnDeletePoint() {
    updating_ = true;
    const int row = pointList_->DeleteSelectedRow();
    updating_ = false;
    if (row < 0) return;
    points_.erase(points_.begin() + row);
    // `currentPoint_` follows its point down one row; if the point itself was deleted, the fields
    // keep its values but belong to no point.
    if (currentPoint_ == row)
        currentPoint_ = -1;
    else if (currentPoint_ > row)
        --currentPoint_;
    ShowFields();
    UpdateButtons();
}

void LineListDialog::OnDeleteAllPoints() {
    points_.clear();
    currentPoint_ = -1;
    x_ = y_ = 0.0;
    if (Reinforcement()) longitudinal_ = transverse_ = 0.0;
    updating_ = true;
    pointList_->ShowEmptyText(true);
    updating_ = false;
    ShowFields();
    UpdateButtons();
}

// Handles a chosen point. Edits of the previous point are stored first, after a question for
// profile lines and without one for the other kinds.
void LineListDialog::OnPointSelection() {
    const int chosen = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (chosen < 0) return UpdateButtons();
    // Copied by value, since ChangePoint may reorder `points_`; the loop further down finds the
    // point again by these coordinates.
    const ListPoint chosenPoint = points_.at(chosen);
    if (currentPoint_ >= 0 && currentPoint_ != chosen) {
        if (!ReadFields()) return;
        if (PointEdited()) {
            bool apply = true;
            if (kind_ == Kind::Profile)
                apply =
                    AskYesNoText(FormatText("Data for point number %d have been modified.    Do "
                                            "you want to save new coordinates before selecting "
                                            "next point?",
                                            currentPoint_ + 1));
            if (apply && !ChangePoint()) {
                updating_ = true;
                pointList_->SetCurSel(currentPoint_);
                updating_ = false;
                return;
            }
        }
    }
    int index = chosen;
    for (std::size_t i = 0; i < points_.size(); ++i)
        if (points_[i].x == chosenPoint.x && points_[i].y == chosenPoint.y)
            index = static_cast<int>(i);
    updating_ = true;
    pointList_->SetCurSel(index);
    updating_ = false;
    currentPoint_ = index;
    SetFieldPoint(points_[index]);
    ShowFields();
    UpdateButtons();
    pointList_->FocusEntryEdit();
}

// Moves the coordinates in the fields to where the line's end segment, extended if needed, meets
// the slope line. It works on the first or last point, whichever is selected, and does nothing for
// a point in between. `points_` is not changed here; the new coordinates count as an edit that
// Change Point or a later step stores.
void LineListDialog::OnSnapToSlope() {
    if (!ReadFields()) return;
    const Cpp_Line& slope = Cpp_Kliven4Data::CurrentDataSet()->SlopeGeometry().GetSlopeLine();
    const int n = static_cast<int>(points_.size());
    const int selected = pointList_->DataRowCount() > 0 ? pointList_->CurSel() : -1;
    if (!slope.HasPoints() || n < 2 || (selected != 0 && selected != n - 1)) return;
    const bool last = selected == n - 1;
    // The end segment runs in list order: for the last point from its neighbour to it, for the
    // first point from it to its neighbour. So the last point is at t = 1, and the first is at t =
    // 0.
    const Cpp_PointXY p0 = last ? Cpp_PointXY(points_[n - 2].x, points_[n - 2].y)
                                : Cpp_PointXY(points_[0].x, points_[0].y);
    const Cpp_PointXY p1 = last ? Cpp_PointXY(points_[n - 1].x, points_[n - 1].y)
                                : Cpp_PointXY(points_[1].x, points_[1].y);
    bool found = false;
    double best = 0.0;
    Cpp_PointXY snapped;
    for (const Cpp_PointXY* q = slope.FirstPoint(); q && q->Next(); q = q->Next()) {
        Cpp_PointXY crossing;
        double t = 0.0;
        double u = 0.0;
        // Crossings outside this piece of the slope line, with u below 0 or above 1, are skipped;
        // t may lie outside 0 to 1, which lets the line be extended as well as shortened.
        if (!LineIntersection(p0, p1, *q, *q->Next(), 0.0, crossing, t, u) || u < 0.0 || u > 1.0)
            continue;
        // The last point: the nearest crossing from the segment's start onwards; the first: the
        // nearest one up to its end.
        const bool better =
            last ? t >= 0.0 && (!found || t < best) : t <= 1.0 && (!found || t > best);
        // For the last point, crossings at t 0.8 and 1.3 give 0.8; for the first point, crossings
        // at -0.2 and 0.6 give 0.6.
        if (!better) continue;
        found = true;
        best = t;
        snapped = crossing;
    }
    if (!found) return;
    x_ = snapped.X();
    y_ = snapped.Y();
    ShowFields();
}

// ---- OK

void LineListDialog::accept() {
    // OK settles pending edits in the same order as a change of line: the point first, then the
    // line. Without a selected and current line it closes at once, and fields not yet added as a
    // line are left out of the result.
    const int selected = lineList_->DataRowCount() > 0 ? lineList_->CurSel() : -1;
    if (selected >= 0 && currentLine_ >= 0) {
        if (!ReadFields()) return;
        bool saved = true;
        if (PointEdited()) {
            const int answer = AskYesNoCancelText(
                FormatText("Data for point number %d have been changed.  Are these changes to be "
                           "saved?",
                           currentPoint_ + 1));
            // Cancel keeps the dialog open with nothing changed.
            if (answer == 3 || answer == 0) return;
            if (answer == 1) saved = ChangePoint();
        }
        if (saved) saved = ResolveChangedLine(true);
        // A refused save does not trap the user: yes closes the dialog without these changes, no
        // returns to it.
        if (!saved &&
            !AskYesNoText(FormatText("Unable to save the changes for line number %d.  Do you "
                                     "still want to close the dialog?",
                                     number_)))
            return;
    }
    QDialog::accept();
}

// ---- the slot windows

bool QtProfileLineList::Run(std::vector<s_ProfileLineCopy>& lines) {
    // The dialog works on copies, so the caller's lines stay untouched unless OK is pressed. The
    // stage 1 and the unit weight 0.0 have no effect for profile lines.
    std::vector<ListLine> copies;
    for (const s_ProfileLineCopy& l : lines)
        copies.push_back({l.number, double(l.material), l.description, ToListPoints(l.points)});
    LineListDialog dialog(LineListDialog::Kind::Profile, copies, 1, 0.0, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    lines.clear();
    for (const ListLine& l : dialog.Lines())
        lines.push_back({l.number, static_cast<int>(l.attribute), l.description, ToXY(l.points)});
    return true;
}

bool QtPiezometricLineList::Run(int stage, double unitWeightOfWater,
                                std::vector<s_PiezometricLineCopy>& lines) {
    std::vector<ListLine> copies;
    for (const s_PiezometricLineCopy& l : lines)
        copies.push_back({l.number, l.unitWeight, l.description, ToListPoints(l.points)});
    LineListDialog dialog(LineListDialog::Kind::Piezometric, copies, stage, unitWeightOfWater,
                          owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    lines.clear();
    for (const ListLine& l : dialog.Lines())
        lines.push_back({l.number, l.attribute, l.description, ToXY(l.points)});
    return true;
}

// Reinforcement points carry forces and the lines a force option, so they are converted by hand
// here rather than with ToListPoints. `angle` becomes the attribute, and the description stays
// empty.
bool QtLoadLists::EditReinforcementLines(s_ReinforcementLineListType& record) {
    std::vector<ListLine> copies;
    for (const s_ReinforcementLineCopy& l : record.lines) {
        ListLine line{l.number, l.angle, "", {}, l.forceOption};
        for (const s_ReinforcementLinePtType& p : l.points)
            line.points.push_back({p.x, p.y, p.longitudinalForce, p.transverseForce});
        copies.push_back(std::move(line));
    }
    LineListDialog dialog(LineListDialog::Kind::Reinforcement, copies, 1, 0.0, owner_);
    dialog.SetDisplayFlags({record.displayLines, record.displayPoints, record.displayLongitudinal,
                            record.displayTransverse});
    if (dialog.exec() != QDialog::Accepted) return false;
    const ListDisplayFlags flags = dialog.DisplayFlags();
    record.displayLines = flags.lines;
    record.displayPoints = flags.points;
    record.displayLongitudinal = flags.longitudinal;
    record.displayTransverse = flags.transverse;
    record.lines.clear();
    for (const ListLine& l : dialog.Lines()) {
        s_ReinforcementLineCopy copy{l.number, l.attribute, l.forceOption, {}};
        for (const ListPoint& p : l.points)
            copy.points.push_back({p.x, p.y, p.longitudinal, p.transverse});
        record.lines.push_back(std::move(copy));
    }
    return true;
}

}  // namespace dialogs
