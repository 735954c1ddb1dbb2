#pragma once
// Graph windows in Qt: a modeless tool window per graph-window object, drawing one or more
// graphs side by side (each with its point sets, symbols, colours, axis titles, an optional
// fixed vertical range and the text shown while it has no data) with QPainter.

#include "platform/graph_window.h"

#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QDialog;

namespace platform::qt {

// What one graph shows.
struct GraphContent {
    GraphSetup setup;
    GraphDataTable table;
    std::array<GraphAxisInfo, 2> axes;  // horizontal, vertical
    struct DataSet {
        std::string name;
        std::vector<GraphPoint> points;
        GraphDataParameters parameters;
    };
    std::map<int, DataSet> sets;
};

// A text of a graph as it is laid out: its words, the box it fills in the graph widget (upright
// for a text that reads upwards) and the frame of its graph, which holds it whole.
struct GraphText {
    QString text;
    QRect box;
    QRect graph;
    bool upright = false;
};

class GraphWidget final : public QWidget {
public:
    explicit GraphWidget(QWidget* parent = nullptr);
    std::vector<GraphContent>& Graphs() { return graphs_; }
    // The five tick values of an axis from minimum to maximum, in plain decimals (never
    // scientific notation), with the decimals the step between them needs.
    static QStringList TickTexts(double minimum, double maximum);
    const std::vector<GraphContent>& Graphs() const { return graphs_; }
    // Every text of the graphs as they are drawn at the widget's size.
    std::vector<GraphText> Texts() const;
    // The least size at which every text of the graphs is whole, no two of them touch and the
    // window's title is whole in its title bar.
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The frame of each graph at the widget's size.
    std::vector<QRect> Frames() const;
    void DrawGraph(QPainter& painter, const QRect& frame, const GraphContent& graph) const;
    std::vector<GraphContent> graphs_;
};

// Marks a control of a window that a user needs while its graphs are shown (the choice the graph
// shows, the list that picks what it shows, OK and Cancel): a graph that cannot stand beside the
// window hides any other of its fields before it hides one of these.
void KeepInViewOfGraphs(QWidget& control);

// The service: each Create makes one window object (its window is owned by the object), a tool
// window of the owner, or of the modal dialog that runs when it is made. Where the user moved
// one of its graphs, the next ones stand, for as long as the service lives.
class QtGraphWindow final : public GraphWindowService {
public:
    explicit QtGraphWindow(QWidget* owner = nullptr) : owner_(owner) {}
    std::unique_ptr<GraphWindow> Create() override;

private:
    QPointer<QWidget> owner_;
    std::shared_ptr<std::optional<QRect>> usersPlace_ = std::make_shared<std::optional<QRect>>();
};

}  // namespace platform::qt
