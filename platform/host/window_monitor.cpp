/*
 * Shows the machine's screen in an SDL window, feeds the window's keys and pointer to the machine
 * and plays its speaker as a square wave. The centre is Pump: it drains SDL's events into the
 * machine's input queue, then brings tone, title and picture up to date from the shared block.
 * Service calls it at most once a millisecond, and the rest methods tell how long the window can
 * sleep without showing a change late. Apart from the audio callback, which shares a few fields of
 * Sdl, the code here takes no locks and expects one thread.
 */
#include "platform/host/window_monitor.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "platform/host/keyboard.h"
#include "platform/host/picture_place.h"
#include "platform/host/screen.h"
#include "platform/host/sdl_library.h"
#include "platform/host/shot.h"
#include "platform/host/window_devices.h"
#include "platform/pc/cp866.h"
#include "platform/pc/input_event.h"

namespace host {
namespace {

constexpr int kOpeningWidth = 640;  // the window at first: twice 640x480 (4:3), or once
constexpr int kOpeningHeight = 480;
constexpr int kOpeningScale = 2;
constexpr int64_t kNsPerMs = 1000000;
constexpr int64_t kPumpEveryNs = kNsPerMs;
constexpr int64_t kPresentEveryNs = 1000000000 / 60;
// Half a cycle each: the cursor turns every 267 ms and blinking characters every 533 ms, about
// half as often.
constexpr int64_t kCursorHalfNs = 267 * kNsPerMs;
constexpr int64_t kBlinkHalfNs = 533 * kNsPerMs;
constexpr int64_t kLongestRestMs = 1000;
constexpr int kSampleRate = 44100;
// About an eighth of the 16-bit range, as a full-scale square wave would be very loud.
constexpr int16_t kAmplitude = 4000;
// The window's own keys.
constexpr SDL_Scancode kFullscreenKey = SDL_SCANCODE_RETURN;  // with Alt
constexpr SDL_Scancode kShotKey = SDL_SCANCODE_F12;
constexpr char kShotName[] = "tavolin";

struct NamedScancode {
  SDL_Scancode scancode;
  NamedKey key;
};

// The size must match the list: spare entries would be zero-filled and so match
// SDL_SCANCODE_UNKNOWN.
constexpr std::array<NamedScancode, 41> kNamedScancodes = {{
    {SDL_SCANCODE_RETURN, NamedKey::Enter}, {SDL_SCANCODE_ESCAPE, NamedKey::Esc},
    {SDL_SCANCODE_SPACE, NamedKey::Space}, {SDL_SCANCODE_TAB, NamedKey::Tab},
    {SDL_SCANCODE_BACKSPACE, NamedKey::Backspace}, {SDL_SCANCODE_INSERT, NamedKey::Ins},
    {SDL_SCANCODE_DELETE, NamedKey::Del}, {SDL_SCANCODE_HOME, NamedKey::Home},
    {SDL_SCANCODE_END, NamedKey::End}, {SDL_SCANCODE_PAGEUP, NamedKey::PgUp},
    {SDL_SCANCODE_PAGEDOWN, NamedKey::PgDn}, {SDL_SCANCODE_UP, NamedKey::Up},
    {SDL_SCANCODE_DOWN, NamedKey::Down}, {SDL_SCANCODE_LEFT, NamedKey::Left},
    {SDL_SCANCODE_RIGHT, NamedKey::Right}, {SDL_SCANCODE_F1, NamedKey::F1},
    {SDL_SCANCODE_F2, NamedKey::F2}, {SDL_SCANCODE_F3, NamedKey::F3},
    {SDL_SCANCODE_F4, NamedKey::F4}, {SDL_SCANCODE_F5, NamedKey::F5},
    {SDL_SCANCODE_F6, NamedKey::F6}, {SDL_SCANCODE_F7, NamedKey::F7},
    {SDL_SCANCODE_F8, NamedKey::F8}, {SDL_SCANCODE_F9, NamedKey::F9},
    {SDL_SCANCODE_F10, NamedKey::F10}, {SDL_SCANCODE_KP_0, NamedKey::KP0},
    {SDL_SCANCODE_KP_1, NamedKey::KP1}, {SDL_SCANCODE_KP_2, NamedKey::KP2},
    {SDL_SCANCODE_KP_3, NamedKey::KP3}, {SDL_SCANCODE_KP_4, NamedKey::KP4},
    {SDL_SCANCODE_KP_5, NamedKey::KP5}, {SDL_SCANCODE_KP_6, NamedKey::KP6},
    {SDL_SCANCODE_KP_7, NamedKey::KP7}, {SDL_SCANCODE_KP_8, NamedKey::KP8},
    {SDL_SCANCODE_KP_9, NamedKey::KP9}, {SDL_SCANCODE_KP_PLUS, NamedKey::KPPlus},
    {SDL_SCANCODE_KP_MINUS, NamedKey::KPMinus}, {SDL_SCANCODE_KP_MULTIPLY, NamedKey::KPStar},
    {SDL_SCANCODE_KP_DIVIDE, NamedKey::KPSlash}, {SDL_SCANCODE_KP_ENTER, NamedKey::KPEnter},
    {SDL_SCANCODE_KP_PERIOD, NamedKey::KPDot},
}};

// Keys that type text of their own (which the text input then repeats).
bool NamedKeyTypesText(NamedKey k) {
  // Leans on the order of NamedKey: the keys from KP0 on must be the keypad's. With Num Lock off a
  // keypad key may bring no text; the flag set for it is then cleared by the next key-down or at
  // the end of the pump.
  return k == NamedKey::Space || (k >= NamedKey::KP0 && k != NamedKey::KPEnter);
}

struct ScancodeScan {
  SDL_Scancode scancode;
  uint8_t scan;
};

// By the key's place, not its legend: the key at A gives 0x1E under a Russian layout too, and the
// character itself comes from the text input.
constexpr std::array<ScancodeScan, 47> kCharacterScancodes = {{
    {SDL_SCANCODE_GRAVE, 0x29}, {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05}, {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, 0x0B}, {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D}, {SDL_SCANCODE_Q, 0x10}, {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12}, {SDL_SCANCODE_R, 0x13}, {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15}, {SDL_SCANCODE_U, 0x16}, {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18}, {SDL_SCANCODE_P, 0x19}, {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B}, {SDL_SCANCODE_BACKSLASH, 0x2B}, {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F}, {SDL_SCANCODE_D, 0x20}, {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22}, {SDL_SCANCODE_H, 0x23}, {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25}, {SDL_SCANCODE_L, 0x26}, {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28}, {SDL_SCANCODE_Z, 0x2C}, {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E}, {SDL_SCANCODE_V, 0x2F}, {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31}, {SDL_SCANCODE_M, 0x32}, {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34}, {SDL_SCANCODE_SLASH, 0x35},
}};

struct ModifierScancode {
  SDL_Scancode scancode;
  ModifierKey key;
};

// The two Shift keys stay distinct, while left and right Ctrl, and left and right Alt, are one key
// to the machine.
constexpr std::array<ModifierScancode, 9> kModifierScancodes = {{
    {SDL_SCANCODE_LSHIFT, kLeftShiftKey}, {SDL_SCANCODE_RSHIFT, kRightShiftKey},
    {SDL_SCANCODE_LCTRL, kCtrlKey}, {SDL_SCANCODE_RCTRL, kCtrlKey},
    {SDL_SCANCODE_LALT, kAltKey}, {SDL_SCANCODE_RALT, kAltKey},
    {SDL_SCANCODE_CAPSLOCK, kCapsLockKey}, {SDL_SCANCODE_NUMLOCKCLEAR, kNumLockKey},
    {SDL_SCANCODE_SCROLLLOCK, kScrollLockKey},
}};

// Serves each table whose entries have a `scancode`. The pointer goes into the table itself, so it
// stays valid as long as the table does.
template <typename Table>
auto Find(const Table& table, SDL_Scancode scancode) -> const typename Table::value_type* {
  for (const auto& entry : table)
    if (entry.scancode == scancode) return &entry;
  return nullptr;
}

// The KMOD masks cover the left and the right key; lock states are left out.
uint8_t ModifiersOf(Uint16 mod) {
  return uint8_t(((mod & KMOD_SHIFT) ? kShift : 0) | ((mod & KMOD_CTRL) ? kCtrl : 0) |
                 ((mod & KMOD_ALT) ? kAlt : 0));
}

// What the picture on the window depends on besides the screen's generation.
struct View {
  uint32_t generation;
  bool text;
  uint8_t cursorColumn, cursorRow, cursorStart, cursorEnd;
  uint16_t pageStart;
  BlinkPhase phase;
  // Equal views need no new present, so a field left out here would let its change go undrawn.
  bool operator==(const View& o) const {
    return generation == o.generation && text == o.text && cursorColumn == o.cursorColumn &&
           cursorRow == o.cursorRow && cursorStart == o.cursorStart && cursorEnd == o.cursorEnd &&
           pageStart == o.pageStart && phase.cursorOn == o.phase.cursorOn &&
           phase.charactersOn == o.phase.charactersOn;
  }
};

View ViewOf(const pc::SharedBlock& s, int64_t ns) {
  View v{};
  v.generation = s.ega.generation;
  v.text = InTextMode(s);
  // In graphics mode the other fields stay zero, so that cursor moves and blink turns cause no
  // redraw.
  if (!v.text) return v;
  // The BIOS data area holds the active page at 0x462 and a column and row byte for each of eight
  // pages from 0x450: page 2 has its column at 0x454 and its row at 0x455. The mask keeps the
  // index within those pairs.
  const uint8_t page = s.low[0x462] & 7;
  v.cursorColumn = s.low[0x450 + 2 * page];
  v.cursorRow = s.low[0x451 + 2 * page];
  v.cursorStart = s.bios.cursorStart;
  v.cursorEnd = s.bios.cursorEnd;
  // A little-endian word, low byte first.
  v.pageStart = uint16_t(s.low[0x44E] | s.low[0x44F] << 8);
  // Both start in the "on" half. At 300 ms the cursor is off (300 / 267 is 1) and the characters
  // are still on (300 / 533 is 0).
  v.phase = BlinkPhase{(ns / kCursorHalfNs) % 2 == 0, (ns / kBlinkHalfNs) % 2 == 0};
  return v;
}

// Which captions the title shows: they change with the foreground program and when one is set.
struct TitleKey {
  uint32_t captions;
  uint8_t foreground;
  bool operator==(const TitleKey&) const = default;
};

std::string DisplayName(const std::string& driver) {
  const char* name = std::getenv(driver == "wayland" ? "WAYLAND_DISPLAY" : "DISPLAY");
  return std::string(driver == "wayland" ? "the Wayland display \"" : "the display \"") + (name ? name : "") + "\"";
}

}  // namespace

// Owns the window, renderer, texture and audio device, and holds the input state between events.
// The audio callback runs on SDL's thread and touches only toneDivisor, phase and sampleRate.
struct WindowMonitor::Sdl {
  const SdlLibrary& lib;
  const pc::Scale scale;
  const std::string shotsDir;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_AudioDeviceID audio = 0;
  int sampleRate = kSampleRate;
  std::atomic<uint32_t> toneDivisor{0};  // 0: silent; else the divisor (65536 for 0)
  double phase = 0;                      // of the wave, audio thread only

  // Used only when the texture's rows are padded, see Present.
  std::vector<uint32_t> pixels = std::vector<uint32_t>(kScreenPixels);
  int64_t lastPumpNs = 0;
  int64_t lastPresentNs = 0;
  // Empty until the first present, and left as it was when a present fails, so that the picture
  // stays owed.
  std::optional<View> presented;
  bool exposed = true;
  Place place;                      // of the picture, in output pixels
  int windowWidth = 1, windowHeight = 1, outputWidth = 1, outputHeight = 1;
  std::optional<TitleKey> titled;

  // The key-down cannot be queued before its character is known, so its scan code waits here for
  // Text.
  uint8_t pendingScan = 0;   // a character key went down; its text follows
  bool swallowText = false;  // a key composed from its key-down; its text follows
  std::vector<SDL_Scancode> windowKeysDown;  // their key-ups are the window's too
  // The latest place not yet queued: a run of motions between two other events becomes one pointer
  // event.
  std::optional<std::pair<int16_t, int16_t>> motion;
  int16_t pointerX = 0, pointerY = 0;
  uint8_t buttons = 0;
  // Whether the current Pump has queued input; Pump clears it first and returns it.
  bool queued = false;

  Sdl(const SdlLibrary& library, const pc::Settings& settings)
      : lib(library), scale(settings.scale), shotsDir(settings.shotsDir) {}

  // SDL itself is not shut down: the program ends right after, and the system libraries SDL
  // loaded stay mapped, so that the leak checker can name what they leave behind.
  ~Sdl() {
    // Audio goes first, since its callback reads this object. Then each thing goes before the one
    // it was made from: texture, renderer, window.
    if (audio) lib.SDL_CloseAudioDevice(audio);
    if (texture) lib.SDL_DestroyTexture(texture);
    if (renderer) lib.SDL_DestroyRenderer(renderer);
    if (window) lib.SDL_DestroyWindow(window);
  }

  // Starts SDL's video on a driver that shows a window; its name.
  std::string StartVideo(const VideoDrivers& drivers) {
    // Gathers a reason for each driver that fails, for example: cannot open the display ":0"; nor
    // the Wayland display "wayland-0".
    std::string why;
    bool started = false;
    if (drivers.fromEnvironment) {
      started = lib.SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      if (!started) why = std::string("SDL_VIDEODRIVER: ") + lib.SDL_GetError();
    }
    for (const std::string& name : drivers.names) {
      // Over an empty SDL_VIDEODRIVER too, which SDL would take as its own choice.
      lib.SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, name.c_str(), SDL_HINT_OVERRIDE);
      started = lib.SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
      if (started) break;
      why += (why.empty() ? "cannot open " : "; nor ") + DisplayName(name);
    }
    if (!started) throw WindowUnavailable(why);
    // The driver that really started is checked, since a list in SDL_VIDEODRIVER may have ended on
    // one that shows nothing.
    const char* driver = lib.SDL_GetCurrentVideoDriver();
    if (ShowsNothing(driver))
      throw WindowUnavailable(std::string("SDL's ") + (driver ? driver : "unknown") + " video driver shows no window");
    return driver;
  }

  // The window opens at twice 640x480, or at once when the display has no room for that.
  int OpeningScale() {
    SDL_Rect usable{};
    if (lib.SDL_GetDisplayUsableBounds(0, &usable) != 0) return kOpeningScale;
    // Twice needs 1280x960 usable pixels: a 1366x728 area is wide enough but too low, so the
    // window opens at 640x480. An unknown area is taken as having room.
    for (int s = kOpeningScale; s > 1; --s)
      if (kOpeningWidth * s <= usable.w && kOpeningHeight * s <= usable.h) return s;
    return 1;
  }

  // The order counts: hints before what reads them, the driver before GlInSoftware, which needs
  // its name and its loaded client library, and the texture before Measure. Audio comes last, and
  // its failure leaves a silent window, not an error.
  void Open(const VideoDrivers& drivers, pc::Renderer choice, const std::string& title) {
    // Terminal signals stay the run time's; the picture is scaled without smoothing.
    lib.SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    lib.SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
    const std::string driver = StartVideo(drivers);
    const int s = OpeningScale();
    window = lib.SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kOpeningWidth * s,
                                  kOpeningHeight * s, SDL_WINDOW_RESIZABLE);
    const bool software =
        choice == pc::Renderer::Software || (choice == pc::Renderer::Cheapest && GlInSoftware(lib, driver));
    // A failure here is not final: the renderer stays null and the software one is tried next.
    if (window && !software) renderer = lib.SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (window && !renderer) {
      // The software renderer draws into the window's own framebuffer (shared memory on X11),
      // not through a GL texture: SDL would otherwise start GL only to ask whether it is fast.
      lib.SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer = lib.SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    // Without alpha, so that no renderer blends: 0xFFRRGGBB pixels read the same.
    if (renderer)
      texture = lib.SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kScreenWidth,
                                      kScreenHeight);
    // One test covers all three steps, as a missing window or renderer leaves the texture null
    // too.
    if (!texture) throw WindowUnavailable(std::string("cannot open the window: ") + lib.SDL_GetError());
    Measure();
    // Text input must be on, because ordinary characters reach the machine only through
    // SDL_TEXTINPUT.
    lib.SDL_StartTextInput();
    OpenAudio();
  }

  // The window's size and its renderer's output size (they differ on a high-density display).
  void Measure() {
    lib.SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    // Without an output size, one output pixel per window unit is assumed.
    if (lib.SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight) != 0) {
      outputWidth = windowWidth;
      outputHeight = windowHeight;
    }
    // Pointer divides by these, so they must not be zero.
    windowWidth = std::max(windowWidth, 1);
    windowHeight = std::max(windowHeight, 1);
    place = PicturePlace(outputWidth, outputHeight, scale);
  }

  // Called on SDL's audio thread; length is in bytes. The divisor is read once, so a tone change
  // takes effect from the next buffer.
  static void FillAudio(void* self, Uint8* stream, int length) {
    auto* sdl = static_cast<Sdl*>(self);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const int count = length / int(sizeof(int16_t));
    const uint32_t divisor = sdl->toneDivisor.load(std::memory_order_relaxed);
    if (!divisor) {
      std::fill(samples, samples + count, int16_t(0));
      return;
    }
    // The part of a wave one sample covers. Divisor 1193 is about 1000 Hz, which at 44100 samples
    // a second gives 0.0227, or some 44 samples a wave.
    const double step = 1193182.0 / divisor / sdl->sampleRate;
    for (int i = 0; i < count; ++i) {
      samples[i] = sdl->phase < 0.5 ? kAmplitude : int16_t(-kAmplitude);
      sdl->phase += step;
      // Keeps only the fraction, also when a very high tone steps over more than one wave. The
      // phase carries over to the next buffer, so the wave has no break at the seam.
      sdl->phase -= int(sdl->phase);
    }
  }

  // Each early return leaves `audio` at zero, which the destructor takes as nothing to close.
  void OpenAudio() {
    const std::optional<std::string> driver = AudioDriverToOpen();
    if (!driver) return;
    if (!driver->empty()) lib.SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver->c_str(), SDL_HINT_OVERRIDE);
    if (lib.SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    // About 12 ms of sound at 44100 samples a second, which bounds how late a tone starts or ends
    // within the callback's buffer.
    want.samples = 512;
    want.callback = &Sdl::FillAudio;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no change of format, so SDL converts where needed and the callback can
    // count on 16-bit mono.
    audio = lib.SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audio) return;
    sampleRate = have.freq > 0 ? have.freq : kSampleRate;
    // The device opens paused. It is started only now, when sampleRate is set, because the
    // callback reads that.
    lib.SDL_PauseAudioDevice(audio, 0);
  }

  void SetTone(bool on, uint32_t divisor) {
    // A divisor of 0 means 65536, as on the PC's timer, which leaves 0 free to mean silence.
    toneDivisor.store(on ? (divisor ? divisor : 65536) : 0, std::memory_order_relaxed);
  }

  void Queue(pc::Machine& m, const pc::InputEvent& e) {
    pc::InputEvent event = e;
    // Input is due at the moment it is handled; SDL's own event times are not used.
    event.due = m.Now();
    m.QueueInput(event);
    queued = true;
  }

  void QueueKey(pc::Machine& m, pc::InputKind kind, Stroke s, uint8_t modifier = 0) {
    pc::InputEvent e{};
    e.kind = kind;
    e.scan = s.scan;
    e.character = s.character;
    e.modifier = modifier;
    Queue(m, e);
  }

  void QueuePointer(pc::Machine& m) {
    pc::InputEvent e{};
    e.kind = pc::InputKind::Pointer;
    e.x = pointerX;
    e.y = pointerY;
    e.buttons = buttons;
    Queue(m, e);
  }

  // Takes the merged motion as the pointer's place; true when it had moved.
  bool TakeMotion() {
    if (!motion) return false;
    pointerX = motion->first;
    pointerY = motion->second;
    motion.reset();
    return true;
  }

  // Run before each key and text event and at the end of a pump, so that the machine sees the
  // pointer where it was when the key went down.
  void FlushMotion(pc::Machine& m) {
    if (TakeMotion()) QueuePointer(m);
  }

  void ToggleFullscreen() {
    const bool full = lib.SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    lib.SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The picture must be drawn again even though the screen has not changed.
    exposed = true;
  }

  void TakeShot(const pc::SharedBlock& s) {
    std::string error;
    if (const auto path = WriteNumberedShot(s, shotsDir, kShotName, error))
      std::fprintf(stderr, "screenshot %s\n", path->c_str());
    else
      std::fprintf(stderr, "cannot write the screenshot: %s\n", error.c_str());
  }

  // The window's own keys: acted on here, never passed on, their key-ups swallowed too.
  bool WindowKey(pc::Machine& m, const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    const bool fullscreen = sc == kFullscreenKey && (key.keysym.mod & KMOD_ALT);
    if (!fullscreen && sc != kShotKey) return false;
    // A held key neither toggles again nor takes more shots, but its repeats are still kept from
    // the machine.
    if (key.repeat) return true;
    // Remembered by scan code, so the key-up is swallowed even when Alt was let go first.
    windowKeysDown.push_back(sc);
    if (fullscreen) ToggleFullscreen();
    else TakeShot(m.Shared());
    return true;
  }

  bool WindowKeyUp(SDL_Scancode sc) {
    const auto it = std::find(windowKeysDown.begin(), windowKeysDown.end(), sc);
    if (it == windowKeysDown.end()) return false;
    windowKeysDown.erase(it);
    return true;
  }

  // Tries the window's own keys, then modifiers, Pause, named keys and character keys. The first
  // three kinds and the named keys are finished here; a plain character key only leaves its scan
  // code for Text.
  void KeyDown(pc::Machine& m, const SDL_KeyboardEvent& key) {
    // What an earlier key left waiting is dropped, or its scan code would go to this key's text.
    pendingScan = 0;
    swallowText = false;
    if (WindowKey(m, key)) return;
    const SDL_Scancode sc = key.keysym.scancode;
    const uint8_t modifiers = ModifiersOf(key.keysym.mod);
    if (const auto* mk = Find(kModifierScancodes, sc)) {
      // A held modifier goes down once; its repeats are dropped.
      if (!key.repeat) QueueKey(m, pc::InputKind::KeyDown, Stroke{mk->key.scan, 0}, mk->key.flag);
      return;
    }
    if (sc == SDL_SCANCODE_PAUSE) {
      // Pause matters only with Ctrl, as Ctrl+Break; alone it does nothing.
      if (modifiers & kCtrl) QueueKey(m, pc::InputKind::KeyDown, kCtrlBreak);
      return;
    }
    if (const auto* named = Find(kNamedScancodes, sc)) {
      // The machine's own Num Lock flag decides, not the host's, as programs in the machine can
      // read or set it.
      const bool numLock = m.Shared().low[kShiftFlagsAddress] & kNumLockFlag;
      QueueKey(m, pc::InputKind::KeyDown, ComposeNamed(named->key, modifiers, numLock));
      swallowText = NamedKeyTypesText(named->key);
      return;
    }
    const auto* position = Find(kCharacterScancodes, sc);
    if (!position) return;
    if (modifiers & (kCtrl | kAlt)) {
      // A combination that composes to nothing is dropped, and so is text that follows it.
      if (const auto s = ComposeControl(position->scan, modifiers)) QueueKey(m, pc::InputKind::KeyDown, *s);
      swallowText = true;
      return;
    }
    // For Shift+A, 0x1E waits here; the text "A" then completes the stroke as 0x1E with the
    // character A.
    pendingScan = position->scan;
  }

  void KeyUp(pc::Machine& m, const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    if (WindowKeyUp(sc)) return;
    if (const auto* mk = Find(kModifierScancodes, sc)) {
      QueueKey(m, pc::InputKind::KeyUp, Stroke{mk->key.scan, 0}, mk->key.flag);
    } else if (const auto* named = Find(kNamedScancodes, sc)) {
      // Only the scan code is used, so the modifiers and Num Lock passed here do not matter.
      // Key-ups carry no character.
      QueueKey(m, pc::InputKind::KeyUp, Stroke{ComposeNamed(named->key, 0, false).scan, 0});
    } else if (const auto* position = Find(kCharacterScancodes, sc)) {
      QueueKey(m, pc::InputKind::KeyUp, Stroke{position->scan, 0});
    }
  }

  void Text(pc::Machine& m, const char* utf8) {
    if (swallowText) {
      swallowText = false;
      return;
    }
    for (const char c : pc::Utf8ToCp866(utf8)) {
      const auto character = uint8_t(c);
      const auto key = FindCharacterKey(character);
      // The first character takes the scan code of the key just pressed; further ones, or text
      // with no key before it, take that of the key that types them, or 0 when there is none.
      const uint8_t scan = pendingScan ? pendingScan : key ? key->scan : 0;
      pendingScan = 0;
      QueueKey(m, pc::InputKind::KeyDown, Stroke{scan, character});
    }
  }

  // Window coordinates: through the output's pixels onto the picture.
  void Pointer(int x, int y) {
    // On a display with 1280 output pixels for a window 640 wide, x 100 becomes 200 before it is
    // mapped onto the picture. The products are 64-bit so that they cannot overflow.
    motion = ScreenPixelAt(place, int(int64_t(x) * outputWidth / windowWidth), int(int64_t(y) * outputHeight / windowHeight));
  }

  void Button(pc::Machine& m, const SDL_MouseButtonEvent& b) {
    const uint8_t bit = b.button == SDL_BUTTON_LEFT ? 1 : b.button == SDL_BUTTON_RIGHT ? 2 : 0;
    // Other buttons are ignored, and the motion waiting stays merged.
    if (!bit) return;
    // The button's own place replaces any motion still waiting, so one event carries both the move
    // and the changed button.
    Pointer(b.x, b.y);
    TakeMotion();
    buttons = uint8_t(b.state == SDL_PRESSED ? buttons | bit : buttons & ~bit);
    QueuePointer(m);
  }

  void WindowEvent(pc::Machine& m, const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE:
        m.EndAll(0);
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        // The picture's place depends on the new size, so it is measured before the redraw is
        // asked for.
        Measure();
        exposed = true;
        break;
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESTORED:
        exposed = true;
        break;
      default:
        break;
    }
  }

  // Motion is only noted here; keys and text first flush it, which keeps the order of moves and
  // keys.
  void Handle(pc::Machine& m, const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        m.EndAll(0);
        break;
      case SDL_WINDOWEVENT:
        WindowEvent(m, e.window);
        break;
      case SDL_KEYDOWN:
        FlushMotion(m);
        KeyDown(m, e.key);
        break;
      case SDL_KEYUP:
        FlushMotion(m);
        KeyUp(m, e.key);
        break;
      case SDL_TEXTINPUT:
        FlushMotion(m);
        Text(m, e.text.text);
        break;
      case SDL_MOUSEMOTION:
        Pointer(e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        Button(m, e.button);
        break;
      default:
        break;
    }
  }

  // The title follows the programs' captions; until one is set, the opening title stays.
  void ShowTitle(const pc::SharedBlock& s) {
    const TitleKey key{s.captions, s.foreground};
    // Called on every pump, so it returns early unless the caption count or the foreground program
    // has changed.
    if (s.captions == 0 || titled == key) return;
    titled = key;
    const std::string title = WindowTitle(s);
    // Xlib converts the title through the C library's character-type locale, which the programs
    // leave at "C", where it loses anything beyond ASCII: a title with more is set in UTF-8. (An
    // ASCII title is set in "C", so that its plain WM_NAME stays readable to every tool.)
    const bool ascii = std::all_of(title.begin(), title.end(), [](char c) { return uint8_t(c) < 0x80; });
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned.
    const std::string saved = current ? current : "C";
    if (!ascii) std::setlocale(LC_CTYPE, "C.UTF-8");
    lib.SDL_SetWindowTitle(window, title.c_str());
    if (!ascii) std::setlocale(LC_CTYPE, saved.c_str());
  }

  // The output outside the picture, black.
  void DrawBars() {
    const int right = place.x + place.width, bottom = place.y + place.height;
    // Top and bottom run the full width, left and right only beside the picture, so none overlap.
    // A 1440x1080 picture at x 240 in a 1920x1080 output leaves 240 pixels on each side and no bar
    // above or below.
    const SDL_Rect bars[] = {{0, 0, outputWidth, place.y},
                             {0, bottom, outputWidth, outputHeight - bottom},
                             {0, place.y, place.x, place.height},
                             {right, place.y, outputWidth - right, place.height}};
    lib.SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) lib.SDL_RenderFillRect(renderer, &bar);
  }

  // A present is owed after the window was uncovered or resized, before the first one, and when
  // the view has changed.
  bool Owed(const View& view) const { return exposed || !presented || !(*presented == view); }

  // How long the window may rest without showing late: until a present the screen is owed (held
  // back to 60 a second), until the next turn of a blink phase in text mode, else kLongestRestMs.
  int64_t QuietNs(const pc::SharedBlock& s, int64_t ns) const {
    int64_t quiet = kLongestRestMs * kNsPerMs;
    // With the last present 5 ms ago, about 11.7 ms are left; one already due gives 0.
    if (Owed(ViewOf(s, ns))) quiet = std::max<int64_t>(0, lastPresentNs + kPresentEveryNs - ns);
    // The time left to the next turn of each phase: 300 ms into the run the cursor turns in 234
    // ms, the characters in 233.
    if (InTextMode(s)) quiet = std::min({quiet, kCursorHalfNs - ns % kCursorHalfNs, kBlinkHalfNs - ns % kBlinkHalfNs});
    return quiet;
  }

  void Present(const pc::SharedBlock& s, int64_t ns) {
    const View view = ViewOf(s, ns);
    // Skipping loses nothing: `presented` keeps the old view, so the change is still owed at a
    // later pump.
    if (ns - lastPresentNs < kPresentEveryNs || !Owed(view)) return;
    void* locked = nullptr;
    int pitch = 0;
    if (lib.SDL_LockTexture(texture, nullptr, &locked, &pitch) != 0) return;
    // The pitch is in bytes. Rows of exactly 2560 bytes take the picture directly; otherwise it is
    // drawn aside and copied row by row, past the padding.
    if (pitch == int(kScreenWidth * sizeof(uint32_t))) {
      RenderArgb(s, view.phase, static_cast<uint32_t*>(locked));
    } else {
      RenderArgb(s, view.phase, pixels.data());
      for (int y = 0; y < kScreenHeight; ++y)
        std::memcpy(static_cast<uint8_t*>(locked) + size_t(y) * pitch, pixels.data() + size_t(y) * kScreenWidth,
                    kScreenWidth * sizeof(uint32_t));
    }
    lib.SDL_UnlockTexture(texture);
    // Drawn for every present, since SDL does not promise that the old contents are still there
    // after one.
    DrawBars();
    const SDL_Rect picture{place.x, place.y, place.width, place.height};
    lib.SDL_RenderCopy(renderer, texture, nullptr, &picture);
    lib.SDL_RenderPresent(renderer);
    // Recorded only now, so a texture that could not be locked is tried again at the next pump.
    lastPresentNs = ns;
    presented = view;
    exposed = false;
  }
};

// The environment is checked first, so with no usable display SDL is not even loaded. A failure at
// any step throws WindowUnavailable, and what was already opened is released by Sdl's destructor.
WindowMonitor::WindowMonitor(const pc::Settings& settings, const std::string& title)
    : RealClock(settings.soundLog, true) {
  const VideoDrivers drivers = VideoDriversToTry();
  if (!drivers.fromEnvironment && drivers.names.empty()) throw WindowUnavailable(drivers.none);
  std::string error;
  const SdlLibrary* lib = LoadSdl(error);
  if (!lib) throw WindowUnavailable(error);
  sdl_ = std::make_unique<Sdl>(*lib, settings);
  sdl_->Open(drivers, settings.renderer, title);
}

// Defined here, where Sdl is a complete type, as destroying it requires.
WindowMonitor::~WindowMonitor() = default;

void WindowMonitor::Service(pc::Machine& m) {
  // Lets callers ask often: between pumps only the clock is read.
  if (HostNs() - sdl_->lastPumpNs >= kPumpEveryNs) Pump(m);
}

// Input comes before the picture, and the tone, title and picture are taken from the shared block
// after it. Returns true when input was queued.
bool WindowMonitor::Pump(pc::Machine& m) {
  Sdl& sdl = *sdl_;
  sdl.lastPumpNs = HostNs();
  sdl.queued = false;
  SDL_Event e;
  while (sdl.lib.SDL_PollEvent(&e)) sdl.Handle(m, e);
  // Motion that no later event has flushed is sent now, once for the batch.
  sdl.FlushMotion(m);
  // Neither state outlives the batch, so a key that made no text cannot affect text of a later
  // one.
  sdl.pendingScan = 0;
  sdl.swallowText = false;
  const pc::SpeakerState& speaker = m.Shared().speaker;
  // Taken from the shared state on each pump, so the sound follows it even without a call to Tone.
  sdl.SetTone(speaker.sounding, speaker.divisor);
  sdl.ShowTitle(m.Shared());
  sdl.Present(m.Shared(), sdl.lastPumpNs);
  return sdl.queued;
}

void WindowMonitor::Rest(int64_t ns) {
  // A null event leaves what arrives in SDL's queue for the next Pump, and input ends the wait
  // early. Less than a millisecond would round down to no wait at all, so the clock's own rest
  // takes it; 16.9 ms waits 16.
  if (ns < kNsPerMs) RealClock::Rest(ns);
  else sdl_->lib.SDL_WaitEventTimeout(nullptr, int(ns / kNsPerMs));
}

// Asked before a rest, so that the sleep ends in time for an owed present or a blink turn.
int64_t WindowMonitor::RestStepNs(pc::Machine& m) { return sdl_->QuietNs(m.Shared(), HostNs()); }

pc::Time WindowMonitor::IdleRestLimit() const { return kLongestRestMs * pc::kUnitsPerMs; }

void WindowMonitor::Tone(pc::Machine& m, bool on, uint32_t divisor) {
  RealClock::Tone(m, on, divisor);
  // Heard from the next audio buffer on, without waiting for a pump.
  sdl_->SetTone(on, divisor);
}

}  // namespace host
