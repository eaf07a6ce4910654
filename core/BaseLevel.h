#pragma once
// The base of every level script. It announces the start, writes the question, nags with the
// hint suggestion, reacts to wrong and right answers, completes the level one second after the
// right one and decides which reward popups follow. A level script adds only its puzzle: it reads
// the player's input and calls WrongAnswer() or RightAnswer(), overriding what it needs (each
// override calls the base first unless its level says otherwise).
#include <string>

#include "core/EventDispatcher.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/time/Timers.h"

namespace eng {
class Text;
}

class BaseLevel : public eng::Component {
 public:
  int ID = 0;                       // the level number, set by the game controller before Start
  int IDQuestion = 0;               // the number of the level's texts (usually ID)
  eng::Ref<eng::Text> txtName;      // optional title
  eng::Ref<eng::Text> txtQuestion;  // optional question
  eng::Subscription _completeCountDown;  // the pending completion
  eng::Subscription _disposeHand;        // the repeating hint suggestion
  EventCallback actionChangeLanguage;
  int wrongAmount = 0;
  // Template switch for the many levels that start again after every wrong move.
  bool resetOnWrong = false;

  std::string KeyHint() const;
  std::string KeyQuestion() const;
  std::string KeyTips() const;

  // Hint suggestion periods, and the first level that gets one.
  static constexpr float kSuggestPeriod = 6.0f;
  static constexpr float kSuggestPeriodAfterHint = 30.0f;
  static constexpr int kFirstSuggestedLevel = 4;
  static constexpr float kCompleteDelay = 1.0f;

  virtual void StartLevel();
  virtual void CompleteLevel();
  // Counts a wrong move (and starts the level again with resetOnWrong); ignored once the level
  // answered right.
  virtual void WrongAnswer();
  // WrongAnswer(), its shake on `what` instead of on what was tapped.
  void WrongAnswerShaking(eng::GameObject* what);
  // Completes the level a second later. Only the first call of a level object counts: a level
  // whose input repeats cannot complete twice.
  virtual void RightAnswer();
  virtual void UseHint();
  virtual void Reset() {}
  // The reset a level asks for after a wrong move (GameController::ResetLevel); ignored once the
  // level answered right, so a late wrong move cannot cancel the completion in progress.
  void ResetAfterWrong();
  virtual void UpdateText();
  void DisposeHand();

  // RightAnswer() was accepted.
  bool rightAnswered() const { return rightAnswered_; }
  // The completion was posted.
  bool completed() const { return completed_; }

  // IDQuestion, the two labels and the answer controls (RightAnswer, WrongAnswer) for templates.
  void Describe(eng::Fields& f) override;

 protected:
  void Start() override;
  void Update() override {}
  void OnDestroy() override;

  // The level object is going (destroyed this frame), so late timers must not act on it.
  bool leaving() const;

 private:
  void OpenLuckyBoxAfterLevel();
  bool rightAnswered_ = false;
  bool completed_ = false;
};
