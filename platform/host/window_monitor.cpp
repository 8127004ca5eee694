/*
 * Shows the machine's screen in an SDL window, plays its speaker as a square wave and feeds the
 * host's keyboard and mouse to it as input events. Service calls Pump at most once a millisecond;
 * Pump drains SDL's queue through Handle, then updates the tone and the picture from the shared
 * block. A character key takes two SDL events, the key-down that gives the scan code and the text
 * that gives the character, and pendingScan and swallowText link them. The audio callback runs on
 * its own thread and gets the pitch through one atomic.
 */
#include "platform/host/window_monitor.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/host/keyboard.h"
#include "platform/host/screen.h"
#include "platform/pc/input_event.h"
#include "platform/pc/cp866.h"

namespace host {
namespace {

constexpr int kLogicalWidth = 640;
constexpr int kLogicalHeight = 480;  // 4:3; the 350 lines are stretched onto it
constexpr int kInitialScale = 2;  // 1280x960, unless the display is smaller
constexpr int64_t kNsPerMs = 1000000;
constexpr int64_t kPumpEveryNs = kNsPerMs;
constexpr int64_t kPresentEveryNs = 1000000000 / 60;
constexpr int64_t kCursorHalfNs = 267 * kNsPerMs;
constexpr int64_t kBlinkHalfNs = 533 * kNsPerMs;
constexpr int kSampleRate = 44100;
constexpr int16_t kAmplitude = 4000;

struct NamedScancode {
  SDL_Scancode scancode;
  NamedKey key;
};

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
  // The comparison rests on the order of NamedKey: a value at or after KP0 counts as typing text
  // unless it is KPEnter.
  return k == NamedKey::Space || (k >= NamedKey::KP0 && k != NamedKey::KPEnter);
}

struct ScancodeScan {
  SDL_Scancode scancode;
  uint8_t scan;
};

// Maps a key's position on the board, whatever the host's layout, to the scan code the machine
// sees; the character itself comes from the text input.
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

// Both Ctrl keys share one entry value, and so do both Alt keys, while the two Shift keys stay
// distinct.
constexpr std::array<ModifierScancode, 9> kModifierScancodes = {{
    {SDL_SCANCODE_LSHIFT, kLeftShiftKey}, {SDL_SCANCODE_RSHIFT, kRightShiftKey},
    {SDL_SCANCODE_LCTRL, kCtrlKey}, {SDL_SCANCODE_RCTRL, kCtrlKey},
    {SDL_SCANCODE_LALT, kAltKey}, {SDL_SCANCODE_RALT, kAltKey},
    {SDL_SCANCODE_CAPSLOCK, kCapsLockKey}, {SDL_SCANCODE_NUMLOCKCLEAR, kNumLockKey},
    {SDL_SCANCODE_SCROLLLOCK, kScrollLockKey},
}};

// Linear search by scancode. The result points into the table, or is null when the key is not in
// it, which lets KeyDown and KeyUp try one table after another.
template <typename Table>
auto Find(const Table& table, SDL_Scancode scancode) -> const typename Table::value_type* {
  for (const auto& entry : table)
    if (entry.scancode == scancode) return &entry;
  return nullptr;
}

// Folds left and right keys into one bit each. Lock keys are left out.
uint8_t ModifiersOf(Uint16 mod) {
  return uint8_t(((mod & KMOD_SHIFT) ? kShift : 0) | ((mod & KMOD_CTRL) ? kCtrl : 0) |
                 ((mod & KMOD_ALT) ? kAlt : 0));
}

// What the picture on the window depends on besides the screen's generation.
struct View {
  // operator== compares the fields one by one, so a new field must be added there too, or a change
  // in it alone would not cause a redraw.
  uint32_t generation;
  bool text;
  uint8_t cursorColumn, cursorRow, cursorStart, cursorEnd;
  uint16_t pageStart;
  BlinkPhase phase;
  bool operator==(const View& o) const {
    return generation == o.generation && text == o.text && cursorColumn == o.cursorColumn &&
           cursorRow == o.cursorRow && cursorStart == o.cursorStart && cursorEnd == o.cursorEnd &&
           pageStart == o.pageStart && phase.cursorOn == o.phase.cursorOn &&
           phase.charactersOn == o.phase.charactersOn;
  }
};

// Takes down what the picture depends on at host time ns. Outside text mode all but the generation
// stays zero, so the cursor and blinking cause no redraws there.
View ViewOf(const pc::SharedBlock& s, int64_t ns) {
  View v{};
  v.generation = s.ega.generation;
  v.text = InTextMode(s);
  if (!v.text) return v;
  // The cursor positions are byte pairs from 0x450, column first, one pair a page: page 2 has its
  // column at 0x454 and its row at 0x455.
  const uint8_t page = s.low[0x462] & 7;
  v.cursorColumn = s.low[0x450 + 2 * page];
  v.cursorRow = s.low[0x451 + 2 * page];
  v.cursorStart = s.bios.cursorStart;
  v.cursorEnd = s.bios.cursorEnd;
  v.pageStart = uint16_t(s.low[0x44E] | s.low[0x44F] << 8);
  // Even half cycles are the "on" ones. At 600 ms the cursor is in half 600 / 267 = 2 and shown,
  // the blinking characters in half 600 / 533 = 1 and hidden.
  v.phase = BlinkPhase{(ns / kCursorHalfNs) % 2 == 0, (ns / kBlinkHalfNs) % 2 == 0};
  return v;
}

// The window opens at twice 640x480, or at once when the display has no room for that.
int InitialScale() {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return kInitialScale;
  for (int scale = kInitialScale; scale > 1; --scale)
    if (kLogicalWidth * scale <= usable.w && kLogicalHeight * scale <= usable.h) return scale;
  return 1;
}

}  // namespace

// All SDL resources and the input state between events. The constructor can throw with only some
// of the handles made; this object is then still destroyed, which is why its destructor tests each
// handle. It closes the audio device first, so that the callback no longer uses the object, then
// frees the texture, renderer and window in the reverse order of their making.
struct WindowMonitor::Sdl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_AudioDeviceID audio = 0;
  int sampleRate = kSampleRate;
  std::atomic<uint32_t> toneDivisor{0};  // 0: silent; else the divisor (65536 for 0)
  double phase = 0;                      // of the wave, audio thread only

  std::vector<uint32_t> argb = std::vector<uint32_t>(kScreenPixels);
  int64_t lastPumpNs = 0;
  int64_t lastPresentNs = 0;
  // The view last drawn; empty until the first picture is out.
  std::optional<View> presented;
  // The window needs drawing even if the view is unchanged. It stays set until Present has really
  // drawn.
  bool exposed = true;

  uint8_t pendingScan = 0;   // a character key went down; its text follows
  bool swallowText = false;  // a key composed from its key-down; its text follows
  // The latest mouse position not yet queued. Several motions in a row overwrite it, so the
  // machine gets one pointer event for them.
  std::optional<std::pair<int16_t, int16_t>> motion;
  int16_t pointerX = 0, pointerY = 0;
  uint8_t buttons = 0;
  // Set by Queue and cleared at the start of each Pump, whose result it is.
  bool queued = false;

  // SDL itself is not shut down: the program ends right after, and the system libraries SDL
  // loaded stay mapped, so that the leak checker can name what they leave behind.
  ~Sdl() {
    if (audio) SDL_CloseAudioDevice(audio);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }

  // Runs on SDL's audio thread. The divisor is read once, so one buffer has one pitch.
  static void FillAudio(void* self, Uint8* stream, int length) {
    auto* sdl = static_cast<Sdl*>(self);
    auto* samples = reinterpret_cast<int16_t*>(stream);
    const int count = length / int(sizeof(int16_t));
    const uint32_t divisor = sdl->toneDivisor.load(std::memory_order_relaxed);
    if (!divisor) {
      std::fill(samples, samples + count, int16_t(0));
      return;
    }
    // The part of a wave that passes in one sample. Divisor 1193 is about 1000 Hz, at 44100
    // samples a second a step of 0.0227, or some 44 samples a wave, half of them high and half
    // low.
    const double step = 1193182.0 / divisor / sdl->sampleRate;
    for (int i = 0; i < count; ++i) {
      samples[i] = sdl->phase < 0.5 ? kAmplitude : int16_t(-kAmplitude);
      sdl->phase += step;
      // Keeps only the fraction, also when the step is above 1. The phase carries over to the next
      // buffer, so the wave has no jump between them.
      sdl->phase -= int(sdl->phase);
    }
  }

  // Sound is optional: on failure audio stays 0 and the window works silently.
  void OpenAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 512;
    want.callback = &Sdl::FillAudio;
    want.userdata = this;
    SDL_AudioSpec have{};
    // With no allowed changes SDL converts to the device's format itself, so FillAudio can count
    // on 16-bit mono samples.
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!audio) return;
    sampleRate = have.freq > 0 ? have.freq : kSampleRate;
    // A device opens paused. sampleRate is set before this line because the callback starts using
    // it now.
    SDL_PauseAudioDevice(audio, 0);
  }

  void SetTone(bool on, uint32_t divisor) {
    // 0 in the atomic means silence, so a divisor of 0 is stored as the 65536 it stands for.
    // Relaxed order is enough, as no other data is handed over with it.
    toneDivisor.store(on ? (divisor ? divisor : 65536) : 0, std::memory_order_relaxed);
  }

  void Queue(pc::Machine& m, const pc::InputEvent& e) {
    pc::InputEvent event = e;
    // Whatever due time the caller left in the event is replaced by the machine's present time.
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

  // Called before a key or text event is handled, so that the machine sees the pointer move first,
  // in the order the user acted.
  void FlushMotion(pc::Machine& m) {
    if (TakeMotion()) QueuePointer(m);
  }

  // Sorts a key-down into modifier, Pause, named key or character key, in that order. The first
  // three are complete here; a plain character key only leaves its scan code for Text to use.
  void KeyDown(pc::Machine& m, const SDL_KeyboardEvent& key) {
    // A new key-down ends the wait for the text of the one before, so a key that gave no text
    // cannot affect this one.
    pendingScan = 0;
    swallowText = false;
    const SDL_Scancode sc = key.keysym.scancode;
    const uint8_t modifiers = ModifiersOf(key.keysym.mod);
    if (const auto* mk = Find(kModifierScancodes, sc)) {
      // The host's auto-repeat is dropped for modifiers only; other keys pass their repeats on.
      if (!key.repeat) QueueKey(m, pc::InputKind::KeyDown, Stroke{mk->key.scan, 0}, mk->key.flag);
      return;
    }
    if (sc == SDL_SCANCODE_PAUSE) {
      if (modifiers & kCtrl) QueueKey(m, pc::InputKind::KeyDown, kCtrlBreak);
      return;
    }
    if (const auto* named = Find(kNamedScancodes, sc)) {
      // Num Lock is read from the machine's own shift flags, not from the host's state, as the two
      // can differ.
      const bool numLock = m.Shared().low[kShiftFlagsAddress] & kNumLockFlag;
      QueueKey(m, pc::InputKind::KeyDown, ComposeNamed(named->key, modifiers, numLock));
      swallowText = NamedKeyTypesText(named->key);
      return;
    }
    const auto* position = Find(kCharacterScancodes, sc);
    if (!position) return;
    // With Ctrl or Alt the stroke is composed from the position alone. Any text that follows is
    // swallowed, even when the combination has no stroke and nothing was queued.
    if (modifiers & (kCtrl | kAlt)) {
      if (const auto s = ComposeControl(position->scan, modifiers)) QueueKey(m, pc::InputKind::KeyDown, *s);
      swallowText = true;
      return;
    }
    pendingScan = position->scan;
  }

  void KeyUp(pc::Machine& m, const SDL_KeyboardEvent& key) {
    const SDL_Scancode sc = key.keysym.scancode;
    if (const auto* mk = Find(kModifierScancodes, sc)) {
      QueueKey(m, pc::InputKind::KeyUp, Stroke{mk->key.scan, 0}, mk->key.flag);
    } else if (const auto* named = Find(kNamedScancodes, sc)) {
      // Only the scan code matters for a key-up, so the stroke is composed without modifiers or
      // Num Lock and its character is dropped.
      QueueKey(m, pc::InputKind::KeyUp, Stroke{ComposeNamed(named->key, 0, false).scan, 0});
    } else if (const auto* position = Find(kCharacterScancodes, sc)) {
      QueueKey(m, pc::InputKind::KeyUp, Stroke{position->scan, 0});
    }
  }

  // Queues a key-down for each character SDL reports, unless the text repeats a key that KeyDown
  // has already queued.
  void Text(pc::Machine& m, const char* utf8) {
    if (swallowText) {
      swallowText = false;
      return;
    }
    for (const char c : pc::Utf8ToCp866(utf8)) {
      const auto character = uint8_t(c);
      const auto key = FindCharacterKey(character);
      // The key really pressed comes first: the Q position under a Russian layout gives scan 0x10
      // with the CP866 character 0xA9. Further characters of the same text have no pending scan
      // and take that of the key found for them, or 0 if there is none.
      const uint8_t scan = pendingScan ? pendingScan : key ? key->scan : 0;
      pendingScan = 0;
      QueueKey(m, pc::InputKind::KeyDown, Stroke{scan, character});
    }
  }

  // Window coordinates arrive in the logical 640x480 space.
  void Pointer(int x, int y) {
    // Lines shrink from 480 to 350: y 240 becomes 175 and y 479 becomes 349. The clamp is needed
    // because the mouse can be beside the picture or outside the window.
    motion = std::pair(int16_t(std::clamp(x, 0, kScreenWidth - 1)),
                       int16_t(std::clamp(y * kScreenHeight / kLogicalHeight, 0, kScreenHeight - 1)));
  }

  void Button(pc::Machine& m, const SDL_MouseButtonEvent& b) {
    const uint8_t bit = b.button == SDL_BUTTON_LEFT ? 1 : b.button == SDL_BUTTON_RIGHT ? 2 : 0;
    if (!bit) return;
    // The click's own position replaces any waiting motion, and TakeMotion applies it without
    // queuing, so the move and the button change reach the machine as one event.
    Pointer(b.x, b.y);
    TakeMotion();
    buttons = uint8_t(b.state == SDL_PRESSED ? buttons | bit : buttons & ~bit);
    QueuePointer(m);
  }

  void Handle(pc::Machine& m, const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
        m.EndAll(0);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) m.EndAll(0);
        // Any window event asks for a redraw, since many of them, such as a resize, spoil what is
        // on the window.
        exposed = true;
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
        // Only remembered here; the next key, text or button event, or the end of Pump, sends it
        // on.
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

  void Present(const pc::SharedBlock& s, int64_t ns) {
    const View view = ViewOf(s, ns);
    // At most 60 pictures a second, and none when nothing has changed. A change that comes too
    // early is not lost, because presented and exposed keep their values and a later call draws
    // it.
    if (ns - lastPresentNs < kPresentEveryNs || (!exposed && presented && *presented == view)) return;
    RenderArgb(s, view.phase, argb.data());
    void* pixels = nullptr;
    int pitch = 0;
    // On failure nothing is marked as drawn, so the next Pump tries again.
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
    // Copied row by row because the texture's pitch may be larger than 640 * 4 bytes.
    for (int y = 0; y < kScreenHeight; ++y)
      std::memcpy(static_cast<uint8_t*>(pixels) + size_t(y) * pitch, argb.data() + size_t(y) * kScreenWidth,
                  kScreenWidth * sizeof(uint32_t));
    SDL_UnlockTexture(texture);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    // Clears the bars beside the picture too, which appear when the window is not 4:3.
    SDL_RenderClear(renderer);
    const SDL_Rect whole{0, 0, kLogicalWidth, kLogicalHeight};
    SDL_RenderCopy(renderer, texture, nullptr, &whole);
    SDL_RenderPresent(renderer);
    lastPresentNs = ns;
    presented = view;
    exposed = false;
  }
};

WindowMonitor::WindowMonitor(const pc::Settings& settings, const std::string& title)
    : RealClock(settings.soundLog, true), sdl_(std::make_unique<Sdl>()) {
  // Terminal signals stay the run time's; the picture is scaled without smoothing.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // Hints come before what reads them: the signal one before SDL_Init, the scaling one before the
  // texture is created.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  Sdl& sdl = *sdl_;
  const int scale = InitialScale();
  sdl.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kLogicalWidth * scale,
                                kLogicalHeight * scale, SDL_WINDOW_RESIZABLE);
  // Each step runs only if the one before it worked, so the single test of the texture below
  // covers all three and SDL_GetError still tells of the one that failed.
  if (sdl.window) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
  if (sdl.renderer)
    sdl.texture = SDL_CreateTexture(sdl.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    kScreenWidth, kScreenHeight);
  if (!sdl.texture) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());
  // From here SDL scales drawing and mouse positions between the window's real size and 640x480,
  // which Pointer relies on.
  SDL_RenderSetLogicalSize(sdl.renderer, kLogicalWidth, kLogicalHeight);
  SDL_StartTextInput();
  sdl.OpenAudio();
}

// Defined here because deleting Sdl needs its full definition, which the header does not have.
WindowMonitor::~WindowMonitor() = default;

void WindowMonitor::Service(pc::Machine& m) {
  if (HostNs() - sdl_->lastPumpNs >= kPumpEveryNs) Pump(m);
}

// Handles all waiting SDL events, then brings sound and picture up to date. Returns true when any
// input was queued for the machine.
bool WindowMonitor::Pump(pc::Machine& m) {
  Sdl& sdl = *sdl_;
  sdl.lastPumpNs = HostNs();
  sdl.queued = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) sdl.Handle(m, e);
  // Sends a motion that no later event has flushed, so that the pointer does not lag until the
  // next Pump.
  sdl.FlushMotion(m);
  // A key-down is matched only with text from the same Pump; text that arrives later is treated on
  // its own.
  sdl.pendingScan = 0;
  sdl.swallowText = false;
  const pc::SpeakerState& speaker = m.Shared().speaker;
  // Read again from the shared state on each Pump, so a speaker change that did not pass through
  // Tone is heard as well.
  sdl.SetTone(speaker.sounding, speaker.divisor);
  sdl.Present(m.Shared(), sdl.lastPumpNs);
  return sdl.queued;
}

void WindowMonitor::Tone(pc::Machine& m, bool on, uint32_t divisor) {
  RealClock::Tone(m, on, divisor);
  // Changes the pitch at once instead of at the next Pump.
  sdl_->SetTone(on, divisor);
}

}  // namespace host
