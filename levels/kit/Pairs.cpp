/*
 * Holds the rules of a memory board: Open takes one card at a time and compares every second one
 * with the card left open. A mismatch or a time-out blocks the board, and further opens are
 * ignored until Reset. Tick drives the optional clock, which Open starts and stops.
 */
#include "levels/kit/Pairs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "levels/kit/TypedAnswer.h"

namespace levelkit {

std::optional<CardData> ParseCardData(std::string_view data) {
  const size_t dot = data.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  auto id = ParseWholeNumber(data.substr(0, dot));
  auto index = ParseWholeNumber(data.substr(dot + 1));
  if (!id || !index || *index < 0) return std::nullopt;
  return CardData{*id, *index};
}

std::string FormatCountdown(float seconds) {
  // Rounding means 0.4 s left already reads "00" while the clock still runs; 29.5 reads "30".
  const long whole = seconds > 0 ? std::lround(seconds) : 0;
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02ld", whole);
  return buf;
}

bool Pairs::faceUp(int card) const {
  return std::find(faceUp_.begin(), faceUp_.end(), card) != faceUp_.end();
}

Pairs::Turn Pairs::Open(int card, int id) {
  if (blocked_ || finished() || faceUp(card)) return {};
  // Only a card opened on a board with none face up starts the clock, so after Reset the next open
  // starts it afresh.
  if (countdown_ > 0 && !clockRunning_ && faceUp_.empty()) {
    clockRunning_ = true;
    remaining_ = countdown_;
  }
  // Recorded before the ids are compared, so both cards of a mismatch count as face up until
  // Reset.
  faceUp_.push_back(card);
  if (open_ < 0) {
    open_ = card;
    openId_ = id;
    return {Result::Opened};
  }
  const int other = open_;
  open_ = -1;
  if (id != openId_) {
    blocked_ = true;
    clockRunning_ = false;
    return {Result::Mismatch, other};
  }
  ++found_;
  if (!finished()) return {Result::Matched, other};
  clockRunning_ = false;  // a time-out in the completion second must not undo the win
  return {Result::AllMatched, other};
}

bool Pairs::Tick(float dt) {
  if (!clockRunning_) return false;
  remaining_ -= dt;
  if (remaining_ > 0) return false;
  remaining_ = 0;
  clockRunning_ = false;
  blocked_ = true;
  return true;
}

void Pairs::Reset() {
  faceUp_.clear();
  open_ = -1;
  found_ = 0;
  blocked_ = false;
  clockRunning_ = false;
  remaining_ = countdown_;
}

}  // namespace levelkit
