/*
 * Plays voices on a pool of OpenAL sources that callers address by integer channel ids. A frame
 * runs beginMix(), then start() or update() for each voice to be heard, then endMix(), which
 * releases the channels neither call touched. Clips are uploaded into buffers shared by the
 * channels, and a buffer goes once its clip has died. With a loopback device, beginMix() also
 * renders the time since the last frame into memory.
 */
#include "engine/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace eng {

namespace {

// Enough for every sound a busy fight makes; more voices keep time but are not heard.
constexpr int kMaxChannels = 64;
// Bounds the generation so that an id fits an int: the largest is 999999 * 64 + 63 = 63999999.
constexpr int kGenerations = 1000000;
// A frame gap longer than this is skipped rather than rendered (a stalled or paused process).
constexpr double kMaxRenderSeconds = 1.0;

// One reusable source. The generation moves on with each start, so an id kept from an earlier
// sound on the same slot no longer matches.
struct Channel {
  ALuint source = 0;
  int generation = 0;
  bool inUse = false;
  bool touched = false;
  bool paused = false;
  std::shared_ptr<const AudioClip> clip;  // keeps the buffer's clip alive while attached
};

struct Buffer {
  // Weak, so the cache doesn't keep a clip alive and can tell when it is gone.
  std::weak_ptr<const AudioClip> clip;
  ALuint id = 0;
};

}  // namespace

struct OpenAlOutput::Impl {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;  // set for loopback devices only
  int rate = 44100;
  std::string name;
  std::vector<Channel> channels;
  std::unordered_map<const AudioClip*, Buffer> buffers;
  // Clock position, in frames, up to which sound was rendered or skipped; -1 before the first
  // loopback beginMix().
  long long renderedFrames = -1;
  std::vector<float> out;

  bool makeContext(const ALCint* attributes, std::string* why) {
    context = alcCreateContext(device, attributes);
    if (!context || !alcMakeContextCurrent(context)) {
      if (why) *why = "cannot create an OpenAL context";
      return false;
    }
    alDistanceModel(AL_NONE);  // distance is applied by the mixer, OpenAL only pans
    return true;
  }

  ALuint bufferFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = buffers.find(clip.get());
    if (it != buffers.end()) {
      // The key is a bare address, which a new clip may reuse after the old one died; the lock
      // tells them apart and the stale buffer is replaced.
      if (it->second.clip.lock() == clip) return it->second.id;
      alDeleteBuffers(1, &it->second.id);
      buffers.erase(it);
    }
    Buffer b{clip, 0};
    alGenBuffers(1, &b.id);
    const ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    const auto& pcm = clip->samples();
    alBufferData(b.id, format, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate());
    buffers.emplace(clip.get(), b);
    return b.id;
  }

  int freeChannel() {
    for (int i = 0; i < static_cast<int>(channels.size()); ++i)
      if (!channels[i].inUse) return i;
    if (static_cast<int>(channels.size()) >= kMaxChannels) return -1;
    Channel c;
    // Clears an older error so that the check below speaks for alGenSources alone.
    alGetError();
    alGenSources(1, &c.source);
    if (alGetError() != AL_NO_ERROR) return -1;
    channels.push_back(c);
    return static_cast<int>(channels.size()) - 1;
  }

  Channel* find(int id) {
    if (id < 0) return nullptr;
    // Undoes the packing in start(): id 197 is slot 197 % 64 = 5, generation 197 / 64 = 3.
    const int index = id % kMaxChannels;
    if (index >= static_cast<int>(channels.size())) return nullptr;
    Channel& c = channels[index];
    return (c.inUse && c.generation == id / kMaxChannels) ? &c : nullptr;
  }

  static void apply(const Channel& c, const VoiceMix& mix) {
    alSourcef(c.source, AL_GAIN, std::max(0.0f, mix.gain));
    alSourcef(c.source, AL_PITCH, mix.pitch);
    alSourcei(c.source, AL_LOOPING, mix.loop ? AL_TRUE : AL_FALSE);
    // Our frame looks along +z; OpenAL's along -z.
    alSource3f(c.source, AL_POSITION, mix.direction.x, mix.direction.y, -mix.direction.z);
  }

  // Stop, detach, then drop the clip: OpenAL refuses to change the buffer of a playing source or
  // to delete an attached buffer. The source is kept for reuse.
  void release(Channel& c) {
    alSourceStop(c.source);
    alSourcei(c.source, AL_BUFFER, 0);
    c.inUse = false;
    c.paused = false;
    c.clip.reset();
  }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openDevice(std::string* why) {
  auto impl = std::make_unique<Impl>();
  impl->device = alcOpenDevice(nullptr);
  if (!impl->device) {
    if (why) *why = "no sound device could be opened";
    return nullptr;
  }
  if (!impl->makeContext(nullptr, why)) {
    alcCloseDevice(impl->device);
    return nullptr;
  }
  ALCint rate = 0;
  alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &rate);
  if (rate > 0) impl->rate = rate;
  const ALCchar* deviceName = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
  impl->name = std::string("OpenAL device '") + (deviceName ? deviceName : "?") + "'";
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(impl)));
}

std::unique_ptr<OpenAlOutput> OpenAlOutput::openLoopback(int rate, std::string* why) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    if (why) *why = "OpenAL has no loopback rendering";
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  auto supported =
      reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
  auto impl = std::make_unique<Impl>();
  impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  impl->device = open ? open(nullptr) : nullptr;
  // The order matters: the format query runs only once the device and the entry points are known
  // to exist.
  if (!impl->device || !supported || !impl->renderSamples ||
      !supported(impl->device, rate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
    if (impl->device) alcCloseDevice(impl->device);
    if (why) *why = "cannot open an OpenAL loopback device";
    return nullptr;
  }
  // Must match the format checked above and the stereo float buffer that beginMix() fills.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, rate, 0};
  if (!impl->makeContext(attributes, why)) {
    alcCloseDevice(impl->device);
    return nullptr;
  }
  impl->rate = rate;
  impl->name = "OpenAL loopback at " + std::to_string(rate) + " Hz";
  return std::unique_ptr<OpenAlOutput>(new OpenAlOutput(std::move(impl)));
}

// Sources go before buffers, since an attached buffer can't be deleted, and the context goes
// before its device.
OpenAlOutput::~OpenAlOutput() {
  Impl& m = *impl_;
  alcMakeContextCurrent(m.context);
  for (Channel& c : m.channels) {
    alSourceStop(c.source);
    alDeleteSources(1, &c.source);
  }
  for (auto& [clip, b] : m.buffers) alDeleteBuffers(1, &b.id);
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(m.context);
  alcCloseDevice(m.device);
}

const std::string& OpenAlOutput::name() const { return impl_->name; }

void OpenAlOutput::beginMix(double now) {
  Impl& m = *impl_;
  alcMakeContextCurrent(m.context);
  m.out.clear();
  if (!m.renderSamples) return;
  // Rounded from the absolute clock, so rounding errors don't add up over frames.
  const long long target = std::llround(now * m.rate);
  if (m.renderedFrames < 0) m.renderedFrames = target;
  long long frames = target - m.renderedFrames;
  // Set before the cap, so the rest of a long gap is dropped: 3 s at 44100 Hz renders 44100 of
  // 132300 frames.
  m.renderedFrames = target;
  if (frames <= 0) return;
  frames = std::min<long long>(frames, std::llround(kMaxRenderSeconds * m.rate));
  m.out.resize(static_cast<std::size_t>(frames) * 2);
  m.renderSamples(m.device, m.out.data(), static_cast<ALCsizei>(frames));
}

int OpenAlOutput::start(const std::shared_ptr<const AudioClip>& clip, double offset, const VoiceMix& mix) {
  Impl& m = *impl_;
  if (!clip || clip->frames() == 0) return -1;
  const int index = m.freeChannel();
  if (index < 0) return -1;
  Channel& c = m.channels[index];
  c.generation = (c.generation + 1) % kGenerations;
  c.inUse = true;
  c.touched = true;
  c.paused = false;
  c.clip = clip;
  alSourcei(c.source, AL_BUFFER, static_cast<ALint>(m.bufferFor(clip)));
  alSourcei(c.source, AL_SOURCE_RELATIVE, AL_TRUE);
  Impl::apply(c, mix);
  // The offset stops at the last frame, as OpenAL rejects one past the end; 22050 frames at 22050
  // Hz allow up to 22049/22050 s.
  const double last = static_cast<double>(clip->frames() - 1) / clip->sampleRate();
  alSourcef(c.source, AL_SEC_OFFSET, static_cast<float>(std::clamp(offset, 0.0, last)));
  // A paused voice holds its channel at the offset until update() plays it.
  if (mix.paused) {
    c.paused = true;
  } else {
    alSourcePlay(c.source);
  }
  return c.generation * kMaxChannels + index;
}

bool OpenAlOutput::update(int channel, const VoiceMix& mix) {
  Channel* c = impl_->find(channel);
  if (!c) return false;
  c->touched = true;
  Impl::apply(*c, mix);
  // Acts on changes only, because alSourcePlay on a playing source restarts it from the beginning.
  if (mix.paused != c->paused) {
    if (mix.paused) {
      alSourcePause(c->source);
    } else {
      alSourcePlay(c->source);
    }
    c->paused = mix.paused;
  }
  return true;
}

void OpenAlOutput::endMix() {
  Impl& m = *impl_;
  for (Channel& c : m.channels) {
    if (c.inUse && !c.touched) m.release(c);
    c.touched = false;
  }
  // Runs after the releases, which may have dropped the last reference to a clip.
  for (auto it = m.buffers.begin(); it != m.buffers.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = m.buffers.erase(it);
    } else {
      ++it;
    }
  }
}

const std::vector<float>& OpenAlOutput::rendered() const { return impl_->out; }

int OpenAlOutput::sampleRate() const { return impl_->rate; }

}  // namespace eng
