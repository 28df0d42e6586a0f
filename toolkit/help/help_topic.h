/// \file
/// A help topic for a stretch of code: F1 shows it until the stretch ends.
/// \ingroup help
#pragma once

#include <cstdint>

#include "velkarn/toolkit/help/help_viewer.h"

namespace velkarn::toolkit {
/// \addtogroup help
/// @{

/// Sets HelpNumber to `topic` for as long as it lives and puts back the number it found when it
/// ends, however the scope is left; nested topics unwind in turn.
///
///   {
///     HelpTopic topic(5);   // F1 shows topic 5 here
///     ...
///   }                       // and the topic before it again from here
class HelpTopic {
 public:
  /// Sets HelpNumber to `topic`, keeping the number it had.
  explicit HelpTopic(std::int16_t topic) : previous_(HelpNumber) { HelpNumber = topic; }
  ~HelpTopic() { HelpNumber = previous_; }  ///< puts the number kept back

  HelpTopic(const HelpTopic&) = delete;
  HelpTopic& operator=(const HelpTopic&) = delete;

 private:
  std::int16_t previous_;
};

/// @}

}  // namespace velkarn::toolkit
