#include "platform/qt/qt_info_window.h"

#include "platform/qt/qt_text.h"
#include "platform/qt/screen_placement.h"

#include <QAbstractItemModel>
#include <QDialog>
#include <QHeaderView>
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
class InfoTreeModel final : public QAbstractItemModel {
public:
    InfoTreeModel() { nodes_.emplace_back(); }

    void Clear() {
        beginResetModel();
        nodes_.clear();
        nodes_.emplace_back();
        ids_.clear();
        made_ = {};
        endResetModel();
    }

    // The node of a handle: 0 (the root) for kInfoRoot or a handle of an earlier page; -1 for
    // a node whose lines are made on demand (nothing goes under it).
    int NodeOf(InfoItem item) const {
        if (item == kInfoRoot) return 0;
        const auto it = ids_.find(item);
        if (it == ids_.end()) return 0;
        return nodes_[static_cast<std::size_t>(it->second)].rows ? -1 : it->second;
    }

    // Appends a node under the parent node; count and rows for lines made on demand.
    int Add(int parent, InfoItem id, const std::string& label, const std::string& text, int count,
            InfoRowFunction rows) {
        Node node;
        node.parent = parent;
        node.label = ToQString(label);
        node.text = ToQString(text);
        node.count = rows ? std::max(count, 0) : 0;
        node.rows = std::move(rows);
        const int number = static_cast<int>(nodes_.size());
        const int row = static_cast<int>(At(parent).children.size());
        node.row = row;
        beginInsertRows(IndexOf(parent), row, row);
        nodes_.push_back(std::move(node));
        At(parent).children.push_back(number);
        ids_[id] = number;
        endInsertRows();
        return number;
    }

    QModelIndex IndexOf(int node) const {
        if (node <= 0) return {};
        return createIndex(At(node).row, 0, static_cast<quintptr>(node));
    }
    bool TextOnly(int node) const { return At(node).label.isEmpty(); }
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
        if (!child.isValid()) return {};
        if (child.internalId() & kMadeBit)
            return IndexOf(static_cast<int>(child.internalId() & ~kMadeBit));
        return IndexOf(At(static_cast<int>(child.internalId())).parent);
    }

    int rowCount(const QModelIndex& parent) const override {
        if (parent.column() > 0) return 0;
        const int node = parent.isValid() ? NodeOfIndex(parent) : 0;
        if (node < 0) return 0;
        const Node& n = At(node);
        return n.rows ? n.count : static_cast<int>(n.children.size());
    }

    int columnCount(const QModelIndex&) const override { return 2; }

    QVariant data(const QModelIndex& index, int role) const override {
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

    std::vector<Node> nodes_;  // nodes_[0] is the invisible root
    std::unordered_map<InfoItem, int> ids_;
    mutable MadeRow made_;
    mutable long rowsMade_ = 0;
};

QtInfoWindow::QtInfoWindow(QWidget* owner)
    : owner_(owner), model_(std::make_unique<InfoTreeModel>()) {}

QtInfoWindow::~QtInfoWindow() { delete dialog_.data(); }

void QtInfoWindow::Initialize(const std::string& title, std::optional<DevicePoint> position) {
    if (!dialog_) {
        dialog_ = new QDialog(owner_, Qt::Tool);
        dialog_->setObjectName("informationWindow");
        tree_ = new QTreeView(dialog_);
        // One height for all rows: the view places a million of them without measuring any.
        tree_->setUniformRowHeights(true);
        tree_->setModel(model_.get());
        tree_->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        // The labels measured are those in view (not a thousand rows of a long list).
        tree_->header()->setResizeContentsPrecision(0);
        auto* layout = new QVBoxLayout(dialog_);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->addWidget(tree_);
        dialog_->resize(360, 420);
    }
    dialog_->setWindowTitle(ToQString(title));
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
    if (!dialog_) return;
    if (show) {
        dialog_->show();
    } else {
        dialog_->hide();
    }
}

bool QtInfoWindow::IsVisible() const { return dialog_ && dialog_->isVisible(); }

void QtInfoWindow::Clear() { model_->Clear(); }

InfoItem QtInfoWindow::Add(InfoItem parent, const std::string& label, const std::string& text,
                           int count, InfoRowFunction rows) {
    if (!IsVisible()) return kInfoRoot;
    const int parentNode = model_->NodeOf(parent);
    if (parentNode < 0) return kInfoRoot;
    const InfoItem id = next_++;
    const int node = model_->Add(parentNode, id, label, text, count, std::move(rows));
    if (label.empty())
        tree_->setFirstColumnSpanned(model_->IndexOf(node).row(),
                                     model_->IndexOf(model_->ParentOf(node)), true);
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
    const int nodes = model_->NodeCount();
    bool allExpanded = true;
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

long QtInfoWindow::RowsMade() const { return model_->RowsMade(); }

}  // namespace platform::qt
