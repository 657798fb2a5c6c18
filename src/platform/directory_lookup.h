// Name lookups for the platform's own file units (the reader and the safe
// replace), as dos_directory.h describes them.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

// The entry a valid name resolves to: its spelling, whether it is a regular
// file, and the directory it was found in when that is held open.
struct Resolved {
  std::string name;
  bool regular = false;
  std::shared_ptr<const int> dir_fd;
};

// The entry `name` (a valid DOS name) resolves to, without regard to case:
// from a live cache's reading when it has one, else by trying its spellings,
// and only when they miss from a reading of the directory.
std::optional<Resolved> Resolve(std::string_view name);

// A lookup that copies nothing held elsewhere, for opening: the entry
// `name` resolves to as Resolve finds it, its spelling held here and ended
// by a zero byte, and the live cache's descriptor of the directory it was
// found in (valid until the next lookup, listing or write), or -1: open it
// by PathOf. nullopt also for a name that is not a valid 8.3 name.
struct FoundEntry {
  std::array<char, 13> spelling{};
  bool regular = false;
  int dir_fd = -1;
};
std::optional<FoundEntry> FindEntry(std::string_view name);

// The working directory's path of an entry.
std::string PathOf(std::string_view spelling);

// A write created an entry in the working directory: a live cache reads it
// again at its next lookup.
void NoteEntryAdded();

}  // namespace plat
