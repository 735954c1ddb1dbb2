#pragma once
// The information window: a modeless tool window with a two-column tree (label, text). The
// tree is a view over a model of the window's own, so that the lines a parent makes on demand
// (AddLines) are made only when the view shows them. A page written after Clear with the same
// lines as the one shown (a nudged point's new coordinates) changes only the texts that differ:
// the view repaints just those cells and keeps what was expanded.

#include "platform/info_window.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <memory>

class QDialog;
class QTreeView;

namespace platform::qt {

class InfoTreeModel;

class QtInfoWindow final : public InfoWindowService {
public:
    explicit QtInfoWindow(QWidget* owner = nullptr);
    ~QtInfoWindow() override;

    void Initialize(const std::string& title, std::optional<DevicePoint> position) override;
    bool Exists() const override { return dialog_ != nullptr; }
    void Show(bool show) override;
    bool IsVisible() const override;
    void Clear() override;
    InfoItem AddItem(InfoItem parent, const std::string& label, const std::string& text) override;
    InfoItem AddLines(InfoItem parent, const std::string& label, const std::string& text, int count,
                      InfoRowFunction rows) override;
    void ExpandOrCollapseAll() override;

    // The tree, the page written last complete (the old lines it left out removed).
    QTreeView* Tree() const;
    // The number of lines made on demand so far (each row the view asked for once in a row).
    long RowsMade() const;

private:
    InfoItem Add(InfoItem parent, const std::string& label, const std::string& text, int count,
                 InfoRowFunction rows);

    QPointer<QWidget> owner_;
    QPointer<QDialog> dialog_;
    QTreeView* tree_ = nullptr;
    std::unique_ptr<InfoTreeModel> model_;
    InfoItem next_ = 1;
    bool newPage_ = false;  // cleared since the last ExpandOrCollapseAll
};

}  // namespace platform::qt
