// A headless machine with a fresh toolkit, for the toolkit's tests.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/headless.h"
#include "platform/machine.h"
#include "platform/toolkit/toolkit.h"

namespace tk_test {

class Headless {
 public:
  explicit Headless(plat::Script script = {},
                    plat::MouseHardware mouse = plat::MouseHardware::kPresent)
      : backend(std::move(script)), machine(backend, mouse), scope(machine) {
    tk::ResetToolkit();
  }
  plat::Script& script() { return backend.script(); }
  // Reads a row after composing, as a person would see it.
  std::string Row(int row, int col = 1, int count = 80) {
    machine.Compose();
    return machine.text.RowText(row, col, count);
  }
  const plat::TextCell& Cell(int row, int col) {
    machine.Compose();
    return machine.text.At(row, col);
  }

  plat::HeadlessBackend backend;
  plat::Machine machine;
  plat::MachineScope scope;
};

}  // namespace tk_test
