/*
 * Keeps the current status text and tool tip, and passes prompt and status texts on to the
 * platform services. Prompt texts go straight through and are not stored. A status text is stored
 * first and then sent to the status line if asked; a tool tip is only stored, for GetToolTipText
 * to fetch.
 */
#include "graphics/prompts.h"

#include "core/string_table.h"
#include "platform/services.h"
#include "platform/state_reset.h"

#include <cstdio>

namespace {

std::string g_statusText;
int g_statusId = -1;
std::string g_toolTip;
int g_toolTipId = -1;

void ToFrame(bool view) {
    if (view) platform::Services().StatusLine().SetText(g_statusText);
}

}  // namespace

void ShowPrompt(const std::string& text) { platform::Services().PromptBar().Show(text); }

void ShowPromptResource(int number) {
    if (auto text = LoadStringText(number)) ShowPrompt(*text);
}

void ClearPromptBar() { platform::Services().PromptBar().Hide(); }

// If the string is missing, the old text stays, here and on the status line, but its number is
// already -1.
void SetStatusTextFromId(bool view, int number) {
    g_statusId = -1;
    auto text = LoadStringText(number);
    if (!text) return;
    g_statusId = number;
    g_statusText = *text;
    ToFrame(view);
}

// "Beam" with the resource "Pick a node" gives "Beam - Pick a node"; the number is kept although
// the text is extended.
void SetStatusTextWithSuffix(bool view, int number, const std::string& text) {
    g_statusId = -1;
    auto resource = LoadStringText(number);
    if (!resource) return;
    g_statusId = number;
    g_statusText = text.empty() ? *resource : text + " - " + *resource;
    ToFrame(view);
}

void SetStatusText(bool view, const std::string& text) {
    g_statusText = text;
    g_statusId = -1;
    ToFrame(view);
}

std::string GetStatusText() { return g_statusText; }
int GetStatusTextId() { return g_statusId; }

// Unlike the status text, a missing string keeps its number and shows a placeholder.
void SetToolTipFromId(int number) {
    g_toolTipId = number;
    auto text = LoadStringText(number);
    g_toolTip = text ? *text : "Tool tip resource missing";
}

void SetToolTipText(const std::string& text) {
    g_toolTip = text;
    g_toolTipId = -1;
}

void ClearToolTip() {
    g_toolTip.clear();
    g_toolTipId = -1;
}

// With no tool tip, text is left untouched.
bool GetToolTipText(std::string& text) {
    if (g_toolTip.empty()) return false;
    text = g_toolTip;
    return true;
}

int GetToolTipId() { return g_toolTipId; }

void SetCoordinateToolTip(double x, double y, int coordinateDecimals) {
    // Decimals outside 0 to 15 fall back to 2. snprintf cuts very long numbers to the buffer.
    if (coordinateDecimals < 0 || coordinateDecimals > 15) coordinateDecimals = 2;
    char a[64], b[64], text[160];
    std::snprintf(a, sizeof a, "%1.*f", coordinateDecimals, x);
    std::snprintf(b, sizeof b, "%1.*f", coordinateDecimals, y);
    std::snprintf(text, sizeof text, "X: %s , Y: %s", a, b);
    SetToolTipText(text);
}

void ResetPrompts() {
    g_statusText.clear();
    g_statusId = -1;
    g_toolTip.clear();
    g_toolTipId = -1;
}
const platform::StateReset g_promptsReset(platform::ResetPhase::Graphics, &ResetPrompts);
