#pragma once
// "Definition of Nail Properties": the soil-nail types of a problem. A type has a description,
// its bar (by diameter or area with the yield stress, by its yield force, or from the list of
// standard bars while that list has entries), the nail head strength, the pullout resistance
// (by bond stress and hole diameter, or per unit length), three strength factors and a
// supplemental factor of safety; every dimensioned value has its unit beside it. Types are added
// and changed one at a time; OK asks whether edits not yet stored in the selected type are kept.
// A type is stored only with every value in its range (sizes, strengths and factors not
// negative, the factor of safety above 0); the field outside it is named.

#include "dialogs/data_exchange.h"
#include "dialogs/nail_properties_form.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;

namespace dialogs {

class CmListBox;

class NailPropertiesDialog final : public QDialog {
    Q_OBJECT
public:
    NailPropertiesDialog(const std::vector<Cpp_NailProperties>& types, QWidget* parent = nullptr);
    const NailPropertiesForm& Form() const { return form_; }
    CmListBox* TypeList() const { return types_; }
    void accept() override;

private:
    // The parts of the window, built in their order from the top; each hands its fields on.
    struct Fields;
    QLayout* DescriptionRow(Fields& fields);
    QWidget* BarGroup(Fields& fields);
    QLayout* HeadStrengthRow(Fields& fields);
    QWidget* PulloutGroup(Fields& fields);
    QWidget* FactorsGroup(Fields& fields);
    QWidget* ButtonRow();
    // The fields to the form's values and back, in the order they are read.
    void Exchange(const Fields& fields);
    // The list of standard bars under its headings.
    void FillStandardBars(const Fields& fields);
    void ConnectSignals(const Fields& fields, QPushButton* add, QPushButton* change);

    bool Read() { return dx_.FromWidgets(); }
    // False, with the field refused, when a value entered lies outside its range.
    bool InRange();
    // The fields into the selected type when they differ from it; its row follows.
    void StoreSelected();
    void Show();
    void Then(void (NailPropertiesForm::*step)());
    void TypeChosen();

    NailPropertiesForm form_;
    DataExchange dx_;
    CmListBox* types_ = nullptr;
    CmListBox* standard_ = nullptr;
    QLabel* barDescription_ = nullptr;
    QWidget* bar_[8] =
        {};  // stress, stress unit, force, force unit, diameter, its unit, area, its unit
    QWidget* holeAndBond_[6] = {};
    QLineEdit* resistance_ = nullptr;
    bool showing_ = false;
};

}  // namespace dialogs
