// Placeholder: writes blank glyphs. (Replaced by the real font extraction.)
#include <cstdio>
int main(int argc, char** argv) {
  if (argc < 3) return 2;
  FILE* out = std::fopen(argv[2], "w");
  if (!out) return 1;
  std::fprintf(out, "#include \"platform/font.h\"\nnamespace plat {\nconst std::uint8_t kFont8x8[256][8] = {};\n}\n");
  return std::fclose(out) == 0 ? 0 : 1;
}
