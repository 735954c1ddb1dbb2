#pragma once
// The cursor mode: which step of which tool the mouse handling is in (0: no step under way;
// 2 and 3 the corners of a zoom box, 6 zoom in, 7 zoom out; other values chosen by the tools),
// the mode to return to after a temporary one, and the two pixel points of rubber bands.
//
//     CursorModeState& modes = context.Cursor();
//     modes.Set(42);  ...  if (modes.Mode() == 42) ...;  modes.Set(0);
//
// The view's input keeps one state (ProgramCursorModes); the tools reach it through their
// context, a test may give its context a state of its own. The free functions below act on the
// program's. The prompt-text holder (selection and editing) and the view's cursor are reached
// through hooks that those owners install; without them only the mode itself changes.

#include <functional>

struct s_PixelPoint {
    int x = 0;
    int y = 0;
};

// What the user interface does at a change of mode; a hook left empty does nothing.
struct s_CursorModeHooks {
    std::function<void(int stringId, bool save)> loadPromptText = [](int, bool) {};
    std::function<void()> restorePromptText = [] {};
    std::function<void()> setArrowCursor = [] {};
};

class CursorModeState {
public:
    int Mode() const { return mode_; }
    // Leaving 6 or 7 for 0 restores the arrow cursor; mode 0 restores the saved prompt text;
    // modes 2, 3, 6 and 7 load the zoom prompts 510 to 513 (saving the held text first, except
    // 3).
    void Set(int mode);
    // Restores the prompt text and sets mode 0 (a click in the view, a file read).
    void Reset();
    int Saved() const { return saved_; }
    void SetSaved(int mode) { saved_ = mode; }

    s_PixelPoint BandStart() const { return start_; }
    void SetBandStart(int x, int y) { start_ = {x, y}; }
    s_PixelPoint BandEnd() const { return end_; }
    void SetBandEnd(int x, int y) { end_ = {x, y}; }

    void SetHooks(s_CursorModeHooks hooks);
    // Mode 0, nothing saved, the rubber-band points at 0 and no hooks, without calling any hook.
    void Clear();

private:
    int mode_ = 0;
    int saved_ = 0;
    s_PixelPoint start_, end_;
    s_CursorModeHooks hooks_;
};

// The state of the program's view.
CursorModeState& ProgramCursorModes();

int GetCursorMode();
void SetCursorMode(int mode);
void ResetCursorMode();
int GetSavedCursorMode();
void SetSavedCursorMode(int mode);

s_PixelPoint GetRubberBandStart();
void SetRubberBandStart(int x, int y);
s_PixelPoint GetRubberBandEnd();
void SetRubberBandEnd(int x, int y);

void SetCursorModeHooks(s_CursorModeHooks hooks);
// The program's state cleared (the program-wide reset).
void ResetCursorModeState();
