#pragma once
// The safe output file lives with the platform services, so that the settings file is written
// the same way as the documents; this name stays for the writers above it.
#include "platform/safe_output_file.h"
