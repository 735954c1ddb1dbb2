#include "platform/qt/qt_info_window.h"

#include "platform/qt/qt_text.h"
#include "platform/qt/screen_placement.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_map>
#include <vector>

namespace platform::qt {

// The lines of the window. A line added with AddItem or AddLines is a node; the lines a node
// makes on demand are rows of it that exist only as an index: their internal id is the node's
// number with kMadeBit set, and their text is made when the view asks for it (the last one
// made is kept, as the view asks for a row's columns and roles one after the other).
//
// A new page is written over the one shown (BeginPage): each Add that repeats the old line at
// its place (same parent, same label, same count of lines made on demand) takes that node over
// and announces its text only if it changed, so the view repaints just that cell and what the
// user expanded stays expanded. At the first Add that differs the old lines not taken over are
// removed, and the page goes on by inserting. The old lines left over when a page is shorter
// are removed (Settle) before anyone reads the tree: at a read of the model from outside its
// own changes, before any event of the view's widgets, at a zero-time queued call and from the
// window's accessors.
class InfoTreeModel final : public QAbstractItemModel {
public:
    struct Added {
        int node = 0;
        bool takenOver = false;  // an old node at the same place, not a row inserted
    };

    InfoTreeModel() { nodes_.emplace_back(); }

    // The view over the model: the events of its widgets settle the page first, and the rows
    // made on demand that it shows are announced when their function is replaced.
    void SetView(QTreeView* view) {
        view_ = view;
        QWidget* const widgets[] = {view,
                                    view->viewport(),
                                    view->header(),
                                    view->header()->viewport(),
                                    view->verticalScrollBar(),
                                    view->horizontalScrollBar()};
        for (QWidget* widget : widgets) widget->installEventFilter(this);
    }

    // Empties the tree at once (what was expanded goes with the lines).
    void Reset() {
        Settle();
        const Busy busy(busy_);
        beginResetModel();
        nodes_.clear();
        nodes_.emplace_back();
        ids_.clear();
        made_ = {};
        endResetModel();
    }

    // Starts a page written over the lines shown; the handles of the last page are forgotten.
    void BeginPage() {
        ids_.clear();
        if (nodes_.size() <= 1) return;
        pending_ = true;
        kept_ = 1;
        if (settleQueued_) return;
        settleQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                settleQueued_ = false;
                Settle();
            },
            Qt::QueuedConnection);
    }

    // Removes the old lines the page did not take over; the page is then complete.
    void Settle() {
        if (!pending_ || busy_) return;
        const Busy busy(busy_);
        pending_ = false;
        RemoveFrom(kept_);
    }

    // The node of a handle: 0 (the root) for kInfoRoot or a handle of an earlier page; -1 for
    // a node whose lines are made on demand (nothing goes under it).
    int NodeOf(InfoItem item) const {
        if (item == kInfoRoot) return 0;
        const auto it = ids_.find(item);
        if (it == ids_.end()) return 0;
        return nodes_[static_cast<std::size_t>(it->second)].rows ? -1 : it->second;
    }

    // Appends a node under the parent node, or takes over the old node at its place; count and
    // rows for lines made on demand.
    Added Add(int parent, InfoItem id, const std::string& label, const std::string& text, int count,
              InfoRowFunction rows) {
        QString labelText = ToQString(label);
        QString lineText = ToQString(text);
        count = rows ? std::max(count, 0) : 0;
        if (pending_) {
            if (kept_ < NodeCount() &&
                Repeats(At(kept_), parent, labelText, rows != nullptr, count)) {
                const int node = kept_++;
                ids_[id] = node;
                Rewrite(node, std::move(lineText), std::move(rows));
                return {node, true};
            }
            Settle();
        }
        Node node;
        node.parent = parent;
        node.label = std::move(labelText);
        node.text = std::move(lineText);
        node.count = count;
        node.rows = std::move(rows);
        const int number = static_cast<int>(nodes_.size());
        const int row = static_cast<int>(At(parent).children.size());
        node.row = row;
        beginInsertRows(IndexOf(parent), row, row);
        nodes_.push_back(std::move(node));
        At(parent).children.push_back(number);
        ids_[id] = number;
        endInsertRows();
        return {number, false};
    }

    QModelIndex IndexOf(int node) const {
        if (node <= 0) return {};
        return createIndex(At(node).row, 0, static_cast<quintptr>(node));
    }
    int ParentOf(int node) const { return At(node).parent; }
    int NodeCount() const { return static_cast<int>(nodes_.size()); }
    // Expanded by "expand all": a node with lines of its own, or with few made on demand.
    bool ExpandedByAll(int node) const {
        const Node& n = At(node);
        if (n.rows) return n.count > 0 && n.count <= InfoWindowService::kExpandedLinesMost;
        return !n.children.empty();
    }
    long RowsMade() const { return rowsMade_; }

    QModelIndex index(int row, int column, const QModelIndex& parent) const override {
        Settled();
        if (row < 0 || column < 0 || column > 1) return {};
        const int node = parent.isValid() ? NodeOfIndex(parent) : 0;
        if (node < 0) return {};
        const Node& n = At(node);
        if (n.rows) {
            if (row >= n.count) return {};
            return createIndex(row, column, static_cast<quintptr>(node) | kMadeBit);
        }
        if (row >= static_cast<int>(n.children.size())) return {};
        return createIndex(row, column,
                           static_cast<quintptr>(n.children[static_cast<std::size_t>(row)]));
    }

    QModelIndex parent(const QModelIndex& child) const override {
        Settled();
        if (!child.isValid()) return {};
        if (child.internalId() & kMadeBit)
            return IndexOf(static_cast<int>(child.internalId() & ~kMadeBit));
        return IndexOf(At(static_cast<int>(child.internalId())).parent);
    }

    int rowCount(const QModelIndex& parent) const override {
        Settled();
        if (parent.column() > 0) return 0;
        const int node = parent.isValid() ? NodeOfIndex(parent) : 0;
        if (node < 0) return 0;
        const Node& n = At(node);
        return n.rows ? n.count : static_cast<int>(n.children.size());
    }

    int columnCount(const QModelIndex&) const override { return 2; }

    QVariant data(const QModelIndex& index, int role) const override {
        Settled();
        if (!index.isValid() || role != Qt::DisplayRole) return {};
        QString label, text;
        if (index.internalId() & kMadeBit) {
            const InfoRow& row =
                Made(static_cast<int>(index.internalId() & ~kMadeBit), index.row());
            label = ToQString(row.label);
            text = ToQString(row.text);
        } else {
            const Node& n = At(static_cast<int>(index.internalId()));
            label = n.label;
            text = n.text;
        }
        // A line without a label shows its text in the first column.
        if (label.isEmpty()) return index.column() == 0 ? text : QString();
        return index.column() == 0 ? label : text;
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        return section == 0 ? QStringLiteral("Item") : QStringLiteral("Value");
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        Settle();
        return QAbstractItemModel::eventFilter(watched, event);
    }

private:
    static constexpr quintptr kMadeBit = quintptr{1} << (sizeof(quintptr) * 8 - 1);

    struct Node {
        int parent = 0;
        int row = 0;
        QString label;
        QString text;
        std::vector<int> children;
        int count = 0;
        InfoRowFunction rows;
    };
    struct MadeRow {
        int node = -1;
        int row = -1;
        InfoRow line;
    };
    // Sets a flag for its life: the model is changing itself (reads do not settle the page).
    class Busy {
    public:
        explicit Busy(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
        ~Busy() { flag_ = was_; }
        Busy(const Busy&) = delete;
        Busy& operator=(const Busy&) = delete;

    private:
        bool& flag_;
        bool was_;
    };

    Node& At(int node) { return nodes_[static_cast<std::size_t>(node)]; }
    const Node& At(int node) const { return nodes_[static_cast<std::size_t>(node)]; }
    // The node of an index; -1 for a line made on demand.
    static int NodeOfIndex(const QModelIndex& index) {
        if (index.internalId() & kMadeBit) return -1;
        return static_cast<int>(index.internalId());
    }
    const InfoRow& Made(int node, int row) const {
        if (made_.node != node || made_.row != row) {
            made_ = {node, row, At(node).rows(row)};
            ++rowsMade_;
        }
        return made_.line;
    }
    // A read from outside the model's own changes sees the page complete.
    void Settled() const {
        if (pending_ && !busy_) const_cast<InfoTreeModel*>(this)->Settle();
    }

    static bool Repeats(const Node& old, int parent, const QString& label, bool made, int count) {
        return old.parent == parent && old.label == label && static_cast<bool>(old.rows) == made &&
               old.count == count;
    }

    // The old node taken over gets the new text and function of lines made on demand.
    void Rewrite(int node, QString text, InfoRowFunction rows) {
        const Busy busy(busy_);
        if (At(node).text != text) {
            At(node).text = std::move(text);
            const int column = At(node).label.isEmpty() ? 0 : 1;
            const QModelIndex cell = createIndex(At(node).row, column, static_cast<quintptr>(node));
            emit dataChanged(cell, cell);
        }
        if (!At(node).rows) return;
        At(node).rows = std::move(rows);
        if (made_.node == node) made_ = {};
        AnnounceShownRows(node);
    }

    // Announces the node's lines made on demand that lie in the view's viewport (those not
    // shown are made again when they come into view).
    void AnnounceShownRows(int node) {
        const QModelIndex parent = IndexOf(node);
        if (!view_ || At(node).count == 0 || !view_->isExpanded(parent)) return;
        int first = At(node).count, last = -1;
        const int height = view_->viewport()->height();
        for (int y = 0; y < height;) {
            const QModelIndex at = view_->indexAt(QPoint(0, y));
            if (!at.isValid()) break;
            if (at.parent() == parent) {
                first = std::min(first, at.row());
                last = std::max(last, at.row());
            }
            const QRect rect = view_->visualRect(at);
            if (rect.bottom() < y) break;
            y = rect.bottom() + 1;
        }
        if (last >= first) emit dataChanged(index(first, 0, parent), index(last, 1, parent));
    }

    // Removes the nodes from `keep` on. A node comes after its parent, so those of a kept node's
    // children are the last of its list; the others go with their parents.
    void RemoveFrom(int keep) {
        for (int p = 0; p < keep; ++p) {
            const std::vector<int>& children = At(p).children;
            const auto from = std::lower_bound(children.begin(), children.end(), keep);
            if (from == children.end()) continue;
            const int row = static_cast<int>(from - children.begin());
            beginRemoveRows(IndexOf(p), row, static_cast<int>(children.size()) - 1);
            At(p).children.resize(static_cast<std::size_t>(row));
            endRemoveRows();
        }
        nodes_.resize(static_cast<std::size_t>(keep));
        if (made_.node >= keep) made_ = {};
    }

    std::vector<Node> nodes_;  // nodes_[0] is the invisible root
    std::unordered_map<InfoItem, int> ids_;
    QPointer<QTreeView> view_;
    bool pending_ = false;  // a page written over the old lines, old lines left after kept_
    int kept_ = 1;          // the nodes before it are the page's
    bool busy_ = false;
    bool settleQueued_ = false;
    mutable MadeRow made_;
    mutable long rowsMade_ = 0;
};

QtInfoWindow::QtInfoWindow(QWidget* owner)
    : owner_(owner), model_(std::make_unique<InfoTreeModel>()) {}

QtInfoWindow::~QtInfoWindow() {
    model_->Settle();
    delete dialog_.data();
}

void QtInfoWindow::Initialize(const std::string& title, std::optional<DevicePoint> position) {
    if (!dialog_) {
        dialog_ = new QDialog(owner_, Qt::Tool);
        dialog_->setObjectName("informationWindow");
        tree_ = new QTreeView(dialog_);
        // One height for all rows: the view places a million of them without measuring any.
        tree_->setUniformRowHeights(true);
        tree_->setModel(model_.get());
        model_->SetView(tree_);
        tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        // The labels measured are those in view (not a thousand rows of a long list).
        tree_->header()->setResizeContentsPrecision(0);
        auto* layout = new QVBoxLayout(dialog_);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(tree_);
        dialog_->resize(360, 420);
    }
    dialog_->setWindowTitle(ToQString(title));
    // Docked in the main window, it stays where the dock is.
    if (!dialog_->isWindow()) return;
    if (position) {
        dialog_->move(position->x, position->y);
    } else if (owner_) {
        // Beside the main frame, on its right.
        const QRect frame = owner_->frameGeometry();
        dialog_->move(frame.right() + 8, frame.top());
    }
    // Wholly on the screen, over the frame's edge when there is no room beside it.
    KeepOnScreen(*dialog_);
}

void QtInfoWindow::Show(bool show) {
    if (dialog_) ShowWindowOrDock(*dialog_, show);
}

bool QtInfoWindow::IsVisible() const { return dialog_ && dialog_->isVisible(); }

void QtInfoWindow::Clear() {
    // A page of the window shown is written over the old one; nothing is added to a hidden one.
    if (IsVisible()) {
        model_->BeginPage();
    } else {
        model_->Reset();
    }
    newPage_ = true;
}

QTreeView* QtInfoWindow::Tree() const {
    model_->Settle();
    return tree_;
}

InfoItem QtInfoWindow::Add(InfoItem parent, const std::string& label, const std::string& text,
                           int count, InfoRowFunction rows) {
    if (!IsVisible()) return kInfoRoot;
    const int parentNode = model_->NodeOf(parent);
    if (parentNode < 0) return kInfoRoot;
    const InfoItem id = next_++;
    const InfoTreeModel::Added added =
        model_->Add(parentNode, id, label, text, count, std::move(rows));
    if (label.empty() && !added.takenOver)
        tree_->setFirstColumnSpanned(model_->IndexOf(added.node).row(),
                                     model_->IndexOf(model_->ParentOf(added.node)), true);
    return id;
}

InfoItem QtInfoWindow::AddItem(InfoItem parent, const std::string& label, const std::string& text) {
    return Add(parent, label, text, 0, nullptr);
}

InfoItem QtInfoWindow::AddLines(InfoItem parent, const std::string& label, const std::string& text,
                                int count, InfoRowFunction rows) {
    if (!rows) return Add(parent, label, text, 0, nullptr);
    return Add(parent, label, text, count, std::move(rows));
}

void QtInfoWindow::ExpandOrCollapseAll() {
    if (!dialog_ || !tree_) return;
    model_->Settle();
    const int nodes = model_->NodeCount();
    // A page written since the last call counts as collapsed, as a page of new lines is: it is
    // expanded (the lines the user expanded beyond those stay so).
    bool allExpanded = !newPage_;
    newPage_ = false;
    for (int node = 1; node < nodes && allExpanded; ++node)
        if (model_->ExpandedByAll(node) && !tree_->isExpanded(model_->IndexOf(node)))
            allExpanded = false;
    if (allExpanded) {
        tree_->collapseAll();
        return;
    }
    for (int node = 1; node < nodes; ++node)
        if (model_->ExpandedByAll(node)) tree_->expand(model_->IndexOf(node));
}

long QtInfoWindow::RowsMade() const {
    model_->Settle();
    return model_->RowsMade();
}

}  // namespace platform::qt
