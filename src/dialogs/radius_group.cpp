/*
 * Builds the radius controls, ties them to the dialog's fields and carries out what the list
 * editor asks of them. User actions leave through the callbacks, which the owner may set after
 * construction, except that a new radius option is handled here by enabling controls. Changes that
 * the editor makes to the list are kept from reporting as user choices. Without a criteria list,
 * the list calls do nothing and answer -1 or 0.
 */
#include "dialogs/radius_group.h"

#include "dialogs/field_text.h"
#include "gridctrl/grid_ctrl_kdx.h"
#include "gridctrl/grid_ctrl_widget.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// Lines visible in the criteria list. With a line spacing of 16 and a frame of 1, the height limit
// is 6 * 16 + 2 + 4 = 102 pixels.
constexpr int kCriteriaInView = 6;

QLineEdit* Edit(QWidget* parent, const char* name) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    return edit;
}

}  // namespace

RadiusGroup::RadiusGroup(QWidget* parent, const Labels& labels, s_RadiusFieldsType& fields,
                         DataExchange& dx, int numberOfPoints)
    : QWidget(parent), fields_(fields), dx_(dx) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    if (labels.withList) {
        layout->addWidget(new QLabel("Criteria for defining radii:", this));
        auto* row = new QHBoxLayout;
        list_ = new QListWidget(this);
        list_->setObjectName("criteria");
        list_->setMinimumWidth(380);
        // A few criteria in view; more scroll.
        list_->setMaximumHeight(kCriteriaInView * list_->fontMetrics().lineSpacing() +
                                2 * list_->frameWidth() + 4);
        row->addWidget(list_);
        auto* buttons = new QVBoxLayout;
        // Takes the address of the callback, not its value: the callbacks are still empty here and
        // are looked up at each click.
        auto button = [&](const char* text, const char* name, std::function<void()>* action) {
            auto* b = new QPushButton(text, this);
            b->setObjectName(name);
            // Keeps Enter in an edit from pressing one of these buttons in a dialog.
            b->setAutoDefault(false);
            connect(b, &QPushButton::clicked, this, [action] {
                if (*action) (*action)();
            });
            buttons->addWidget(b);
        };
        button("New", "new", &onNew);
        button("Delete", "delete", &onDelete);
        button("Delete All", "deleteAll", &onDeleteAll);
        buttons->addStretch();
        row->addLayout(buttons);
        layout->addLayout(row);
        // The selection, not the current row: the list makes its first row current (without
        // selecting it) when it takes the focus.
        connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
            if (!moving_ && onListSelection) onListSelection();
        });
    }

    auto* form = new QFormLayout;
    // A long label stands above its list where the window is narrow.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    option_ = new QComboBox(this);
    option_->setObjectName("radiusOption");
    // The order matters: the index is used directly as the option value in UpdateButtons.
    option_->addItems({"Value of radius", "Point through which circle passes", "Tangent line"});
    form->addRow(labels.option, option_);
    layout->addLayout(form);

    auto* radiusBox = new QGroupBox("Radius", this);
    auto* radiusForm = new QFormLayout(radiusBox);
    radius_ = Edit(radiusBox, "radius");
    radiusForm->addRow("Radius:", FieldWithUnit(radius_, Quantity::Length));

    auto* pointBox = new QGroupBox("\"Fixed\" Point", this);
    auto* pointForm = new QFormLayout(pointBox);
    fixedX_ = Edit(pointBox, "fixedX");
    fixedY_ = Edit(pointBox, "fixedY");
    pointForm->addRow("X:", FieldWithUnit(fixedX_, Quantity::Length));
    pointForm->addRow("Y:", FieldWithUnit(fixedY_, Quantity::Length));
    // The radius and the point side by side, each at its own height.
    auto* values = new QHBoxLayout;
    values->addWidget(radiusBox, 1, Qt::AlignTop);
    values->addWidget(pointBox, 1, Qt::AlignTop);
    layout->addLayout(values);

    auto* tangentBox = new QGroupBox("Tangent Line", this);
    auto* tangentLayout = new QVBoxLayout(tangentBox);
    kind_ = new QComboBox(tangentBox);
    kind_->setObjectName("tangentKind");
    kind_->addItems({"Horizontal tangent line", "Irregular or inclined tangent line"});
    tangentLayout->addWidget(kind_);
    auto* elevationForm = new QFormLayout;
    elevation_ = Edit(tangentBox, "tangentElevation");
    elevationForm->addRow(labels.elevation, FieldWithUnit(elevation_, Quantity::Length));
    tangentLayout->addLayout(elevationForm);
    table_ = new gridctrl::GridCtrlWidget(tangentBox, std::make_unique<gridctrl::CGridCtrlKDX>());
    table_->setObjectName("tangentTable");
    table_->setMinimumHeight(160);
    tangentLayout->addWidget(table_);
    layout->addWidget(tangentBox);

    // References to the fields are bound, so the dialog's fields must outlive this group.
    dx_.Choice(option_, fields_.option);
    dx_.Number(radius_, fields_.radius);
    dx_.Number(fixedX_, fields_.fixedX);
    dx_.Number(fixedY_, fields_.fixedY);
    dx_.Choice(kind_, fields_.tangentKind);
    dx_.Number(elevation_, fields_.tangentElevation);

    // Needs the table created above, and must come before other editor calls, which use the owner
    // and grid it sets.
    editor_.Fill(this, &Table(), numberOfPoints);

    // The activated signal comes from user choices only, so filling the combo from the fields does
    // not run this.
    connect(option_, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // A temporary takes just the two combo indexes, all that UpdateButtons looks at. The edits
        // are not read, so a half-typed number can't get in the way, and the dialog's fields
        // change only at the next read.
        s_RadiusFieldsType shown;
        shown.option = option_->currentIndex();
        shown.tangentKind = kind_->currentIndex();
        editor_.UpdateButtons(shown);
    });
    connect(kind_, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (onKindChange) onKindChange();
    });
}

// The cast holds because the constructor gives the widget a grid of exactly this type.
gridctrl::CGridCtrlKDX& RadiusGroup::Table() {
    return static_cast<gridctrl::CGridCtrlKDX&>(table_->Grid());
}

void RadiusGroup::EnableRadius(bool enable) { radius_->setEnabled(enable); }
void RadiusGroup::EnableFixedPoint(bool enable) {
    fixedX_->setEnabled(enable);
    fixedY_->setEnabled(enable);
}
void RadiusGroup::EnableElevation(bool enable) { elevation_->setEnabled(enable); }
void RadiusGroup::EnableTangentKind(bool enable) { kind_->setEnabled(enable); }

// Asks for the selected item, since the current row can be one that is not highlighted. Answers -1
// for no list or no selection.
int RadiusGroup::ListSelection() const {
    if (!list_) return -1;
    const QList<QListWidgetItem*> selected = list_->selectedItems();
    return selected.isEmpty() ? -1 : list_->row(selected.front());
}

// The selection callback stays silent, so a caller that wants the criterion loaded must do that
// itself. An index outside the list, such as -1, clears the highlight.
void RadiusGroup::SetListSelection(int index) {
    if (!list_) return;
    moving_ = true;
    if (index >= 0 && index < list_->count()) {
        list_->setCurrentRow(index);
        list_->item(index)->setSelected(true);
    } else {
        list_->clearSelection();
    }
    moving_ = false;
}

int RadiusGroup::ListLineCount() const { return list_ ? list_->count() : 0; }

// An index equal to the line count appends. The flag covers selection changes that the insertion
// may bring about.
void RadiusGroup::InsertListLine(int index, const std::string& text) {
    if (!list_) return;
    moving_ = true;
    list_->insertItem(index, QString::fromStdString(text));
    moving_ = false;
}

void RadiusGroup::DeleteListLine(int index) {
    if (!list_) return;
    moving_ = true;
    // takeItem hands the item over to the caller, so it must be deleted here; removing the
    // highlighted line would otherwise report a selection change, hence the flag.
    delete list_->takeItem(index);
    moving_ = false;
}

// Clearing drops the selection too, and without the flag that would start a load in the middle of
// the editor's reset.
void RadiusGroup::ClearList() {
    if (!list_) return;
    moving_ = true;
    list_->clear();
    moving_ = false;
}

}  // namespace dialogs
