// Prints the lines of standard input in the order a sorted list of the
// program shows them, so the end-to-end scripts expect what the list shows.
#include <iostream>
#include <string>

#include "toolkit/toolkit.h"

int main() {
  tk::Form form("Collate");
  tk::ListBox& list = form.Add<tk::ListBox>("Lines");
  list.sorted = true;
  for (std::string line; std::getline(std::cin, line);) list.AddItem(line);
  for (int i = 0; i < list.ListCount(); ++i) std::cout << list.List(i) << "\n";
}
