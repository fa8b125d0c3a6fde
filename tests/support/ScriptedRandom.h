// A scripted random source for tests: while it lives, the Random it is attached to hands out
// the given numbers in order and counts every draw, so that a test can say which draw feeds
// which result and how many a call takes. Running past the script is a test failure (0.5 is
// handed out meanwhile) unless a value to continue with was given.
#pragma once
#include <gtest/gtest.h>

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/Random.h"

namespace vortisma::testing {

class ScriptedRandom {
 public:
  ScriptedRandom(Random& rnd, std::vector<float> script) : rnd_(rnd), values_(std::move(script)) {
    Attach();
  }
  ScriptedRandom(Random& rnd, std::initializer_list<float> script)
      : ScriptedRandom(rnd, std::vector<float>(script)) {}
  ~ScriptedRandom() {
    rnd_.DrawFrom(nullptr);
    if (!continues_ && script_.drawn > values_.size()) {
      ADD_FAILURE() << "drew " << script_.drawn << " numbers, " << values_.size() << " scripted";
    }
  }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

  // After the script, hand out `value` for ever instead of failing.
  void Then(float value) {
    script_.after = value;
    continues_ = true;
  }

  // Numbers drawn so far, scripted or not.
  std::size_t Drawn() const { return script_.drawn; }
  // Scripted numbers not drawn yet.
  std::size_t Left() const {
    return script_.drawn < values_.size() ? values_.size() - script_.drawn : 0;
  }

 private:
  void Attach() {
    script_.values = values_.data();
    script_.size = values_.size();
    rnd_.DrawFrom(&script_);
  }

  Random& rnd_;
  std::vector<float> values_;
  RandomScript script_;
  bool continues_ = false;
};

}  // namespace vortisma::testing
