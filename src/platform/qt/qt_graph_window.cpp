#include "platform/qt/qt_graph_window.h"

#include "platform/qt/qt_text.h"
#include "platform/qt/screen_placement.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <tuple>
#include <utility>

namespace platform::qt {

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 420;

// Tick values in plain decimals, as many as the step between ticks needs (at most 6).
int TickDecimals(double step) {
    if (!(step > 0) || !std::isfinite(step)) return 0;
    return std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)) + 1, 0, 6);
}
QString Number(double v, int decimals) {
    if (std::abs(v) < 0.5 * std::pow(10.0, -decimals)) v = 0.0;  // no "-0.0"
    return QString::number(v, 'f', decimals);
}

QColor Colour(std::uint32_t rgb) {
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

// Calls back when the watched widget gets one of the events (it only looks).
class EventWatch final : public QObject {
public:
    EventWatch(QWidget& watched, QObject* parent, std::vector<QEvent::Type> types,
               std::function<void(QEvent::Type)> seen)
        : QObject(parent), types_(std::move(types)), seen_(std::move(seen)) {
        watched.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (std::find(types_.begin(), types_.end(), event->type()) != types_.end())
            seen_(event->type());
        return false;
    }

private:
    std::vector<QEvent::Type> types_;
    std::function<void(QEvent::Type)> seen_;
};

// A graph is a tool window of the window whose fields it shows, its owner (its parent widget):
// it takes no focus, so a click in it, on its title bar or its drawing, leaves the keys with the
// owner.
constexpr Qt::WindowFlags kToolWindow = Qt::Tool | Qt::WindowDoesNotAcceptFocus;

// A tool window never keeps the keys and stays above its owner:
// - An activation it is given all the same (by a window system that activates every window it
//   shows, or every window clicked) it hands back to the window that had the keys, which gets
//   its focus field again.
// - A window manager may raise a modal owner above every window of its own owner's, its tool
//   windows too (openbox does, at a click in the owner): while the owner, or the tool window,
//   has the keys, the tool window stays on top. It gives that up while another window has them
//   (a message box of the owner's, another program's window), so it never covers those.
class ToolWindowOfOwner final : public QObject {
public:
    explicit ToolWindowOfOwner(QWidget& window)
        : QObject(&window), window_(window), keys_(QApplication::activeWindow()) {
        window.setAttribute(Qt::WA_ShowWithoutActivating);
        window.installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { KeysMoved(); });
        KeysMoved();
    }
    // The keys went to another window, or the tool window has another owner.
    void KeysMoved() {
        QWidget* active = QApplication::activeWindow();
        if (active && active != &window_) keys_ = active;
        const QWidget* owner = window_.parentWidget() ? window_.parentWidget()->window() : nullptr;
        StayOnTop(owner && (active == owner || active == &window_));
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate) return false;
        QPointer<QWidget> back = keys_;
        if (!back || back == &window_) back = window_.parentWidget();
        if (back)
            QTimer::singleShot(0, &window_, [back] {
                if (back && back->isVisible()) back->window()->activateWindow();
            });
        return false;
    }

private:
    // Sets or clears the hint on the shown window as it is (a change of flags through the
    // widget would hide it and show it again).
    void StayOnTop(bool top) {
        Qt::WindowFlags flags = window_.windowFlags();
        if (flags.testFlag(Qt::WindowStaysOnTopHint) == top) return;
        flags.setFlag(Qt::WindowStaysOnTopHint, top);
        window_.overrideWindowFlags(flags);
        if (QWindow* handle = window_.windowHandle()) handle->setFlags(flags);
    }
    QWidget& window_;
    QPointer<QWidget> keys_;
};

constexpr const char* kNeededProperty = "neededBesideGraphs";

// A field of the owner as it shows on the screen, and whether it is needed while graphs show.
struct FieldOnScreen {
    QRect place;
    bool needed = false;
};

// The owner's fields as they show on the screen: what takes input (fields, choices, boxes,
// buttons, lists and tables), each once, not the parts inside it.
std::vector<FieldOnScreen> FieldsOnScreen(const QWidget& owner) {
    std::vector<const QWidget*> fields;
    for (const QWidget* w : owner.findChildren<QWidget*>()) {
        if (w->window() != &owner || !w->isVisible() || w->focusPolicy() == Qt::NoFocus ||
            w->inherits("QScrollBar"))
            continue;
        fields.push_back(w);
    }
    std::vector<FieldOnScreen> shown;
    for (const QWidget* w : fields) {
        bool inside = false;
        bool needed = w->property(kNeededProperty).toBool();
        for (const QWidget* p = w->parentWidget(); p && p != &owner; p = p->parentWidget()) {
            inside = inside || std::find(fields.begin(), fields.end(), p) != fields.end();
            needed = needed || p->property(kNeededProperty).toBool();
        }
        const QRect visible = w->visibleRegion().boundingRect();
        if (!inside && !visible.isEmpty())
            shown.push_back({QRect(w->mapToGlobal(visible.topLeft()), visible.size()), needed});
    }
    return shown;
}

// Where on the screen a window of the size hides the fewest of the fields needed beside it, then
// the fewest of the others, and the least of them: beside the owner as far as the screen goes,
// at the screen's edges, or at the owner's, the places nearer the owner's sides first.
QPoint LeastHidingPlace(const QRect& owner, const QSize& size, const QRect& screen,
                        const std::vector<FieldOnScreen>& fields) {
    const auto across = [&](int x) {
        return std::clamp(x, screen.left(),
                          std::max(screen.left(), screen.right() + 1 - size.width()));
    };
    const auto down = [&](int y) {
        return std::clamp(y, screen.top(),
                          std::max(screen.top(), screen.bottom() + 1 - size.height()));
    };
    const int xs[] = {across(owner.right() + 4), across(owner.left() - 4 - size.width()),
                      across(owner.left()), across(owner.right() + 1 - size.width())};
    const int ys[] = {down(owner.top() + (owner.height() - size.height()) / 2), down(screen.top()),
                      down(screen.bottom() + 1 - size.height()), down(owner.top()),
                      down(owner.bottom() + 1 - size.height())};
    QPoint best(xs[0], ys[0]);
    // Needed fields hidden, other fields hidden, the area hidden.
    using Hidden = std::tuple<int, int, qint64>;
    Hidden fewest(std::numeric_limits<int>::max(), 0, 0);
    for (const int y : ys)
        for (const int x : xs) {
            const QRect place(QPoint(x, y), size);
            Hidden hidden(0, 0, 0);
            for (const FieldOnScreen& field : fields) {
                const QRect covered = place.intersected(field.place);
                if (covered.isEmpty()) continue;
                ++(field.needed ? std::get<0>(hidden) : std::get<1>(hidden));
                std::get<2>(hidden) += static_cast<qint64>(covered.width()) * covered.height();
            }
            if (hidden < fewest) {
                fewest = hidden;
                best = QPoint(x, y);
            }
        }
    return best;
}

// One graph window: a tool window holding the drawing. Once the user has moved a graph, every
// graph made after it (with new data, for another option, shown again after it was closed, in
// the material window opened again) stands where the user left it, at the size it had there,
// and nothing of the program moves it; it stays on the screen.
class GraphWindowObject final : public GraphWindow {
public:
    GraphWindowObject(QWidget* owner, std::shared_ptr<std::optional<QRect>> usersPlace)
        : usersPlace_(std::move(usersPlace)) {
        dialog_ = new QDialog(owner, kToolWindow);
        dialog_->setObjectName("graphWindow");
        dialog_->setAttribute(Qt::WA_DeleteOnClose, false);
        KeepsItselfOnScreen(*dialog_);
        tool_ = new ToolWindowOfOwner(*dialog_);
        widget_ = new GraphWidget(dialog_);
        widget_->setObjectName("graphWidget");
        auto* layout = new QVBoxLayout(dialog_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(widget_);
        dialog_->resize(kWidth, kHeight);
        // Framed by the window system once shown (by the time it is drawn at the latest):
        // placed again with its own frame.
        const auto framed = [this] {
            if (unframedAt_) QTimer::singleShot(0, dialog_, [this] { Framed(); });
        };
        new EventWatch(*dialog_, dialog_, {QEvent::Move, QEvent::Resize},
                       [this, framed](QEvent::Type change) {
                           framed();
                           Changed(change);
                       });
        new EventWatch(*widget_, dialog_, {QEvent::Paint}, [framed](QEvent::Type) { framed(); });
    }
    ~GraphWindowObject() override { delete dialog_.data(); }

    // Whatever the program does to the graph's place and size, while it lives.
    class Placing {
    public:
        explicit Placing(GraphWindowObject& graph) : graph_(graph) { ++graph_.placing_; }
        ~Placing() { --graph_.placing_; }
        Placing(const Placing&) = delete;
        Placing& operator=(const Placing&) = delete;

    private:
        GraphWindowObject& graph_;
    };
    // The graph moved or changed its size: by the program (also by the window system's echo of
    // a place the program gave, which may come after a later one), or by the user, who dragged
    // its title bar. What counts is the frame of the shown graph once the window system has made
    // it (one hidden has none: the window system takes it away).
    void Changed(QEvent::Type change) {
        if (!dialog_) return;
        const QRect frame = dialog_->frameGeometry();
        if (placing_ > 0 && change == QEvent::Move) Placed(frame.topLeft());
        if (!dialog_->isVisible() || unframedAt_ || frame == dialog_->geometry() ||
            !frame.contains(dialog_->geometry()))
            return;
        shownFrame_ = frame;
        if (placing_ == 0 && change == QEvent::Move &&
            std::find(placedAt_.begin(), placedAt_.end(), frame.topLeft()) == placedAt_.end())
            movedByUser_ = true;
        if (movedByUser_) *usersPlace_ = frame;
    }
    void Placed(const QPoint& at) {
        placedAt_.push_back(at);
        if (placedAt_.size() > 16) placedAt_.erase(placedAt_.begin());
    }

    // A window opened while a modal dialog runs belongs to that dialog: it stays above it, takes
    // clicks, and stands beside it (not over its tables) unless it was given a place.
    void FollowModalDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!dialog_ || !modal || modal == dialog_ || dialog_->parentWidget() == modal) return;
        const Placing placing(*this);
        const bool shown = dialog_->isVisible();
        dialog_->setParent(modal, dialog_->windowFlags());
        tool_->KeysMoved();
        if (!placed_) PlaceBeside(*modal);
        if (shown) dialog_->show();
        // The owner grows or moves as its content changes: the graph moves out of its way.
        new EventWatch(*modal, dialog_, {QEvent::Move, QEvent::Resize}, [this](QEvent::Type) {
            QTimer::singleShot(0, dialog_, [this] { KeepClearOfOwner(); });
        });
    }
    void KeepClearOfOwner() {
        QWidget* owner = dialog_ ? dialog_->parentWidget() : nullptr;
        if (!owner || !dialog_->isVisible() || placing_ > 0 || movedByUser_ ||
            !dialog_->frameGeometry().intersects(owner->frameGeometry()))
            return;
        const Placing placing(*this);
        PlaceBeside(*owner);
    }
    // Right of the owner, else left of it; where neither side has room for it, the graph is
    // made narrower to fit the wider of the two, so that it covers none of the owner's fields,
    // lists and buttons. The owner stays where it is: what was just clicked in it stays under
    // the pointer. The graph is never narrower than its texts need: where neither side has
    // room for that, it stands on the screen where it hides the fewest of the owner's fields.
    void PlaceBeside(QWidget& owner) {
        const QRect o = owner.frameGeometry();
        // A graph not yet shown has no frame: it will have one like its owner's.
        const QSize ownerFrame = o.size() - owner.size();
        QSize size = dialog_->frameGeometry().size().expandedTo(dialog_->size() + ownerFrame);
        const int frame = size.width() - dialog_->width();
        const int narrowest = dialog_->minimumSizeHint().width() + frame;
        size.setWidth(std::max(size.width(), narrowest));
        const QRect screen = AvailableArea(owner);
        int x = o.right() + 4;
        int y = o.top() + (o.height() - size.height()) / 2;
        if (screen.isValid() && x + size.width() > screen.right() + 1) {
            const int right = screen.right() + 1 - x;
            const int left = o.left() - 4 - screen.left();
            const int room = std::max(left, right);
            if (left >= size.width()) {
                x = o.left() - 4 - size.width();
            } else if (room >= narrowest) {
                // As wide as the wider side has room for.
                size.setWidth(room);
                if (left > right) x = o.left() - 4 - room;
            } else {
                size.setWidth(narrowest);
                const QPoint at = LeastHidingPlace(o, size, screen, FieldsOnScreen(owner));
                x = at.x();
                y = at.y();
            }
        }
        if (size.width() - frame != dialog_->width())
            dialog_->resize(size.width() - frame, dialog_->height());
        if (screen.isValid())
            y = std::clamp(y, screen.top(),
                           std::max(screen.top(), screen.bottom() - size.height()));
        MoveFrameTo(QPoint(x, y));
        placed_ = true;
    }

    // Puts the graph's frame, title bar included, at the point. A window system frames a shown
    // window a moment after it is shown: until then the graph has no frame of its own, and is
    // placed with its owner's frame margins; once it is framed it is placed again with its own,
    // kept on the screen. (The graph keeps itself on the screen: a watcher of shown windows would
    // take the place of the unframed window for the place of its frame.)
    void MoveFrameTo(const QPoint& at) {
        if (dialog_->frameGeometry() != dialog_->geometry()) {
            unframedAt_.reset();
            Placed(at);
            dialog_->move(at);
            return;
        }
        const QMargins m = FrameMargins(*dialog_);
        unframedAt_ = at;
        dialog_->setGeometry(QRect(at + QPoint(m.left(), m.top()), dialog_->size()));
    }
    // The graph placed before it was framed is framed now: its frame goes where it was meant to.
    void Framed() {
        if (!dialog_ || !unframedAt_) return;
        QRect frame = dialog_->frameGeometry();
        // A frame that does not hold the window yet is one the window system is still making
        // (its margins would be wrong): the graph is placed once it is made.
        if (frame == dialog_->geometry() || !frame.contains(dialog_->geometry())) return;
        const Placing placing(*this);
        frame.moveTopLeft(*unframedAt_);
        unframedAt_.reset();
        if (QWidget* owner = dialog_->parentWidget(); owner) {
            const QRect screen = AvailableArea(*owner);
            if (screen.isValid()) {
                frame.moveLeft(
                    std::clamp(frame.left(), screen.left(),
                               std::max(screen.left(), screen.right() - frame.width() + 1)));
                frame.moveTop(
                    std::clamp(frame.top(), screen.top(),
                               std::max(screen.top(), screen.bottom() - frame.height() + 1)));
            }
        }
        Placed(frame.topLeft());
        if (frame.topLeft() != dialog_->frameGeometry().topLeft()) dialog_->move(frame.topLeft());
    }

    GraphRect GetDialogWindowRectangle() const override {
        if (!dialog_) return {};
        // Hidden, or while the window system makes its frame, where it was last shown.
        QRect r = dialog_->frameGeometry();
        if (shownFrame_.isValid() && (!dialog_->isVisible() || unframedAt_ ||
                                      r == dialog_->geometry() || !r.contains(dialog_->geometry())))
            r = shownFrame_;
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    void Initialize(int graphs, int, const std::string& title,
                    std::optional<GraphRect> rectangle) override {
        if (!dialog_) return;
        const Placing placing(*this);
        dialog_->setWindowTitle(ToQString(title));
        widget_->Graphs().assign(std::max(graphs, 0), GraphContent{});
        widget_->updateGeometry();
        // Where the user moved a graph before, unless the caller gives the place.
        movedByUser_ = usersPlace_->has_value();
        const std::optional<QRect> frame =
            rectangle ? QRect(QPoint(rectangle->left, rectangle->top),
                              QSize(rectangle->Width(), rectangle->Height()))
                      : *usersPlace_;
        if (frame) placed_ = true;
        FollowModalDialog();
        if (frame) {
            // The rectangle is the window's with its frame, as GetDialogWindowRectangle gives
            // it: the graph takes the same place and size however often it is made again.
            const QMargins m = FrameMargins(*dialog_);
            dialog_->resize(std::max(frame->width() - m.left() - m.right(),
                                     rectangle ? 100 : dialog_->minimumSizeHint().width()),
                            std::max(frame->height() - m.top() - m.bottom(), 80));
            QPoint at = frame->topLeft();
            if (const QRect screen = AvailableArea(*dialog_); screen.isValid()) {
                const QSize size = dialog_->size().grownBy(m);
                at.setX(std::clamp(at.x(), screen.left(),
                                   std::max(screen.left(), screen.right() + 1 - size.width())));
                at.setY(std::clamp(at.y(), screen.top(),
                                   std::max(screen.top(), screen.bottom() + 1 - size.height())));
            }
            MoveFrameTo(at);
        }
        dialog_->show();
    }
    void InitializeGraph(int graph, const GraphSetup& setup) override {
        if (auto* g = Graph(graph)) g->setup = setup;
    }
    void InitializeDataTable(int graph, const GraphDataTable& table) override {
        if (auto* g = Graph(graph)) g->table = table;
    }
    void InitializeAxis(int graph, GraphAxisId axis, const GraphAxisInfo& info) override {
        if (auto* g = Graph(graph)) g->axes[axis == GraphAxisId::Vertical ? 1 : 0] = info;
    }
    void InitializeGraphData(int graph, int set, const std::string& name,
                             const std::vector<GraphPoint>& points) override {
        if (auto* g = Graph(graph)) {
            g->sets[set].name = name;
            g->sets[set].points = points;
        }
    }
    void SetGraphDataParameters(int graph, int set, const GraphDataParameters& p) override {
        if (auto* g = Graph(graph)) g->sets[set].parameters = p;
    }
    void InvalidateGraphs() override {
        if (!widget_) return;
        widget_->update();
        // Texts that need more room than the window gives them: it widens to their width, and
        // stands again where it hides the least of its owner.
        widget_->updateGeometry();
        const int least = dialog_->minimumSizeHint().width();
        if (dialog_->width() >= least) return;
        const Placing placing(*this);
        dialog_->resize(least, dialog_->height());
        QWidget* owner = dialog_->parentWidget();
        if (!dialog_->isVisible()) return;
        if (movedByUser_)
            KeepOnScreen(*dialog_);  // where the user put it, as far as the screen goes
        else if (owner && owner == QApplication::activeModalWidget())
            PlaceBeside(*owner);
    }
    void ShowGraphWindow(bool show) override {
        if (!dialog_) return;
        const Placing placing(*this);
        dialog_->setVisible(show);
    }
    void BringWindowToTop() override {
        if (!dialog_) return;
        const Placing placing(*this);
        FollowModalDialog();
        dialog_->raise();
    }

private:
    GraphContent* Graph(int graph) {
        if (!widget_ || graph < 0 || graph >= static_cast<int>(widget_->Graphs().size()))
            return nullptr;
        return &widget_->Graphs()[graph];
    }
    QPointer<QDialog> dialog_;
    QPointer<GraphWidget> widget_;
    ToolWindowOfOwner* tool_ = nullptr;  // the dialog's
    // The frame the user last moved a graph to, shared by the graphs of one service.
    std::shared_ptr<std::optional<QRect>> usersPlace_;
    bool placed_ = false;
    bool movedByUser_ = false;
    QRect shownFrame_;  // the frame it had when last shown
    // Inside the program's own placing; the places it gave the graph (the latest last).
    int placing_ = 0;
    std::vector<QPoint> placedAt_;
    // Where the graph's frame goes, while it is not yet framed.
    std::optional<QPoint> unframedAt_;
};

}  // namespace

void KeepInViewOfGraphs(QWidget& control) { control.setProperty(kNeededProperty, true); }

GraphWidget::GraphWidget(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
}

QStringList GraphWidget::TickTexts(double minimum, double maximum) {
    const int decimals = TickDecimals((maximum - minimum) / 4);
    QStringList texts;
    for (int i = 0; i <= 4; ++i) texts << Number(minimum + (maximum - minimum) * i / 4, decimals);
    return texts;
}

namespace {

// The least room between two tick values side by side, and between two rows of text.
constexpr int kTickGap = 4;
constexpr int kRowGap = 2;

// A graph laid out in its frame: the plotting area, the ranges of its axes and its texts.
struct GraphLayout {
    QRect area;
    double xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    bool any = false;
    QStringList xTicks, yTicks;
    std::vector<GraphText> texts;
    double ToX(double x) const { return area.left() + (x - xmin) / (xmax - xmin) * area.width(); }
    double ToY(double y) const {
        return area.bottom() - (y - ymin) / (ymax - ymin) * area.height();
    }
};

// The ranges of a graph's axes: its points' extent, or the ranges given.
void SetRanges(GraphLayout& layout, const GraphContent& graph) {
    double xmin = std::numeric_limits<double>::max(), xmax = -xmin;
    double ymin = xmin, ymax = -xmin;
    bool any = false;
    for (const auto& [index, set] : graph.sets)
        for (const auto& p : set.points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
            any = true;
            xmin = std::min(xmin, p.x), xmax = std::max(xmax, p.x);
            ymin = std::min(ymin, p.y), ymax = std::max(ymax, p.y);
        }
    if (!any) xmin = 0, xmax = 1, ymin = 0, ymax = 1;
    const GraphAxisInfo& horizontal = graph.axes[0];
    const GraphAxisInfo& vertical = graph.axes[1];
    if (vertical.rangeGiven) ymin = vertical.minimum, ymax = vertical.maximum;
    if (horizontal.rangeGiven) xmin = horizontal.minimum, xmax = horizontal.maximum;
    if (xmax - xmin <= 0) xmin -= 0.5, xmax += 0.5;
    if (ymax - ymin <= 0) ymin -= 0.5, ymax += 0.5;
    layout.xmin = xmin, layout.xmax = xmax, layout.ymin = ymin, layout.ymax = ymax;
    layout.any = any;
    layout.xTicks = GraphWidget::TickTexts(xmin, xmax);
    layout.yTicks = GraphWidget::TickTexts(ymin, ymax);
}

// Around the plotting area: on the left the vertical axis title and the widest vertical tick
// value; on the right half the last horizontal tick value; at the top half a tick value; at the
// bottom, under the lowest vertical tick value, the row of horizontal tick values and the
// horizontal axis title.
QMargins AreaMargins(const GraphLayout& layout, const QFontMetrics& fm) {
    int widestY = 0;
    for (const QString& text : layout.yTicks)
        widestY = std::max(widestY, fm.horizontalAdvance(text));
    const int lastX = fm.horizontalAdvance(layout.xTicks.back());
    const int h = fm.height();
    return {widestY + h + 10, h, std::max(12, lastX / 2 + 6),
            (h + 1) / 2 + kRowGap + h + kRowGap + h + 2};
}

GraphLayout LayOut(const QRect& frame, const GraphContent& graph, const QFontMetrics& fm) {
    GraphLayout layout;
    SetRanges(layout, graph);
    layout.area = frame.marginsRemoved(AreaMargins(layout, fm));
    const QRect& area = layout.area;
    const int h = fm.height();
    const auto add = [&](const std::string& words, int left, int top, bool upright = false) {
        const QString text = ToQString(words);
        const int length = fm.horizontalAdvance(text);
        if (length <= 0) return;
        layout.texts.push_back({text,
                                upright ? QRect(left, top - length / 2, h, length)
                                        : QRect(left - length / 2, top, length, h),
                                frame, upright});
    };
    // The tick values: the vertical ones centred on their ticks left of the area, the
    // horizontal ones under the lowest of them.
    const int tickRow = area.bottom() + (h + 1) / 2 + kRowGap;
    for (int i = 0; i <= 4; ++i) {
        const double x = layout.xmin + (layout.xmax - layout.xmin) * i / 4;
        const double y = layout.ymin + (layout.ymax - layout.ymin) * i / 4;
        const QString& xText = layout.xTicks[i];
        const QString& yText = layout.yTicks[i];
        const int xWidth = fm.horizontalAdvance(xText);
        const int yWidth = fm.horizontalAdvance(yText);
        layout.texts.push_back(
            {xText, QRect(qRound(layout.ToX(x) - xWidth / 2.0), tickRow, xWidth, h), frame});
        layout.texts.push_back(
            {yText, QRect(area.left() - 4 - yWidth, qRound(layout.ToY(y) - h / 2.0), yWidth, h),
             frame});
    }
    const int centreX = area.left() + area.width() / 2;
    const int centreY = area.top() + area.height() / 2;
    add(graph.axes[0].title, centreX, tickRow + h + kRowGap);
    add(graph.axes[1].title, frame.left() + 2, centreY, true);
    if (!layout.any) add(graph.setup.noDataText, centreX, centreY - h / 2);
    return layout;
}

// The least frame of a graph: its texts whole, no two tick values closer than the gap.
QSize LeastGraphSize(const GraphContent& graph, const QFontMetrics& fm) {
    GraphLayout layout;
    SetRanges(layout, graph);
    const QMargins margins = AreaMargins(layout, fm);
    const int h = fm.height();
    int width = 10;
    // Tick values at a quarter of the area apart: each two neighbours with the gap between
    // them, a pixel more for the rounding of their places.
    for (int i = 0; i < 4; ++i) {
        const int pair =
            fm.horizontalAdvance(layout.xTicks[i]) + fm.horizontalAdvance(layout.xTicks[i + 1]);
        width = std::max(width, 4 * ((pair + 1) / 2 + kTickGap + 1));
    }
    int height = 4 * (h + kRowGap + 1);
    width = std::max(width, fm.horizontalAdvance(ToQString(graph.axes[0].title)));
    height = std::max(height, fm.horizontalAdvance(ToQString(graph.axes[1].title)));
    if (!layout.any)
        width = std::max(width, fm.horizontalAdvance(ToQString(graph.setup.noDataText)));
    return {margins.left() + width + margins.right(), margins.top() + height + margins.bottom()};
}

}  // namespace

std::vector<QRect> GraphWidget::Frames() const {
    std::vector<QRect> frames;
    const int n = static_cast<int>(graphs_.size());
    if (n == 0) return frames;
    const int width = this->width() / n;
    for (int i = 0; i < n; ++i) frames.emplace_back(i * width, 0, width, height());
    return frames;
}

std::vector<GraphText> GraphWidget::Texts() const {
    const QFontMetrics fm(font());
    const std::vector<QRect> frames = Frames();
    std::vector<GraphText> texts;
    for (size_t i = 0; i < frames.size(); ++i) {
        const GraphLayout layout = LayOut(frames[i], graphs_[i], fm);
        texts.insert(texts.end(), layout.texts.begin(), layout.texts.end());
    }
    return texts;
}

QSize GraphWidget::minimumSizeHint() const {
    const QFontMetrics fm(font());
    QSize least(240, 180);
    QSize graph;
    for (const GraphContent& content : graphs_)
        graph = graph.expandedTo(LeastGraphSize(content, fm));
    const int n = static_cast<int>(graphs_.size());
    least = least.expandedTo(QSize(graph.width() * n, graph.height()));
    // The window's title, in the bold face of a title bar, beside its icon, its three buttons
    // and the room around them (a window manager's, some two lines wide each).
    if (const QWidget* w = window(); w != this && !w->windowTitle().isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        least.rwidth() =
            std::max(least.width(),
                     QFontMetrics(bold).horizontalAdvance(w->windowTitle()) + 10 * fm.height());
    }
    return least;
}

void GraphWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const std::vector<QRect> frames = Frames();
    for (size_t i = 0; i < frames.size(); ++i) DrawGraph(painter, frames[i], graphs_[i]);
}

void GraphWidget::DrawGraph(QPainter& painter, const QRect& frame,
                            const GraphContent& graph) const {
    const QFontMetrics fm(font());
    const GraphLayout layout = LayOut(frame, graph, fm);
    const QRect& area = layout.area;
    if (area.width() < 10 || area.height() < 10) return;
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);
    for (const GraphText& text : layout.texts) {
        if (!text.upright) {
            painter.drawText(text.box, Qt::AlignCenter | Qt::TextDontClip, text.text);
            continue;
        }
        // Reading upwards, about the box's centre in whole pixels.
        painter.save();
        painter.translate(
            QPoint(text.box.left() + text.box.width() / 2, text.box.top() + text.box.height() / 2));
        painter.rotate(-90);
        painter.drawText(QRect(-text.box.height() / 2, -text.box.width() / 2, text.box.height(),
                               text.box.width()),
                         Qt::AlignCenter | Qt::TextDontClip, text.text);
        painter.restore();
    }
    if (!layout.any) return;

    painter.save();
    painter.setClipRect(area.adjusted(-6, -6, 6, 6));
    for (const auto& [index, set] : graph.sets) {
        const auto& p = set.parameters;
        QPolygonF line;
        for (const auto& point : set.points)
            if (std::isfinite(point.x) && std::isfinite(point.y))
                line << QPointF(layout.ToX(point.x), layout.ToY(point.y));
        if (p.showLine) {
            painter.setPen(QPen(Colour(p.lineColour), std::max(p.lineWidth, 1)));
            painter.setBrush(Qt::NoBrush);
            painter.drawPolyline(line);
        }
        if (p.showSymbols) {
            painter.setPen(QPen(Colour(p.symbolColour), 1));
            painter.setBrush(Colour(p.fillColour));
            const double r = std::max(p.symbolSize, 3) / 2.0;
            for (const QPointF& c : line) {
                if (p.symbolType == 1)
                    painter.drawRect(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r));
                else
                    painter.drawEllipse(c, r, r);
            }
        }
    }
    painter.restore();
}

std::unique_ptr<GraphWindow> QtGraphWindow::Create() {
    return std::make_unique<GraphWindowObject>(owner_, usersPlace_);
}

}  // namespace platform::qt
