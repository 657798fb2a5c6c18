// StatusForm: the start-up check's progress window. LabMessage says what is
// being done (centred); LabProgress shows a count or a bar of up to 41
// blocks inside its double border. The caller sets everything.
#pragma once

#include <memory>

#include "core/check_sink.h"
#include "toolkit/toolkit.h"
inline constexpr char kProgressBlock = '\xB2';  // CP437 dark shade

std::unique_ptr<tk::Form> CreateStatusForm();
