#include "dialogs/dialog_bar_widget.h"

#include "dialogs/bar_unit_words.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStylePainter>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>

namespace dialogs {

namespace {
const char* const kIdProperty = "barControlId";

// The most characters a bar's list widens for.
constexpr int kWidestBarListChars = 20;

// A bar's list: as wide as its longest item, up to kWidestBarListChars characters, where the bar
// has room (it may be narrowed as any list); a choice too long for it is elided at the end. The
// choice's whole text is its tool tip.
class BarComboBox final : public QComboBox {
public:
    explicit BarComboBox(QWidget* parent) : QComboBox(parent) {
        setSizeAdjustPolicy(QComboBox::AdjustToContents);
        connect(this, &QComboBox::currentTextChanged, this,
                [this](const QString& text) { setToolTip(text); });
    }
    QSize sizeHint() const override { return Narrowed(QComboBox::sizeHint()); }

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QStylePainter painter(this);
        painter.setPen(palette().color(QPalette::Text));
        QStyleOptionComboBox option;
        initStyleOption(&option);
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        option.currentText =
            fontMetrics().elidedText(option.currentText, Qt::ElideRight, field.width());
        painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    }

private:
    // The items' width beyond the widest allowed is given up.
    QSize Narrowed(QSize size) const {
        const QFontMetrics metrics = fontMetrics();
        int widest = 0;
        for (int i = 0; i < count(); ++i)
            widest = std::max(widest, metrics.horizontalAdvance(itemText(i)));
        const int over = widest - metrics.horizontalAdvance(QString(kWidestBarListChars, 'x'));
        if (over > 0) size.setWidth(size.width() - over);
        return size;
    }
};

}  // namespace

BarLineEdit::BarLineEdit(QWidget* parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] { FollowShownText(); });
}

QRect BarLineEdit::TextRect() const {
    // Where the field itself puts its text: inside its frame and margins, 2 pixels in from
    // either side.
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    return contents.adjusted(2, 0, -2, 0);
}

QString BarLineEdit::ShownText() const {
    if (hasFocus() || echoMode() != QLineEdit::Normal) return text();
    // The field keeps a pixel for its caret: a text that needs it too is cut.
    QString whole = text();
    const int room = TextRect().width() - 1;
    if (fontMetrics().horizontalAdvance(whole) <= room) return whole;
    return fontMetrics().elidedText(whole, Qt::ElideRight, room);
}

void BarLineEdit::paintEvent(QPaintEvent* event) {
    const QString shown = ShownText();
    if (shown == text()) {
        QLineEdit::paintEvent(event);
        return;
    }
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect room = TextRect();
    painter.setClipRect(room);
    style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          shown, QPalette::Text);
}

void BarLineEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    FollowShownText();
}

void BarLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    FollowShownText();
}

void BarLineEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    FollowShownText();
}

void BarLineEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FollowShownText();
}

void BarLineEdit::FollowShownText() {
    const QString tip = ShownText() == text() ? QString() : text();
    if (toolTip() != tip) setToolTip(tip);
    update();
}

DialogBarWidget::DialogBarWidget(CmDialogBar& bar, QWidget* parent) : QWidget(parent), bar_(bar) {
    // The controls in rows, left to right; a row that ends before the bar's does by its stretch.
    // The rows stand together in the middle of a bar taller than they are.
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->setSpacing(2);
    rows->addStretch(1);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(layout);
    for (const s_BarControl& c : bar.Layout()) {
        if (c.kind == e_BarControlKind::Break) {
            layout->addStretch(1);
            layout = new QHBoxLayout;
            layout->setContentsMargins(0, 0, 0, 0);
            rows->addLayout(layout);
            continue;
        }
        QWidget* w = nullptr;
        const QString text = QString::fromStdString(c.text);
        switch (c.kind) {
        case e_BarControlKind::Label: w = new QLabel(text, this); break;
        case e_BarControlKind::Edit: {
            auto* edit = new BarLineEdit(this);
            const int chars = c.chars > 0 ? c.chars : 8;
            edit->setFixedWidth(edit->fontMetrics().averageCharWidth() * (chars + 2) + 8);
            if (c.longest > 0) edit->setMaxLength(c.longest);
            // The field fills its own background with the bar's colour (its frame is drawn
            // over it as before): an opaque field is painted alone, so each blink of its caret
            // repaints the caret, not the bar, the dock's title and the frame behind it.
            edit->setBackgroundRole(QPalette::Window);
            edit->setAutoFillBackground(true);
            w = edit;
            break;
        }
        case e_BarControlKind::Combo: {
            auto* combo = new BarComboBox(this);
            for (const std::string& item : c.items) combo->addItem(QString::fromStdString(item));
            combo->setCurrentIndex(-1);
            connect(combo, &QComboBox::activated, this, [this, id = c.id] { Use(id); });
            w = combo;
            break;
        }
        case e_BarControlKind::Check: w = new QCheckBox(text, this); break;
        case e_BarControlKind::Radio: {
            auto* radio = new QRadioButton(text, this);
            QButtonGroup*& group = groups_[c.group];
            if (!group) group = new QButtonGroup(this);
            group->addButton(radio);
            w = radio;
            break;
        }
        case e_BarControlKind::Button: w = new QPushButton(text, this); break;
        case e_BarControlKind::Break: continue;
        }
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            connect(button, &QAbstractButton::clicked, this, [this, id = c.id] { Use(id); });
        if (c.id != 0) {
            w->setObjectName(QString("c%1").arg(c.id));
            w->setProperty(kIdProperty, c.id);
            controls_[c.id] = w;
        }
        w->installEventFilter(this);
        layout->addWidget(w);
        if (c.kind == e_BarControlKind::Edit && c.id != 0 && BarUnitWord(bar_, c.id)) {
            auto* unit = new QLabel(this);
            unit->setObjectName(QString("c%1Unit").arg(c.id));
            // The unit word stands apart from the caption after it.
            unit->setContentsMargins(0, 0, 2 * unit->fontMetrics().averageCharWidth(), 0);
            units_[c.id] = unit;
            layout->addWidget(unit);
        }
    }
    layout->addStretch(1);
    rows->addStretch(1);
    installEventFilter(this);
    bar_.Attach(this);
    bar_.OnInitDialog();
    ShowUnitWords();
}

void DialogBarWidget::ShowUnitWords() {
    for (const auto& [id, label] : units_)
        label->setText(QString::fromStdString(BarUnitWord(bar_, id).value_or("")));
}

void DialogBarWidget::showEvent(QShowEvent* event) {
    // The unit system may have changed while the bar was hidden.
    ShowUnitWords();
    QWidget::showEvent(event);
}

DialogBarWidget::~DialogBarWidget() { bar_.Attach(nullptr); }

void DialogBarWidget::Use(int id) {
    emit controlToBeUsed(id);
    bar_.OnControl(id);
    emit controlUsed(id);
}

QWidget* DialogBarWidget::Control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

std::string DialogBarWidget::Text(int id) const {
    QWidget* w = Control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) return edit->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text().toStdString();
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentText().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->text().toStdString();
    return {};
}

void DialogBarWidget::SetText(int id, const std::string& text) {
    QWidget* w = Control(id);
    const QString t = QString::fromStdString(text);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        if (edit->text() != t) {
            edit->setText(t);
            // A long number shows its leading digits, unless the user is typing in the field.
            if (!edit->hasFocus()) edit->setCursorPosition(0);
        }
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
        label->setText(t);
        ShowUnitWords();  // a relabelled field may hold another quantity now
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        button->setText(t);
    }
}

int DialogBarWidget::Index(int id) const {
    QWidget* w = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) return combo->currentIndex();
    if (auto* button = qobject_cast<QAbstractButton*>(w)) return button->isChecked() ? 1 : 0;
    return -1;
}

void DialogBarWidget::SetIndex(int id, int index) {
    QWidget* w = Control(id);
    if (auto* combo = qobject_cast<QComboBox*>(w)) {
        combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        QButtonGroup* group = button->group();
        const bool exclusive = group && group->exclusive();
        if (exclusive && index == 0) group->setExclusive(false);
        button->setChecked(index != 0);
        if (exclusive && index == 0) group->setExclusive(true);
    }
}

std::vector<std::string> DialogBarWidget::Items(int id) const {
    std::vector<std::string> items;
    if (auto* combo = qobject_cast<QComboBox*>(Control(id)))
        for (int i = 0; i < combo->count(); ++i) items.push_back(combo->itemText(i).toStdString());
    return items;
}

void DialogBarWidget::SetItems(int id, const std::vector<std::string>& items) {
    if (auto* combo = qobject_cast<QComboBox*>(Control(id))) {
        combo->clear();
        for (const std::string& item : items) combo->addItem(QString::fromStdString(item));
        combo->setCurrentIndex(-1);
    }
}

bool DialogBarWidget::IsEnabled(int id) const {
    QWidget* w = Control(id);
    return w && w->isEnabledTo(this);
}

void DialogBarWidget::Enable(int id, bool enable) {
    if (QWidget* w = Control(id)) w->setEnabled(enable);
}

bool DialogBarWidget::IsShown(int id) const {
    QWidget* w = Control(id);
    return w && !w->isHidden();
}

void DialogBarWidget::Show(int id, bool show) {
    if (QWidget* w = Control(id)) w->setVisible(show);
    // A field's unit word comes and goes with it.
    if (auto it = units_.find(id); it != units_.end()) it->second->setVisible(show);
}

void DialogBarWidget::Focus(int id) {
    QWidget* w = Control(id);
    if (!w) return;
    w->setFocus(Qt::OtherFocusReason);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->selectAll();
        edit->setCursorPosition(edit->text().size());
        edit->selectAll();
    }
}

bool DialogBarWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel && !bar_.WheelToControls()) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        if (bar_.WheelEditsTool())
            emit wheelEdit(wheel->angleDelta().y());
        else
            emit wheelToView(wheel);
        return true;
    }
    // Ctrl+A is the frame's Analysis/Computation, also with a field of the bar focused: the
    // field is not let take it as its select-all.
    if (event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll)) {
        event->ignore();
        return true;
    }
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    e_BarKey which;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: which = e_BarKey::Enter; break;
    case Qt::Key_Escape: which = e_BarKey::Escape; break;
    case Qt::Key_Left: which = e_BarKey::Left; break;
    case Qt::Key_Up: which = e_BarKey::Up; break;
    case Qt::Key_Right: which = e_BarKey::Right; break;
    case Qt::Key_Down: which = e_BarKey::Down; break;
    default: return QWidget::eventFilter(watched, event);
    }
    const int id = watched->property(kIdProperty).toInt();
    const s_BarKeyRoute route =
        bar_.RouteKey(id, which, (key->modifiers() & Qt::ShiftModifier) != 0);
    switch (route.message) {
    case e_BarMessage::EnterKey: emit enterKey(); break;
    case e_BarMessage::EscapeKey: emit escapeKey(route.wParam == 1); break;
    case e_BarMessage::ArrowKey: emit arrowKey(route.wParam); break;
    case e_BarMessage::None: break;
    }
    return route.consumed || QWidget::eventFilter(watched, event);
}

}  // namespace dialogs
