/*
 * Edits a family of lines through a list, a set of fields and a point grid, with the data itself
 * held by state_. Values move in two directions: FromWidgets() carries typed text into state_
 * before an action that must keep it, and ShowState() writes the fields and list back afterwards.
 * lineFields_ covers the current line, while flags_ covers settings of the whole family and is
 * loaded just once. Because rebuilding the list would look like user input, its signals are
 * blocked meanwhile. The grid asks OnBeginEdit() for permission before a cell is edited.
 */
#include "dialogs/line_family_grid_dialog.h"

#include "core/description_text.h"
#include "dialogs/field_text.h"
#include "dialogs/table_grid.h"
#include "gridctrl/grid_ctrl_kdx.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dialogs {

namespace {

QLineEdit* Field(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

QCheckBox* Box(QWidget* parent, const char* text, const char* name) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(name);
    return box;
}

QPushButton* Button(QWidget* parent, const char* text, const char* name) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Without this, Enter typed in a field could press the button instead of OK.
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// The order of construction matters. MakeTableWidget() sets grid_, which state_ needs;
// BuildFields() binds widgets to state_ and creates clear_, which flags_ binds later; and count_
// must exist before the first ShowState().
CmLineFamilyGridInput::CmLineFamilyGridInput(const s_LineFamilyTable& table, QWidget* parent)
    : QDialog(parent), lineFields_(this), flags_(this) {
    setObjectName("lineFamilyGridDialog");
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    layout->addLayout(columns, 1);

    // The lines of the family.
    auto* existing = new QGroupBox("Existing Lines", this);
    auto* left = new QVBoxLayout(existing);
    auto* countRow = new QFormLayout;
    count_ = Field(existing, "numberOfLines");
    count_->setReadOnly(true);
    count_->setEnabled(false);
    countRow->addRow("Number of lines:", count_);
    left->addLayout(countRow);
    list_ = new QTreeWidget(existing);
    list_->setObjectName("lineList");
    list_->setColumnCount(1);
    list_->setHeaderLabels({"Line Number"});
    list_->headerItem()->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::SelectedClicked);
    left->addWidget(list_, 1);
    auto* newLine = Button(existing, "New Line", "newLine");
    auto* deleteLine = Button(existing, "Delete Line", "deleteLine");
    auto* deleteAll = Button(existing, "Delete All Lines", "deleteAllLines");
    for (QPushButton* b : {newLine, deleteLine, deleteAll}) left->addWidget(b);
    columns->addWidget(existing);

    // The current line: its fields and its points.
    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    auto* tableWidget = MakeTableWidget(this, grid_);
    state_ = std::make_unique<CmLineFamilyGridState>(table, *grid_, this);
    BuildFields(this, form);
    right->addLayout(form);
    right->addWidget(tableWidget, 1);
    columns->addLayout(right, 1);

    // The display selections of the family.
    const bool reinforcement = state_->Kind() == s_LineFamilyTable::Reinforcement;
    display_ = new QGroupBox(QString::fromStdString(state_->DisplayCaption()), this);
    display_->setObjectName("displaySelections");
    auto* boxes = new QHBoxLayout(display_);
    s_LineFamilyTable& flags = state_->Flags();
    auto* lines = Box(display_, "Display Lines", "displayLines");
    auto* points = Box(display_, "Display Points", "displayPoints");
    boxes->addWidget(lines);
    boxes->addWidget(points);
    flags_.Check(lines, flags.displayLines);
    flags_.Check(points, flags.displayPoints);
    // The two force boxes are made and bound only for reinforcement, so for the other kinds flags_
    // leaves those two settings as they came in.
    if (reinforcement) {
        auto* longitudinal =
            Box(display_, "Display Longitudinal Force", "displayLongitudinalForce");
        auto* transverse = Box(display_, "Display Transverse Force", "displayTransverseForce");
        boxes->addWidget(longitudinal);
        boxes->addWidget(transverse);
        flags_.Check(longitudinal, flags.displayLongitudinalForce);
        flags_.Check(transverse, flags.displayTransverseForce);
    }
    boxes->addStretch();
    // The box sits among the line's fields but is bound to flags_, as it is a setting of the
    // table. ShowState() therefore does not reset it when the current line changes.
    flags_.Check(clear_, flags.clearCoordinatesWhenNew);
    layout->addWidget(display_);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setWindowTitle(QString::fromStdString(state_->Caption()));
    resize(reinforcement ? 860 : 700, 560);

    grid_->SetOwner(this);
    // The table receives key presses itself, while mouse and drop events arrive at its viewport,
    // so the filter has to watch both.
    tableWidget->installEventFilter(this);
    tableWidget->viewport()->installEventFilter(this);
    state_->Initialize();
    flags_.ToWidgets();
    ShowState();

    // The signals are connected after the first ShowState(), so filling the window cannot run the
    // handlers.
    connect(newLine, &QPushButton::clicked, this, [this] { OnNewLine(); });
    connect(deleteLine, &QPushButton::clicked, this, [this] { OnDeleteLine(); });
    connect(deleteAll, &QPushButton::clicked, this, [this] { OnDeleteAllLines(); });
    connect(list_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* item) { OnCurrentItemChanged(item); });
    connect(list_, &QTreeWidget::itemChanged, this,
            [this](QTreeWidgetItem* item) { OnItemChanged(item); });
}

// Detaches the dialog from the grid, so that the grid does not call back into it while it is being
// torn down.
CmLineFamilyGridInput::~CmLineFamilyGridInput() { grid_->SetOwner(nullptr); }

void CmLineFamilyGridInput::BuildFields(QWidget* parent, QFormLayout* form) {
    CmLineFamilyGridState& s = *state_;
    s_LineFamilyLine& f = s.fields;
    number_ = Field(parent, "lineNumber");
    number_->setReadOnly(true);
    number_->setEnabled(false);
    form->addRow("Line number:", number_);
    // Number and count are display only: they are written from state_ on each ToWidgets(), and
    // their read step just reports success.
    lineFields_.Custom([this] { number_->setText(QString::number(state_->fields.number)); },
                       [] { return true; });
    lineFields_.Custom([this] { count_->setText(QString::number(state_->LineCount())); },
                       [] { return true; });
    // Only the kind's attribute fields are made; the others stay out of the window.
    switch (s.Kind()) {
    // Each branch binds its edit to a member of state_->fields by reference, so the same fields
    // object must stay in place for the life of the dialog.
    case s_LineFamilyTable::Profile:
        material_ = Field(parent, "materialNumber");
        form->addRow("Material number:", material_);
        lineFields_.Integer(material_, f.materialNumber);
        break;
    case s_LineFamilyTable::Piezometric:
        unitWeight_ = Field(parent, "unitWeight");
        form->addRow("Unit weight of fluid:", FieldWithUnit(unitWeight_, Quantity::UnitWeight));
        lineFields_.Number(unitWeight_, f.unitWeight);
        break;
    default:
        rotation_ = Field(parent, "maximumRotation");
        form->addRow("Maximum rotation (degrees):", rotation_);
        lineFields_.Number(rotation_, f.maximumRotation);
        forceOption_ = new QComboBox(parent);
        forceOption_->setObjectName("forceOption");
        forceOption_->addItems(
            {"Apply to sides of slice and slip surface", "Apply only to slip surface"});
        form->addRow("Force option:", forceOption_);
        // The stored option counts from 1 and the combo box from 0. A stored 2 selects index 1 and
        // is read back as 2; anything else selects index 0 and is read back as 1.
        lineFields_.Custom(
            [this] { forceOption_->setCurrentIndex(state_->fields.forceOption == 2 ? 1 : 0); },
            [this] {
                state_->fields.forceOption = forceOption_->currentIndex() + 1;
                return true;
            });
        break;
    }
    description_ = Field(parent, "description");
    description_->setMaxLength(static_cast<int>(kLongestDescription));
    form->addRow("Description:", description_);
    lineFields_.Text(description_, f.description);
    clear_ = Box(parent, "Clear coordinates when new line", "clearCoordinates");
    form->addRow(clear_);
}

// Overwrites whatever is typed in the line fields, so callers that want to keep the text run
// FromWidgets() first.
void CmLineFamilyGridInput::ShowState() {
    lineFields_.ToWidgets();
    ShowList();
}

// Rebuilds the list from scratch, which deletes the old items; item pointers held from before are
// invalid afterwards. updatingList_ backs up the signal blocker by making both list handlers
// return at once.
void CmLineFamilyGridInput::ShowList() {
    const QSignalBlocker block(list_);
    updatingList_ = true;
    list_->clear();
    for (const std::string& text : state_->ListTexts()) {
        auto* item = new QTreeWidgetItem(list_, {QString::fromStdString(text)});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        // The "<None>" item stands for no line and cannot be renumbered.
        if (state_->LineCount() > 0) item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    // With no current line the index is negative and nothing is highlighted.
    if (state_->CurrentIndex() >= 0)
        list_->setCurrentItem(list_->topLevelItem(state_->CurrentIndex()));
    updatingList_ = false;
}

void CmLineFamilyGridInput::OnNewLine() {
    // The typed fields and the "Clear coordinates" box have to be in state_ before NewLine() runs.
    // If a field is refused, no line is added and the text stays for correction.
    if (!lineFields_.FromWidgets() || !flags_.FromWidgets()) return;
    if (state_->NewLine()) ShowState();
}

void CmLineFamilyGridInput::OnDeleteLine() {
    if (state_->CurrentIndex() < 0) return;
    // The fields are not read first: the line is going away, and ShowState() replaces what was
    // typed for it.
    state_->DeleteLine();
    ShowState();
}

void CmLineFamilyGridInput::OnDeleteAllLines() {
    if (state_->LineCount() == 0) return;
    state_->DeleteAllLines();
    ShowState();
}

void CmLineFamilyGridInput::OnCurrentItemChanged(QTreeWidgetItem* item) {
    if (updatingList_ || !item) return;
    const int index = list_->indexOfTopLevelItem(item);
    // Every change of the highlighted item, by mouse or keys, switches the current line; a line
    // that cannot be stored stays current and highlighted. With no line ("<None>") the fields
    // keep what is typed for the next new line.
    if (state_->CurrentIndex() < 0) {
        ShowList();
        return;
    }
    if (index != state_->CurrentIndex()) {
        if (lineFields_.FromWidgets()) state_->SwitchTo(index);
    }
    ShowState();
}

void CmLineFamilyGridInput::OnItemChanged(QTreeWidgetItem* item) {
    if (updatingList_ || !item) return;
    const int index = list_->indexOfTopLevelItem(item);
    const std::string text = item->text(0).toStdString();
    // The item shows its line's number until the new one is accepted. The check and its notices
    // run after the editor has closed.
    {
        // Putting the old number back changes the item again, which would call this handler a
        // second time if signals were not blocked.
        const QSignalBlocker block(list_);
        if (index >= 0 && index < state_->LineCount())
            item->setText(0, QString::number(state_->Lines()[index].number));
    }
    QMetaObject::invokeMethod(
        this,
        [this, index, text] {
            if (state_->RenumberItem(index, text)) ShowState();
        },
        Qt::QueuedConnection);
}

// Returns 0 to let the edit go ahead and -1 to refuse it. Pasting six cells with no current line
// shows one notice: the first cell sets noticeShown_, and the other five are refused silently.
int CmLineFamilyGridInput::OnBeginEdit(gridctrl::CCellID) {
    // The table's own filling and clearing before the window shows are not the user's edits.
    if (state_->MayEditCells() || !isVisible()) return 0;
    if (!noticeShown_) {
        CmLineFamilyGridState::ShowNotice(this, CmLineFamilyGridState::kNoCurrentLine);
        // The other cells of the same paste or clearing are refused without another notice.
        noticeShown_ = true;
    }
    return -1;
}

bool CmLineFamilyGridInput::eventFilter(QObject* watched, QEvent* event) {
    // A new key press, click or drop starts a new user action, so the notice may appear once more.
    // The event itself is not consumed and goes on to the table.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Drop: noticeShown_ = false; break;
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

void CmLineFamilyGridInput::accept() {
    if (!lineFields_.FromWidgets() || !flags_.FromWidgets()) return;
    // Finish() can refuse even though the fields were readable, and the dialog then stays open.
    const bool finished = state_->Finish();
    // A refused line is made current, so the fields show it.
    ShowState();
    if (finished) QDialog::accept();
}

bool QtLineFamilyGrid::Run(s_LineFamilyTable& table) {
    CmLineFamilyGridInput dialog(table, owner_);
    // The caller's table is replaced only after OK; on cancel it is left as it was.
    if (dialog.exec() != QDialog::Accepted) return false;
    table = dialog.State().Result();
    return true;
}

}  // namespace dialogs
