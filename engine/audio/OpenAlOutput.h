#pragma once
// Audio output through OpenAL Soft: the default sound device, or a loopback device that renders
// into memory so tests can inspect what was heard.
#include <memory>
#include <string>

#include "engine/audio/AudioOutput.h"

namespace eng {

class OpenAlOutput final : public AudioOutput {
 public:
  /// Opens the default sound device; nullptr and the reason in `why` when there is none.
  static std::unique_ptr<OpenAlOutput> openDevice(std::string* why);
  /// Opens a loopback device rendering stereo float samples at `rate` frames per second.
  static std::unique_ptr<OpenAlOutput> openLoopback(int rate, std::string* why);
  ~OpenAlOutput() override;

  const std::string& name() const override;
  void beginMix(double now) override;
  int start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceMix& mix) override;
  bool update(int channel, const VoiceMix& mix) override;
  void endMix() override;
  const std::vector<float>& rendered() const override;
  int sampleRate() const override;

 private:
  struct Impl;
  explicit OpenAlOutput(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
