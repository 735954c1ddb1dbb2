/*
 * Edits a circle's centre and radius definition in a private copy of the caller's record, with
 * search limits added for the floating grid. The constructor binds the controls to that copy
 * through dx_, then fills them. On OK, accept reads them back and settles the irregular tangent
 * points. RunCircleDialog copies the result to the caller only when the dialog was accepted.
 */
#include "dialogs/circle_dialogs.h"

#include "dialogs/field_text.h"
#include "dialogs/radius_group.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dialogs {

CircleGridInputDialog::CircleGridInputDialog(const s_CircleInputType& record, bool floatingGrid,
                                             QWidget* parent)
    : QDialog(parent), record_(record), openingPoints_(record.radius.tangentPoints), dx_(this) {
    setObjectName(floatingGrid ? "floatingGridDialog" : "individualCircleDialog");
    setWindowTitle(floatingGrid ? "Input for Type 1 \"Floating Grid\" Search with Circles"
                                : "Input for Individual Circle");
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    auto* form = new QFormLayout;
    auto edit = [&](const char* name, const char* label, double& value) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        SetNumberFieldWidth(e);
        // Every field is a coordinate, a spacing or a depth: a length.
        form->addRow(label, FieldWithUnit(e, Quantity::Length));
        // dx_ keeps a reference to value, so only members of record_ may be passed here; they live
        // as long as the dialog. The order of these calls is also the order in which the fields
        // are read and refused.
        dx_.Number(e, value);
        return e;
    };
    if (floatingGrid) {
        edit("centreX", "X coordinate for center of initial trial circle: ", record_.centreX);
        edit("centreY", "Y coordinate for center of initial trial circle: ", record_.centreY);
        edit("minimumSpacing",
             "Minimum spacing between grid points for search: ", record_.minimumSpacing);
        edit("minimumDepth", "Minimum depth (Y) allowed for circles: ", record_.minimumDepth);
        centreLimit_ =
            new QCheckBox("Centers of circles not allowed to pass below elevation (Y): ", this);
        centreLimit_->setObjectName("centreLimit");
        centreLimitElevation_ = new QLineEdit(this);
        centreLimitElevation_->setObjectName("centreLimitElevation");
        SetNumberFieldWidth(centreLimitElevation_);
        form->addRow(centreLimit_, FieldWithUnit(centreLimitElevation_, Quantity::Length));
        dx_.Check(centreLimit_, record_.centreLimitOn);
        // Bound whether or not the box is ticked, so the elevation remains in the record while the
        // limit is off.
        dx_.Number(centreLimitElevation_, record_.centreLimitElevation);
        auto* inverted = new QCheckBox("Inverted circles rejected - not analyzed", this);
        inverted->setObjectName("rejectInverted");
        form->addRow(inverted);
        dx_.Check(inverted, record_.rejectInverted);
        connect(centreLimit_, &QCheckBox::clicked, this, [this] { UpdateControls(); });
    } else {
        // The search limits have no controls in this form and come back in the record as they came
        // in.
        edit("centreX", "X coordinate for center point:", record_.centreX);
        edit("centreY", "Y coordinate for center point:", record_.centreY);
    }
    left->addLayout(form);
    left->addStretch();
    layout->addLayout(left);

    auto* right = new QVBoxLayout;
    const RadiusGroup::Labels labels{
        floatingGrid ? "For the initial mode of search the radius is defined by:"
                     : "Radius is defined by:",
        floatingGrid ? "Elevation of horizontal tangent line: " : "Elevation:", false};
    // The group shares dx_ and works on record_.radius directly. Anything it binds is read after
    // the centre and search fields above.
    radius_ = new RadiusGroup(this, labels, record_.radius, dx_,
                              static_cast<int>(record_.radius.tangentPoints.size()));
    right->addWidget(radius_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    right->addWidget(buttons);
    layout->addLayout(right);

    // The editor is handed record_.radius, so the controls are read into it before the table is
    // refreshed.
    radius_->onKindChange = [this] {
        dx_.FromWidgets();
        radius_->Editor().DeleteSelected(record_.radius, openingPoints_);
    };

    // Must follow the last binding, the radius group's included, because a control bound later
    // would not be filled.
    dx_.ToWidgets();
    radius_->Editor().UpdateButtons(record_.radius);
    radius_->Editor().DeleteSelected(record_.radius, openingPoints_);
    // Loading the check box with setChecked emits no clicked signal, so the elevation field's
    // first state has to be set by hand, after ToWidgets.
    if (floatingGrid) UpdateControls();
}

// Only for the floating grid: in the individual form both pointers stay null.
void CircleGridInputDialog::UpdateControls() {
    centreLimitElevation_->setEnabled(centreLimit_->isChecked());
}

void CircleGridInputDialog::accept() {
    if (!dx_.FromWidgets()) return;
    s_RadiusFieldsType& fields = record_.radius;
    // Tangent kind 1 is the irregular line, the one case that keeps a point table.
    if (fields.option == Cpp_RadiusDefinition::kTangentLine && fields.tangentKind == 1) {
        std::vector<s_tagTypePointXY> points;
        // Reading into a local vector leaves the record's points as they were when the selection
        // is refused. The numbers are already in record_ by then, but the caller's record is
        // untouched while the dialog stays open.
        if (!radius_->Editor().ReadSelection(points)) return;
        fields.tangentPoints = points;
    } else {
        // Another radius definition drops the points: a record opened with 5 irregular points and
        // switched to a different kind returns with none.
        fields.tangentPoints.clear();
    }
    QDialog::accept();
}

namespace {

// Cancel leaves record as the caller passed it, even if a refused OK had already changed the
// dialog's copy.
bool RunCircleDialog(CircleGridInputDialog& dialog, s_CircleInputType& record) {
    if (dialog.exec() != QDialog::Accepted) return false;
    record = dialog.Record();
    return true;
}

}  // namespace

bool QtCircleInputDialogs::IndividualCircle(s_CircleInputType& record) {
    CmAnalCompIndivCircleGridInput dialog(record, owner_);
    return RunCircleDialog(dialog, record);
}

bool QtCircleInputDialogs::SearchType1(s_CircleInputType& record) {
    CmAnalCompSearchType1CircleGridInput dialog(record, owner_);
    return RunCircleDialog(dialog, record);
}

}  // namespace dialogs
