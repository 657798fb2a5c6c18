// The working directory (plat::WorkingDirectory()) as DOS sees it, one
// concern a header: its names (dos_names.h), listings and lookups with the
// directory cache (dos_directory.h), reading (file_reader.h), the safe
// replace (safe_replace.h) and the fault injection of the reliability tests
// (file_faults.h).
#pragma once

#include "platform/dos_directory.h"
#include "platform/dos_names.h"
#include "platform/file_faults.h"
#include "platform/file_reader.h"
#include "platform/safe_replace.h"
