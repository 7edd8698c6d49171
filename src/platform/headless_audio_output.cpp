/*
 * Finds new sounds by comparing play ids with the highest id seen by the last Render, logs them,
 * then moves all sources on by the frame's unscaled time. The engine drives Render through the
 * system registration made in the constructor and undone in the destructor. The query methods read
 * either the log or the live sources, so they can differ once a sound has ended.
 */
#include "headless_audio_output.h"

#include "engine.h"

#include <algorithm>

namespace pawvane {

HeadlessAudioOutput::HeadlessAudioOutput(Engine& engine) : engine_(engine) {
    engine_.AddSystem(*this);
}

HeadlessAudioOutput::~HeadlessAudioOutput() {
    engine_.RemoveSystem(*this);
}

void HeadlessAudioOutput::Append(const AudioSource& s, const std::string& clip, bool oneShot) {
    // The log's whole room at the first start: grown by doubling, it would allocate now and then
    // in the frames of a long run (a dozen times before it is full), and an output that logs
    // nothing costs nothing.
    if (log_.capacity() < kMaxLog) log_.reserve(kMaxLog);
    // At 4096 entries the oldest 2048 go, so the log holds 2049 after this append; erasing keeps
    // the reserved room.
    if (log_.size() >= kMaxLog)
        log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(kMaxLog / 2));
    log_.push_back({engine_.time.frameCount, s.gameObject().name, clip, oneShot});
}

void HeadlessAudioOutput::Render() {
    AudioSource::SourcesOf(engine_, scratch_);
    // Kept apart from lastSeenId_ during the loop: with 7 seen, a source starting 9 must not hide
    // a later one in the list starting 8.
    uint64_t newest = lastSeenId_;
    for (AudioSource* s : scratch_) {
        if (s->isPlaying() && s->playId() > lastSeenId_) {
            Append(*s, s->clip.name, false);
            newest = std::max(newest, s->playId());
        }
        for (const AudioSource::OneShot& o : s->oneShots()) {
            if (o.id <= lastSeenId_) continue;
            Append(*s, o.clip.name, true);
            newest = std::max(newest, o.id);
        }
    }
    lastSeenId_ = newest;
    const float dt = engine_.time.unscaledDeltaTime;
    // Runs after the logging, so a clip that ends within this frame's step is still logged.
    for (AudioSource* s : scratch_)
        s->Advance(dt);
}

std::vector<std::string> HeadlessAudioOutput::OneShotsPlayed() const {
    std::vector<std::string> out;
    for (const Entry& e : log_)
        if (e.oneShot) out.push_back(e.clip);
    return out;
}

std::vector<std::string> HeadlessAudioOutput::ClipsPlayed() const {
    std::vector<std::string> out;
    for (const Entry& e : log_)
        if (!e.oneShot) out.push_back(e.clip);
    return out;
}

std::vector<AudioSource*> HeadlessAudioOutput::Sources() const {
    std::vector<AudioSource*> out;
    AudioSource::SourcesOf(engine_, out);
    return out;
}

std::vector<std::string> HeadlessAudioOutput::Sounding() const {
    std::vector<std::string> out;
    const auto sources = Sources();
    for (const AudioSource* s : sources)
        if (s->isPlaying() && !s->mute) out.push_back(s->clip.name);
    for (const AudioSource* s : sources)
        if (!s->isPaused() && !s->mute)
            for (const auto& o : s->oneShots())
                out.push_back(o.clip.name);
    return out;
}

} // namespace pawvane
