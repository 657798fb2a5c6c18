// Polling and presenting, on a fake back end whose clock moves only while
// the machine waits (and when a test says so), and the headless back end's
// determinism.
#include "platform/machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless.h"

namespace plat {
namespace {

class FakeBackend : public Backend {
 public:
  // Inputs, each delivered by the first pump at or after its time.
  void At(std::uint64_t ms, std::function<void(Machine&)> input) {
    inputs_.emplace(ms, std::move(input));
  }

  bool Pump(Machine& machine) override {
    ++pumps;
    bool any = false;
    while (!inputs_.empty() && inputs_.begin()->first <= now) {
      auto input = std::move(inputs_.begin()->second);
      inputs_.erase(inputs_.begin());
      input(machine);
      any = true;
    }
    return any;
  }
  void Present(const Machine&) override { present_times.push_back(now); }
  // Blocks like a real wait: until the timeout or the next input.
  void Wait(Machine&, int timeout_ms) override {
    ++waits;
    std::uint64_t until = now + static_cast<std::uint64_t>(std::max(timeout_ms, 0));
    if (!inputs_.empty()) until = std::min(until, std::max(now, inputs_.begin()->first));
    now = until;
  }
  std::uint64_t NowMs() override { return now; }
  void AnswerDuringWork(Machine&) override {
    answer_times.push_back(now);
    if (close_requested) throw QuitRequest{};
  }

  std::uint64_t now = 1000;
  bool close_requested = false;
  std::vector<std::uint64_t> answer_times;
  int pumps = 0;
  int waits = 0;
  std::vector<std::uint64_t> present_times;

 private:
  std::multimap<std::uint64_t, std::function<void(Machine&)>> inputs_;
};

// Polls without pause until the fake clock reaches `until_ms`, running
// `pass` after every poll. Fails instead of hanging when the loop spins
// without the clock moving.
void PollUntil(Machine& m, FakeBackend& fake, std::uint64_t until_ms,
               const std::function<void()>& pass = {}) {
  for (long spins = 0; fake.now < until_ms; ++spins) {
    ASSERT_LT(spins, 1'000'000) << "the loop spins without waiting";
    m.Poll();
    if (pass) pass();
  }
}

TEST(Polling, IdleLoopSleepsInTheBackEndAndPresentsNothingNew) {
  FakeBackend fake;
  Machine m(fake);
  m.text.Print("hello");
  PollUntil(m, fake, 1000 + 10'000);
  // Ten seconds of a loop polling without pause: about one wake-up per
  // idle wait, and the unchanged picture is presented once only.
  EXPECT_LE(m.polls(), 10'000 / Machine::kIdleWaitMs + 3);
  EXPECT_GE(fake.waits, static_cast<int>(m.polls()) - 2);
  EXPECT_EQ(fake.present_times.size(), 1u);
}

TEST(Polling, ClickArrivingDuringAWaitIsSeenByTheNextPass) {
  FakeBackend fake;
  Machine m(fake);
  fake.At(5003, [](Machine& mm) { mm.mouse.SetButtons(kButtonLeft); });
  fake.At(5004, [](Machine& mm) { mm.mouse.SetButtons(0); });
  // What the loop's passes see: the time of each change of the button.
  std::vector<std::pair<std::uint64_t, bool>> seen;
  bool down = false;
  PollUntil(m, fake, 6000, [&] {
    const bool now_down = m.mouse.buttons() & kButtonLeft;
    if (now_down != down) seen.emplace_back(fake.now, now_down);
    down = now_down;
  });
  // The pass right after the wake-up sees the press, and the release a
  // millisecond later is seen on its own.
  const std::vector<std::pair<std::uint64_t, bool>> expected = {{5003, true}, {5004, false}};
  EXPECT_EQ(seen, expected);
}

TEST(Polling, ChangeIsPresentedWithinOneFrame) {
  // Delay of the change after the loop's last present, and whether input
  // keeps arriving (a loop that never waits).
  const struct {
    int delay_ms;
    bool busy;
  } cases[] = {{0, false}, {40, false}, {500, false}, {0, true},
               {5, true},  {16, true},  {300, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "delay " << c.delay_ms << " busy " << c.busy);
    FakeBackend fake;
    Machine m(fake);
    if (c.busy)
      for (std::uint64_t t = 1000; t < 3000; ++t) fake.At(t, [](Machine&) {});
    PollUntil(m, fake, 1100);
    // A first change, presented at some time; the second comes delay_ms
    // after that present.
    const std::uint64_t start = fake.now;
    m.text.Print("a");
    const std::size_t presents_before = fake.present_times.size();
    std::uint64_t change_due = 0;
    std::uint64_t changed_at = 0;
    PollUntil(m, fake, start + 3000, [&] {
      if (change_due == 0 && fake.present_times.size() > presents_before)
        change_due = fake.present_times.back() + c.delay_ms;
      if (change_due != 0 && changed_at == 0 && fake.now >= change_due) {
        m.text.Print("b");
        changed_at = fake.now;
      }
      if (c.busy) ++fake.now;  // the loop's own work takes time
    });
    ASSERT_NE(changed_at, 0u);
    const auto after = std::find_if(fake.present_times.begin(), fake.present_times.end(),
                                    [&](std::uint64_t t) { return t >= changed_at; });
    ASSERT_NE(after, fake.present_times.end());
    EXPECT_LE(*after, changed_at + Machine::kFrameMs);
  }
}

// An answer drawn over several polls after its input was read (a drop, then
// the help area the next pass redraws) is presented as one picture, within
// a frame of the input.
TEST(Polling, AnAnswerDrawnOverTheNextPassIsPresentedWhole) {
  FakeBackend fake;
  Machine m(fake);
  m.text.Print("a");
  PollUntil(m, fake, 1500);
  const std::size_t before = fake.present_times.size();
  fake.At(2000, [](Machine& mm) { mm.keyboard.PushChar('x'); });
  while (m.InKey().empty()) {
  }
  m.text.Print("1");  // the answer's first part
  m.Poll();           // a keyboard flush on the way out
  m.Poll();           // the pass's key read
  m.Poll();           // the next pass's pointer read
  m.text.Print("2");  // what the next pass draws
  PollUntil(m, fake, 2500);
  ASSERT_EQ(fake.present_times.size(), before + 1);
  EXPECT_LE(fake.present_times.back(), 2000u + Machine::kFrameMs);
}

TEST(Polling, AnswerToAKeyIsPresentedWithinOneFrame) {
  // The key arrives in the poll that presents an earlier change; the
  // program's answer to it must not wait for the idle timeout.
  FakeBackend fake;
  Machine m(fake);
  PollUntil(m, fake, 1100);
  m.text.Print("a");
  fake.At(fake.now, [](Machine& mm) { mm.keyboard.PushChar('k'); });
  std::uint64_t answered_at = 0;
  PollUntil(m, fake, fake.now + 200, [&] {
    if (m.keyboard.Read() == "k") {
      m.text.Print("b");
      answered_at = fake.now;
    }
  });
  ASSERT_GE(fake.present_times.size(), 3u);
  EXPECT_EQ(fake.present_times[1], answered_at);  // "a", with the key
  EXPECT_LE(fake.present_times[2], answered_at + Machine::kFrameMs);
}

// The viewer's and the editor's loops poll twice a pass (a key, then the
// pointer). A key read in the first poll is acted on after the second:
// that poll must not sleep, however the key's arrival fell between polls.
TEST(Polling, KeyTakenCountsAsActivitySoTheAnswerIsNotDelayed) {
  for (int arrives_after_ms : {1, 5, 20, 400}) {
    SCOPED_TRACE(arrives_after_ms);
    FakeBackend fake;
    Machine m(fake);
    PollUntil(m, fake, 1100);
    const std::uint64_t pressed_at = fake.now + arrives_after_ms;
    fake.At(pressed_at, [](Machine& mm) { mm.keyboard.PushChar('k'); });
    std::uint64_t answered_at = 0;
    while (answered_at == 0) {
      ASSERT_LT(fake.now, pressed_at + 5000);
      const std::string key = m.InKey();
      m.Poll();  // the pointer
      if (key == "k") answered_at = fake.now;
    }
    EXPECT_LE(answered_at, pressed_at + 1);
  }
}

// An idle wait ends at the deadline the program gives (the toolkit's next
// timer), and without one after at most a second.
TEST(Polling, IdleWaitEndsAtTheNextDeadline) {
  FakeBackend fake;
  Machine m(fake);
  std::optional<std::uint64_t> deadline = 3500;
  m.SetNextDeadline([&] { return deadline; });
  std::vector<std::uint64_t> woke;
  PollUntil(m, fake, 3500, [&] { woke.push_back(fake.now); });
  EXPECT_EQ(woke.back(), 3500u);
  EXPECT_LE(woke.size(), 2500u / Machine::kIdleWaitMs + 3);
  for (std::size_t i = 1; i < woke.size(); ++i)
    EXPECT_LE(woke[i] - woke[i - 1], static_cast<std::uint64_t>(Machine::kIdleWaitMs));
  deadline = std::nullopt;
  const std::uint64_t polls = m.polls();
  PollUntil(m, fake, 13'500);
  EXPECT_LE(m.polls() - polls, 10'000u / Machine::kIdleWaitMs + 2);
}

TEST(Polling, ContinuousChangesArePresentedOncePerFrame) {
  FakeBackend fake;
  Machine m(fake);
  for (std::uint64_t t = 1000; t < 3000; ++t)
    fake.At(t, [](Machine& mm) { mm.mouse.SetButtons(0); });
  int counter = 0;
  PollUntil(m, fake, 2000, [&] {
    m.text.Locate(1, 1);
    m.text.Print(std::to_string(++counter));
    ++fake.now;
  });
  const auto& times = fake.present_times;
  ASSERT_GE(times.size(), 2u);
  for (std::size_t i = 1; i < times.size(); ++i)
    EXPECT_GE(times[i] - times[i - 1], static_cast<std::uint64_t>(Machine::kFrameMs));
  // ... and yet it keeps up with the changes.
  EXPECT_GE(times.size(), 1000u / (Machine::kFrameMs + 1));
}

// Long work that reads no input shows nothing for its first moments, then
// its progress at a steady, lower rate than a frame, so that presenting
// costs it little; the next poll presents at once again.
TEST(Polling, LongWorkWithTicksPresentsAfterAGraceAndThenAtAStepRate) {
  FakeBackend fake;
  Machine m(fake);
  const std::size_t before = fake.present_times.size();
  const std::uint64_t start = fake.now;
  for (int i = 0; i < 20'000; ++i) {
    m.text.Locate(1, 1);
    m.text.Print(std::to_string(i));
    m.Tick();
    if (i % 10 == 9) ++fake.now;  // ten items per millisecond
  }
  const std::vector<std::uint64_t> times(fake.present_times.begin() + before,
                                         fake.present_times.end());
  ASSERT_FALSE(times.empty());
  EXPECT_GE(times.front() - start, static_cast<std::uint64_t>(Machine::kTickGraceMs));
  for (std::size_t i = 1; i < times.size(); ++i)
    EXPECT_GE(times[i] - times[i - 1], static_cast<std::uint64_t>(Machine::kTickIntervalMs));
  const std::uint64_t elapsed = fake.now - start - Machine::kTickGraceMs;
  EXPECT_GE(times.size(), elapsed / Machine::kTickIntervalMs);
  EXPECT_EQ(fake.waits, 0);

  // Work shorter than the grace presents nothing at all.
  m.Poll();
  const std::size_t after_poll = fake.present_times.size();
  for (int i = 0; i < 100; ++i) {
    m.text.Locate(2, 1);
    m.text.Print(std::to_string(i));
    m.Tick();
  }
  fake.now += Machine::kTickGraceMs - 1;
  m.Tick();
  EXPECT_EQ(fake.present_times.size(), after_poll);
}

// Long work answers the window system after the same grace, once a frame
// at most, without taking the input that waits: a close request ends it.
TEST(Polling, LongWorkEndsAtACloseRequestAndLeavesOtherInputQueued) {
  FakeBackend fake;
  Machine m(fake);
  bool key_taken = false;
  fake.At(0, [&](Machine&) { key_taken = true; });
  const int pumps = fake.pumps;
  auto work = [&](std::uint64_t until_ms) {
    while (fake.now < until_ms) {
      m.Tick();
      ++fake.now;
    }
  };
  work(1000 + Machine::kTickGraceMs);
  EXPECT_TRUE(fake.answer_times.empty());
  work(1000 + Machine::kTickGraceMs + 200);
  ASSERT_GE(fake.answer_times.size(), 200u / Machine::kFrameMs);
  for (std::size_t i = 1; i < fake.answer_times.size(); ++i)
    EXPECT_GE(fake.answer_times[i] - fake.answer_times[i - 1],
              static_cast<std::uint64_t>(Machine::kFrameMs));
  EXPECT_EQ(fake.pumps, pumps);
  EXPECT_FALSE(key_taken);

  fake.close_requested = true;
  const std::uint64_t asked_at = fake.now;
  EXPECT_THROW(work(asked_at + 1000), QuitRequest);
  EXPECT_LE(fake.now - asked_at, static_cast<std::uint64_t>(Machine::kFrameMs));
}

TEST(Polling, RedrawingTheSamePictureIsNotPresentedAgain) {
  FakeBackend fake;
  Machine m(fake);
  m.text.Print("same");
  PollUntil(m, fake, 1100);
  ASSERT_EQ(fake.present_times.size(), 1u);
  const std::uint64_t polls_before = m.polls();
  PollUntil(m, fake, fake.now + 1000, [&] {
    m.text.Locate(1, 1);
    m.text.Print("same");
  });
  EXPECT_EQ(fake.present_times.size(), 1u);
  // Nor does it make the loop wake every frame.
  EXPECT_LE(m.polls() - polls_before, 1000 / Machine::kIdleWaitMs + 3);

  m.SetGraphicsMode();
  m.graphics.SetPixel(5, 5, 4);
  PollUntil(m, fake, fake.now + 100);
  ASSERT_EQ(fake.present_times.size(), 2u);
  PollUntil(m, fake, fake.now + 200, [&] {
    m.graphics.SetPixel(5, 5, 4);
    m.graphics.SetRegister(4, m.graphics.Register(4));
  });
  EXPECT_EQ(fake.present_times.size(), 2u);
  m.graphics.SetRegister(4, MakeColour(1, 2, 3));  // recolours without drawing
  PollUntil(m, fake, fake.now + 100);
  EXPECT_EQ(fake.present_times.size(), 3u);
  // A rectangle with registers of its own recolours without drawing too.
  RegisterArea area{0, 0, 9, 9, m.graphics.registers()};
  area.registers[4] = MakeColour(4, 5, 6);
  m.graphics.SetRegisterAreas({area});
  PollUntil(m, fake, fake.now + 100);
  EXPECT_EQ(fake.present_times.size(), 4u);
  PollUntil(m, fake, fake.now + 200, [&] { m.graphics.SetRegisterAreas({area}); });
  EXPECT_EQ(fake.present_times.size(), 4u) << "the same areas again are not presented";
}

TEST(Polling, PointerChangesArePresented) {
  MouseRegs reset{0, 0, 0, 0};
  MouseRegs show{1, 0, 0, 0};
  const struct {
    const char* what;
    std::function<void(Machine&)> set_up;
    std::function<void(Machine&)> change;
  } cases[] = {
      {"text pointer turns busy", [](Machine&) {},
       [](Machine& m) { m.text_pointer = TextPointer::kBusy; }},
      {"graphics pointer shown", [](Machine& m) { m.SetGraphicsMode(); },
       [&](Machine& m) { m.mouse.Interrupt(show); }},
      {"shown graphics pointer moves",
       [&](Machine& m) {
         m.SetGraphicsMode();
         m.mouse.Interrupt(show);
       },
       [](Machine& m) { m.mouse.MoveTo(10, 20); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FakeBackend fake;
    Machine m(fake);
    m.mouse.Interrupt(reset);
    c.set_up(m);
    PollUntil(m, fake, 1100);
    const std::size_t before = fake.present_times.size();
    fake.At(fake.now + 50, c.change);
    PollUntil(m, fake, fake.now + 100);
    EXPECT_EQ(fake.present_times.size(), before + 1);
  }
}

// --- the headless back end ------------------------------------------------

TEST(Headless, DeliversOneEventPerPoll) {
  HeadlessBackend backend(Script().Key('a').Alt('f').Shift(1).Move(30, 40).Press().Release());
  Machine m(backend);
  m.SetGraphicsMode();
  m.Poll();
  EXPECT_EQ(m.keyboard.Read(), "a");
  EXPECT_EQ(m.keyboard.Read(), "");
  m.Poll();
  EXPECT_EQ(m.keyboard.Read(), std::string("\0!", 2));  // Alt+F, scan code 33
  m.Poll();
  EXPECT_EQ(m.shift_state, 1);
  m.Poll();
  EXPECT_EQ(m.mouse.x(), 30);
  EXPECT_EQ(m.mouse.y(), 40);
  EXPECT_EQ(m.mouse.buttons(), 0);
  m.Poll();
  EXPECT_EQ(m.mouse.buttons(), kButtonLeft);
  m.Poll();  // the driver's latch holds the release back for one more poll
  EXPECT_EQ(m.mouse.buttons(), kButtonLeft);
  m.Poll();
  EXPECT_EQ(m.mouse.buttons(), 0);
  EXPECT_EQ(backend.delivered(), 6u);
}

// --- the mouse driver's button latch, with either back end ---------------

// A press, its release and another press that arrive at once: each stays
// for two polls, the later input waiting, so a loop that reads the buttons
// only at every other poll (either one) sees all three, and the key behind
// them keeps its place.
TEST(ButtonLatch, ChangesArrivingTogetherAreSeenAtEveryOtherPoll) {
  for (int reading_poll : {0, 1}) {
    SCOPED_TRACE(reading_poll);
    HeadlessBackend backend(Script().Press().Release().Press(kButtonMiddle).Key('k').Wait(100'000));
    Machine m(backend);
    std::vector<int> read;
    std::string keys;
    for (int poll = 0; poll < 10; ++poll) {
      m.Poll();
      if (poll % 2 == reading_poll) read.push_back(m.mouse.buttons());
      if (!m.keyboard.Empty()) keys += std::to_string(m.mouse.buttons()) + m.keyboard.Read();
    }
    read.erase(std::unique(read.begin(), read.end()), read.end());
    EXPECT_EQ(read, (std::vector<int>{kButtonLeft, 0, kButtonMiddle}));
    EXPECT_EQ(keys, "4k");
  }
}

TEST(ButtonLatch, AChangeAfterQuietPollsIsTakenAtOnce) {
  FakeBackend fake;
  Machine m(fake);
  fake.At(1500, [](Machine& mm) { mm.mouse.SetButtons(kButtonLeft); });
  PollUntil(m, fake, 1500);
  EXPECT_TRUE(m.mouse.ButtonChangeDue());
  m.Poll();
  EXPECT_EQ(m.mouse.buttons(), kButtonLeft);
  EXPECT_FALSE(m.mouse.ButtonChangeDue());
  m.Poll();
  EXPECT_FALSE(m.mouse.ButtonChangeDue());
  m.Poll();
  EXPECT_TRUE(m.mouse.ButtonChangeDue());
}

TEST(Headless, WaitsPassInVirtualTimeWithoutSpinning) {
  HeadlessBackend backend(Script().Wait(30'000).Key('x'));
  Machine m(backend);
  std::uint64_t polls = 0;
  while (m.InKey().empty()) ASSERT_LT(++polls, 100'000u);
  EXPECT_GE(backend.NowMs(), 30'000u);
  EXPECT_LE(backend.NowMs(), 30'000u + 2);
  EXPECT_LE(polls, 30'000u / Machine::kIdleWaitMs + 5);
}

TEST(Headless, UsedUpScriptEndsTheRunInsteadOfHanging) {
  HeadlessBackend backend(Script().Key('a'));
  Machine m(backend);
  EXPECT_EQ(m.InKey(), "a");
  EXPECT_THROW(
      {
        for (int i = 0; i < 10; ++i) m.Poll();
      },
      ScriptExhausted);
}

TEST(Headless, NamesTheFirstStepThatDidNotRun) {
  HeadlessBackend backend(Script().Key('a').Wait(10).Alt('u').Call([](Machine&) {}).Wait(50));
  Machine m(backend);
  EXPECT_EQ(backend.FirstUnrunStep(), "step 1 of 5 (key 'a')");
  m.Poll();
  EXPECT_EQ(backend.FirstUnrunStep(), "step 3 of 5 (Alt+U)");
  while (m.keyboard.Read() != std::string("\0\x16", 2)) m.Poll();
  EXPECT_EQ(backend.FirstUnrunStep(), "step 4 of 5 (a Call step)");
  m.Poll();
  EXPECT_EQ(backend.FirstUnrunStep(), "") << "a trailing wait is no step left undone";

  HeadlessBackend padded(Script().Enter().Idle().Idle());
  Machine p(padded);
  p.Poll();
  EXPECT_EQ(padded.FirstUnrunStep(), "") << "idle padding is no step left undone";
}

TEST(Headless, CloseIsAQuitRequestFromThePoll) {
  HeadlessBackend backend(Script().Key('a').Close());
  Machine m(backend);
  m.Poll();
  EXPECT_THROW(m.Poll(), QuitRequest);
}

TEST(Headless, CallRunsInsideItsPollOnTheComposedMachine) {
  std::string seen;
  HeadlessBackend backend(Script().Key('a').Call([&](Machine& mm) {
    seen = mm.text.RowText(2, 1, 8);
    mm.keyboard.PushChar('z');
  }));
  Machine m(backend);
  m.SetComposer([&m] { m.text.Put(2, 1, {'C', 0x07}); });
  EXPECT_EQ(m.InKey(), "a");
  EXPECT_EQ(seen, "");
  EXPECT_EQ(m.InKey(), "z");
  EXPECT_EQ(seen, "C       ");
}

TEST(Headless, SameScriptGivesTheSameRun) {
  auto run = [] {
    HeadlessBackend backend(
        Script().Keys("ab").Wait(100).Move(8, 16).Press().Wait(45).Release().Key('c'));
    Machine m(backend);
    std::vector<std::string> log;
    for (int pass = 0; pass < 400; ++pass) {
      try {
        const std::string key = m.InKey();
        log.push_back(std::to_string(backend.NowMs()) + ":" + key + ":" +
                      std::to_string(m.mouse.buttons()));
      } catch (const ScriptExhausted&) {
        break;
      }
    }
    return log;
  };
  const auto first = run();
  EXPECT_EQ(first, run());
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[0], "1:a:0");
  EXPECT_EQ(first[1], "2:b:0");
}

}  // namespace
}  // namespace plat
