#pragma once
// The choices of a tool's bar or of a window, found from their widgets and set as the user sets
// them: a list, a group of radio buttons or a check box.

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QList>
#include <QRadioButton>
#include <QString>
#include <QWidget>

#include <map>
#include <vector>

namespace testsupport {

// A choice: a list, a group of radio buttons or a check box (off, on).
struct BarChoice {
    QComboBox* list = nullptr;
    QList<QAbstractButton*> radios;  // or the one check box
    bool check = false;
    int Count() const { return list ? list->count() : check ? 2 : static_cast<int>(radios.size()); }
    int Current() const {
        if (list) return list->currentIndex();
        if (check) return radios[0]->isChecked() ? 1 : 0;
        for (int i = 0; i < radios.size(); ++i)
            if (radios[i]->isChecked()) return i;
        return 0;
    }
    void Set(int i) const {
        if (list) {
            list->setCurrentIndex(i);
            emit list->activated(i);
        } else if (!check) {
            radios[i]->click();
        } else if (radios[0]->isChecked() != (i != 0)) {
            radios[0]->click();
        }
    }
    bool operator==(const BarChoice& o) const { return list == o.list && radios == o.radios; }
};

// The choices the widget shows and lets be set now.
inline std::vector<BarChoice> ChoicesOf(QWidget* bar) {
    std::vector<BarChoice> choices;
    if (!bar) return choices;
    for (QComboBox* list : bar->findChildren<QComboBox*>())
        if (list->isEnabled() && list->isVisible() && list->count() > 1)
            choices.push_back({list, {}});
    for (QButtonGroup* group : bar->findChildren<QButtonGroup*>()) {
        BarChoice choice;
        for (QAbstractButton* radio : group->buttons())
            if (radio->isEnabled() && radio->isVisible()) choice.radios.push_back(radio);
        if (choice.radios.size() > 1) choices.push_back(choice);
    }
    // Radio buttons without a group object: those of one parent are one choice.
    std::map<QWidget*, BarChoice> byParent;
    for (QRadioButton* radio : bar->findChildren<QRadioButton*>())
        if (radio->isEnabled() && radio->isVisible() && !radio->group())
            byParent[radio->parentWidget()].radios.push_back(radio);
    for (const auto& [parent, choice] : byParent)
        if (choice.radios.size() > 1) choices.push_back(choice);
    for (QCheckBox* box : bar->findChildren<QCheckBox*>())
        if (box->isEnabled() && box->isVisible() && !box->group())
            choices.push_back({nullptr, {box}, true});
    return choices;
}

// A choice of a window by its first control's name (the window is made anew each time it opens)
// and one of its settings.
struct WindowSetting {
    QString choice;
    int index = 0;
};

inline QString NameOf(const BarChoice& choice) {
    return choice.list ? choice.list->objectName() : choice.radios[0]->objectName();
}

}  // namespace testsupport
