// bare_window: the least an SDL2 program can do to show our window: open
// it the way palmaker does (same title, size, flags, renderer and texture),
// present one 640 x 480 frame, then sleep on events until it is closed,
// redrawing the frame with its bands swapped at each key press (the
// baseline of the key-latency figure). The benchmarks compare palmaker
// against it. With
// PALMAKER_BENCH=1 it announces its first present on stderr, as palmaker
// does.
#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main(int, char**) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  constexpr int kWidth = 640;
  constexpr int kHeight = 480;
  SDL_Window* window = SDL_CreateWindow(
      "Tarnel Computer Model Palette Maker", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
      kWidth * 2, kHeight * 2, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, 0) : nullptr;
  SDL_Texture* texture = renderer ? SDL_CreateTexture(renderer, SDL_PIXELFORMAT_XRGB8888,
                                                      SDL_TEXTUREACCESS_STREAMING, kWidth, kHeight)
                                  : nullptr;
  if (!texture) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }

  // A picture that is not all black: grey bands.
  std::vector<std::uint32_t> pixels(kWidth * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      pixels[y * kWidth + x] = ((x / 40 + y / 40) % 2) ? 0x00A8A8A8u : 0x00545454u;
  SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  SDL_RenderPresent(renderer);

  const char* bench = std::getenv("PALMAKER_BENCH");
  if (bench && std::strcmp(bench, "1") == 0) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::fprintf(
        stderr, "first present at %lld ms\n",
        static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count()));
  }

  SDL_Event event;
  bool open = true;
  while (open && SDL_WaitEvent(&event)) {
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
    if (event.type == SDL_KEYDOWN) {
      for (std::uint32_t& p : pixels) p ^= 0x00FCFCFCu;  // the bands swap shades
      SDL_UpdateTexture(texture, nullptr, pixels.data(), kWidth * 4);
    }
    if (event.type == SDL_KEYDOWN ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)) {
      SDL_RenderClear(renderer);
      SDL_RenderCopy(renderer, texture, nullptr, nullptr);
      SDL_RenderPresent(renderer);
    }
  }
  SDL_DestroyTexture(texture);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
