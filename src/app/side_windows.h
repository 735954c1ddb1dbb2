#pragma once
// The windows beside the drawing: the "Show" palette and the information window. At start
// neither covers the main window's tool bar or drawing: where the screen has room they float
// beside the main window, which is narrowed to leave it; otherwise they are docked at its edges
// (the palette on the right, the information window at the bottom), and the user can float
// them again. Each is held in a dock widget either way; where the user left them (docked or
// floating, and the main window's own place) is kept in the settings when the window closes
// and taken again at the next start.

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace app {

class MainFrame;

// The places of the main window and its two side windows at start, frames included.
struct s_SideWindowPlan {
    bool beside = false;  // false: both docked at the main window's edges
    QRect frame, palette, info;
};

// Where the windows go on the available area: the main window needs the width of its whole
// tool bar (frame included), the side windows their frame sizes; `margin` is kept from the
// area's edges. The main window fills the rest of the area's width, the palette stands at its
// right, the information window at the palette's right, both at its top.
s_SideWindowPlan PlanSideWindows(const QRect& area, int margin, int frameNeeds,
                                 const QSize& palette, const QSize& info);

// Puts the palette and the information window (the frame's child "informationWindow", made by
// the frame's first update) in their docks and places them, and the main window, as planned for
// its screen, or as the settings keep them. At start, once the frame is shown and updated.
void ArrangeSideWindows(MainFrame& frame);

// The frame margins (title bar and borders) that the window system reports once it has framed
// the main window: where ArrangeSideWindows placed the windows without them, at the first start,
// they are placed again so that their frames lie on the available area. Called by the frame's
// own watch on its events; nothing once placed so (or when the settings kept the placement).
void FrameMarginsKnown(MainFrame& frame, const QMargins& margins);

// Writes where the main window and its side windows are to the settings; nothing before
// ArrangeSideWindows. From ArrangeSideWindows on, each move, resize or change of state of the
// windows writes it too (into the settings held, written at the next flush), so that an ending
// by a signal keeps the placement as the close does.
void SaveSideWindowPlacement(MainFrame& frame);

// The placement is no longer written as the windows change (the frame goes: what its end does to
// the windows is no placement of the user's).
void StopKeepingPlacement(MainFrame& frame);

}  // namespace app
