// main() of the test programs without Qt.
#include "editing/kinds/families.h"
#include "editing/tools/tool_registration.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

// Normalises inherited signals first, registers tools and selection kinds once for the whole
// process, then runs the tests and returns GoogleTest's status.
int main(int argc, char* argv[]) {
    testsupport::DefaultSignalsAsFromAShell();
    ::testing::InitGoogleTest(&argc, argv);
    RegisterTools();
    RegisterSelectionKinds();
    testsupport::InstallStateReset();
    return RUN_ALL_TESTS();
}
