/*
 * Moves the program's settings between memory and the application profile, with one bool choosing
 * the direction: true reads, false writes. Loading and saving go through the same four exchange
 * calls, so a setting group added to one belongs in the other too.
 */
#include "app/preferences_startup.h"

#include "core/preferences.h"
#include "core/units.h"
#include "graphics/graphic_grid.h"
#include "loads/distributed_load_data.h"
#include "loads/line_load.h"
#include "loads/reinforcement_line.h"
#include "model/data_sets.h"
#include "model/writer.h"
#include "platform/services.h"

namespace app {

namespace {

// The loads' and reinforcement's display and scale settings of the data set (or the defaults).
void ExchangeLoadSettings(Cpp_Kliven4DataSet* dataSet, bool read) {
    // Without a data set both list pointers are null, and the call is still made.
    Cpp_DistributedLoadData::ReadWriteProfileSettings(
        dataSet ? dataSet->DistributedLoads(1) : nullptr,
        dataSet ? dataSet->DistributedLoads(2) : nullptr, read);
    Cpp_LineLoadList::SavePreferences(dataSet ? dataSet->LineLoads(1) : nullptr,
                                      dataSet ? dataSet->LineLoads(2) : nullptr, read);
    Cpp_ReinforcementLineList::SavePreferences(dataSet ? dataSet->ReinforcementLines() : nullptr,
                                               read);
}

}  // namespace

bool LoadPreferences() {
    Cpp_KlivenSettings::ReadWritePreferences(true);
    Cpp_GraphicGrid::ExchangeSettings(true);
    ReadWriteUnitSystem(true);
    // Null even if a data set is current, so its loads are not handed to the read.
    ExchangeLoadSettings(nullptr, true);
    // The result is constant, so it tells a caller nothing about the reads.
    return true;
}

bool SavePreferences() {
    ExchangeLoadSettings(Cpp_Kliven4Data::CurrentDataSetOrNull(), false);
    Cpp_GraphicGrid::ExchangeSettings(false);
    Cpp_KlivenSettings::ReadWritePreferences(false);
    ReadWriteUnitSystem(false);
    // Comes last so that it follows all four exchanges; its result alone decides the return value.
    return platform::Services().Profile().Flush();
}

std::string PreferencesWriteFailure() {
    const platform::ProfileService& profile = platform::Services().Profile();
    // The fallback keeps the parentheses below from being empty when no reason is recorded.
    const std::string why = profile.FlushFailure().empty()
                                ? std::string("they could not be written")
                                : profile.FlushFailure();
    if (profile.File().empty()) return "Unable to write the preferences (" + why + ").";
    return FileNotWrittenText("Unable to write the preferences to", profile.File(), why);
}

}  // namespace app
