#pragma once
// The sample product file now lives with the other sample files.
#include "platform/ui/testing/sample_files.hpp"
