/*
 * Runs registered drawing functions against a device context in the order of their layers.
 * Register fills the sorted list, Draw goes through all of it, and DrawLayers picks out the layers
 * asked for. Both put each function between Save and Restore, so device state changed by one
 * function is put back before the next. When a function throws, Draw turns the exception into text
 * with DescribeFailure and lets Report decide whether it is news, while DrawLayers drops it.
 * Report's two lists last from one paint to the next until ClearReported empties them.
 */
#include "registry/data_set_drawing.h"

#include "core/echo_writer.h"
#include "core/message_boxes.h"
#include "core/text_exception.h"
#include "graphics/graphics.h"
#include "graphics/label_areas.h"
#include "platform/state_reset.h"

#include <algorithm>
#include <exception>

std::vector<std::string> Cpp_DataSetDrawing::reported_;
std::vector<std::string> Cpp_DataSetDrawing::shownFailures_;
DrawFailureDescriber Cpp_DataSetDrawing::describer_ = nullptr;
namespace {
// Hands over ClearReported and not ResetRegistry, so the registered entries and the describer
// outlive this reset.
const platform::StateReset g_dataSetDrawingReset(platform::ResetPhase::DataSetGlobals,
                                                 &Cpp_DataSetDrawing::ClearReported);
}  // namespace

// Built on first use, so a static object in another source file can register before this file's
// own statics exist.
std::vector<Cpp_DataSetDrawing::Entry>& Cpp_DataSetDrawing::Entries() {
    static std::vector<Entry> entries;
    return entries;
}

void Cpp_DataSetDrawing::Register(e_DrawLayer layer, const char* name, DrawLayerFunction function) {
    if (!function) return;
    auto& entries = Entries();
    for (const Entry& e : entries)
        if (e.layer == layer && e.function == function) return;
    // Stable by layer: after the last entry of the same or an earlier layer.
    auto it = std::find_if(entries.begin(), entries.end(), [layer](const Entry& e) {
        // With entries at layers 0, 3 and 8, a new one at 3 goes in before the 8; when no later
        // layer exists, the search gives end() and the entry is appended.
        return static_cast<int>(e.layer) > static_cast<int>(layer);
    });
    entries.insert(it, Entry{layer, name ? name : "drawing", function});
}

void Cpp_DataSetDrawing::ResetRegistry() {
    Entries().clear();
    ClearReported();
    describer_ = nullptr;
}

void Cpp_DataSetDrawing::DrawLayers(const RenderContext& rc, Cpp_Kliven4DataSet& dataSet,
                                    std::span<const e_DrawLayer> layers,
                                    const platform::DeviceRect& rect) {
    platform::DeviceContext* dc = &rc.Dc();
    const s_DrawContextType context{rc, dc, rc.VisibleYMin(), false, rect};
    // A copy, because an insert into the live list during the loop would invalidate its iterators.
    const std::vector<Entry> entries = Entries();
    label_areas::Clear();
    for (const Entry& e : entries) {
        if (std::find(layers.begin(), layers.end(), e.layer) == layers.end()) continue;
        dc->Save();
        try {
            e.function(dataSet, context);
        } catch (...) {}
        dc->Restore();
    }
}

// The bare throw raises the current exception again to find its type, so this must be called while
// a catch block is active; elsewhere it would end the program.
s_DrawFailure Cpp_DataSetDrawing::DescribeFailure() noexcept {
    if (describer_) return describer_();
    try {
        throw;
    } catch (const Cpp_TextException& ex) {
        return {"EXCEPTION: " + ex.Text()};
    } catch (const std::exception& ex) {
        return {std::string("Unexpected error: ") + ex.what()};
    } catch (...) {
        return {"Unexpected error in drawing."};
    }
}

// Listing lines are remembered by name, boxes by text. Two layers failing with the same text give
// two lines and one box; one layer failing with two texts gives one line and two boxes.
bool Cpp_DataSetDrawing::Report(const char* name, const std::string& what) {
    const std::string key = name;
    if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
        reported_.push_back(key);
        try {
            PrintText("Drawing of " + key + " skipped: " + what, true);
        } catch (...) {}
    }
    // The box once per kind of failure, not on every paint.
    if (std::find(shownFailures_.begin(), shownFailures_.end(), what) != shownFailures_.end())
        return false;
    shownFailures_.push_back(what);
    return true;
}

bool Cpp_DataSetDrawing::Draw(const RenderContext& rc, Cpp_Kliven4DataSet& dataSet,
                              double lowestVisibleY, bool clip, int left, int top, int right,
                              int bottom) {
    platform::DeviceContext* dc = &rc.Dc();
    s_DrawContextType context{rc, dc, lowestVisibleY, clip, {left, top, right, bottom}};
    if (clip) dc->SetClipRect(context.rect);
    const std::vector<Entry> entries = Entries();  // a layer may register while drawing
    label_areas::Clear();
    std::vector<std::string> boxes;
    bool clippedAgain = false;
    for (const Entry& e : entries) {
        // Done at the first entry of layer 4 or later, even if layer 4 itself has none. It stands
        // before Save, so the Restore below does not undo it.
        if (clip && !clippedAgain &&
            static_cast<int>(e.layer) >= static_cast<int>(e_DrawLayer::MaterialNumbers)) {
            dc->SetClipRect(context.rect);
            clippedAgain = true;
        }
        dc->Save();
        try {
            e.function(dataSet, context);
        } catch (...) {
            const std::string what = DescribeFailure().text;
            if (Report(e.name, what)) boxes.push_back(what);
        }
        dc->Restore();
    }
    label_areas::KeepDrawn();
    // Shown once the picture is complete.
    for (const std::string& text : boxes) {
        try {
            ShowErrorMessage("KLIVEN Exception", text);
        } catch (...) {}
    }
    return true;
}
