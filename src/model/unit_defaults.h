#pragma once
// The values of a problem that follow the unit system while the user has not given them: the
// unit weight of water in a crack, the imbalance tolerances and the minimum weight of the
// analysis, the units the nail and geogrid generation start from, and the snap grid of a file
// without one. A data set is made before its file names its units, and the units may change
// while it is open; after either these values are taken again from the current unit system, so
// none is left from the units before.
//
//     ForgetGridBlockRead();
//     dataSet.ReadInputData(...);                 // an SI file: its units line applies
//                                                 // ApplyUnitSystemDefaultsOfFile, so the
//                                                 // listing echoes 9800 for the crack's water
//     ApplyUnitSystemDefaultsAfterRead(dataSet);  // a crack without a unit weight has 9800

class Cpp_Kliven4DataSet;

// As soon as the file being read named its units, before anything of it is echoed: what the
// file has not given takes the defaults of its unit system (the units block's reader calls it),
// so the listing gives the values the problem holds once read.
void ApplyUnitSystemDefaultsOfFile(Cpp_Kliven4DataSet& dataSet);
// After a file was read into the data set: what the file did not give takes the defaults of
// the unit system it named (a geogrid layout's value whose unit index named no length unit its
// length unit); without a grid block the snap grid takes them too.
void ApplyUnitSystemDefaultsAfterRead(Cpp_Kliven4DataSet& dataSet);
// After the units changed from previousUnitSystem: the values still at that system's defaults
// take the current system's (what the document would write as default is kept as default).
void ApplyUnitSystemDefaults(Cpp_Kliven4DataSet& dataSet, int previousUnitSystem);

// Whether a grid block ("GRId settings follow -") was read since ForgetGridBlockRead; the
// block's reader notes it.
void ForgetGridBlockRead();
void NoteGridBlockRead();
bool GridBlockRead();
