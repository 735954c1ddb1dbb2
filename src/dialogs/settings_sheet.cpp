/*
 * Builds three tabbed pages over a private copy of the settings and writes the widgets back to
 * that copy on OK. Decimals fields are kept in a table that pairs each edit with the integer it
 * sets, so one loop can check and store them; the fluid weights use a parallel array, and the
 * folders and switches are read directly. Storing starts only after the numbers have passed. The
 * modal wrapper then copies the result to its caller, or leaves the caller's data alone on Cancel.
 */
#include "dialogs/settings_sheet.h"

#include "core/file_io.h"
#include "core/preference_ranges.h"
#include "core/unit_words.h"
#include "core/units.h"
#include "dialogs/field_text.h"
#include "platform/qt/qt_text.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>

namespace dialogs {

using platform::qt::ToQString;
using platform::qt::ToStdString;

namespace {

constexpr int kNumberEditWidth = 80;

QLineEdit* NumberEdit(const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setFixedWidth(kNumberEditWidth);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// A folder shown as a sunken text the user changes only through "Set...".
QLabel* FolderText(const std::string& text, QWidget* parent) {
    auto* label = new QLabel(ToQString(text), parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setMinimumWidth(320);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

// The pages are built from data_, which must therefore be initialized first. Page order here is
// also tab order.
SettingsSheetDialog::SettingsSheetDialog(const s_SettingsSheetData& data, QWidget* parent)
    : QDialog(parent), data_(data) {
    setObjectName("settingsSheet");
    setWindowTitle("KLIVEN4 PreProcessor Settings");
    auto* layout = new QVBoxLayout(this);
    pages_ = new QTabWidget(this);
    pages_->addTab(MakeDecimalsPage(), "Decimals");
    pages_->addTab(MakeValuesPage(), "Values");
    pages_->addTab(MakeMiscellaneousPage(), "Miscellaneous");
    layout->addWidget(pages_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // QDialog::accept is virtual, so this connection runs the override below, with its range
    // checks.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The Miscellaneous page sets its check box before connecting the toggled signal, so the
    // initial enabled state has to be applied here. It needs the widgets that page creates.
    ApplyProgramsRule();
}

// Creates the edit and registers it for accept(). The address of value is kept, so it must refer
// to something that lives as long as the dialog; the callers pass members of data_.
QLineEdit* SettingsSheetDialog::AddDecimals(const std::string& key, const std::string& label,
                                            int& value) {
    QLineEdit* edit = NumberEdit(IntegerText(value), this);
    edit->setObjectName(ToQString(key));
    decimals_.push_back({key, label, &value, edit});
    return edit;
}

// Returns null for a key that was not registered. Keys must match exactly, including case and the
// space, as in "Unit Weights SI".
QLineEdit* SettingsSheetDialog::DecimalsEdit(const std::string& key) const {
    for (const DecimalsField& f : decimals_)
        if (f.key == key) return f.edit;
    return nullptr;
}

// The page is created without a parent; addTab() in the constructor gives it one and with it an
// owner. The pointers collected here lead into data_.values, not into a temporary copy, so
// accept() can store through them after this method has returned.
QWidget* SettingsSheetDialog::MakeDecimalsPage() {
    s_KlivenSettingsValues& v = data_.values;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    struct Group {
        const char* title;
        const char* keyStem;
        s_PerUnitSystem<int>* values;
    } groups[] = {
        {"Default number of decimal places for coordinates", "Coordinates", &v.coordinateDecimals},
        {"Default number of decimal places for lengths", "Lengths", &v.lengthDecimals},
        {"Default number of decimal places for forces", "Forces", &v.forceDecimals},
        {"Default number of decimal places for stresses", "Stresses", &v.stressDecimals},
        {"Default number of decimal places for unit weights", "Unit Weights",
         &v.unitWeightDecimals},
    };
    for (const Group& g : groups) {
        auto* box = new QGroupBox(g.title, page);
        auto* row = new QHBoxLayout(box);
        const std::string stem = g.keyStem;
        const std::pair<const char*, int*> systems[] = {
            {"English:", &g.values->english}, {"SI:", &g.values->si}, {"Other:", &g.values->other}};
        // Runs parallel to systems: entry i of both must mean the same unit system. The leading
        // space separates the stem from the system, so "Coordinates" and " SI" give the key
        // "Coordinates SI".
        const char* keys[] = {" English", " SI", " Other"};
        for (int i = 0; i < 3; ++i) {
            auto* label = new QLabel(systems[i].first, box);
            // The third argument is the name used in a refusal, for example "Default number of
            // decimal places for coordinates, SI:". It carries the group title because "SI:" alone
            // occurs in each group.
            QLineEdit* edit = AddDecimals(
                stem + keys[i], std::string(g.title) + ", " + systems[i].first, *systems[i].second);
            label->setBuddy(edit);
            row->addWidget(label);
            row->addWidget(edit);
            row->addSpacing(12);
        }
        row->addStretch();
        layout->addWidget(box);
    }
    auto* singles = new QGridLayout;
    // These values have no variant per unit system, so each gets one edit, and its visible text
    // also serves as the refusal label.
    const std::pair<const char*, std::pair<const char*, int*>> others[] = {
        {"Default number of decimal places for angles:", {"Angles", &v.angleDecimals}},
        {"Default number of decimal places for c/p ratios:", {"c/p Ratios", &v.cpRatioDecimals}},
        {"Default number of decimal places for factor of safety:",
         {"Factors of Safety", &v.factorOfSafetyDecimals}},
        {"Default number of decimal places for r-sub-u:", {"r-sub-u Values", &v.rSubUDecimals}},
    };
    int r = 0;
    for (const auto& [text, field] : others) {
        auto* label = new QLabel(text, page);
        QLineEdit* edit = AddDecimals(field.first, text, *field.second);
        label->setBuddy(edit);
        singles->addWidget(label, r, 0);
        singles->addWidget(edit, r, 1);
        ++r;
    }
    // Column 2 holds nothing and takes the spare width, which keeps the edits next to their
    // labels.
    singles->setColumnStretch(2, 1);
    layout->addLayout(singles);
    layout->addStretch();
    return page;
}

// Unlike the decimals, these edits are not tied to their values by pointer. Index i means English,
// SI, other in that order for rows, systems, names and water_, and accept() relies on the same
// order when it stores them.
QWidget* SettingsSheetDialog::MakeValuesPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* box = new QGroupBox("Default unit weight of fluid", page);
    auto* grid = new QGridLayout(box);
    const s_PerUnitSystem<double>& w = data_.values.unitWeightOfWater;
    const std::pair<const char*, double> rows[] = {
        {"English:", w.english}, {"SI:", w.si}, {"Other:", w.other}};
    // Each row's unit word is that of its own unit system.
    const int systems[] = {UnitSystemEnglish, UnitSystemSI, UnitSystemOther};
    const char* names[] = {"englishUnitWeightUnit", "siUnitWeightUnit", "otherUnitWeightUnit"};
    for (int i = 0; i < 3; ++i) {
        auto* label = new QLabel(rows[i].first, box);
        water_[i] = NumberEdit(NumberText(rows[i].second), box);
        // Replaces the narrower width set by NumberEdit().
        water_[i]->setFixedWidth(140);
        label->setBuddy(water_[i]);
        auto* word =
            new QLabel(QString::fromStdString(UnitName(Quantity::UnitWeight, systems[i])), box);
        word->setObjectName(names[i]);
        grid->addWidget(label, i, 0);
        grid->addWidget(water_[i], i, 1);
        grid->addWidget(word, i, 2);
    }
    grid->setColumnStretch(3, 1);
    layout->addWidget(box);
    layout->addStretch();
    return page;
}

// Shows the folders and switches of data_. Changes stay in the widgets until accept() reads them,
// so Cancel needs no undo.
QWidget* SettingsSheetDialog::MakeMiscellaneousPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* dataBox = new QGroupBox("Default directory for input data files", page);
    auto* dataRow = new QHBoxLayout(dataBox);
    dataFolder_ = FolderText(data_.values.defaultDirectory, dataBox);
    setDataFolder_ = new QPushButton("Set...", dataBox);
    // Push buttons in a dialog are auto-default by default, and Enter could then open the folder
    // browser instead of pressing OK.
    setDataFolder_->setAutoDefault(false);
    dataRow->addWidget(dataFolder_, 1);
    dataRow->addWidget(setDataFolder_);
    layout->addWidget(dataBox);

    savePermanent_ = new QCheckBox("Save settings as permanent Application Settings", page);
    savePermanent_->setChecked(data_.savePermanent);
    layout->addWidget(savePermanent_);

    auto* printBox = new QGroupBox("Printing", page);
    auto* printRow = new QVBoxLayout(printBox);
    showFullPath_ = new QCheckBox(
        "Show full path for file name on output (e.g. C:\\KLIVEN4\\Data\\Slope1.dat)", printBox);
    showFullPath_->setChecked(data_.values.showPathOnPrintedOutput);
    printRow->addWidget(showFullPath_);
    layout->addWidget(printBox);

    promptMultiStage_ = new QCheckBox(
        "Prompt when multi-stage data exist, but single stage analyses stipulated", page);
    promptMultiStage_->setChecked(data_.showWarnings);
    layout->addWidget(promptMultiStage_);

    auto* programsBox = new QGroupBox("Location of KLIVEN and Vistrel applications", page);
    auto* programsLayout = new QVBoxLayout(programsBox);
    auto* programsRow = new QHBoxLayout;
    programsFolder_ = FolderText(data_.values.programsDirectory, programsBox);
    setProgramsFolder_ = new QPushButton("Set...", programsBox);
    setProgramsFolder_->setAutoDefault(false);
    programsRow->addWidget(programsFolder_, 1);
    programsRow->addWidget(setProgramsFolder_);
    programsLayout->addLayout(programsRow);
    locateAtRuntime_ =
        new QCheckBox("Locate KLIVEN and Vistrel applications at runtime", programsBox);
    locateAtRuntime_->setChecked(data_.values.locatePrograms);
    programsLayout->addWidget(locateAtRuntime_);
    layout->addWidget(programsBox);
    layout->addStretch();

    // Connected after the initial setChecked(), so building the page does not trigger the rule.
    connect(locateAtRuntime_, &QCheckBox::toggled, this, [this] { ApplyProgramsRule(); });
    connect(setDataFolder_, &QPushButton::clicked, this,
            [this] { BrowseInto(dataFolder_, "Select default directory for data files."); });
    connect(setProgramsFolder_, &QPushButton::clicked, this, [this] {
        BrowseInto(programsFolder_, "Select default directory for KLIVEN and Vistrel executables.");
    });
    return page;
}

// A fixed programs folder matters only when the programs are not located at runtime, so checking
// the box greys out the folder and its button. The folder text is kept and is still stored on OK.
void SettingsSheetDialog::ApplyProgramsRule() {
    const bool enabled = !locateAtRuntime_->isChecked();
    programsFolder_->setEnabled(enabled);
    setProgramsFolder_->setEnabled(enabled);
}

// Changes only the label; a browse that returns false leaves the old folder showing. The label
// text is what accept() later stores as the directory.
void SettingsSheetDialog::BrowseInto(QLabel* label, const char* title) {
    std::filesystem::path chosen;
    if (Cpp_FileIO::BrowseForFolder(nullptr, title, chosen))
        label->setText(ToQString(chosen.string()));
}

void SettingsSheetDialog::accept() {
    // Every field is read before anything is stored, so a refused value leaves the copy whole.
    std::vector<int> decimals;
    // Values are collected in the order of decimals_, so that the storing loop can pair them by
    // index.
    for (const DecimalsField& f : decimals_) {
        auto value = ReadInteger(f.edit);
        // A field that yields no integer ends the OK here, with the dialog still open and data_
        // unchanged.
        if (!value) return;
        if (!PreferenceDecimalsInRange(*value)) {
            // For an entry of 21 with limits 0 and 20, the message is the field's label followed
            // by "enter a whole number from 0 to 20." The temporary string behind c_str() lives
            // until the call returns.
            RefuseField(f.edit, (f.label + " enter a whole number from " +
                                 std::to_string(kMinimumPreferenceDecimals) + " to " +
                                 std::to_string(kMaximumPreferenceDecimals) + ".")
                                    .c_str());
            return;
        }
        decimals.push_back(*value);
    }
    // Held locally for the same reason as decimals: a bad third weight must not leave the first
    // two stored.
    double water[3];
    const char* waterLabels[] = {"English:", "SI:", "Other:"};
    for (int i = 0; i < 3; ++i) {
        auto value = ReadNumber(water_[i]);
        if (!value) return;
        if (!PreferenceValueInRange(*value)) {
            RefuseField(water_[i],
                        ("Default unit weight of fluid, " + std::string(waterLabels[i]) +
                         " enter a number above 0 and at most " +
                         ToStdString(QString::number(kMaximumPreferenceValue, 'f', 0)) + ".")
                            .c_str());
            return;
        }
        water[i] = *value;
    }
    // Nothing below can refuse, so the copy is updated completely. Both vectors have the same
    // length, because each field either added a value or returned.
    for (std::size_t i = 0; i < decimals_.size(); ++i) *decimals_[i].value = decimals[i];
    // The braces follow the order English, SI, other, matching water_.
    data_.values.unitWeightOfWater = {water[0], water[1], water[2]};
    data_.values.defaultDirectory = ToStdString(dataFolder_->text());
    data_.values.programsDirectory = ToStdString(programsFolder_->text());
    data_.values.showPathOnPrintedOutput = showFullPath_->isChecked();
    data_.values.locatePrograms = locateAtRuntime_->isChecked();
    data_.showWarnings = promptMultiStage_->isChecked();
    data_.savePermanent = savePermanent_->isChecked();
    QDialog::accept();
}

// The dialog works on its own copy of data, so the assignment after acceptance is the only change
// the caller sees.
bool QtSettingsSheet::Run(s_SettingsSheetData& data) {
    SettingsSheetDialog dialog(data, owner_);
    if (dialog.exec() != QDialog::Accepted) return false;
    data = dialog.Data();
    return true;
}

}  // namespace dialogs
