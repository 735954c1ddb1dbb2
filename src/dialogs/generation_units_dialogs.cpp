/*
 * Builds and runs two small modal windows that take options before reinforcement lines are
 * generated, and hands the values back only on OK. Each window copies its input into members,
 * binds those members to widgets through dx_, and fills the widgets with ToWidgets() once all are
 * bound. OK runs accept(), which reads the widgets back with FromWidgets() and closes the window
 * only if that succeeds. The Run functions then copy the members to the caller's variables, so
 * Cancel leaves these unchanged.
 */
#include "dialogs/generation_units_dialogs.h"

#include "dialogs/unit_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace dialogs {

namespace {

// The two references stay bound in dx after this returns, so they must be variables that live as
// long as the window; both callers pass their own members. The group has no parent yet and gets
// one when the caller adds it to a layout.
QGroupBox* UnitsGroup(DataExchange& dx, int& lengthUnit, int& forceUnit) {
    auto* units = new QGroupBox("Units");
    auto* form = new QFormLayout(units);
    auto* length = new CmLengthUnitsList;
    length->setObjectName("lengthUnit");
    form->addRow("Lengths, elevations, spacings:", length);
    auto* force = new CmForceUnitsList;
    force->setObjectName("forceUnit");
    form->addRow("Forces:", force);
    dx.Choice(length, lengthUnit);
    dx.Choice(force, forceUnit);
    // The lines go into the problem, whose numbers are all in its one unit system: they are made
    // in the units the window opens with, those of the problem, and another unit chosen here
    // would put numbers of that unit where the problem's belong.
    const QString why = "The reinforcement lines are made in the units of the problem (Settings "
                        "> Units).";
    // The two list classes differ, so the braced list needs the casts to one common pointer type.
    for (QComboBox* list : {static_cast<QComboBox*>(length), static_cast<QComboBox*>(force)}) {
        list->setEnabled(false);
        list->setToolTip(why);
    }
    return units;
}

QDialogButtonBox* GenerationOkCancel(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    // accept is virtual, so connecting QDialog::accept still runs the override of the window
    // passed in, with its check of the fields.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

GeogridGenerationDialog::GeogridGenerationDialog(const s_GeogridGenerationOptions& options,
                                                 QWidget* parent)
    : QDialog(parent), dx_(this) {
    setWindowTitle("Reinforcement Generation for Geogrids");
    option_ = options.incrementOption;
    if (option_ == s_GeogridGenerationOptions::NumberOfIncrements)
        number_ = options.numberOfIncrements;
    if (option_ == s_GeogridGenerationOptions::IncrementDistance)
        distance_ = options.incrementDistance;
    stop_ = options.stopIfNotDeveloped;
    lengthUnit_ = options.lengthUnit;
    forceUnit_ = options.forceUnit;

    auto* layout = new QVBoxLayout(this);
    auto* ends = new QGroupBox("Computation of End Effects");
    auto* form = new QFormLayout(ends);
    auto* option = new QComboBox;
    option->setObjectName("option");
    // The item order gives the option value: index 0 is the number of increments and index 1 the
    // distance, as option_ is bound to the choice in this list.
    option->addItems({"Number of increments specified", "Increment distance specified"});
    form->addRow("Increments for computations defined by:", option);
    auto* number = new QLineEdit;
    number->setObjectName("number");
    form->addRow("Number of increments:", number);
    auto* distance = new QLineEdit;
    distance->setObjectName("distance");
    form->addRow("Increment distance:", distance);
    auto* stop = new QCheckBox("Do not generate reinforcement lines if the allowable force in the "
                               "geogrid is not developed (inadequate pullout resistance at either "
                               "end).");
    stop->setObjectName("stop");
    form->addRow(stop);
    layout->addWidget(ends);
    dx_.Choice(option, option_);
    dx_.Integer(number, number_);
    dx_.Number(distance, distance_);
    dx_.Check(stop, stop_);
    layout->addWidget(UnitsGroup(dx_, lengthUnit_, forceUnit_));
    layout->addWidget(GenerationOkCancel(this));
    dx_.ToWidgets();
}

void GeogridGenerationDialog::accept() {
    if (dx_.FromWidgets()) QDialog::accept();
}

s_GeogridGenerationOptions
GeogridGenerationDialog::Result(const s_GeogridGenerationOptions& stored) const {
    // Starting from the stored options keeps the value of the option not chosen: with 10
    // increments and distance 2 stored, choosing the distance and typing 3 returns 10 and 3.
    s_GeogridGenerationOptions result = stored;
    result.incrementOption = option_;
    if (option_ == s_GeogridGenerationOptions::NumberOfIncrements)
        result.numberOfIncrements = number_;
    if (option_ == s_GeogridGenerationOptions::IncrementDistance)
        result.incrementDistance = distance_;
    result.stopIfNotDeveloped = stop_;
    result.lengthUnit = lengthUnit_;
    result.forceUnit = forceUnit_;
    return result;
}

NailGenerationDialog::NailGenerationDialog(int lengthUnit, int forceUnit, QWidget* parent)
    : QDialog(parent), dx_(this), lengthUnit_(lengthUnit), forceUnit_(forceUnit) {
    setWindowTitle("Reinforcement Generation for Soil Nails");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(UnitsGroup(dx_, lengthUnit_, forceUnit_));
    layout->addWidget(GenerationOkCancel(this));
    dx_.ToWidgets();
}

void NailGenerationDialog::accept() {
    if (dx_.FromWidgets()) QDialog::accept();
}

bool RunGeogridGenerationDialog(QWidget* owner, s_GeogridGenerationOptions& options) {
    GeogridGenerationDialog dialog(options, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    // Result() reads the old options before the assignment replaces them.
    options = dialog.Result(options);
    return true;
}

bool RunNailGenerationDialog(QWidget* owner, int& lengthUnit, int& forceUnit) {
    NailGenerationDialog dialog(lengthUnit, forceUnit, owner);
    if (dialog.exec() != QDialog::Accepted) return false;
    lengthUnit = dialog.LengthUnit();
    forceUnit = dialog.ForceUnit();
    return true;
}

}  // namespace dialogs
