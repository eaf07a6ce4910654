#pragma once
// Pairs: memory cards opened two at a time; two with one id make a pair. For the memory riddles
// (65, 202, 242), with an optional countdown (202).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace levelkit {

// A card's pair id and its index, from a routed string such as "3.5" (id 3, card 5).
struct CardData {
  int id = 0;
  int index = 0;
};
std::optional<CardData> ParseCardData(std::string_view data);

// Seconds left as a countdown shows them: rounded to a whole number, at least two digits
// ("30", "05"), never below "00".
std::string FormatCountdown(float seconds);

// The board's rules; the level draws the cards (flips, tints, hides) from what Open() returns.
class Pairs {
 public:
  enum class Result {
    Ignored,     // face up already (the open card itself too), blocked, or finished
    Opened,      // the first card of a turn
    Matched,     // the second card has the open card's id
    AllMatched,  // ... and it was the last pair needed
    Mismatch,    // another id: the board is blocked until Reset()
  };
  struct Turn {
    Result result = Result::Ignored;
    int other = -1;  // the card opened before it (Matched, AllMatched, Mismatch)
  };

  explicit Pairs(int pairsNeeded) : needed_(pairsNeeded) {}
  // The countdown variant: the first opened card starts a clock of `seconds`.
  void SetCountdown(float seconds) { countdown_ = remaining_ = seconds; }

  Turn Open(int card, int id);
  // Runs the clock (while started, not stopped and not finished); true once, on the frame the
  // time runs out. The board is then blocked as a failure.
  bool Tick(float dt);
  // Every card face down, no pair found, the clock back at its full time and stopped.
  void Reset();

  int openCard() const { return open_; }
  int found() const { return found_; }
  bool faceUp(int card) const;
  bool blocked() const { return blocked_; }
  bool finished() const { return found_ >= needed_; }
  bool clockRunning() const { return clockRunning_; }
  float remaining() const { return remaining_; }

 private:
  int needed_;
  float countdown_ = 0;
  std::vector<int> faceUp_;
  int open_ = -1;
  int openId_ = 0;
  int found_ = 0;
  bool blocked_ = false;
  bool clockRunning_ = false;
  float remaining_ = 0;
};

}  // namespace levelkit
