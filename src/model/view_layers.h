#pragma once
// Painting the problem view in parts: the picture of the data (the axes, the data set, the
// construction items and the grid), which the view keeps between paints, and the marks the screen
// draws over that picture (selection marks, navigation figures, tool feedback).

#include "graphics/graphics.h"
#include "platform/device_context.h"

class Cpp_Kliven4DataSet;

// Placement: nothing drawn, only what the drawings place for the window laid out for it (the
// material labels), as a whole drawing lays it out before the layers.
enum class e_ViewLayers { All, Data, Marks, Placement };

// PaintProblemView (model/view_painting.h) drawing only the given layers, on the picture's own
// mapping. Never throws.
void PaintProblemViewLayers(platform::DeviceContext& dc, Cpp_Graphics::ViewMapping& mapping,
                            const platform::DeviceRect& rect, Cpp_Kliven4DataSet* dataSet,
                            int outputMode, int unitSystem, e_ViewLayers layers);
