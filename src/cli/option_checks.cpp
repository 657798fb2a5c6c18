#include "cli/option_checks.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "interchange/export_formats.h"

namespace cli {
namespace {

// Extensions of pictures, which a text format must not be written under.
constexpr std::array<std::string_view, 8> kPictureExtensions = {"png", "jpg", "jpeg", "gif",
                                                                "bmp", "tif", "tiff", "webp"};

// The model's own files (palette and order file): an export under such a
// name would replace one of them, the source palette itself included.
constexpr std::array<std::string_view, 2> kModelFileExtensions = {"tnp", "ord"};

// The last name's extension in lower case, without the dot; "" when none.
std::string ExtensionOf(std::string_view path) {
  const std::string_view name = path.substr(path.find_last_of('/') + 1);
  const std::size_t dot = name.find_last_of('.');
  if (dot == std::string_view::npos || dot == 0) return "";
  std::string extension(name.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return extension;
}

template <typename Names>
bool Contains(const Names& names, std::string_view word) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

}  // namespace

CLI::Validator OneOf(const std::vector<std::string>& names) {
  std::string allowed;
  std::string shown;  // in the help's option column
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) allowed += i + 1 == names.size() ? " or " : ", ";
    allowed += names[i];
    shown += (i > 0 ? "|" : "") + names[i];
  }
  return CLI::Validator(
      [names, allowed](std::string& value) -> std::string {
        if (Contains(names, value)) return "";
        return "'" + value + "' is not one of " + allowed;
      },
      shown);
}

void CheckOutputExtension(std::string_view out, std::string_view format, std::string_view writer) {
  if (out.empty() || out == "-") return;
  const std::string extension = ExtensionOf(out);
  if (extension.empty() || extension == format) return;
  const bool names_other =
      format == "png" || Contains(interchange::kExportFormatNames, extension) ||
      Contains(kPictureExtensions, extension) || Contains(kModelFileExtensions, extension);
  if (!names_other) return;
  std::string upper(format);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string reason = std::string(writer) + " writes " + upper + ", not ." + extension +
                       "; use a ." + std::string(format) + " name";
  if (Contains(interchange::kExportFormatNames, extension) && writer.starts_with("--format")) {
    reason += " or --format " + extension;
  }
  throw CLI::ValidationError(std::string(out), reason);
}

}  // namespace cli
