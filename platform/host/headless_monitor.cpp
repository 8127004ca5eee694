/*
 * Plays a parsed input script against the virtual clock. NextDue names the next moment that
 * matters, an event's time or the deadline, and Service hands over what has come due and ends the
 * programs once the deadline passes. Both take their place from the cursor in the shared block.
 * Deliver writes a screenshot on the spot and passes other events through Compose into the
 * machine's input queue.
 */
#include "platform/host/headless_monitor.h"

#include <cstdio>

#include "platform/host/keyboard.h"
#include "platform/host/shot.h"

namespace host {
namespace {

constexpr ModifierKey ModifierKeyOf(uint8_t modifier) {
  // Takes a single bit: a mask such as kShift | kCtrl (3) matches neither test and comes out as
  // Alt.
  return modifier == kShift ? kLeftShiftKey : modifier == kCtrl ? kCtrlKey : kAltKey;
}

}  // namespace

HeadlessMonitor::HeadlessMonitor(const pc::Settings& settings, std::optional<Timeline> script, bool creator)
    : script_(std::move(script)),
      shotsDir_(settings.shotsDir),
      graceMs_(settings.graceMs),
      sound_(settings.soundLog, creator) {}

pc::Time HeadlessMonitor::Deadline() const { return pc::FromMs(script_->endMs + graceMs_); }

pc::Time HeadlessMonitor::NextDue(pc::Machine& m) {
  if (!script_) return pc::kNever;
  const pc::ScriptCursor& cursor = m.Shared().script;
  if (cursor.nextEvent < script_->events.size()) return pc::FromMs(script_->events[cursor.nextEvent].ms);
  return cursor.ended ? pc::kNever : Deadline();
}

void HeadlessMonitor::Service(pc::Machine& m) {
  const pc::Time now = Now(m);
  sound_.Seen(now);
  if (!script_) return;
  pc::ScriptCursor& cursor = m.Shared().script;
  while (cursor.nextEvent < script_->events.size()) {
    const TimelineEvent& e = script_->events[cursor.nextEvent];
    // A refused event ends the pass with the cursor still on it, so later events cannot overtake
    // it and the next call tries it again.
    if (pc::FromMs(e.ms) > now || !Deliver(m, e)) break;
    ++cursor.nextEvent;
  }
  if (!cursor.ended && now >= Deadline()) {
    // Kept in the shared block, so the message and the ending are not repeated by later calls.
    cursor.ended = 1;
    std::fputs("input script ended\n", stderr);
    m.EndAll(kScriptEndedCode);
  }
}

bool HeadlessMonitor::Deliver(pc::Machine& m, const TimelineEvent& e) {
  if (e.kind != TimelineEvent::Kind::Shot) return m.QueueInput(Compose(m, e));
  const std::string path = shotsDir_ + "/" + script_->shots[e.shot] + ".png";
  std::string error;
  // A failed write is only reported; the event still counts as delivered, or the script would
  // stall on it.
  if (!WriteShot(m.Shared(), path, error))
    std::fprintf(stderr, "input script line %u: cannot write %s: %s\n", e.line, path.c_str(), error.c_str());
  return true;
}

pc::InputEvent HeadlessMonitor::Compose(pc::Machine& m, const TimelineEvent& e) const {
  using Kind = TimelineEvent::Kind;
  pc::InputEvent event{};
  event.due = pc::FromMs(e.ms);
  switch (e.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp: {
      const bool numLock = m.Shared().low[kShiftFlagsAddress] & kNumLockFlag;
      const Stroke s = e.named ? ComposeNamed(NamedKey(e.key), e.modifiers, numLock)
                               : ComposeCharacter(e.key, e.modifiers);
      event.kind = e.kind == Kind::KeyDown ? pc::InputKind::KeyDown : pc::InputKind::KeyUp;
      event.scan = s.scan;
      event.character = s.character;
      break;
    }
    case Kind::ModifierDown:
    case Kind::ModifierUp: {
      const ModifierKey key = ModifierKeyOf(e.modifiers);
      event.kind = e.kind == Kind::ModifierDown ? pc::InputKind::KeyDown : pc::InputKind::KeyUp;
      event.scan = key.scan;
      event.modifier = key.flag;
      break;
    }
    default:
      event.kind = pc::InputKind::Pointer;
      // A negative coordinate means the script has not moved the pointer yet, so the machine's own
      // position is kept.
      event.x = e.x >= 0 ? e.x : m.Shared().mouse.portX;
      event.y = e.y >= 0 ? e.y : m.Shared().mouse.portY;
      event.buttons = e.buttons;
      break;
  }
  return event;
}

void HeadlessMonitor::Tone(pc::Machine& m, bool on, uint32_t divisor) { sound_.Tone(Now(m), on, divisor); }

}  // namespace host
